#include "record/widgets/CalendarDialog.h"

#include "book/widgets/ControlId.h"
#include "book/widgets/HelpService.h"
#include "record/HelpTexts.h"
#include "record/widgets/DayCell.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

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
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(11);
        f.setBold(true);
        setFont(f);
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
    frame->setGeometry(first.x - 8, first.y - kHeadingH - 8, gridRight - first.x + 16,
                       gridBottom - first.y + kHeadingH + 14);

    for (int c = 0; c < CalendarMonth::kColumns; ++c) {
        auto* heading = new WeekdayHeading(c, this);
        const CalendarMonth::Rect r = CalendarMonth::cellRect(c);
        heading->setGeometry(r.x + r.width / 2 - kHeadingW / 2, r.y - kHeadingH - 3, kHeadingW,
                             kHeadingH);
    }
    for (int i = 0; i < CalendarMonth::kCellCount; ++i) {
        m_cells[size_t(i)] = new DayCell(i, m_month, this);
        connect(m_cells[size_t(i)], &DayCell::clicked, this, [this](int index) {
            if (m_month.click(index))
                showMonth();
        });
    }

    // The titles over the grid, on yellow.
    const struct {
        int id;
        QRect rect;
    } titles[] = {{kMonthTitle, QRect(15, 4, 76, 18)},
                  {kDayTitle, QRect(96, 4, 96, 18)},
                  {kYearTitle, QRect(197, 4, 58, 18)}};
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
        button->setGeometry(20 + b.column * 80, gridBottom + 14 + b.row * 30, 70, 24);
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
    showMonth();
}

QLabel* CalendarDialog::title(int id) const {
    return findControl<QLabel>(this, id);
}

QPushButton* CalendarDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

void CalendarDialog::showMonth() {
    for (DayCell* c : m_cells)
        c->update();
    m_titles[0]->setText(QString::fromLatin1(m_month.monthTitle()));
    m_titles[1]->setText(QString::fromLatin1(m_month.dayTitle()));
    m_titles[2]->setText(QString::fromLatin1(m_month.yearTitle()));
}

void CalendarDialog::send() {
    m_sent = m_month.storedDate();
    accept();
}

} // namespace vb
