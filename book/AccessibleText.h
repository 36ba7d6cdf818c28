#pragma once
// What a screen reader says for the controls that draw themselves: a record
// summary button, a day of the calendar, the chart window, the rows of the
// summary; the one sentence that describes a control; where a record stands
// in the contents; and the pieces of a one-line text a reader asks for by
// character, word or sentence. The record page and the envelope preview
// come before the book in the program's layers and have theirs with their
// rules (DetailPageModel, EnvelopePreview).

#include "book/SummaryCell.h"

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace vb {

class CalendarMonth;
class SummaryTable;
struct ChartDrawing;
struct SummaryItem;

namespace AccessibleText {

// A blank summary button reads as this.
inline constexpr const char* kEmptyButton = "Empty";

// The columns of a summary button as they show, one after the other, an
// empty column left out: "Acme Ltd, John, Smith".
QByteArray summaryName(const std::optional<SummaryCells>& cells);

// The one sentence a control with this help is described by; empty when no
// help dialog has this id.
QByteArray description(int helpId);

// A record button of the contents: its page and the record's place among
// the shown records, how many the book holds when a filter hides some, and
// what Enter does. position < 0 for a blank button.
QByteArray recordButtonDescription(int page, int position, int shown, int total);

// "Wednesday 29 March 1998"; empty for a cell outside the month.
QByteArray dayName(const CalendarMonth& month, int cell);

// The chart's title and kind: "Summary by City, pie chart".
QByteArray chartName(const QByteArray& title, bool pie);
// The legend of the page on show, one entry after the other, and its total:
// "Boston 40.0%, Paris 60.0%, Total: 10.00".
QByteArray chartDescription(const ChartDrawing& drawing);

// A row of the summary as one line: "Oslo, 15, 25.0 %".
QByteArray summaryRow(const SummaryItem& item);
// The totals below the rows: "Totals: 60, 100.0 %".
QByteArray summaryTotals(const SummaryTable& table);

// The pieces of a one-line text a screen reader asks for. A piece is the
// range [start, end); {-1, -1} when there is none.
enum class Unit { Character, Word, Sentence, Line };
struct Span {
    int start = -1;
    int end = -1;
    bool operator==(const Span&) const = default;
};
// The piece that holds offset; at the end of the text the last one (no
// character stands there).
Span spanAt(QStringView text, int offset, Unit unit);
Span spanBefore(QStringView text, int offset, Unit unit);
Span spanAfter(QStringView text, int offset, Unit unit);

} // namespace AccessibleText

} // namespace vb
