#pragma once
// The table of contents dialog template: every control with its id, text and
// place, in pixels of the page. The widgets are made from this table, so ids
// and geometry have one source.

#include "platform/PixelRect.h"

#include <span>

namespace vb {

struct DialogControl {
    enum Kind { Panel, Spine, Label, SummaryButton, ToolButton };
    enum Align { Left, Centre, Right };
    int id;
    Kind kind;
    const char* text; // with & before a mnemonic letter
    PixelRect rect;
    Align align = Left;
};

class BookDialog {
public:
    static constexpr const char* kName = "BOOK_DLG";

    // Controls of the page.
    static constexpr int kNoId = -1;
    static constexpr int kLeftPage = 127;
    static constexpr int kRightPage = 128;
    static constexpr int kSpine = 803;
    static constexpr int kFirstHeaderLeft = 225;
    static constexpr int kFirstHeaderRight = 226;
    static constexpr int kSecondHeaderLeft = 227;
    static constexpr int kSecondHeaderRight = 228;
    static constexpr int kThirdHeaderLeft = 229;
    static constexpr int kThirdHeaderRight = 230;
    static constexpr int kFirstSummary = 160;
    static constexpr int kLastSummary = 187;
    static constexpr int kLeftPageNumber = 270;
    static constexpr int kRightPageNumber = 271;

    // Tool buttons; the paging ones double as accelerator commands.
    static constexpr int kPgDn = 110;
    static constexpr int kPgUp = 111;
    static constexpr int kSearch = 113;
    static constexpr int kExit = 116;
    static constexpr int kPrint = 117;
    static constexpr int kAbout = 119;
    static constexpr int kHelp = 121;
    static constexpr int kFirst = 122;
    static constexpr int kLast = 123;
    static constexpr int kNew = 131;
    static constexpr int kLoad = 137;
    static constexpr int kColors = 147;
    static constexpr int kFilters = 260;
    static constexpr int kSummary = 264;
    static constexpr int kExport = 265;
    static constexpr int kImport = 266;
    static constexpr int kOptions = 267;

    // A right click on the page background opens this help.
    static constexpr int kBackgroundHelp = 134;

    static constexpr int kWidth = 791;
    static constexpr int kHeight = 468;

    static std::span<const DialogControl> controls();
    // nullptr for an id the page does not have (or kNoId).
    static const DialogControl* find(int id);
    // The 17 tool buttons in id order.
    static std::span<const int> toolButtonIds();

    // The drawn spine fills the gap between the two page panels: as wide as
    // the gap, as high as the left page reaches below the right one's top.
    static PixelRect spineRect();
};

} // namespace vb
