/*
 * Hands a phone number to the desktop's calling program as a tel: link. telLink strips a typed
 * scheme, a stored dialling prefix and an extension, in that order, and then turns what is left
 * into digits one character at a time. call passes the link on and reports an empty text for
 * success or a message for failure. The desktop side runs xdg-mime to look for a handler and
 * xdg-open to start it.
 */
#include "dial/PhoneApp.h"

#include "dial/ModemLink.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace vb {

bool XdgDesktopLinks::hasHandler(const QByteArray& scheme) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + QString::fromLatin1(scheme)});
    // Blocks the caller for up to five seconds. It also returns false when xdg-mime could not be
    // started, which then counts as having no handler.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

// True means only that xdg-open was started, not that a call came about.
bool XdgDesktopLinks::open(const QByteArray& link) {
    // An argument of its own, never through a shell.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLatin1(link)});
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

bool hasDigit(QByteArrayView s) {
    return std::any_of(s.begin(), s.end(), isDigit);
}

QByteArrayView rightTrimmed(QByteArrayView s) {
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
    return s;
}

// Digits and commas in front of a "+": a dialling prefix with its pauses.
QByteArrayView withoutStoredPrefix(QByteArrayView s) {
    qsizetype i = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i == 0)
        return s;
    bool pause = false;
    while (i < s.size() && (s[i] == ',' || s[i] == ' ')) {
        pause = pause || s[i] == ',';
        ++i;
    }
    // 9,+1 555 becomes +1 555. Without a comma, or without the plus after it, the text stays
    // whole, since the leading digits may be part of the number itself.
    return pause && i < s.size() && s[i] == '+' ? s.sliced(i) : s;
}

// Splits an extension off the end of number: its digits, or nothing.
QByteArrayView extensionOf(QByteArrayView& number, bool service) {
    qsizetype start = number.size();
    while (start > 0 && isDigit(number[start - 1]))
        --start;
    if (start == number.size())
        return {};
    const QByteArrayView before = rightTrimmed(number.first(start));
    for (const QByteArrayView marker : {";ext=", "ext.", "ext", "x", "#"}) {
        if (before.size() < marker.size() ||
            before.last(marker.size()).compare(marker, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView main = rightTrimmed(before.chopped(marker.size()));
        // "#" belongs to a service code; a letter in front makes "x" part of a word.
        if ((marker == "#" && service) ||
            (isLetter(marker[0]) && !main.isEmpty() && isLetter(main.back())) || !hasDigit(main))
            continue;
        const QByteArrayView digits = number.sliced(start);
        number = main;
        return digits;
    }
    return {};
}

} // namespace

QByteArray PhoneApp::telLink(QByteArrayView number) {
    QByteArrayView s = number.trimmed();
    // The scheme has to go before the digits are collected, or its letters would be dialled as
    // 835.
    if (s.size() >= 4 && s.first(4).compare("tel:", Qt::CaseInsensitive) == 0)
        s = s.sliced(4).trimmed();
    s = withoutStoredPrefix(s);
    const bool global = s.startsWith('+');
    if (global)
        s = s.sliced(1);
    const bool service = !global && (s.startsWith('*') || s.startsWith('#'));
    // Taken off before the loop below, which would otherwise run the extension's digits into the
    // number.
    const QByteArrayView extension = extensionOf(s, service);

    QByteArray link = global ? "tel:+" : "tel:";
    bool digits = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            link += c;
            digits = true;
        } else if (const char key = ModemLink::keypadDigit(c)) {
            link += key;
            digits = true;
        } else if (global && digits && s.sliced(i).startsWith("(0)")) {
            // Together with the loop's own step this passes all three characters: +44 (0)20 1234
            // gives tel:+44201234.
            i += 2; // a trunk digit, not dialled from abroad
        } else if (!global && c == '*') {
            link += c;
        } else if (!global && c == '#') {
            // A bare # would start the fragment of the link, so it is sent percent-encoded.
            link += "%23";
        }
    }
    // A number of only signs, such as *#, gives no link, which call reports as kNoDigits.
    if (!digits)
        return {};
    if (!extension.isEmpty())
        link += ";ext=" + extension.toByteArray();
    return link;
}

QByteArray PhoneApp::call(QByteArrayView number) {
    const QByteArray link = telLink(number);
    if (link.isEmpty())
        return kNoDigits;
    return m_desktop.open(link) ? QByteArray() : QByteArray(kNotStarted);
}

} // namespace vb
