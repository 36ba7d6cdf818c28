// A start-up step left until the first page is on the screen: it runs once
// that page is painted, and before the first thing the user does is handled
// if that comes sooner.

#include "book/widgets/AfterFirstPaint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

using namespace vb;

namespace {

// Notes how often the step had run when each event reached it.
class Probe : public QWidget {
public:
    explicit Probe(const int& runs) : m_runs(runs) { resize(200, 100); }
    int runsAtEvent = -1;
    bool painted = false;

protected:
    bool event(QEvent* e) override {
        painted = painted || e->type() == QEvent::Paint;
        if (e->type() != QEvent::Paint && runsAtEvent < 0 &&
            (e->isInputEvent() || e->type() == QEvent::Close))
            runsAtEvent = m_runs;
        return QWidget::event(e);
    }

private:
    const int& m_runs;
};

} // namespace

class TestAfterFirstPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsOnceThePageIsPainted() {
        int runs = 0;
        Probe window(runs);
        bool paintedFirst = false;
        AfterFirstPaint step(&window, [&] {
            ++runs;
            paintedFirst = window.painted;
        });
        QCOMPARE(runs, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedFirst);
        window.repaint();
        QTest::keyClick(&window, Qt::Key_A);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void runsBeforeTheFirstInput_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("key") << 0;
        QTest::newRow("click") << 1;
        QTest::newRow("wheel") << 2;
        QTest::newRow("window closed") << 3;
    }
    void runsBeforeTheFirstInput() {
        QFETCH(int, kind);
        int runs = 0;
        Probe window(runs);
        AfterFirstPaint step(&window, [&runs] { ++runs; });
        // Not painted yet: the event comes first.
        std::unique_ptr<QEvent> event;
        const QPointF at(10, 10);
        switch (kind) {
        case 0:
            event = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            break;
        case 1:
            event = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier);
            break;
        case 2:
            event = std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton,
                                                  Qt::NoModifier, Qt::NoScrollPhase, false);
            break;
        default:
            event = std::make_unique<QCloseEvent>();
            break;
        }
        QApplication::sendEvent(&window, event.get());
        QCOMPARE(window.runsAtEvent, 1);
        // Not again once the page is painted.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_ui_afterfirstpaint.moc"
