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

    // The tel: link of a number as the modem would dial it (letters as
    // their keypad digits, everything else but digits left out), with a
    // leading "+" kept: a phone app, unlike a modem, dials international
    // numbers written that way. Empty when no digit is left. Pauses mean
    // nothing to a phone app and are left out.
    static QByteArray telLink(QByteArrayView number);

    bool available() { return m_desktop.hasHandler("tel"); }
    // An empty text when the link went to the desktop, or why not.
    QByteArray call(QByteArrayView number);

private:
    DesktopLinks& m_desktop;
};

} // namespace vb
