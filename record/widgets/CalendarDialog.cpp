/*
 * Shows a month as a grid of day cells and hands back the date chosen in it. One CalendarMonth
 * holds the date and does the calendar arithmetic; clicks, keys and the stepping buttons change it
 * and then call showMonth, which brings cells, focus and titles back in line with it. A handler
 * that changes the month without that call leaves the old picture on the screen. Sending stores
 * the date and accepts the dialog, while Cancel rejects it and leaves the stored date empty.
 */
#include "record/widgets/CalendarDialog.h"

#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "controls/ScreenReader.h"
#include "record/HelpTexts.h"
#include "record/widgets/DayCell.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace vb {

namespace {

QColor qcolor(const CalendarMonth::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// A weekday heading above its column: SUN in dark red, the others in black,
// on the dialog's light grey.
class WeekdayHeading : public QWidget {
public:
    WeekdayHeading(int weekday, QWidget* parent) : QWidget(parent), m_weekday(weekday) {
        setControlId(this, CalendarDialog::kFirstHeading + weekday);
        // Mouse events pass through to the dialog underneath, so a heading does not react to
        // clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(11);
        f.setBold(true);
        setFont(f);
        QByteArray name = CalendarMonth::weekdayName(weekday);
        name.chop(1);
        setAccessibleName(QString::fromLatin1(name));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        static constexpr const char* kNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
        QPainter p(this);
        p.fillRect(rect(), qcolor(CalendarMonth::kLightGrey));
        p.setPen(m_weekday == 0 ? qcolor(CalendarMonth::kDarkRed) : qcolor(CalendarMonth::kBlack));
        p.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(kNames[m_weekday]));
    }

private:
    int m_weekday;
};

constexpr int kHeadingW = 38;
constexpr int kHeadingH = 16;

} // namespace

// Places the frame, headings, titles and buttons by fixed coordinates instead of a layout, which
// works because the dialog's size is fixed too. The frame, headings and buttons take their
// positions from the cell rectangles, so they follow if the grid moves; the titles do not.
CalendarDialog::CalendarDialog(HelpService* help, QWidget* parent, QDate today)
    : QDialog(parent), m_month(today), m_help(help) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Calendar"));
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolor(CalendarMonth::kDialogBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    const CalendarMonth::Rect first = CalendarMonth::cellRect(0);
    const CalendarMonth::Rect last = CalendarMonth::cellRect(CalendarMonth::kCellCount - 1);
    const int gridRight = last.x + last.width;
    const int gridBottom = last.y + last.height;

    // The black frame round the headings and the grid.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette framePal = frame->palette();
    framePal.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(framePal);
    // The margin is 8 pixels left and right of the grid. The top lies 16 + 8 = 24 pixels above the
    // first row to take in the headings, and as the height adds 16 + 14 = 30, the frame ends 6
    // pixels below the last row. Being created before the headings and cells, the frame is stacked
    // beneath them and does not cover them or catch their clicks.
    frame->setGeometry(first.x - 8, first.y - kHeadingH - 8, gridRight - first.x + 16,
                       gridBottom - first.y + kHeadingH + 14);

    for (int c = 0; c < CalendarMonth::kColumns; ++c) {
        auto* heading = new WeekdayHeading(c, this);
        const CalendarMonth::Rect r = CalendarMonth::cellRect(c);
        // Centres the heading on its column: it starts 38 / 2 = 19 pixels left of the column's
        // middle. Its top is 16 + 3 = 19 pixels above the first row, which leaves a gap of 3
        // pixels.
        heading->setGeometry(r.x + r.width / 2 - kHeadingW / 2, r.y - kHeadingH - 3, kHeadingW,
                             kHeadingH);
    }
    for (int i = 0; i < CalendarMonth::kCellCount; ++i) {
        // The cell keeps a reference to m_month, not a copy, so a repaint is enough to make it
        // show another month.
        m_cells[size_t(i)] = new DayCell(i, m_month, this);
        connect(m_cells[size_t(i)], &DayCell::clicked, this, [this](int index) {
            // A click that the month turns down returns false, and the display stays as it is.
            if (m_month.click(index))
                showMonth();
        });
        connect(m_cells[size_t(i)], &DayCell::keyPressed, this, &CalendarDialog::dayKey);
    }

    // The titles over the grid, on yellow.
    const struct {
        int id;
        QRect rect;
    } titles[] = {{kMonthTitle, QRect(15, 4, 76, 18)},
                  {kDayTitle, QRect(96, 4, 96, 18)},
                  {kYearTitle, QRect(197, 4, 58, 18)}};
    // The order of the table matters: showMonth fills the labels by position, 0 with the month, 1
    // with the day and 2 with the year.
    for (size_t i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        setControlId(label, titles[i].id);
        label->setGeometry(titles[i].rect);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        QPalette lp = label->palette();
        lp.setColor(QPalette::Window, qcolor(CalendarMonth::kTitleBackground));
        lp.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(lp);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        m_titles[i] = label;
    }

    const struct {
        int id;
        const char* text;
        int column;
        int row;
    } buttons[] = {
        {kPrevious, "<--", 0, 0}, {kNext, "-->", 1, 0},   {kToday, "&Today", 2, 0},
        {kHelp, "&Help", 0, 1},   {kSend, "&Send", 1, 1}, {kCancel, "&Cancel", 2, 1},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        setControlId(button, b.id);
        // The arrows drawn with dashes mean little when read aloud, so these two buttons get
        // spoken names.
        if (b.id == kPrevious || b.id == kNext)
            button->setAccessibleName(b.id == kPrevious ? QStringLiteral("Previous Month")
                                                        : QStringLiteral("Next Month"));
        // The columns start at 20, 100 and 180. With a width of 70 the last one ends at 250, which
        // leaves the same 20 pixels on the right of the 270-pixel dialog as on the left.
        button->setGeometry(20 + b.column * 80, gridBottom + 14 + b.row * 30, 70, 24);
        // Copied for the lambda, because b refers to an element of a local array that is gone once
        // the constructor returns.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            switch (id) {
            case kPrevious:
                m_month.previousMonth();
                showMonth();
                break;
            case kNext:
                m_month.nextMonth();
                showMonth();
                break;
            case kToday:
                m_month.goToday();
                showMonth();
                break;
            case kHelp:
                // The help service may be null; the button then does nothing.
                if (m_help)
                    m_help->open(QByteArrayView(HelpTexts::kCalendarHelp), this);
                break;
            case kSend:
                send();
                break;
            case kCancel:
                reject();
                break;
            default:
                break;
            }
        });
    }
    // Needs the cells and titles created above, since it goes through all of them.
    showMonth();
}

QLabel* CalendarDialog::title(int id) const {
    return findControl<QLabel>(this, id);
}

QPushButton* CalendarDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

// Turns a key into a target cell and lets the month decide on it as it does for a click. Cells are
// counted from the grid's first square, so day 1 sits at the index of its weekday. In a 30-day
// month starting on a Wednesday, first is 3 and last is 32; Up from cell 5 gives -2, which is out
// of range and is ignored.
void CalendarDialog::dayKey(int key) {
    const int first = m_month.firstWeekday();
    const int last = first + m_month.daysInMonth() - 1;
    const int active = m_month.activeCell();
    int target = active;
    switch (key) {
    case Qt::Key_Left:
        target = active - 1;
        break;
    case Qt::Key_Right:
        target = active + 1;
        break;
    case Qt::Key_Up:
        target = active - CalendarMonth::kColumns;
        break;
    case Qt::Key_Down:
        target = active + CalendarMonth::kColumns;
        break;
    case Qt::Key_Home:
        target = first;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_PageUp:
        m_month.previousMonth();
        showMonth();
        return;
    case Qt::Key_PageDown:
        m_month.nextMonth();
        showMonth();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        send();
        return;
    default:
        return;
    }
    // The keys stay inside the month shown; PageUp and PageDown leave it.
    if (target >= first && target <= last && m_month.click(target))
        showMonth();
}

// Brings the widgets in line with m_month after a change. Every cell is refreshed, not just the
// old and new active ones, because a new month can change the look and name of each.
void CalendarDialog::showMonth() {
    // Only the active day is a stop of Tab; the focus goes with it.
    const bool gridFocused =
        std::any_of(m_cells.begin(), m_cells.end(), [](const DayCell* c) { return c->hasFocus(); });
    DayCell* active = m_cells[size_t(m_month.activeCell())];
    for (DayCell* c : m_cells) {
        c->setFocusPolicy(c == active ? Qt::StrongFocus : Qt::NoFocus);
        c->update();
        ScreenReader::changed(c, QAccessible::NameChanged);
        QAccessible::State checked;
        checked.checked = true;
        // The event says that the checked state may have changed, not what it is now, so the cell
        // losing the mark and the one gaining it can be sent the same event.
        QAccessibleStateChangeEvent e(c, checked);
        QAccessible::updateAccessibility(&e);
    }
    // The focus moves if a cell had it before. When the month is stepped with a button, the focus
    // stays on that button, so it can be pressed again.
    if (gridFocused)
        active->setFocus(Qt::OtherFocusReason);
    m_titles[0]->setText(QString::fromLatin1(m_month.monthTitle()));
    m_titles[1]->setText(QString::fromLatin1(m_month.dayTitle()));
    m_titles[2]->setText(QString::fromLatin1(m_month.yearTitle()));
}

void CalendarDialog::send() {
    // Stored before accept, so that the date is there for whoever reacts to the dialog closing.
    m_sent = m_month.storedDate();
    accept();
}

} // namespace vb
