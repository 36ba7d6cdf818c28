#pragma once
// The message box every part of the program reports through: owner, text,
// caption and style in, the pressed button out. The style bits and result
// codes are those the program has always used, so callers combine them as
// Icon | Buttons and compare results with Result values.

#include <QByteArray>

#include <initializer_list>

namespace vb {

namespace MsgStyle {
enum : int {
    Ok = 0x00,
    OkCancel = 0x01,
    YesNoCancel = 0x03,
    YesNo = 0x04,
    ButtonMask = 0x0F,

    IconStop = 0x10,
    IconQuestion = 0x20,
    IconExclamation = 0x30,
    IconInformation = 0x40,
    IconMask = 0xF0,
};
}

namespace MsgResult {
enum : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
}

// Which window a message box belongs to. The logic only ever names the
// program's main window or no window; the widget side maps it.
enum class MsgOwner { None, MainWindow, ActiveDialog };

class MessageService {
public:
    virtual ~MessageService() = default;
    // text and caption are Windows-1252; a carriage return starts a new line.
    virtual int show(const QByteArray& text, const QByteArray& caption, int style,
                     MsgOwner owner) = 0;
    // The same box, read to a screen reader as spoken: a question that
    // leaves what it is about to another window (the record an envelope is
    // printed for) names it there.
    virtual int showSpoken(const QByteArray& text, const QByteArray& spoken,
                           const QByteArray& caption, int style, MsgOwner owner);
    virtual void beep() = 0;

    // Joins the lines of a multi-line message the way message boxes expect.
    static QByteArray lines(std::initializer_list<const char*> parts);
};

} // namespace vb
