/*
 * Reads and writes one password per key as asynchronous QtKeychain jobs, each reporting through
 * the callback it was given.
 */
#include "share/widgets/KeyringPasswords.h"

#include <qt6keychain/keychain.h>

namespace vb {

void KeyringPasswords::read(const QString& key,
                            std::function<void(std::optional<QByteArray>)> done) {
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    // The job has no parent; it deletes itself once it has finished, so no pointer to it may be
    // kept.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
        // A missing entry and a keyring that fails look the same to the caller: both give nullopt.
        if (r->error() == QKeychain::NoError)
            done(r->binaryData());
        else
            done(std::nullopt);
    });
    job->start();
}

void KeyringPasswords::write(const QString& key, const QByteArray& password,
                             std::function<void(bool)> done) {
    // The callback gets only success or failure; the kind of error is dropped.
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setBinaryData(password);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        done(j->error() == QKeychain::NoError);
    });
    job->start();
}

} // namespace vb
