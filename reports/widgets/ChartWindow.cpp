/*
 * Shows a chart in a window of its own and lets the user page through it, change its body and
 * switch its legend. The buttons change the chart object, then have its geometry recalculated
 * where the layout depends on the change, and ask for a repaint; paintEvent gets the shapes from
 * the chart and replays them. The chart works in outer window sizes, so the fixed frame is added
 * to the inside size whenever it is told its size. Without a chart the window still opens and
 * paints a short notice.
 */
#include "reports/widgets/ChartWindow.h"

#include "controls/ControlId.h"
#include "controls/ScreenReader.h"
#include "platform/Codec.h"
#include "reports/widgets/ChartPainter.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>

// The warning threshold keeps the trace of each painting silent until debug output is switched on
// for this category.
Q_LOGGING_CATEGORY(lcChart, "vellbook.chart", QtWarningMsg)

namespace vb {

namespace {

constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 24;

const char* kindName(Chart::Kind k) {
    switch (k) {
    case Chart::Kind::VerticalBar:
        return "flat";
    case Chart::Kind::Bar3D:
        return "bar";
    case Chart::Kind::Pie:
        break;
    }
    return "pie";
}

} // namespace

ChartWindow::ChartWindow(std::unique_ptr<Chart> chart, QWidget* owner)
    : QWidget(owner, Qt::Window), m_chart(std::move(chart)) {
    setObjectName(QStringLiteral("GrayWindow"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // Closing destroys the window and with it the chart it owns, so a pointer to either must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    auto make = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        setControlId(b, id);
        b->resize(kButtonWidth, kButtonHeight);
        return b;
    };
    // Starts without a text, because its label depends on the chart's page and is set below.
    m_next = make(kNext, {});
    m_pieBar = make(kPieBar, QStringLiteral("&Pie"));
    m_switch = make(kSwitch, QStringLiteral("&Switch"));
    m_close = make(kClose, QStringLiteral("&Close"));
    connect(m_next, &QPushButton::clicked, this, &ChartWindow::nextPage);
    connect(m_pieBar, &QPushButton::clicked, this, &ChartWindow::switchBody);
    connect(m_switch, &QPushButton::clicked, this, &ChartWindow::switchLegend);
    // The close goes through the event queue, as the system menu's does.
    connect(m_close, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });

    const int h = m_chart ? m_chart->legendHeight() : 0;
    m_next->setText(m_chart ? Codec::toUnicode(m_chart->nextLabel()) : QString());
    m_next->setVisible(m_chart && m_chart->hasPages());
    // The least inside height is the legend's plus 84. The Close button ends at the legend's plus
    // 78, so it stays 6 pixels clear of the bottom.
    setMinimumSize(kMinOuterWidth - kFrameWidth, h + 108 - kFrameHeight);
    move(0, 0);
    // Opens 494 by 276 inside, or higher when the legend is taller than 192.
    resize(std::max(minimumWidth(), kOuterWidth - kFrameWidth),
           std::max(minimumHeight(), kOuterHeight - kFrameHeight));
    // Qt holds back the resize event of a hidden widget until it is shown, so the buttons get
    // their first places here.
    placeButtons();
    // Shown as the bars with depth, the bar chart the user sees.
    if (m_chart)
        showBody(Chart::Kind::Bar3D);
    m_close->setFocus(Qt::OtherFocusReason);
}

ChartWindow::~ChartWindow() = default;

QPushButton* ChartWindow::button(int id) const {
    return findControl<QPushButton>(this, id);
}

// The buttons keep to the right edge: the last column starts 65 pixels before it and is 60 wide,
// which leaves 5.
void ChartWindow::placeButtons() {
    const int h = m_chart ? m_chart->legendHeight() : 0;
    const int x0 = width() - 195;
    m_next->move(x0, h + 25);
    m_pieBar->move(x0 + 65, h + 25);
    m_switch->move(x0 + 130, h + 25);
    m_close->move(x0 + 130, h + 54);
}

void ChartWindow::resizeEvent(QResizeEvent*) {
    placeButtons();
    if (m_chart) {
        // The size must be set before recalc. An inside of 494 by 276 is 500 by 300 to the chart.
        m_chart->setSize(width() + kFrameWidth, height() + kFrameHeight);
        m_chart->recalc();
    }
    update();
}

// A click beside the buttons gives the keyboard back to Close.
void ChartWindow::mousePressEvent(QMouseEvent*) {
    m_close->setFocus(Qt::MouseFocusReason);
}

void ChartWindow::nextPage() {
    if (!m_chart)
        return;
    m_chart->nextPage();
    // The label is read after the page has changed, since it tells where the next click leads.
    m_next->setText(Codec::toUnicode(m_chart->nextLabel()));
    m_chart->recalc();
    update();
}

void ChartWindow::switchBody() {
    if (m_chart)
        showBody(m_chart->kind() == Chart::Kind::Pie ? Chart::Kind::Bar3D : Chart::Kind::Pie);
}

// Needs a chart. switchTo's result takes the place of the old pointer, so one fetched through
// chart() earlier may no longer hold. The button names the body a click would bring, not the one
// shown.
void ChartWindow::showBody(Chart::Kind kind) {
    m_chart = m_chart->switchTo(kind);
    m_pieBar->setText(kind == Chart::Kind::Pie ? QStringLiteral("&Bar") : QStringLiteral("&Pie"));
    m_chart->setSize(width() + kFrameWidth, height() + kFrameHeight);
    m_chart->recalc();
    update();
}

void ChartWindow::switchLegend() {
    if (!m_chart)
        return;
    m_chart->toggleShowPercent();
    update();
}

// Hides QWidget's update, which is not virtual: repaints that Qt starts itself do not announce
// anything to the screen reader. The qualified call inside keeps this from calling itself.
void ChartWindow::update() {
    QWidget::update();
    // A screen reader reads the chart as its name and description.
    ScreenReader::changed(this, QAccessible::NameChanged);
    ScreenReader::changed(this, QAccessible::DescriptionChanged);
}

void ChartWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Opaque mode fills the ground behind texts with the grey set next, which differs a little
    // from the window's 192 grey.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(198, 198, 198));
    if (!m_chart) {
        p.drawText(QPoint(10, 10 + p.fontMetrics().ascent()), QString::fromLatin1(Chart::kNoChart));
        return;
    }
    // The chart has no font of its own to measure with, so it is handed the title's width in the
    // painter's font.
    const int titleWidth = p.fontMetrics().horizontalAdvance(Codec::toUnicode(m_chart->title()));
    ChartPainter::paint(p, m_chart->paint(titleWidth), ChartPainter::axisFont());
    trace("painted");
}

// Reads m_chart without a test, so it may be called only after one, as paintEvent does.
void ChartWindow::trace(const char* what) const {
    qCDebug(lcChart).noquote() << QStringLiteral("chart %1 kind=%2 first=%3 next=\"%4\" "
                                                 "percent=%5 outer=%6x%7")
                                      .arg(QLatin1String(what),
                                           QLatin1String(kindName(m_chart->kind())))
                                      .arg(m_chart->first())
                                      .arg(m_next->text())
                                      .arg(int(m_chart->showPercent()))
                                      .arg(m_chart->width())
                                      .arg(m_chart->height());
}

} // namespace vb
