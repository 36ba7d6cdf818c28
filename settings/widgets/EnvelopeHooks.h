#pragma once
// Envelope printing from the table of contents' record menu and from the
// record page's Envelope button: the envelope dialog, then the print loop
// from the chosen record on, or the label run on the chosen sheet.

class QWidget;

namespace vb {

class AppState;
class DetailPageRunner;
class TocPage;

// The dialog and, after its OK, the print loop; current is the record the
// loop starts at in the shown book.
void printEnvelopes(AppState& state, int current, QWidget* owner);

void installEnvelopeHooks(TocPage& toc, DetailPageRunner& detail, AppState& state);

} // namespace vb
