/*
 * Turns text laid out for drawing into phrases to be spoken. Most of the functions pass their
 * pieces through append, which collapses white space, drops blank pieces and puts a separator only
 * before a piece that follows another. A phrase therefore never starts with a separator. Nothing
 * is kept between calls.
 */
#include "book/AccessibleText.h"

#include "record/CalendarMonth.h"
#include "record/HelpTexts.h"
#include "reports/Chart.h"

namespace vb::AccessibleText {

namespace {

void append(QByteArray& out, const QByteArray& part, const char* separator) {
    // Runs of white space the layout pads with read as one.
    const QByteArray p = part.simplified();
    // Tested after simplifying, so a part made only of blanks adds neither text nor separator.
    if (p.isEmpty())
        return;
    if (!out.isEmpty())
        out += separator;
    out += p;
}

} // namespace

QByteArray summaryName(const std::optional<SummaryCells>& cells) {
    QByteArray out;
    if (cells) {
        for (const SummaryCell& c : *cells)
            append(out, c.text, ", ");
    }
    return out.isEmpty() ? QByteArray(kEmptyButton) : out;
}

QByteArray helpDescription(int helpId) {
    const HelpText* help = HelpTexts::find(helpId);
    if (!help)
        return {};
    QByteArray out;
    for (const HelpParagraph& p : help->paragraphs) {
        append(out, p.text, " ");
        if (p.right)
            append(out, p.right, " ");
    }
    return out;
}

QByteArray dayName(const CalendarMonth& month, int cell) {
    const QByteArray day = month.dayText(cell).trimmed();
    if (day.isEmpty())
        return {};
    // Cells run row by row, so the remainder by the column count is the weekday's column.
    QByteArray weekday = CalendarMonth::weekdayName(cell % CalendarMonth::kColumns);
    // One trailing comma is dropped; without one, chop(0) leaves the name whole.
    weekday.chop(weekday.endsWith(',') ? 1 : 0);
    return weekday + ' ' + day + ' ' + CalendarMonth::monthName(month.shownMonth()).trimmed() +
           ' ' + QByteArray::number(month.shownYear());
}

QByteArray chartName(const QByteArray& title, bool pie) {
    QByteArray out = title.simplified();
    append(out, pie ? "pie chart" : "bar chart", ", ");
    return out;
}

QByteArray chartDescription(const ChartDrawing& drawing) {
    QByteArray out;
    if (drawing.emptyText)
        append(out, drawing.emptyText->text, ", ");
    for (size_t j = 0; j < drawing.legendLabels.size(); ++j) {
        QByteArray entry = drawing.legendLabels[j].text.simplified();
        // There may be fewer values than labels; a label without one is read alone.
        if (j < drawing.legendValues.size())
            entry += ' ' + drawing.legendValues[j].text.simplified();
        append(out, entry, ", ");
    }
    if (drawing.totalLabel && drawing.totalValue)
        append(out, drawing.totalLabel->text + ' ' + drawing.totalValue->text, ", ");
    return out;
}

QByteArray envelopeDescription(const QList<QByteArray>& from, const QList<QByteArray>& to) {
    const auto block = [](const char* title, const QList<QByteArray>& lines) {
        QByteArray out;
        for (const QByteArray& line : lines)
            append(out, line, ", ");
        // A block with no lines stays empty, without title or full stop, so append skips it: an
        // empty sender gives a text that starts at "To: ".
        return out.isEmpty() ? out : title + out + '.';
    };
    QByteArray out = block("From: ", from);
    append(out, block("To: ", to), " ");
    return out;
}

} // namespace vb::AccessibleText
