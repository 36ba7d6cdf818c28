/*
 * Writes each message with its caption to the error stream and returns at once with the answer a
 * user would otherwise have given.
 */
#include "share/ConsoleMessages.h"

#include "platform/Codec.h"

namespace vb {

int ConsoleMessages::show(const QByteArray& text, const QByteArray& caption, int style, MsgOwner) {
    QString line = Codec::toUnicode(text);
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    m_err << "vellbook: " << Codec::toUnicode(caption) << ": " << line;
    const int buttons = style & MsgStyle::ButtonMask;
    const bool question = buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel;
    if (question)
        m_err << " (answered No: nobody is there to answer)";
    m_err << Qt::endl;
    if (question)
        return MsgResult::No;
    // OkCancel counts as declined, like a question; the button sets left over get Ok.
    return buttons == MsgStyle::OkCancel ? MsgResult::Cancel : MsgResult::Ok;
}

} // namespace vb
