// The calendar dialog as it is drawn and clicked: its cells where the grid
// puts them and in the colours of their looks, the titles, month stepping,
// Today, Send and Help.

#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "record/CalendarMonth.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/DayCell.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vb;

namespace {

// Stands in for the real help service and notes each request, by id or by name, without opening a
// window. A test can then check what was asked for while no modal dialog holds it up.
class RecordingHelp : public HelpService {
public:
    void open(int helpId, QWidget*) override { ids.append(helpId); }
    void open(QByteArrayView name, QWidget*) override { names.append(name.toByteArray()); }
    QList<int> ids;
    QList<QByteArray> names;
};

// 5 March 1998, a Thursday; the 1st of that month is a Sunday, so day d is
// in cell d - 1.
const QDate kToday(1998, 3, 5);

// grab() renders the cell into an image, so the colours are read from what the cell paints and not
// from the screen.
QRgb pixel(DayCell* cell, QPoint at) {
    return cell->grab().toImage().pixel(at);
}

// Inside the outline, below the day's text.
const QPoint kFillPoint(10, 16);
// On the outline.
const QPoint kFramePoint(1, 1);

} // namespace

class TestUiCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsSitOnTheGrid() {
        CalendarDialog d(nullptr, nullptr, kToday);
        QCOMPARE(d.windowTitle(), QStringLiteral("Calendar"));
        // The corners of the grid: 0 and 6 end the first row, 7 starts the second and 41 is the
        // last of the 42 cells.
        for (int i : {0, 6, 7, 41}) {
            const CalendarMonth::Rect r = CalendarMonth::cellRect(i);
            QCOMPARE(d.cell(i)->geometry(), QRect(r.x, r.y, 20, 20));
        }
        // Written out as numbers to check cellRect() itself: cell 8 is the second column of the
        // second row, one step of 34 by 22 from the origin at 23,48, so it sits at 57,70.
        QCOMPARE(d.cell(8)->geometry().topLeft(), QPoint(23 + 34, 48 + 22));
        for (int id = 600; id <= 606; ++id)
            QVERIFY(findControl<QWidget>(&d, id));
    }

    // Each look's fill, outline and text colour, as painted.
    void looks_data() {
        QTest::addColumn<int>("clickDay"); // 0: no click
        QTest::addColumn<int>("cell");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("frame");
        const QColor grey(128, 128, 128), light(192, 192, 192), black(0, 0, 0), yellow(255, 255, 0);
        QTest::newRow("ordinary") << 0 << 0 << grey << grey;
        // March has 31 days in cells 0 to 30, so cell 31 is the first blank one.
        QTest::newRow("blank") << 0 << 31 << light << light;
        QTest::newRow("today, active") << 0 << 4 << grey << black;
        QTest::newRow("active") << 10 << 9 << grey << black;
        // Clicking the 10th takes the active look away from the 5th, which then shows its yellow
        // outline as today.
        QTest::newRow("today, not active") << 10 << 4 << grey << yellow;
    }
    void looks() {
        QFETCH(int, clickDay);
        QFETCH(int, cell);
        QFETCH(QColor, fill);
        QFETCH(QColor, frame);
        CalendarDialog d(nullptr, nullptr, kToday);
        d.show();
        // Day d sits in cell d - 1 only because this month starts on a Sunday; another starting
        // weekday would need an offset.
        if (clickDay)
            QTest::mouseClick(d.cell(clickDay - 1), Qt::LeftButton);
        QCOMPARE(QColor(pixel(d.cell(cell), kFillPoint)), fill);
        QCOMPARE(QColor(pixel(d.cell(cell), kFramePoint)), frame);
    }

    // Today's number is yellow, other days black: some pixel of the text
    // has the colour, none of the other.
    void dayTextColour() {
        CalendarDialog d(nullptr, nullptr, kToday);
        d.show();
        auto hasColour = [](DayCell* cell, QColor c) {
            const QImage img = cell->grab().toImage();
            // Pixels 3 to 16 keep clear of the outline, whose own yellow or black would otherwise
            // be taken for text.
            for (int y = 3; y < 17; ++y)
                for (int x = 3; x < 17; ++x)
                    if (QColor(img.pixel(x, y)) == c)
                        return true;
            return false;
        };
        QVERIFY(hasColour(d.cell(4), QColor(255, 255, 0)));
        QVERIFY(hasColour(d.cell(0), QColor(0, 0, 0)));
        QVERIFY(!hasColour(d.cell(31), QColor(0, 0, 0)));
    }

    void titlesAndSteps() {
        RecordingHelp help;
        CalendarDialog d(&help, nullptr, kToday);
        d.show();
        auto titles = [&d] {
            return QStringList{d.title(190)->text(), d.title(191)->text(), d.title(192)->text()};
        };
        // Names and numbers are padded: the month to nine characters, the length of "September",
        // and the day to two, hence "Thursday, 5" but "Tuesday,10".
        QCOMPARE(titles(), (QStringList{"March    ", "Thursday, 5", "1998"}));
        QTest::mouseClick(d.cell(9), Qt::LeftButton);
        QCOMPARE(titles(), (QStringList{"March    ", "Tuesday,10", "1998"}));
        // A blank cell takes no click.
        QTest::mouseClick(d.cell(40), Qt::LeftButton);
        QCOMPARE(d.month().activeDay(), 10);

        // Three steps back from March cross the year's end to December 1997. Stepping makes the
        // 1st active, so the 10th chosen above is not carried along.
        QTest::mouseClick(d.button(CalendarDialog::kPrevious), Qt::LeftButton);
        QTest::mouseClick(d.button(CalendarDialog::kPrevious), Qt::LeftButton);
        QTest::mouseClick(d.button(CalendarDialog::kPrevious), Qt::LeftButton);
        QCOMPARE(titles(), (QStringList{"December ", "Monday, 1", "1997"}));
        QTest::mouseClick(d.button(CalendarDialog::kNext), Qt::LeftButton);
        QCOMPARE(titles(), (QStringList{"January  ", "Thursday, 1", "1998"}));
        // Today brings back both the month and the day, whichever month is on show.
        QTest::mouseClick(d.button(CalendarDialog::kToday), Qt::LeftButton);
        QCOMPARE(titles(), (QStringList{"March    ", "Thursday, 5", "1998"}));

        QTest::mouseClick(d.button(CalendarDialog::kHelp), Qt::LeftButton);
        QCOMPARE(help.names, QList<QByteArray>{"HELP"});
        QVERIFY(d.isVisible());

        // Continues from 5 March, so one step forward makes 1 April the active day, and that is
        // the date Send delivers as year/month/day.
        QTest::mouseClick(d.button(CalendarDialog::kNext), Qt::LeftButton);
        QTest::mouseClick(d.button(CalendarDialog::kSend), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.sentDate(), std::optional<QByteArray>("1998/04/01"));
    }

    void cancelSendsNothing() {
        CalendarDialog d(nullptr, nullptr, kToday);
        d.show();
        QTest::mouseClick(d.button(CalendarDialog::kCancel), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        // An empty optional, not an empty text, tells the caller that no date was chosen.
        QVERIFY(!d.sentDate());
    }
};

QTEST_MAIN(TestUiCalendar)
#include "tst_ui_calendar.moc"
