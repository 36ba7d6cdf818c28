#pragma once
// What a screen reader says for the controls that draw themselves: a record
// summary button, a day of the calendar, the chart window; and the words of
// a control's help dialog, read as its description.

#include "book/SummaryCell.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace vb {

class CalendarMonth;
struct ChartDrawing;

namespace AccessibleText {

// A blank summary button reads as this.
inline constexpr const char* kEmptyButton = "Empty";

// The columns of a summary button as they show, one after the other, an
// empty column left out: "Acme Ltd, John, Smith".
QByteArray summaryName(const std::optional<SummaryCells>& cells);

// The help dialog's paragraphs as one text, the breaks of its layout made
// spaces; empty when no help dialog has this id.
QByteArray helpDescription(int helpId);

// "Wednesday 29 March 1998"; empty for a cell outside the month.
QByteArray dayName(const CalendarMonth& month, int cell);

// The chart's title and kind: "Summary by City, pie chart".
QByteArray chartName(const QByteArray& title, bool pie);
// The legend of the page on show, one entry after the other, and its total:
// "Boston 40.0%, Paris 60.0%, Total: 10.00".
QByteArray chartDescription(const ChartDrawing& drawing);

// The envelope a preview shows: "From: Ann Lee, 1 Main St. To: Acme Ltd, …".
QByteArray envelopeDescription(const QList<QByteArray>& from, const QList<QByteArray>& to);

} // namespace AccessibleText

} // namespace vb
