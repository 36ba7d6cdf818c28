#include "platform/widgets/QtMessageService.h"

#include "platform/Codec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace vb {

namespace {

// A window a box may sit on: shown, and not a popup or tooltip of its own.
QWidget* usable(QWidget* w) {
    if (!w || !w->isVisible())
        return nullptr;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip ? nullptr : w;
}

// The box is at least as wide as a title bar needs for its caption, with
// room for the window manager's icon and buttons.
void makeRoomForCaption(QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) * 5 / 4 + 140;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QString lineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box that centres itself on its owner's window once it has its final
// size; the size a box takes on show is not known when Qt places it.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner)
            return;
        const QRect around = owner->frameGeometry();
        const QSize outer = frameGeometry().size();
        QPoint at(around.center().x() - outer.width() / 2,
                  around.center().y() - outer.height() / 2);
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(),
                               std::max(room.left(), room.right() - outer.width() + 1)));
            at.setY(std::clamp(at.y(), room.top(),
                               std::max(room.top(), room.bottom() - outer.height() + 1)));
        }
        move(at);
    }
};

} // namespace

QtMessageService::QtMessageService(std::function<QWidget*()> mainWindow)
    : m_mainWindow(std::move(mainWindow)) {}

QWidget* QtMessageService::ownerWindow(MsgOwner owner) const {
    if (owner == MsgOwner::None)
        return nullptr;
    QWidget* main = m_mainWindow ? usable(m_mainWindow()) : nullptr;
    if (owner == MsgOwner::MainWindow)
        return main;
    // The dialog that asked; once it has closed (and a desktop without a
    // window manager has activated nothing), the program's own window.
    if (QWidget* modal = usable(QApplication::activeModalWidget()))
        return modal;
    if (QWidget* active = usable(QApplication::activeWindow()))
        return active;
    return main;
}

int QtMessageService::show(const QByteArray& text, const QByteArray& caption, int style,
                           MsgOwner owner) {
    return run(text, {}, caption, style, owner);
}

int QtMessageService::showSpoken(const QByteArray& text, const QByteArray& spoken,
                                 const QByteArray& caption, int style, MsgOwner owner) {
    return run(text, spoken, caption, style, owner);
}

int QtMessageService::run(const QByteArray& text, const QByteArray& spoken,
                          const QByteArray& caption, int style, MsgOwner owner) {
    CentredBox box(ownerWindow(owner));
    box.setWindowTitle(Codec::toUnicode(caption));
    box.setText(lineBreaks(Codec::toUnicode(text)));
    if (!spoken.isEmpty()) {
        // A reader reads the box's text where the box shows it.
        QWidget* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        (label ? label : static_cast<QWidget*>(&box))
            ->setAccessibleName(lineBreaks(Codec::toUnicode(spoken)));
    }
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
    box.setDefaultButton(choices.front().button);
    // Esc answers Cancel where there is one; with Yes/No it must not close the box.
    bool hasCancel = false;
    for (const Choice& c : choices)
        hasCancel |= c.button == QMessageBox::Cancel || c.button == QMessageBox::Ok;
    if (hasCancel)
        box.setEscapeButton(choices.back().button);

    makeRoomForCaption(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice& c : choices) {
        if (c.button == pressed)
            return c.result;
    }
    return (style & MsgStyle::ButtonMask) == MsgStyle::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

void QtMessageService::beep() {
    QApplication::beep();
}

} // namespace vb
