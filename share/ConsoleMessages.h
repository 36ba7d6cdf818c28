#pragma once
// The message service of a run without a window: each message goes to
// standard error as a line; a question gets No, since nobody is there to
// answer it.

#include "platform/MessageService.h"

#include <QTextStream>

namespace vb {

class ConsoleMessages : public MessageService {
public:
    explicit ConsoleMessages(QTextStream& err) : m_err(err) {}
    int show(const QByteArray& text, const QByteArray& caption, int style, MsgOwner owner) override;
    void beep() override {}

private:
    QTextStream& m_err;
};

} // namespace vb
