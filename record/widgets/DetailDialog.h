#pragma once
// The record page's dialog template: every control with its id, text and
// place in pixels, the colour elements of the fields and labels, and the help
// dialog a right click opens. The page is as large as the table of contents,
// so it fills the book's frame in the same place and looks like the same
// open book.

#include "platform/PixelRect.h"

#include <span>

namespace vb {

struct DetailControl {
    enum Kind {
        Panel,        // shaded panel: the two pages, the tool bar
        Spine,        // the drawn spine between the pages
        Label,        // static text: field labels and page numbers
        Field,        // one of the nineteen field controls (id 204 + field)
        ToolButton,   // a bitmap push button
        DialButton,   // the small buttons beside the telephone numbers
        HiddenButton, // Alt-C: today's date
    };
    int id;
    Kind kind;
    const char* text; // with & before a mnemonic letter
    PixelRect rect;
    bool alignRight = false;
};

class DetailDialog {
public:
    static constexpr const char* kName = "DETAIL_DLG";
    static constexpr int kNoId = -1;

    static constexpr int kLeftPage = 127;
    static constexpr int kRightPage = 128;
    static constexpr int kSpine = 803;
    static constexpr int kLeftPageNumber = 270;
    static constexpr int kRightPageNumber = 271;

    static constexpr int kDelete = 112;
    static constexpr int kSearch = 113;
    static constexpr int kFindNext = 115;
    static constexpr int kFirst = 122;
    static constexpr int kLast = 123;
    static constexpr int kNew = 131;
    static constexpr int kPgDn = 135;
    static constexpr int kPgUp = 136;
    static constexpr int kToday = 140;
    static constexpr int kCalendar = 142;
    static constexpr int kTableOfContents = 144;
    static constexpr int kPrint = 150;
    static constexpr int kDialPhone1 = 230;
    static constexpr int kDialPhone2 = 231;
    static constexpr int kDialCellular = 232;
    static constexpr int kLists = 234;
    static constexpr int kEnvelope = 351;
    // Enter in a single-line field: the dialog's OK.
    static constexpr int kOk = 1;

    // The window menu's commands.
    static constexpr int kCopyRecord = 188;
    static constexpr int kPasteRecord = 189;

    static constexpr int kWidth = 791;
    static constexpr int kHeight = 468;

    static std::span<const DetailControl> controls();
    // nullptr for an id the page does not have (or kNoId).
    static const DetailControl* find(int id);
    // The field control of a field: its label's text ("City:"), empty for
    // the last name, which shares "Person Name:" with the first.
    static const char* label(int field);
    // The push buttons with a face, in id order.
    static std::span<const int> toolButtonIds();

    // The text and background elements of the colour scheme a field is
    // painted in: the Company Name has its own pair.
    static int textElement(int field);
    static int backgroundElement(int field);

    // The help dialog a right click on the control opens; 0 for none.
    static int helpFor(int controlId);

    // The gap between the two page panels, where the spine goes.
    static PixelRect spineRect();
    // The field a dial button calls (Phone 1, Phone 2, Cellular); -1 otherwise.
    static int dialField(int controlId);
};

} // namespace vb
