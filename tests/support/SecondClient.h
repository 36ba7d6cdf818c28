#pragma once
// The other side of a shared book in tests, in place of a phone: vdirsyncer
// keeps a vdir in step with an address book on the test's server, and khard
// reads and edits the cards there. Each has its configuration, home and XDG
// folders in a folder of the test's; nothing waits for a person (khard's
// question before an edit is answered yes on its input).

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace vb::test {

class SecondClient {
public:
    SecondClient(const QUrl& book, const QString& user, const QString& password);

    // vdirsyncer discover has run and found the address book.
    bool ok() const { return m_ok; }
    QString vdir() const;
    QString log() const { return m_log; }

    // One vdirsyncer sync; true when it succeeded.
    bool sync();
    // khard's list: one "UID\tname\taddress book" line a card.
    QStringList list();
    // A card edited as a user edits it in khard: its YAML form, changed by edit.
    bool edit(const QByteArray& uid, const std::function<void(QByteArray& yaml)>& edit);
    // The cards of the vdir by file name.
    QMap<QString, QByteArray> cards() const;
    // A card written into the vdir as another program would.
    bool write(const QString& file, const QByteArray& card);
    bool remove(const QString& file);

private:
    int run(const QString& program, const QStringList& args, const QByteArray& input = {},
            QByteArray* out = nullptr, int timeoutMs = 600000);

    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_log;
};

} // namespace vb::test
