/*
 * Lays out the two-page table of contents as one constant table of controls, with positions
 * computed at compile time from the shared book geometry. Small constexpr helpers place the
 * repeated items: summary buttons, side buttons and tool bar buttons. Callers walk the whole table
 * through controls() or look up one entry with find(), which spineRect() also uses to size the
 * spine from the two page panels.
 */
#include "book/BookDialog.h"

#include "record/BookGeometry.h"

#include <algorithm>
#include <array>

namespace vb {

namespace {

using C = DialogControl;

using namespace vb::book;

// Inside a page: heading, column headers, fourteen buttons, page number.
constexpr int kInset = 10;
// The three column headers share this width: 133 + 65 + 72 = 270. Change them together, or the
// headers no longer span the buttons.
constexpr int kSummaryW = 270;
constexpr int kSummaryH = 20;
// The headers start 32 below the page top and are 16 high, which leaves 6 pixels above the first
// button.
constexpr int kSummaryTop = kPageTop + 54;
// Buttons are 20 high, so 2 pixels stay free between them. The fourteenth ends 54 + 13 * 22 + 20 =
// 360 pixels below the page top.
constexpr int kSummaryStep = 22;
constexpr int kHeaderTop = kPageTop + 32;

// k runs from 0 to 27 and goes with id 160 + k; the first fourteen are on the left page. For k =
// 16 the button is on the right page in row 2, 54 + 2 * 22 = 98 pixels below the page top.
constexpr PixelRect summaryRect(int k) {
    const int x = (k < 14 ? kLeftPageX : kRightPageX) + kInset;
    return at(x, kSummaryTop + (k % 14) * kSummaryStep, kSummaryW, kSummaryH);
}

// Rows 0 and 1 count down from the page top, rows 2 and 3 up from its bottom. Row 3 subtracts one
// button height and no margin, so it ends level with the page; row 2 sits one button and one
// margin above it.
constexpr int sideButtonY(int row) {
    // Two rows at the top, two at the bottom of the column.
    return row < 2 ? kPageTop + row * (kButtonH + kMargin)
                   : kPageTop + kPageH - (4 - row) * kButtonH - (3 - row) * kMargin;
}

// Centres nine buttons and their eight gaps between the outer edges of the two side columns, for i
// from 0 to 8. Adding a button to the bar means changing both counts here.
constexpr int toolBarButtonX(int i) {
    constexpr int gap = 12;
    constexpr int width = kRightColumn + kButtonW - kLeftColumn;
    constexpr int start = kLeftColumn + (width - (9 * kButtonW + 8 * gap)) / 2;
    return start + i * (kButtonW + gap);
}

constexpr C tool(int id, const char* text, int x, int y) {
    return {id, C::ToolButton, text, at(x, y, kButtonW, kButtonH), C::Centre};
}

// The size adds up the groups in order: pages, spine, titles, column headers, summary buttons,
// page numbers, tool buttons and the tool bar panel, 59 in all. A row too many does not compile,
// but a row too few does, leaving a last entry with id 0 and a null text. Keep the sum in step
// with the rows.
constexpr std::array<C, 2 + 1 + 2 + 6 + 28 + 2 + 17 + 1> kControls = {{
    {BookDialog::kLeftPage, C::Panel, "", at(kLeftPageX, kPageTop, kPageW, kPageH)},
    {BookDialog::kRightPage, C::Panel, "", at(kRightPageX, kPageTop, kPageW, kPageH)},
    // A placeholder as high as the pages; the page sizes the spine to the gap.
    {BookDialog::kSpine, C::Spine, "", at(kLeftPageX + kPageW, kPageTop, kSpineW, 100)},
    {BookDialog::kNoId, C::Label, "TABLE OF CONTENTS",
     at(kLeftPageX + kInset, kPageTop + 8, kSummaryW, 18), C::Centre},
    {BookDialog::kNoId, C::Label, "TABLE OF CONTENTS",
     at(kRightPageX + kInset, kPageTop + 8, kSummaryW, 18), C::Centre},
    {BookDialog::kFirstHeaderLeft, C::Label, "Company Name",
     at(kLeftPageX + kInset, kHeaderTop, 133, 16)},
    {BookDialog::kFirstHeaderRight, C::Label, "Company Name",
     at(kRightPageX + kInset, kHeaderTop, 133, 16)},
    {BookDialog::kSecondHeaderLeft, C::Label, "First",
     at(kLeftPageX + kInset + 133, kHeaderTop, 65, 16)},
    {BookDialog::kSecondHeaderRight, C::Label, "First",
     at(kRightPageX + kInset + 133, kHeaderTop, 65, 16)},
    {BookDialog::kThirdHeaderLeft, C::Label, "Last",
     at(kLeftPageX + kInset + 198, kHeaderTop, 72, 16)},
    {BookDialog::kThirdHeaderRight, C::Label, "Last",
     at(kRightPageX + kInset + 198, kHeaderTop, 72, 16)},
    {160, C::SummaryButton, "", summaryRect(0)},
    {161, C::SummaryButton, "", summaryRect(1)},
    {162, C::SummaryButton, "", summaryRect(2)},
    {163, C::SummaryButton, "", summaryRect(3)},
    {164, C::SummaryButton, "", summaryRect(4)},
    {165, C::SummaryButton, "", summaryRect(5)},
    {166, C::SummaryButton, "", summaryRect(6)},
    {167, C::SummaryButton, "", summaryRect(7)},
    {168, C::SummaryButton, "", summaryRect(8)},
    {169, C::SummaryButton, "", summaryRect(9)},
    {170, C::SummaryButton, "", summaryRect(10)},
    {171, C::SummaryButton, "", summaryRect(11)},
    {172, C::SummaryButton, "", summaryRect(12)},
    {173, C::SummaryButton, "", summaryRect(13)},
    {174, C::SummaryButton, "", summaryRect(14)},
    {175, C::SummaryButton, "", summaryRect(15)},
    {176, C::SummaryButton, "", summaryRect(16)},
    {177, C::SummaryButton, "", summaryRect(17)},
    {178, C::SummaryButton, "", summaryRect(18)},
    {179, C::SummaryButton, "", summaryRect(19)},
    {180, C::SummaryButton, "", summaryRect(20)},
    {181, C::SummaryButton, "", summaryRect(21)},
    {182, C::SummaryButton, "", summaryRect(22)},
    {183, C::SummaryButton, "", summaryRect(23)},
    {184, C::SummaryButton, "", summaryRect(24)},
    {185, C::SummaryButton, "", summaryRect(25)},
    {186, C::SummaryButton, "", summaryRect(26)},
    {187, C::SummaryButton, "", summaryRect(27)},
    {BookDialog::kLeftPageNumber, C::Label, "   1", at(kLeftPageX + kInset, kNumberTop, 40, 16),
     C::Right},
    {BookDialog::kRightPageNumber, C::Label, "   2",
     at(kRightPageX + kPageW - kInset - 40, kNumberTop, 40, 16), C::Right},
    // Beside the pages: help and text files above, paging below.
    tool(BookDialog::kHelp, "&Help", kLeftColumn, sideButtonY(0)),
    tool(BookDialog::kExport, "Export", kLeftColumn, sideButtonY(1)),
    tool(BookDialog::kPgUp, "Pg&Up", kLeftColumn, sideButtonY(2)),
    tool(BookDialog::kFirst, "F&irst", kLeftColumn, sideButtonY(3)),
    tool(BookDialog::kAbout, "A&bout", kRightColumn, sideButtonY(0)),
    tool(BookDialog::kImport, "Import", kRightColumn, sideButtonY(1)),
    tool(BookDialog::kPgDn, "Pg&Dn", kRightColumn, sideButtonY(2)),
    tool(BookDialog::kLast, "L&ast", kRightColumn, sideButtonY(3)),
    // The tool bar on its own panel.
    tool(BookDialog::kSearch, "&Search", toolBarButtonX(0), kToolBarTop + 6),
    tool(BookDialog::kFilters, "&Filters", toolBarButtonX(1), kToolBarTop + 6),
    tool(BookDialog::kSummary, "Su&mmary", toolBarButtonX(2), kToolBarTop + 6),
    tool(BookDialog::kColors, "&Colors", toolBarButtonX(3), kToolBarTop + 6),
    tool(BookDialog::kPrint, "&Print", toolBarButtonX(4), kToolBarTop + 6),
    tool(BookDialog::kOptions, "Op&tions", toolBarButtonX(5), kToolBarTop + 6),
    tool(BookDialog::kNew, "Ne&w", toolBarButtonX(6), kToolBarTop + 6),
    tool(BookDialog::kLoad, "L&oad", toolBarButtonX(7), kToolBarTop + 6),
    tool(BookDialog::kExit, "E&xit", toolBarButtonX(8), kToolBarTop + 6),
    {BookDialog::kNoId, C::Panel, "",
     at(kLeftColumn, kToolBarTop, kRightColumn + kButtonW - kLeftColumn, kToolBarH)},
}};

// The header states the dialog's size as plain numbers; these checks stop the build when the
// shared geometry no longer adds up to them.
static_assert(kRightColumn + kButtonW + kMargin == BookDialog::kWidth);
static_assert(kToolBarTop + kToolBarH + kMargin == BookDialog::kHeight);

// Kept by hand beside the table: a tool button added to or removed from kControls must change here
// too, in ascending order.
constexpr std::array<int, 17> kToolIds = {110, 111, 113, 116, 117, 119, 121, 122, 123,
                                          131, 137, 147, 260, 264, 265, 266, 267};

} // namespace

// The span refers to constant static storage, so it stays valid for the whole run.
std::span<const DialogControl> BookDialog::controls() {
    return kControls;
}

// Several controls carry kNoId, so a search for it would return whichever stands first, the left
// title; it is refused instead. The pointer leads into the table and must not be freed.
const DialogControl* BookDialog::find(int id) {
    if (id == kNoId)
        return nullptr;
    const auto it = std::find_if(kControls.begin(), kControls.end(),
                                 [id](const DialogControl& c) { return c.id == id; });
    return it == kControls.end() ? nullptr : &*it;
}

std::span<const int> BookDialog::toolButtonIds() {
    return kToolIds;
}

// Only the placeholder's left and top count; its own width and height are ignored. Both pages
// start at the same top, so the height comes to that of the left page. The lookups are not checked
// for null, so these three ids must stay in the table.
PixelRect BookDialog::spineRect() {
    const PixelRect left = find(kLeftPage)->rect;
    const PixelRect right = find(kRightPage)->rect;
    const PixelRect placeholder = find(kSpine)->rect;
    return {placeholder.left, placeholder.top, placeholder.left + (right.left - left.right),
            placeholder.top + (left.bottom - right.top)};
}

} // namespace vb
