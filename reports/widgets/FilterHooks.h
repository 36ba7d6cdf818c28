#pragma once
// Wires the Filters button of the table of contents to the filters dialog.

namespace vb {

class AppState;
class HelpService;
class TocPage;

void installFilterHooks(TocPage& toc, AppState& state, HelpService& help);

} // namespace vb
