#pragma once
// Calls without a modem: the number goes to the desktop as a tel: link, for
// a softphone or a paired mobile phone that has registered for such links.
// The desktop is reached through DesktopLinks, which tests replace.

#include <QByteArray>
#include <QByteArrayView>

namespace vb {

class DesktopLinks {
public:
    virtual ~DesktopLinks() = default;
    // Whether some program handles links of the scheme ("tel").
    virtual bool hasHandler(const QByteArray& scheme) = 0;
    // Hands the link over; false when that could not even be started.
    virtual bool open(const QByteArray& link) = 0;
};

// The freedesktop way: xdg-mime names the handler, xdg-open starts it.
class XdgDesktopLinks : public DesktopLinks {
public:
    bool hasHandler(const QByteArray& scheme) override;
    bool open(const QByteArray& link) override;
};

class PhoneApp {
public:
    static constexpr const char* kNoDigits = "The number has no digits to call.";
    static constexpr const char* kNotStarted = "The phone app could not be started.";

    explicit PhoneApp(DesktopLinks& desktop) : m_desktop(desktop) {}

    // The tel: link of a number (RFC 3966 for a global one; a local one as
    // the bare digits that phone apps take). A leading "+" and its digits
    // stay, and a "(0)" trunk digit after the country code goes; an
    // extension after the number (";ext=", "ext", "ext.", "x" or "#" and its
    // digits) becomes ";ext="; "*" and "#" of a local number stay ("#" as
    // "%23"), as service codes need them; letters become their keypad
    // digits; separators and pauses are left out. A dialling prefix stored
    // in front of a global number ("9,,+44 ...") is left out as well: a phone
    // app needs no way out of a private exchange. Empty when no digit is
    // left.
    static QByteArray telLink(QByteArrayView number);

    bool available() { return m_desktop.hasHandler("tel"); }
    // An empty text when the link went to the desktop, or why not.
    QByteArray call(QByteArrayView number);

private:
    DesktopLinks& m_desktop;
};

} // namespace vb
