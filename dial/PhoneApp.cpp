/*
 * Passes a phone number to the desktop by running the xdg tools as separate processes. call()
 * builds the link with telLink() and opens it only if digits are left. A successful call means
 * that xdg-open was started, not that a call was made.
 */
#include "dial/PhoneApp.h"

#include "dial/ModemLink.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vb {

bool XdgDesktopLinks::hasHandler(const QByteArray& scheme) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + QString::fromLatin1(scheme)});
    // The caller is blocked for up to five seconds. A query that hangs is killed and given a
    // second to end before its QProcess is destroyed, and counts as no handler.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // With no default handler xdg-mime can succeed and print nothing, so the output has to be
    // checked too.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool XdgDesktopLinks::open(const QByteArray& link) {
    // An argument of its own, never through a shell.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLatin1(link)});
}

QByteArray PhoneApp::telLink(QByteArrayView number) {
    const QByteArrayView trimmed = number.trimmed();
    const bool international = trimmed.startsWith('+');
    // "+1 555-CALL,,9" loses its plus, becomes "15552255,,9" and ends as "tel:+155522559".
    QByteArray digits = ModemLink::dialDigits(international ? trimmed.sliced(1) : trimmed);
    digits.replace(',', QByteArray());
    if (digits.isEmpty())
        return {};
    return QByteArray("tel:") + (international ? "+" : "") + digits;
}

QByteArray PhoneApp::call(QByteArrayView number) {
    const QByteArray link = telLink(number);
    if (link.isEmpty())
        return kNoDigits;
    return m_desktop.open(link) ? QByteArray() : QByteArray(kNotStarted);
}

} // namespace vb
