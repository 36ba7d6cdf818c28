/*
 * Joins message lines with carriage returns; unless overridden, a spoken box is just show().
 */
#include "platform/MessageService.h"

namespace vb {

QByteArray MessageService::lines(std::initializer_list<const char*> parts) {
    QByteArray out;
    for (const char* p : parts) {
        // Leading empty parts add no separator: "", "A" gives "A".
        if (!out.isEmpty())
            out.append('\r');
        out.append(p);
    }
    return out;
}

int MessageService::showSpoken(const QByteArray& text, const QByteArray&, const QByteArray& caption,
                               int style, MsgOwner owner) {
    return show(text, caption, style, owner);
}

} // namespace vb
