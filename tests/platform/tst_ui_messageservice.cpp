// Message boxes sit centred on the window they belong to, also once the
// dialog that asked has closed and no window of the program is active, and
// are wide enough for their whole caption.

#include "platform/widgets/QtMessageService.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace vb;

namespace {

// Shows one box and hands back its place once it is up.
QRect showAndMeasure(QtMessageService& service, const QByteArray& caption, MsgOwner owner) {
    // The timer callback writes to this local by reference, so show() must not return before the
    // box has been measured and closed. A null rectangle comes back if the box was never measured,
    // and the caller's isValid() check catches that.
    QRect seen;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&seen, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box exists yet when the timer starts, so ticks that find none, or one not yet
        // visible, leave the timer running for another try.
        if (!box || !box->isVisible())
            return;
        seen = box->frameGeometry();
        // Stopping comes before done() so that no further tick can measure again. The timer is the
        // sender of the running callback, hence deleteLater() instead of delete.
        timer->stop();
        timer->deleteLater();
        box->done(0);
    });
    timer->start();
    service.show("No text specified!", caption, MsgStyle::Ok | MsgStyle::IconInformation, owner);
    return seen;
}

} // namespace

class TestUiMessageService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centredOnItsWindow_data() {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("dialogOpen");
        QTest::newRow("the frame") << int(MsgOwner::MainWindow) << false;
        QTest::newRow("the asking dialog has closed") << int(MsgOwner::ActiveDialog) << false;
        QTest::newRow("an open dialog") << int(MsgOwner::ActiveDialog) << true;
    }
    void centredOnItsWindow() {
        QFETCH(int, owner);
        QFETCH(bool, dialogOpen);
        QWidget frame;
        frame.setGeometry(0, 0, 791, 468);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QtMessageService service([&frame] { return &frame; });
        QDialog dialog(&frame);
        QWidget* expected = &frame;
        // The dialog exists in each row but is shown only here; otherwise the frame remains the
        // expected window, even for ActiveDialog.
        if (dialogOpen) {
            dialog.setModal(true);
            dialog.setGeometry(420, 300, 300, 200);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            expected = &dialog;
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        const QRect box = showAndMeasure(service, "INFORMATION", MsgOwner(owner));
        QVERIFY(box.isValid());
        // One pixel of slack covers integer rounding: a 791 wide frame at x 0 has its centre at
        // 395, while a 300 wide box at x 245 has its centre at 394.
        const QPoint off = box.center() - expected->frameGeometry().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QStringLiteral("off by %1,%2").arg(off.x()).arg(off.y())));
    }

    void wideEnoughForTheCaption() {
        QWidget frame;
        frame.setGeometry(0, 0, 791, 468);
        frame.show();
        QtMessageService service([&frame] { return &frame; });
        const QByteArray caption = "A CAPTION THAT IS LONGER THAN ITS TEXT";
        const QRect box = showAndMeasure(service, caption, MsgOwner::MainWindow);
        QFont title = QApplication::font("QMdiSubWindowTitleBar");
        title.setBold(true);
        // The caption and a title bar's icon and buttons.
        QVERIFY(box.width() >=
                QFontMetrics(title).horizontalAdvance(QString::fromLatin1(caption)) + 100);
    }
};

QTEST_MAIN(TestUiMessageService)
#include "tst_ui_messageservice.moc"
