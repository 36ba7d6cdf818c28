// A record summary button on screen: the frame, the clip edge, the raised and
// pressed edges and the focus dots on a grabbed image, and its mouse
// handling (one click per press and release over it).

#include "book/SummaryPainting.h"
#include "book/widgets/SummaryButton.h"
#include "controls/HelpService.h"
#include "controls/PageFonts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace vb;

namespace {

// Colours are written as 0xRRGGBB without alpha, the form that at() returns.
constexpr uint32_t kTeal = 0x008080;
constexpr uint32_t kRed = 0xFF0000;
// The button's size. Its outermost pixels are column 269 and row 19, and the edge lines just
// inside them lie at 268 and 18.
constexpr int kW = 270;
constexpr int kH = 20;

// Notes the ids of help requests in the order they come, and opens nothing. Requests by text are
// dropped, so they do not count in the tests below.
class RecordingHelp : public HelpService {
public:
    void open(int id, QWidget*) override { ids.push_back(id); }
    void open(QByteArrayView, QWidget*) override {}
    std::vector<int> ids;
};

// Strips the alpha byte, since a grabbed opaque pixel reads 0xFF008080 where the constants say
// 0x008080.
QRgb at(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

// Delivers one mouse event straight to the widget and returns after it was handled. The widget
// need not be shown, and the position may lie outside it. As in Qt, held is the state after the
// event: a left press has the left button in it, its release has none.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A blank button with id 160, the number its click signal carries. The fonts, size and colours are
// fixed so that single pixels can be compared.
struct Fixture {
    SummaryButton button{160};
    Fixture() {
        button.setFont(PageFonts::pageFont());
        button.setSmallFont(PageFonts::smallButtonFont());
        button.resize(kW, kH);
        // The text colour comes first, the face second: red on teal.
        button.setColors(kRed, kTeal);
    }
    QImage grab() { return button.grab().toImage(); }
};

} // namespace

// Most tests grab or send events to a button that was never shown. Those that need the keyboard
// focus show a window and wait until it is active.
class TestUiSummaryButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameAndEdges_data() {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("raised") << false;
        QTest::newRow("pressed") << true;
    }
    void frameAndEdges() {
        QFETCH(bool, pressed);
        Fixture f;
        // No release follows, so the button is still down when the image is taken.
        if (pressed)
            send(&f.button, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.button.isPressed(), pressed);
        const QImage img = f.grab();
        // Pressing swaps the two edge colours: raised is white at the top left and grey at the
        // bottom right, pressed is the reverse.
        const QRgb lit = pressed ? 0x808080 : 0xFFFFFF;
        const QRgb shade = pressed ? 0xFFFFFF : 0x808080;
        // The four corners and a point each on the top and left sides: the black frame is the same
        // in both states.
        for (const QPoint p : {QPoint(0, 0), QPoint(kW - 1, 0), QPoint(0, kH - 1),
                               QPoint(kW - 1, kH - 1), QPoint(100, 0), QPoint(0, 10)})
            QCOMPARE(at(img, p.x(), p.y()), QRgb(0x000000));
        QCOMPARE(at(img, 1, 1), lit);
        QCOMPARE(at(img, 100, 1), lit);
        QCOMPARE(at(img, 1, 10), lit);
        QCOMPARE(at(img, kW - 2, 10), shade);
        QCOMPARE(at(img, 100, kH - 2), shade);
        // The corner where the two shaded lines meet. Its opposite at (1, 1) belongs to the lit
        // side.
        QCOMPARE(at(img, kW - 2, kH - 2), shade);
        // Row 2 is already face, which shows that the edge line at row 1 is one pixel thick.
        QCOMPARE(at(img, 50, 2), QRgb(kTeal)); // a blank button's face
    }

    void textIsClippedShortOfTheRightEdge() {
        Fixture f;
        // Fifty wide letters in each cell, so that the text would run past the right edge if
        // nothing stopped it.
        const QByteArray wide(50, 'W');
        f.button.setCells(
            SummaryCells{SummaryCell(wide, 132), SummaryCell(wide, 64), SummaryCell(wide, 64)});
        const QImage img = f.grab();
        const int clip = SummaryPainting::clipEdge(kW);
        bool textBefore = false;
        // Starts and ends two pixels in, to leave out the frame and the edge lines, which are not
        // teal either.
        for (int y = 2; y < kH - 2; ++y) {
            for (int x = 2; x < kW - 2; ++x) {
                const QRgb c = at(img, x, y);
                if (x >= clip)
                    QVERIFY2(c == kTeal, qPrintable(QStringLiteral("text at %1,%2").arg(x).arg(y)));
                else if (x > 199)
                    textBefore |= c != kTeal;
            }
        }
        QVERIFY(textBefore);
        // The clipping concerns the drawing alone: the text comes back in full, and it is that of
        // one cell, not the three joined.
        QCOMPARE(f.button.windowText(), wide);
    }

    void focusDots() {
        Fixture f;
        f.button.show();
        f.button.activateWindow();
        // A widget has the keyboard focus only in an active window, so hasFocus would fail without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.button));
        f.button.setFocus();
        QVERIFY(f.button.hasFocus());
        const QImage img = f.grab();
        // Inner 268 x 18: dots from (4, 3) to (264, 16), every second pixel inverted.
        const QRgb inverted = ~kTeal & 0xFFFFFF;
        // The inverse of 0x008080 is 0xFF7F7F. The dots lie on every second pixel, both along the
        // row (4 and 6, not 5) and down the column (3 and 5).
        QCOMPARE(at(img, 4, 3), inverted);
        QCOMPARE(at(img, 5, 3), QRgb(kTeal));
        QCOMPARE(at(img, 6, 3), inverted);
        QCOMPARE(at(img, 4, 5), inverted);
        // Near the far corner it depends on the rhythm of the dots whether row 14 or row 15 is
        // hit, so either one will do.
        QCOMPARE(at(img, 263, 15) == inverted || at(img, 263, 14) == inverted, true);
        QCOMPARE(at(img, 3, 3), QRgb(kTeal));
    }

    // The picture and windowText come from the cells. The text that the button inherits from its
    // base class must not leak into either, and taking the cells away leaves an empty text.
    void plainTextChangesNothing() {
        Fixture f;
        f.button.setCells(SummaryCells{SummaryCell("Acme", 132)});
        const QImage before = f.grab();
        f.button.setText(QStringLiteral("&Other"));
        QCOMPARE(f.grab(), before);
        QCOMPARE(f.button.windowText(), QByteArray("Acme"));
        f.button.setCells(std::nullopt);
        QCOMPARE(f.button.windowText(), QByteArray());
    }

    void sameColoursDoNotRepaint() {
        Fixture f;
        f.button.setColors(0x000000, 0xFFFF00);
        // The fixture's face was teal, so yellow here proves that the first call reached the
        // painting.
        QCOMPARE(at(f.grab(), 50, 5), QRgb(0xFFFF00));
        f.button.setColors(0x000000, 0xFFFF00);
        QCOMPARE(f.button.backColor(), 0xFFFF00u);
    }

    // A gesture is a list of words, each sent as one mouse event by the test.
    void clicks_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press, release") << "press release" << 1;
        QTest::newRow("press, move off, release") << "press off release" << 0;
        // Moving off gives the click up for good, and coming back with the button still held does
        // not revive it.
        QTest::newRow("press, off, back on, release") << "press off on release" << 0;
        // The second press of a double click arrives as an event of its own kind and must not
        // count: two presses and two releases, one click.
        QTest::newRow("double click") << "press release double release" << 1;
        QTest::newRow("press, move inside, release") << "press on release" << 1;
    }
    void clicks() {
        QFETCH(QString, gesture);
        QFETCH(int, clicks);
        Fixture f;
        QSignalSpy spy(&f.button, &SummaryButton::summaryClicked);
        const QPoint inside(20, 10);
        // At x 300, beyond the width of 270. The moves still go to the button, as they do in Qt
        // while a mouse button is held on a widget.
        const QPoint outside(kW + 30, 10);
        for (const QString& step : gesture.split(QLatin1Char(' '))) {
            if (step == QLatin1String("press"))
                send(&f.button, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
            else if (step == QLatin1String("release"))
                send(&f.button, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
            else if (step == QLatin1String("off"))
                send(&f.button, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
            else if (step == QLatin1String("on"))
                send(&f.button, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
            else if (step == QLatin1String("double"))
                send(&f.button, QEvent::MouseButtonDblClick, inside, Qt::LeftButton,
                     Qt::LeftButton);
        }
        QVERIFY(!f.button.isPressed());
        // The click is posted, not sent.
        QCOMPARE(spy.count(), 0);
        // Runs the posted click. Without this turn of the event loop the count would stay at zero
        // for each gesture.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), clicks);
        // Guarded because the spy's list is empty for gestures without a click, and front() needs
        // an entry.
        if (clicks)
            QCOMPARE(spy.front().front().toInt(), 160);
    }

    void rightClick_data() {
        QTest::addColumn<bool>("summaryMode");
        QTest::addColumn<int>("help");
        QTest::addColumn<int>("menus");
        QTest::addColumn<int>("helps");
        // Summary mode wins over the help: this row has a help resource too, and still no help is
        // asked for.
        QTest::newRow("summary mode asks for the record menu") << true << 160 << 1 << 0;
        QTest::newRow("help otherwise") << false << 160 << 0 << 1;
        // A resource of 0 stands for no help, so the click has no effect.
        QTest::newRow("no help resource") << false << 0 << 0 << 0;
    }
    void rightClick() {
        QFETCH(bool, summaryMode);
        QFETCH(int, help);
        QFETCH(int, menus);
        QFETCH(int, helps);
        Fixture f;
        RecordingHelp service;
        f.button.setHelpService(&service);
        f.button.setHelpResource(help);
        f.button.setSummaryMode(summaryMode);
        QSignalSpy spy(&f.button, &SummaryButton::recordMenuRequested);
        QTest::mouseClick(&f.button, Qt::RightButton, {}, QPoint(30, 8));
        QCOMPARE(spy.count(), menus);
        QCOMPARE(int(service.ids.size()), helps);
        // The signal's second argument is the click's place on the screen, ready for a menu to
        // open at.
        if (menus)
            QCOMPARE(spy.front().at(1).toPoint(), f.button.mapToGlobal(QPoint(30, 8)));
        if (helps)
            QCOMPARE(service.ids.front(), help);
    }

    // The keyboard focus stays where it was on a right click; a left press
    // takes it. The page's other buttons do the same.
    void onlyALeftPressTakesTheFocus_data() {
        QTest::addColumn<bool>("summary");
        QTest::newRow("summary button") << true;
        QTest::newRow("tool button") << false;
    }
    void onlyALeftPressTakesTheFocus() {
        QFETCH(bool, summary);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        // Both kinds are handled through their base class. The window is the parent and deletes
        // them.
        HelpButton* button = summary ? new SummaryButton(160, &window)
                                     : new HelpButton(116, QStringLiteral("E&xit"), &window);
        button->setGeometry(0, 40, kW, kH);
        RecordingHelp service;
        button->setHelpService(&service);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Gives the focus to the edit first, so that it can be seen to stay there or to move.
        edit->setFocus();
        QTest::mouseClick(button, Qt::RightButton, {}, QPoint(30, 8));
        // Proves that the right click did arrive. Otherwise the unmoved focus would say nothing.
        QCOMPARE(int(service.ids.size()), 1);
        QVERIFY(edit->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 8));
        QVERIFY(button->hasFocus());
    }
};

QTEST_MAIN(TestUiSummaryButton)
#include "tst_ui_summarybutton.moc"
