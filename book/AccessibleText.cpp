/*
 * Turns what the self-drawn controls show into plain text a screen reader can speak, and cuts a
 * line of text into the ranges a reader steps through. The name and description builders mostly
 * collect their parts through append(), which settles white space and separators in one place. The
 * three span functions differ only in the step they hand to piece(), which computes the boundaries
 * afresh, finds the piece at the offset and moves from there. Nothing is kept between calls.
 */
#include "book/AccessibleText.h"

#include "record/CalendarMonth.h"
#include "record/DetailPageModel.h"
#include "record/HelpTexts.h"
#include "reports/Chart.h"
#include "reports/SummaryTable.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace vb::AccessibleText {

namespace {

// A part that is blank after simplifying adds neither text nor separator, so callers can pass
// empty columns without leaving a stray ", " behind.
void append(QByteArray& out, const QByteArray& part, const char* separator) {
    // Runs of white space the layout pads with read as one.
    const QByteArray p = part.simplified();
    if (p.isEmpty())
        return;
    if (!out.isEmpty())
        out += separator;
    out += p;
}

// Changes only an ASCII capital; a first byte outside A to Z, such as a digit or part of a UTF-8
// sequence, stays as it is.
QByteArray lowerFirst(QByteArray text) {
    if (!text.isEmpty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

// Where the pieces of the text begin, and its end.
std::vector<int> boundaries(QStringView text, Unit unit) {
    const int length = int(text.size());
    // The leading 0 means n pieces give n + 1 entries: piece k runs from entry k to entry k + 1.
    std::vector<int> out{0};
    switch (unit) {
    case Unit::Character:
        for (int i = 1; i <= length; ++i)
            out.push_back(i);
        return out;
    case Unit::Line:
        out.push_back(length);
        return out;
    case Unit::Word:
    case Unit::Sentence:
        break;
    }
    QTextBoundaryFinder finder(unit == Unit::Word ? QTextBoundaryFinder::Word
                                                  : QTextBoundaryFinder::Sentence,
                               text.toString());
    // White space between words is a piece of its own: "Acme Ltd" gives 0, 4, 5, 8. The finder
    // answers -1 when it has no further boundary, which ends the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= length;
         at = finder.toNextBoundary())
        out.push_back(int(at));
    if (out.back() != length)
        out.push_back(length);
    return out;
}

// The piece that holds offset, as an index into the boundaries; the number
// of pieces when no character stands at the end.
int pieceOf(const std::vector<int>& b, int offset, Unit unit) {
    const int pieces = int(b.size()) - 1;
    // At the end of "abc" by character this gives 3, one past the last piece, so spanAt() finds
    // nothing and spanBefore() finds [2, 3). The other units count the end as part of their last
    // piece.
    if (offset >= b.back())
        return unit == Unit::Character ? pieces : pieces - 1;
    int i = 0;
    // A boundary belongs to the piece it starts: with 0, 4, 5, 8, offset 4 gives piece 1, not
    // piece 0.
    while (i + 1 < pieces && b[size_t(i) + 1] <= offset)
        ++i;
    return i;
}

Span piece(QStringView text, int offset, Unit unit, int step) {
    if (text.isEmpty() || offset < 0 || offset > text.size())
        return {};
    const std::vector<int> b = boundaries(text, unit);
    const int i = pieceOf(b, offset, unit) + step;
    // Stepping back from the first piece or on from the last leaves the range, and the default
    // Span says there is none.
    if (i < 0 || i >= int(b.size()) - 1)
        return {};
    return {b[size_t(i)], b[size_t(i) + 1]};
}

} // namespace

// A missing record and one whose columns are all blank both read as kEmptyButton, so a button is
// never nameless.
QByteArray summaryName(const std::optional<SummaryCells>& cells) {
    QByteArray out;
    if (cells) {
        for (const SummaryCell& c : *cells)
            append(out, c.text, ", ");
    }
    return out.isEmpty() ? QByteArray(kEmptyButton) : out;
}

QByteArray description(int helpId) {
    return HelpTexts::brief(helpId);
}

QByteArray recordButtonDescription(int page, int position, int shown, int total) {
    const QByteArray where = "Page " + QByteArray::number(page);
    if (position < 0)
        return where + "; Enter starts a new record.";
    QByteArray out = where + ", " + lowerFirst(DetailPageModel::placeText(position, shown));
    // After a filter the focus comes back to a record: the reader hears
    // how much of the book it lets through.
    if (total > shown)
        out += " shown (" + QByteArray::number(total) + " in the book)";
    return out + "; Enter opens it.";
}

QByteArray dayName(const CalendarMonth& month, int cell) {
    const QByteArray day = month.dayText(cell).trimmed();
    if (day.isEmpty())
        return {};
    // The cell's column decides the weekday, so the remainder by the column count is enough.
    QByteArray weekday = CalendarMonth::weekdayName(cell % CalendarMonth::kColumns);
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
        // Labels and values pair up by index. A label without a value is read alone, and append()
        // trims the space a blank value leaves.
        QByteArray entry = drawing.legendLabels[j].text.simplified();
        if (j < drawing.legendValues.size())
            entry += ' ' + drawing.legendValues[j].text.simplified();
        append(out, entry, ", ");
    }
    if (drawing.totalLabel && drawing.totalValue)
        append(out, drawing.totalLabel->text + ' ' + drawing.totalValue->text, ", ");
    return out;
}

QByteArray summaryRow(const SummaryItem& item) {
    QByteArray out = item.value.simplified();
    append(out, item.countText, ", ");
    append(out, item.percentText + " %", ", ");
    return out;
}

QByteArray summaryTotals(const SummaryTable& table) {
    QByteArray percent = SummaryTable::kPercentTotal;
    // Sets the percent sign apart, as summaryRow() does for the rows.
    percent.replace('%', " %");
    return "Totals: " + table.totalText() + ", " + percent;
}

Span spanAt(QStringView text, int offset, Unit unit) {
    return piece(text, offset, unit, 0);
}

Span spanBefore(QStringView text, int offset, Unit unit) {
    return piece(text, offset, unit, -1);
}

Span spanAfter(QStringView text, int offset, Unit unit) {
    return piece(text, offset, unit, 1);
}

} // namespace vb::AccessibleText
