#pragma once
// Wires the Export and Import buttons of the table of contents to the text
// file exchange, with the options dialog and the program's file dialogs.

namespace vb {

class AppState;
class TocPage;

void installTextExchangeHooks(TocPage& toc, AppState& state);

} // namespace vb
