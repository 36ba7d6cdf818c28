/*
 * Shows the counts and percentages of one field in three text columns that behave as a single
 * table, and opens a chart or prints from the same model. Choosing a field changes the model, and
 * display() then refills the columns and totals from it. The percent column's scroll bar leads:
 * wheel turns and row moves go to it, and followPercents() copies its position to the other two.
 * m_busy holds that copying back while texts are replaced, and m_closing keeps a chart that goes
 * with the dialog from bringing the dialog forward again.
 */
#include "reports/widgets/SummaryDialog.h"

#include "controls/ControlId.h"
#include "platform/Codec.h"
#include "reports/Chart.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/SummaryColumn.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSummary, "vellbook.summary", QtWarningMsg)

namespace vb {

namespace {

// The columns show figures only: no caret, no selection, no focus. Only
// the percent column's scroll bar (and the wheel over any column) moves them.
class ColumnGuard : public QObject {
public:
    // The scroll bar is borrowed from the percent column, not owned.
    ColumnGuard(QScrollBar* scroll, QObject* parent) : QObject(parent), m_scroll(scroll) {}
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Wheel:
            // The wheel goes to the leading scroll bar whichever column it is over. Returning true
            // keeps the column from also scrolling by itself, which would put the rows out of
            // step.
            QCoreApplication::sendEvent(m_scroll, e);
            return true;
        default:
            return false;
        }
    }

private:
    QScrollBar* m_scroll;
};

// Decodes a column's text and reduces each CR LF to a single LF, so that a row is one text block
// and markRow() can find it by its number.
QString shown(const QByteArray& column) {
    QString s = Codec::toUnicode(column);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

} // namespace

SummaryDialog::SummaryDialog(const RecordList* records, QWidget* chartOwner, QWidget* parent)
    : QDialog(parent), m_model(records), m_chartOwner(chartOwner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QString::fromLatin1(kCaption));
    setModal(false);

    auto* top = new QHBoxLayout(this);

    // Left: the field, the chart and printing, OK; right: the table.
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* by = new QGroupBox(QStringLiteral("Summary By:"), this);
    auto* byLayout = new QVBoxLayout(by);
    for (const SummaryChoice& c : SummaryTable::choices()) {
        auto* r = new QRadioButton(QString::fromLatin1(c.text), by);
        setControlId(r, c.radioId);
        byLayout->addWidget(r);
        // The id is copied for the lambda. It runs on clicked, which setChecked() does not emit,
        // so checking a button from code does not change the field.
        const int id = c.radioId;
        connect(r, &QRadioButton::clicked, this, [this, id] { chooseField(id); });
    }
    left->addWidget(by);

    auto* table = new QGridLayout;
    table->setHorizontalSpacing(4);
    top->addLayout(table, 1);
    table->addWidget(new QLabel(QStringLiteral("Count"), this), 0, 1, Qt::AlignRight);
    table->addWidget(new QLabel(QStringLiteral("Percent"), this), 0, 2, Qt::AlignRight);
    auto makeBox = [this](int id, bool right) {
        // Only the id kValues makes a SummaryColumn, which the static_cast of the result below
        // relies on.
        auto* b = id == kValues ? new SummaryColumn(this) : new QPlainTextEdit(this);
        setControlId(b, id);
        b->setReadOnly(true);
        // This also overrides the Tab focus that SummaryColumn sets in its constructor, so the
        // values column gets it back after it is made.
        b->setFocusPolicy(Qt::NoFocus);
        b->setTextInteractionFlags(Qt::NoTextInteraction);
        b->setContextMenuPolicy(Qt::NoContextMenu);
        b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        b->viewport()->setCursor(Qt::ArrowCursor);
        if (right) {
            QTextOption o = b->document()->defaultTextOption();
            o.setAlignment(Qt::AlignRight);
            b->document()->setDefaultTextOption(o);
        } else {
            // A long value must not wrap: it would take two lines where its count and percentage
            // take one, and the columns would no longer line up.
            b->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        return b;
    };
    m_values = static_cast<SummaryColumn*>(makeBox(kValues, false));
    // The keyboard reaches the table through its values.
    m_values->setFocusPolicy(Qt::TabFocus);
    m_values->setTabChangesFocus(true);
    m_counts = makeBox(kCounts, true);
    m_percents = makeBox(kPercents, true);
    m_percents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics fm(m_values->font());
    m_values->setMinimumWidth(fm.averageCharWidth() * (SummaryTable::kValueLength + 2) + 12);
    // Room for a count of six digits; the percent column is measured for 100.0 plus its scroll
    // bar, which is always shown.
    m_counts->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000000")) + 12);
    m_percents->setFixedWidth(fm.horizontalAdvance(QStringLiteral("100.0 ")) + 12 +
                              m_percents->verticalScrollBar()->sizeHint().width());
    for (QPlainTextEdit* b : {static_cast<QPlainTextEdit*>(m_values), m_counts, m_percents}) {
        b->setMinimumHeight(fm.lineSpacing() * 12);
        // Mouse and wheel events of a text edit arrive at its viewport, so the guard sits there.
        // Each guard is a child of its column and goes with it.
        b->viewport()->installEventFilter(new ColumnGuard(m_percents->verticalScrollBar(), b));
    }
    table->addWidget(m_values, 1, 0);
    table->addWidget(m_counts, 1, 1);
    table->addWidget(m_percents, 1, 2);
    table->setRowStretch(1, 1);
    connect(m_percents->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SummaryDialog::followPercents);
    // markRow() also uses the two totals labels created below, so no row may be set before they
    // exist. The first signal comes from display() at the end of the constructor.
    connect(m_values, &SummaryColumn::currentRowChanged, this, &SummaryDialog::markRow);

    table->addWidget(new QLabel(QStringLiteral("Totals :"), this), 2, 0, Qt::AlignRight);
    m_total = new QLabel(this);
    m_percentTotal = new QLabel(this);
    setControlId(m_total, kTotal);
    setControlId(m_percentTotal, kPercentTotal);
    for (QLabel* l : {m_total, m_percentTotal}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // Line up with the figures above, short of the scroll bar.
    table->addWidget(m_total, 2, 1);
    auto* percentTotalBox = new QHBoxLayout;
    percentTotalBox->setContentsMargins(0, 0, m_percents->verticalScrollBar()->sizeHint().width(),
                                        0);
    percentTotalBox->addWidget(m_percentTotal);
    table->addLayout(percentTotalBox, 2, 2);

    // Radio buttons exclude each other within one parent, so this group box keeps the sort order
    // independent of the field buttons.
    auto* graphs = new QGroupBox(QStringLiteral("Display Graphs:"), this);
    auto* graphsLayout = new QVBoxLayout(graphs);
    graphsLayout->addWidget(new QLabel(QStringLiteral("Sort by:"), graphs));
    auto* byName = new QRadioButton(QStringLiteral("Name "), graphs);
    m_byValue = new QRadioButton(QStringLiteral("Value"), graphs);
    setControlId(byName, kByName);
    setControlId(m_byValue, kByValue);
    graphsLayout->addWidget(byName);
    graphsLayout->addWidget(m_byValue);
    auto* graphsButton = new QPushButton(QStringLiteral("&Display"), graphs);
    setControlId(graphsButton, kDisplayGraphs);
    // A push button in a dialog would otherwise take Enter while it has the focus; this leaves
    // Enter to OK.
    graphsButton->setAutoDefault(false);
    graphsLayout->addWidget(graphsButton);
    left->addWidget(graphs);
    connect(graphsButton, &QPushButton::clicked, this, &SummaryDialog::displayGraphs);

    auto* print = new QGroupBox(QStringLiteral("Print Summary:"), this);
    auto* printLayout = new QVBoxLayout(print);
    m_printButton = new QPushButton(QStringLiteral("&Print"), print);
    setControlId(m_printButton, kPrintSummary);
    m_printButton->setAutoDefault(false);
    m_printButton->setEnabled(false);
    printLayout->addWidget(m_printButton);
    left->addWidget(print);
    connect(m_printButton, &QPushButton::clicked, this, &SummaryDialog::printSummary);

    left->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    setControlId(ok, 1);
    ok->setDefault(true);
    left->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    top->setSizeConstraint(QLayout::SetMinimumSize);

    // The model is opened before the first display(), which needs all the widgets above.
    m_model.open();
    display();
    QRadioButton* city = radio(SummaryTable::choiceOfField(FieldId::City).radioId);
    // Checks the button only; chooseField() does not run, and the table stays as the model opened
    // it.
    city->setChecked(true);
    m_byValue->setChecked(true);
    // Arrow keys walk the fields from here.
    city->setFocus(Qt::OtherFocusReason);
}

SummaryDialog::~SummaryDialog() {
    // Deleting the chart below runs chartGone(), which must not raise a dialog that is being
    // destroyed. After done() the chart is already gone and the pointer is null, so the delete
    // does nothing.
    m_closing = true;
    // The dialog hides as it goes, which moves the focus: the column would
    // then report its row to a dialog no longer whole.
    disconnect(m_values, nullptr, this, nullptr);
    delete m_chart.data();
}

ChartWindow* SummaryDialog::chartWindow() const {
    return m_chart.data();
}

QRadioButton* SummaryDialog::radio(int id) const {
    return findControl<QRadioButton>(this, id);
}

QPlainTextEdit* SummaryDialog::box(int id) const {
    return findControl<QPlainTextEdit>(this, id);
}

QLabel* SummaryDialog::total(int id) const {
    return findControl<QLabel>(this, id);
}

QPushButton* SummaryDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

void SummaryDialog::setPrintHandler(PrintHandler handler) {
    m_print = std::move(handler);
    // An empty handler turns the button off again.
    m_printButton->setEnabled(bool(m_print));
}

void SummaryDialog::chooseField(int radioId) {
    m_busy = true;
    // The columns are refilled only if the model reports true; otherwise the table and the current
    // row stay as they are.
    if (m_model.chooseRadio(radioId))
        display();
    m_busy = false;
}

void SummaryDialog::display() {
    // Replacing the texts changes the scroll bar's range and position, so followPercents() is held
    // back until all three columns are filled. The row count is set last because it signals row 0
    // to markRow(), which looks that row up in the new texts. With 40 items there are 41 rows, and
    // row 40 is the totals.
    m_busy = true;
    const SummaryTable& t = m_model.table();
    m_values->setPlainText(shown(t.valueColumn()));
    m_counts->setPlainText(shown(t.countColumn()));
    m_percents->setPlainText(shown(t.percentColumn()));
    m_total->setText(Codec::toUnicode(t.totalText()));
    m_percentTotal->setText(QString::fromLatin1(SummaryTable::kPercentTotal));
    // The rows and the totals below them.
    m_values->setRowCount(int(t.items().size()) + 1);
    m_busy = false;
    // One call now makes up for the scrolling ignored above.
    followPercents();
    qCDebug(lcSummary).noquote() << QStringLiteral("summary field=%1 items=%2 total=%3")
                                        .arg(QString::fromLatin1(m_model.choice().text))
                                        .arg(t.items().size())
                                        .arg(Codec::toUnicode(t.totalText()));
}

void SummaryDialog::followPercents() {
    if (m_busy)
        return;
    // The position is a line number, so the same value shows the same rows in each column.
    const int first = m_percents->verticalScrollBar()->value();
    m_values->verticalScrollBar()->setValue(first);
    m_counts->verticalScrollBar()->setValue(first);
}

void SummaryDialog::markRow(int row) {
    // The current row stays in view, and is marked in the three columns
    // while the keyboard is on the table.
    QScrollBar* scroll = m_percents->verticalScrollBar();
    const int lines = std::max(1, scroll->pageStep());
    const bool inTable = !m_values->isTotalsRow(row);
    if (inTable && row < scroll->value())
        scroll->setValue(row);
    else if (inTable && row >= scroll->value() + lines)
        scroll->setValue(row - lines + 1);
    for (QPlainTextEdit* b : {static_cast<QPlainTextEdit*>(m_values), m_counts, m_percents}) {
        // The list replaces the earlier marks, so an empty one clears them when the focus leaves
        // or the totals are reached.
        QList<QTextEdit::ExtraSelection> marks;
        if (inTable && m_values->hasFocus()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(b->document()->findBlockByNumber(row));
            mark.format.setBackground(palette().highlight());
            mark.format.setForeground(palette().highlightedText());
            // The cursor selects no text; this property makes the mark cover the whole line.
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks << mark;
        }
        b->setExtraSelections(marks);
    }
    // The totals are labels outside the columns, so a raised frame marks them instead.
    for (QLabel* l : {m_total, m_percentTotal})
        l->setFrameShadow(!inTable && m_values->hasFocus() ? QFrame::Raised : QFrame::Sunken);
}

void SummaryDialog::displayGraphs() {
    // One chart at a time. The QPointer becomes null when the chart is destroyed, so another can
    // then be opened.
    if (m_chart)
        return;
    std::optional<ChartData> data = m_model.chartData(m_byValue->isChecked());
    // Without chart data no window opens, and the model is not told of one.
    if (!data)
        return;
    auto chart = Chart::make(Chart::Kind::VerticalBar, std::move(*data));
    chart->setTitle(m_model.chartTitle());
    m_chart = new ChartWindow(std::move(chart), m_chartOwner);
    m_model.setChartOpen(true);
    connect(m_chart, &QObject::destroyed, this, &SummaryDialog::chartGone);
    m_chart->show();
}

void SummaryDialog::chartGone() {
    m_model.setChartOpen(false);
    // If the chart goes while the dialog stays, the dialog comes to the front.
    if (!m_closing) {
        raise();
        activateWindow();
    }
}

void SummaryDialog::printSummary() {
    // This can be called directly, even while the button is off, so the handler is checked here
    // too.
    if (m_print)
        m_print(m_model, this);
}

void SummaryDialog::done(int result) {
    // OK, Esc and the close button all end here. The flag is set before the chart is deleted,
    // because chartGone() runs during that delete, and the chart is gone before finished is
    // emitted.
    m_closing = true;
    delete m_chart.data();
    QDialog::done(result);
}

} // namespace vb
