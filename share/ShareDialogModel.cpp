/*
 * Checks and trims the dialog's fields and words its status line, without keeping any state. check
 * and settings trim alike, so what was checked is what gets stored.
 */
#include "share/ShareDialogModel.h"

#include "share/CardDavClient.h"

#include <QDateTime>
#include <QUrl>

namespace vb {

QString ShareDialogModel::check(const QString& url, const QString& user) {
    const QString u = url.trimmed();
    if (u.isEmpty())
        return {};
    // Strict mode makes a malformed address invalid, where the default mode would try to mend it.
    const QString refusal = CardDavClient::refusal(QUrl(u, QUrl::StrictMode));
    if (!refusal.isEmpty())
        return refusal;
    if (user.trimmed().isEmpty())
        return QStringLiteral("Enter the user name of your account on the server.");
    return {};
}

ShareSettings ShareDialogModel::settings(const QString& url, const QString& user, bool autoSync) {
    ShareSettings s;
    s.url = url.trimmed();
    s.user = user.trimmed();
    s.autoSync = autoSync;
    return s;
}

QString ShareDialogModel::status(const SyncState& state) {
    // A time of 0 stands for no sync yet. The last result is added in that case too, and the time
    // shown is local.
    QString out = state.lastSyncMs > 0 ? QStringLiteral("Last sync: %1.")
                                             .arg(QDateTime::fromMSecsSinceEpoch(state.lastSyncMs)
                                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                                       : QStringLiteral("Not synced yet.");
    if (!state.lastResult.isEmpty())
        out += QLatin1Char(' ') + state.lastResult;
    return out;
}

} // namespace vb
