#pragma once
// The Export and Import file dialogs, the same on every desktop. The Import
// dialog turns a name that is no file (a FIFO, a device, a socket) away with
// a message and stays open, so that nothing waits on it.

#include "platform/MessageService.h"

#include <QFileDialog>

namespace vb {

class ExchangeFileDialog : public QFileDialog {
public:
    // mask holds the three types of ExchangeFormats::fileTypes().
    ExchangeFileDialog(QWidget* owner, bool saving, const QString& caption,
                       const QString& directory, const QString& mask, MessageService& messages);

    void accept() override;

private:
    MessageService& m_messages;
};

} // namespace vb
