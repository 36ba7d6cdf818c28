/*
 * Runs a sync from start to end as one blocking call, although the run, the keyring and the
 * network answer asynchronously: local event loops wait for them. The dialog, the opening of a
 * book and the exit all lead to sync(), which gets a password, brings back filtered records, runs
 * SyncRun under a progress dialog and then applies the filter again. Settings and typed passwords
 * are stored through keep(), which must come before a sync that is to use them. The pointer to the
 * current run lets cancel() reach it and keeps a second run from starting.
 */
#include "share/widgets/ShareUi.h"

#include "book/AppState.h"
#include "share/ShareDialogModel.h"
#include "share/widgets/ShareDialog.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

namespace vb {

namespace {

// The longest wait for the keyring, 10 seconds; after that the user is asked.
constexpr int kKeyringWaitMs = 10000;

} // namespace

ShareUi::ShareUi(AppState& state, SharedBook& shared, PasswordStore& keyring)
    : m_state(state), m_shared(shared), m_keyring(keyring) {}

// Only asks the run to stop. sync() still owns it and returns through its own loop.
void ShareUi::cancel() {
    if (m_run)
        m_run->cancel();
}

void ShareUi::keep(const ShareSettings& settings, const QByteArray& typed) {
    // Unchanged settings are not set again, so pressing OK after Sync Now does not repeat the
    // change.
    if (!(settings == m_shared.settings()))
        m_shared.setSettings(settings);
    if (typed.isEmpty())
        return;
    // The password is held in memory with its key, whatever the keyring answers, so the next sync
    // of this run need not ask. The key ties it to these settings: under another key it is not
    // used.
    m_password = typed;
    m_passwordKey = PasswordStore::keyFor(settings);
    m_keyring.write(m_passwordKey, typed, [](bool) {});
}

// Tries memory, then the keyring, then the user. After a refusal the first two are skipped, as
// they would give the refused password again. Returns nullopt when the user cancels or enters
// nothing.
std::optional<QByteArray> ShareUi::password(QWidget* owner, bool refused) {
    const ShareSettings& settings = m_shared.settings();
    const QString key = PasswordStore::keyFor(settings);
    if (!refused && m_password && m_passwordKey == key)
        return m_password;
    if (!refused) {
        QEventLoop loop;
        std::optional<QByteArray> kept;
        bool answered = false;
        m_keyring.read(key, [&](std::optional<QByteArray> p) {
            kept = std::move(p);
            answered = true;
            loop.quit();
        });
        // The store may call back before read() returns. The quit() above would then have come too
        // early to end the loop, so it is not entered at all.
        if (!answered) {
            QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (kept && !kept->isEmpty()) {
            m_password = kept;
            m_passwordKey = key;
            return kept;
        }
    }
    const QString host = QUrl(settings.url).host();
    bool ok = false;
    const QString typed = QInputDialog::getText(
        owner, QStringLiteral("SHARE PASSWORD"),
        refused ? QStringLiteral("The server %1 did not accept the password of %2.\nPassword:")
                      .arg(host, settings.user)
                : QStringLiteral("Password of %1 on %2:").arg(settings.user, host),
        QLineEdit::Password, {}, &ok);
    if (!ok || typed.isEmpty())
        return std::nullopt;
    keep(settings, typed.toUtf8());
    return m_password;
}

SyncRun::Result ShareUi::sync(QWidget* owner, bool atExit) {
    SyncRun::Result result;
    // Event loops run during a sync, so a second call can arrive in the middle of one. It gets an
    // empty result, neither completed nor with an error.
    if (m_run)
        return result;
    if (!m_shared.isShared()) {
        result.error = QStringLiteral("This book is not shared: enter the server's or the address "
                                      "book's URL.");
        return result;
    }
    // The sync on opening may come before the lists have the book's values;
    // they take them from the book as it was read, before the server changes it.
    m_state.completePendingLists();
    std::optional<QByteArray> pw = password(owner, false);
    // Every record takes part, also those a filter holds back.
    const bool filtered = m_state.restoreHidden();
    // At most two attempts: the second happens only when the server refused the password and the
    // user typed another. Each one has its own client and run.
    for (int attempt = 0; attempt < 2 && pw; ++attempt) {
        CardDavClient client;
        client.setCredentials(m_shared.settings().user, *pw);
        SyncRun run(m_shared, client);
        m_run = &run;
        run.setSaveAtEnd(!atExit);
        run.setChooser([owner](const std::vector<Discovery::AddressBook>& books) {
            QStringList names;
            // The URL beside the name tells address books of the same name apart, since the choice
            // is looked up by its text.
            for (const Discovery::AddressBook& b : books)
                names << (b.name.isEmpty() ? b.url.toDisplayString()
                                           : b.name + QStringLiteral(" (") +
                                                 b.url.toDisplayString() + QLatin1Char(')'));
            bool ok = false;
            const QString picked = QInputDialog::getItem(
                owner, QString::fromLatin1(ShareDialog::kName),
                QStringLiteral("The server offers several address books. Share this book "
                               "through:"),
                names, 0, false, &ok);
            return ok ? int(names.indexOf(picked)) : -1;
        });
        QProgressDialog progress(QStringLiteral("Syncing the book with the server..."),
                                 QStringLiteral("Cancel"), 0, 0, owner);
        progress.setWindowTitle(QString::fromLatin1(ShareDialog::kName));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        // By default the dialog resets and hides itself when the value reaches the maximum. The
        // total may change during the run, so it stays until this attempt is over.
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &run, &SyncRun::cancel);
        QObject::connect(&run, &SyncRun::progress, &progress, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(std::min(done, total));
        });
        QEventLoop loop;
        QObject::connect(&run, &SyncRun::finished, &loop, &QEventLoop::quit);
        run.start();
        // A run can end inside start(). Its finished signal has then already passed, and the loop
        // would wait for good.
        if (run.isRunning())
            loop.exec();
        // The program was told to end while the sync ran: it stops now.
        if (run.isRunning())
            run.cancel();
        // Cleared while the run still exists, so the next attempt or sync is not taken for a
        // second one.
        m_run = nullptr;
        result = run.result();
        if (!result.needsPassword || attempt > 0)
            break;
        // The refused password is forgotten first: if the user cancels the question, the next sync
        // does not find it in memory.
        m_password.reset();
        pw = password(owner, true);
    }
    // A refusal's own error stays when the user cancels the second question; this text is only for
    // a sync that never began.
    if (!pw && result.error.isEmpty())
        result.error = QStringLiteral("No password was given: nothing was synced.");
    m_state.completePickLists();
    if (filtered)
        m_state.applyFilter();
    return result;
}

bool ShareUi::openDialog(QWidget* owner) {
    ShareDialog dialog(m_shared.settings(), ShareDialogModel::status(m_shared.state()), owner);
    bool synced = false;
    dialog.setSyncNow([this, &dialog, &synced](const ShareSettings& s, const QByteArray& typed) {
        // Kept before the sync because sync() reads the settings from the shared book, not from
        // the fields. Cancel in the dialog does not take this back.
        keep(s, typed);
        const SyncRun::Result r = sync(&dialog, false);
        synced = true;
        return m_shared.isShared() ? ShareDialogModel::status(m_shared.state()) : r.error;
    });
    if (dialog.exec() == QDialog::Accepted)
        keep(dialog.settings(), dialog.password());
    return synced;
}

bool ShareUi::bookOpened(QWidget* owner) {
    if (!m_shared.isShared() || !m_shared.settings().autoSync)
        return false;
    sync(owner, false);
    return true;
}

void ShareUi::beforeExit(QWidget* owner, bool sessionEnding) {
    // Returns before any password question or network request when the session is ending.
    if (sessionEnding || !m_shared.isShared() || !m_shared.settings().autoSync)
        return;
    sync(owner, true);
}

} // namespace vb
