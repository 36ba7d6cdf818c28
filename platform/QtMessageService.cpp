/*
 * Turns a style number and Windows-1252 texts into a modal QMessageBox and the pressed button back
 * into a MsgResult code. The low four bits of the style select the buttons and the next four the
 * icon, so 0x34 shows a warning with Yes and No. One list pairs buttons with results, and it
 * drives both what is shown and what is returned.
 */
#include "platform/QtMessageService.h"

#include "platform/Codec.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vb {

QtMessageService::QtMessageService(std::function<QWidget*()> mainWindow)
    : m_mainWindow(std::move(mainWindow)) {}

int QtMessageService::show(const QByteArray& text, const QByteArray& caption, int style,
                           MsgOwner owner) {
    QWidget* parent = nullptr;
    // With no owner, or no window to be found, the parent stays null and the box stands alone.
    if (owner == MsgOwner::MainWindow && m_mainWindow)
        parent = m_mainWindow();
    else if (owner == MsgOwner::ActiveDialog)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();

    QMessageBox box(parent);
    box.setWindowTitle(Codec::toUnicode(caption));
    QString body = Codec::toUnicode(text);
    // Pairs must go first: replacing single carriage returns beforehand would turn "\r\n" into two
    // line breaks.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(body);
    // The icon bits are compared as one value, since 0x30 is an icon of its own and not 0x10 and
    // 0x20 together.
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::IconStop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgStyle::IconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgStyle::IconExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgStyle::IconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }

    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<Choice> choices;
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel:
        choices = {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
        break;
    case MsgStyle::YesNoCancel:
        choices = {{QMessageBox::Yes, MsgResult::Yes},
                   {QMessageBox::No, MsgResult::No},
                   {QMessageBox::Cancel, MsgResult::Cancel}};
        break;
    case MsgStyle::YesNo:
        choices = {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
        break;
    default:
        choices = {{QMessageBox::Ok, MsgResult::Ok}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // The first entry is the default, so Enter answers Ok or Yes.
    box.setDefaultButton(choices.front().button);
    // Esc answers Cancel where there is one; with Yes/No it must not close the box.
    bool hasCancel = false;
    for (const Choice& c : choices)
        hasCancel |= c.button == QMessageBox::Cancel || c.button == QMessageBox::Ok;
    // This relies on the order of the lists: Cancel is last where present, and a lone Ok is both
    // first and last.
    if (hasCancel)
        box.setEscapeButton(choices.back().button);

    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice& c : choices) {
        if (c.button == pressed)
            return c.result;
    }
    // Reached when the clicked button matches no entry: a plain Ok box still answers 1, other
    // styles answer 2.
    return (style & MsgStyle::ButtonMask) == MsgStyle::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

void QtMessageService::beep() {
    QApplication::beep();
}

} // namespace vb
