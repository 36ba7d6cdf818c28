/*
 * Lays out the record page as one compile-time table of controls and answers lookups on it by
 * control id or field number. Small constexpr helpers turn a page origin and a row into pixel
 * rectangles, so moving a row or changing a width carries through to the entries built from it.
 * DetailPage walks the table to create its widgets, then uses the lookups for help, colours, the
 * spine and the dial buttons. The tables are constant, so the lookups share no changing state and
 * can be called in any order.
 */
#include "record/widgets/DetailDialog.h"

#include "core/FieldCatalog.h"
#include "record/BookGeometry.h"
#include "record/ColorScheme.h"
#include "record/HelpTexts.h"

#include <algorithm>
#include <array>

namespace vb {

namespace {

using C = DetailControl;

using namespace vb::book;

// On a page: a label column and a field column, one row per field.
constexpr int kInset = 10;
constexpr int kLabelW = 92;
// 10 + 92 + 4 puts the fields 106 pixels from the page's left edge.
constexpr int kFieldX = kInset + kLabelW + 4;
// What is left after the label column and a right inset: kPageW - 106 - 10.
constexpr int kFieldW = kPageW - kFieldX - kInset;
constexpr int kRowTop = kPageTop + 24;
// Must stay above kRowH or fields overlap; 30 against 22 leaves 8 pixels between rows.
constexpr int kRowStep = 30;
constexpr int kRowH = 22;
constexpr int kDialW = 26;

constexpr int rowY(int row) {
    return kRowTop + row * kRowStep;
}
// A label is 16 high in a 22 high row, so 3 pixels down centres it beside its field.
constexpr PixelRect labelAt(int pageX, int row) {
    return at(pageX + kInset, rowY(row) + 3, kLabelW, 16);
}
// width and dx let two controls share one row; dx counts from the start of the field column, not
// from the page.
constexpr PixelRect fieldAt(int pageX, int row, int width = kFieldW, int dx = 0) {
    return at(pageX + kFieldX + dx, rowY(row), width, kRowH);
}

// The lower rows are measured up from the page's bottom edge: row 3 subtracts one button height
// and no margin, so it ends flush with the page, and row 2 sits one button and one margin above
// it.
constexpr int sideButtonY(int row) {
    // Two rows at the top, two at the bottom of the column.
    return row < 2 ? kPageTop + row * (kButtonH + kMargin)
                   : kPageTop + kPageH - (4 - row) * kButtonH - (3 - row) * kMargin;
}

// Centres five buttons and their four 12 pixel gaps between the outer edges of the side columns. A
// sixth button needs count raised, or the group sits off centre.
constexpr int toolBarButtonX(int i) {
    constexpr int gap = 12;
    constexpr int count = 5;
    constexpr int width = kRightColumn + kButtonW - kLeftColumn;
    constexpr int start = kLeftColumn + (width - (count * kButtonW + (count - 1) * gap)) / 2;
    return start + i * (kButtonW + gap);
}

constexpr C tool(int id, const char* text, int x, int y) {
    return {id, C::ToolButton, text, at(x, y, kButtonW, kButtonH)};
}
constexpr C label(const char* text, int pageX, int row) {
    return {DetailDialog::kNoId, C::Label, text, labelAt(pageX, row)};
}
// The control id carries the field number as an offset; DetailPage subtracts the same base to get
// the field back.
constexpr C field(int f, PixelRect r) {
    return {FieldCatalog::kFirstControlId + f, C::Field, "", r};
}

// Leaves room for a 4 pixel gap and the dial button, whose right edge then lines up with the
// full-width fields.
constexpr int kPhoneW = kFieldW - kDialW - 4;
constexpr PixelRect dialAt(int row) {
    return at(kRightPageX + kFieldX + kPhoneW + 4, rowY(row), kDialW, kRowH);
}

// Halves the column after a 4 pixel gap. The last name takes the remainder, so an odd width loses
// nothing: 201 would give 98 and 99.
constexpr int kPersonW = (kFieldW - 4) / 2;

// Order matters: DetailPage makes a field the buddy of the label created last, so each label must
// come directly before its field. The last name finds that label taken and is named from the
// catalogue instead.
constexpr std::array kControls = {
    C{DetailDialog::kLeftPage, C::Panel, "", at(kLeftPageX, kPageTop, kPageW, kPageH)},
    C{DetailDialog::kRightPage, C::Panel, "", at(kRightPageX, kPageTop, kPageW, kPageH)},
    C{DetailDialog::kNoId, C::Panel, "",
      at(kLeftColumn, kToolBarTop, kRightColumn + kButtonW - kLeftColumn, kToolBarH)},
    // A placeholder as high as the pages; the page sizes the spine to the gap.
    C{DetailDialog::kSpine, C::Spine, "", at(kLeftPageX + kPageW, kPageTop, kSpineW, 100)},

    // The left page: who and where.
    label("Company Name:", kLeftPageX, 0),
    field(FieldId::CompanyName, fieldAt(kLeftPageX, 0)),
    label("Person Name:", kLeftPageX, 1),
    field(FieldId::FirstName, fieldAt(kLeftPageX, 1, kPersonW)),
    field(FieldId::LastName, fieldAt(kLeftPageX, 1, kFieldW - kPersonW - 4, kPersonW + 4)),
    label("Address 1:", kLeftPageX, 2),
    field(FieldId::Address1, fieldAt(kLeftPageX, 2)),
    label("Address 2:", kLeftPageX, 3),
    field(FieldId::Address2, fieldAt(kLeftPageX, 3)),
    label("City:", kLeftPageX, 4),
    field(FieldId::City, fieldAt(kLeftPageX, 4)),
    label("State:", kLeftPageX, 5),
    field(FieldId::State, fieldAt(kLeftPageX, 5)),
    label("Zip:", kLeftPageX, 6),
    field(FieldId::Zip, fieldAt(kLeftPageX, 6, 100)),
    label("Country:", kLeftPageX, 7),
    field(FieldId::Country, fieldAt(kLeftPageX, 7)),
    label("E-Mail:", kLeftPageX, 8),
    field(FieldId::Email, fieldAt(kLeftPageX, 8)),
    C{DetailDialog::kLeftPageNumber, C::Label, "   1", at(kLeftPageX + kInset, kNumberTop, 40, 16),
      true},

    // The right page: how to reach them, what they are, and notes.
    label("Phone 1:", kRightPageX, 0),
    field(FieldId::Phone1, fieldAt(kRightPageX, 0, kPhoneW)),
    C{DetailDialog::kDialPhone1, C::DialButton, "&1", dialAt(0)},
    label("Phone 2:", kRightPageX, 1),
    field(FieldId::Phone2, fieldAt(kRightPageX, 1, kPhoneW)),
    C{DetailDialog::kDialPhone2, C::DialButton, "&2", dialAt(1)},
    label("Cellular:", kRightPageX, 2),
    field(FieldId::Cellular, fieldAt(kRightPageX, 2, kPhoneW)),
    C{DetailDialog::kDialCellular, C::DialButton, "&3", dialAt(2)},
    label("Fax:", kRightPageX, 3),
    field(FieldId::Fax, fieldAt(kRightPageX, 3, kPhoneW)),
    label("Type:", kRightPageX, 4),
    field(FieldId::Type, fieldAt(kRightPageX, 4)),
    label("Category 1:", kRightPageX, 5),
    field(FieldId::Category1, fieldAt(kRightPageX, 5)),
    label("Category 2:", kRightPageX, 6),
    field(FieldId::Category2, fieldAt(kRightPageX, 6)),
    label("Date:", kRightPageX, 7),
    field(FieldId::Date, fieldAt(kRightPageX, 7, 100)),
    label("Notes:", kRightPageX, 8),
    C{FieldCatalog::kFirstControlId + FieldId::Notes, C::Field, "",
      at(kRightPageX + kFieldX, rowY(8), kFieldW, kNumberTop - 8 - rowY(8))},
    C{DetailDialog::kRightPageNumber, C::Label, "   2",
      at(kRightPageX + kPageW - kInset - 40, kNumberTop, 40, 16), true},

    // Beside the pages: making and removing records above, paging below.
    tool(DetailDialog::kNew, "Ne&w", kLeftColumn, sideButtonY(0)),
    tool(DetailDialog::kDelete, "D&elete", kLeftColumn, sideButtonY(1)),
    tool(DetailDialog::kPgUp, "Pg&Up", kLeftColumn, sideButtonY(2)),
    tool(DetailDialog::kFirst, "F&irst", kLeftColumn, sideButtonY(3)),
    tool(DetailDialog::kLists, "Lis&ts", kRightColumn, sideButtonY(0)),
    tool(DetailDialog::kCalendar, "Cale&ndar", kRightColumn, sideButtonY(1)),
    tool(DetailDialog::kPgDn, "Pg&Dn", kRightColumn, sideButtonY(2)),
    tool(DetailDialog::kLast, "L&ast", kRightColumn, sideButtonY(3)),
    // The tool bar: searching, printing, and back to the contents.
    tool(DetailDialog::kSearch, "&Search", toolBarButtonX(0), kToolBarTop + 6),
    tool(DetailDialog::kFindNext, "&Find Next", toolBarButtonX(1), kToolBarTop + 6),
    tool(DetailDialog::kPrint, "&Print", toolBarButtonX(2), kToolBarTop + 6),
    tool(DetailDialog::kEnvelope, "En&velope", toolBarButtonX(3), kToolBarTop + 6),
    tool(DetailDialog::kTableOfContents, "Table &of", toolBarButtonX(4), kToolBarTop + 6),
    C{DetailDialog::kToday, C::HiddenButton, "&c", at(0, 0, 0, 0)},
};

// The page is fixed to kWidth by kHeight, which are plain numbers in the header; these checks stop
// the build when the geometry moves away from them.
static_assert(kRightColumn + kButtonW + kMargin == DetailDialog::kWidth);
static_assert(kToolBarTop + kToolBarH + kMargin == DetailDialog::kHeight);

// The ids of the ToolButton entries in kControls, kept by hand in ascending order. Dial buttons
// and the hidden button are left out.
constexpr std::array<int, 13> kToolIds = {112, 113, 115, 122, 123, 131, 135,
                                          136, 142, 144, 150, 234, 351};

} // namespace

std::span<const DetailControl> DetailDialog::controls() {
    return kControls;
}

const DetailControl* DetailDialog::find(int id) {
    // Several entries share kNoId; without this check the search would return the first of them,
    // the tool bar panel.
    if (id == kNoId)
        return nullptr;
    const auto it = std::find_if(kControls.begin(), kControls.end(),
                                 [id](const DetailControl& c) { return c.id == id; });
    // Points into the static table, so it stays valid and the caller must not free it.
    return it == kControls.end() ? nullptr : &*it;
}

const char* DetailDialog::label(int field) {
    // Indexed by field number, so the order must follow FieldId. DetailPage cuts the last
    // character to name a dial button, turning "Phone 1:" into "Dial Phone 1"; the colon has to
    // stay.
    static constexpr std::array<const char*, FieldCatalog::kFieldCount> kLabels = {
        "Company Name:", "Person Name:", "",      "Address 1:", "Address 2:",
        "City:",         "State:",       "Zip:",  "Country:",   "Phone 1:",
        "Phone 2:",      "Cellular:",    "Fax:",  "E-Mail:",    "Type:",
        "Category 1:",   "Category 2:",  "Date:", "Notes:"};
    return FieldCatalog::isField(field) ? kLabels[size_t(field)] : "";
}

std::span<const int> DetailDialog::toolButtonIds() {
    return kToolIds;
}

int DetailDialog::textElement(int field) {
    return field == FieldId::CompanyName ? ColorElement::DwYearFieldText
                                         : ColorElement::DwOtherFieldsText;
}

int DetailDialog::backgroundElement(int field) {
    return field == FieldId::CompanyName ? ColorElement::DwYearFieldBackground
                                         : ColorElement::DwOtherFieldsBackground;
}

int DetailDialog::helpFor(int controlId) {
    const int help = HelpTexts::detailHelpId(controlId);
    // A negative result, meaning no help id, becomes 0.
    return help < 0 ? 0 : help;
}

PixelRect DetailDialog::spineRect() {
    // The three results are used unchecked, so both pages and the spine must remain in kControls.
    const PixelRect left = find(kLeftPage)->rect;
    const PixelRect right = find(kRightPage)->rect;
    const PixelRect placeholder = find(kSpine)->rect;
    // Width is the gap from the left page's right edge to the right page's left edge. Height is
    // the left page's bottom less the right page's top, which is the page height because both
    // share one top; it replaces the placeholder's 100.
    return {placeholder.left, placeholder.top, placeholder.left + (right.left - left.right),
            placeholder.top + (left.bottom - right.top)};
}

// DetailPage asks this for every button it creates and takes a result of 0 or more as a dial
// button, so -1 must stay outside the field numbers. A further dial button needs a case here as
// well as in runCommand.
int DetailDialog::dialField(int controlId) {
    switch (controlId) {
    case kDialPhone1:
        return FieldId::Phone1;
    case kDialPhone2:
        return FieldId::Phone2;
    case kDialCellular:
        return FieldId::Cellular;
    default:
        return -1;
    }
}

} // namespace vb
