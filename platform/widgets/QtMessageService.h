#pragma once
// Message boxes drawn by QMessageBox with the caption, icon and buttons the
// style asks for, each centred on the window it belongs to and wide enough
// for its whole caption.

#include "platform/MessageService.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vb {

class QtMessageService : public MessageService {
public:
    // mainWindow answers the window that MsgOwner::MainWindow stands for; it
    // may be empty before the frame exists.
    explicit QtMessageService(std::function<QWidget*()> mainWindow = {});

    int show(const QByteArray& text, const QByteArray& caption, int style, MsgOwner owner) override;
    int showSpoken(const QByteArray& text, const QByteArray& spoken, const QByteArray& caption,
                   int style, MsgOwner owner) override;
    void beep() override;

    // The window a box of this owner is centred on; none for a box of its own.
    QWidget* ownerWindow(MsgOwner owner) const;

private:
    int run(const QByteArray& text, const QByteArray& spoken, const QByteArray& caption, int style,
            MsgOwner owner);

    std::function<QWidget*()> m_mainWindow;
};

} // namespace vb
