#pragma once
// Joins the table of contents and the record page to the dialogs of the
// other parts of the program, through the hooks the pages offer: each
// install sets the hooks of one part on the program's state. main installs
// them all; a test installs those it drives.

#include <memory>

namespace vb {

class AppState;
class DetailPageRunner;
class Dialing;
class HelpService;
class ShareUi;
class SummaryRunner;
class TocPage;

// Options (with its Configure Modem hook), Colors and the about box.
void installSettingsHooks(TocPage& toc, AppState& state);
void installFilterHooks(TocPage& toc, AppState& state, HelpService& help);
// Find Duplicates on the record menu and its key.
void installDuplicatesHooks(TocPage& toc, AppState& state, HelpService& help);
// Print on both pages.
void installReportHooks(TocPage& toc, DetailPageRunner& detail, AppState& state);
// The summary window; the runner lives as long as the page.
SummaryRunner* installSummaryHooks(TocPage& toc, AppState& state);
// Print Envelope on the record menu, Envelope on the record page.
void installEnvelopeHooks(TocPage& toc, DetailPageRunner& detail, AppState& state);
void installTextExchangeHooks(TocPage& toc, AppState& state);
// The Options' Share..., and the syncs when a book is opened and before the
// program saves at its end.
void installShareHooks(TocPage& toc, ShareUi& share);
// The call and modem dialogs on both pages; the result lives as long as
// they do.
std::unique_ptr<Dialing> installDialing(TocPage& toc, DetailPageRunner& detail, AppState& state);

} // namespace vb
