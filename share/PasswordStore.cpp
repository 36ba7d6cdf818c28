#include "share/PasswordStore.h"

#include <QUrl>

namespace vb {

QString PasswordStore::keyFor(const ShareSettings& settings) {
    const QUrl url(settings.url);
    return settings.user + QLatin1Char('@') +
           url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo)
               .toString();
}

} // namespace vb
