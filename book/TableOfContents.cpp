/*
 * Turns the open book, the options and the colour scheme into the contents of a TocScreen, and
 * carries out the page's commands on them. Commands that move through the book change the paging
 * position, rebuild the screen through showPage and return how much the widget has to redraw. The
 * column headers and colours are not part of showPage and are refreshed separately when they
 * change. A right click remembers a position and a button, which the record menu's commands then
 * work from.
 */
#include "book/TableOfContents.h"

#include "book/AccessibleText.h"
#include "book/BookDialog.h"
#include "book/RecordMenu.h"
#include "core/FieldCatalog.h"
#include "record/DateText.h"

namespace vb {

namespace {

constexpr const char* kConfirmDelete = "Are you sure that you want to Delete the item?";
constexpr const char* kConfirmCaption = "CONFIRM";

// Pads to four characters, so 7 becomes three blanks and the digit; a longer number is kept whole.
QByteArray pageNumber(int n) {
    return QByteArray::number(n).rightJustified(4, ' ');
}

} // namespace

TableOfContents::TableOfContents(AppState& state) : m_state(state) {
    m_screen.colors = PageColors::of(m_state.colors());
}

// A book without a list counts as empty, so the range checks in the methods below turn back before
// they touch its records.
int TableOfContents::count() const {
    return m_state.book().hasList() ? m_state.book().records().count() : 0;
}

void TableOfContents::setUp() {
    // Colours come before the grid, because cellsFor copies the button text colour into the first
    // cell of each record.
    takeColors();
    updateHeaders();
    showPage();
}

void TableOfContents::showPage() {
    // Has to run first: the grid, the paging buttons and the page numbers are all worked out from
    // the position it corrects.
    m_paging.normalize(count());
    fillGrid();
    m_screen.pgUpEnabled = !m_paging.isFirstScreen();
    m_screen.pgDnEnabled = !m_paging.isLastScreen(count());
    showPageNumbers();
}

void TableOfContents::showPageNumbers() {
    m_screen.leftPageNumber = pageNumber(m_paging.leftPageNumber());
    m_screen.rightPageNumber = pageNumber(m_paging.rightPageNumber());
}

void TableOfContents::fillGrid() {
    const int n = count();
    // Records held outside the list are on no button, but they count in the second total given to
    // the description.
    const int held = m_state.book().hasList() ? m_state.book().records().heldOutside() : 0;
    for (int k = 0; k < TocScreen::kButtons; ++k) {
        const int p = m_paging.recordOnButton(k, n);
        if (p < 0)
            m_screen.cells[size_t(k)].reset();
        else
            m_screen.cells[size_t(k)] = cellsFor(m_state.book().records().at(p));
        const int page =
            k < TocPaging::kPerPage ? m_paging.leftPageNumber() : m_paging.rightPageNumber();
        // Written for blank buttons too, so that no description of an earlier record stays behind.
        m_screen.descriptions[size_t(k)] =
            AccessibleText::recordButtonDescription(page, p, n, n + held);
    }
}

void TableOfContents::updateHeaders() {
    const ProgramOptions& o = m_state.options();
    const QByteArray first = FieldCatalog::firstColumnHeader(o.firstColumn());
    const QByteArray second = FieldCatalog::shortName(o.secondColumn());
    const QByteArray third = FieldCatalog::shortName(o.thirdColumn());
    // Three columns share six labels, each text twice in a row, so the order runs by column.
    m_screen.headers = {first, first, second, second, third, third};
}

void TableOfContents::takeColors() {
    m_screen.colors = PageColors::of(m_state.colors());
}

SummaryCells TableOfContents::cellsFor(const AddressRecord& rec) const {
    const ProgramOptions& o = m_state.options();
    QByteArray name;
    switch (o.firstColumn()) {
    case 0:
        name = rec.text(FieldId::CompanyName);
        break;
    case 1:
        name = rec.text(FieldId::FirstName) + "  " + rec.text(FieldId::LastName);
        break;
    default: // every person choice beyond the first lists the last name first
        name = rec.text(FieldId::LastName) + ", " + rec.text(FieldId::FirstName);
        break;
    }
    const auto column = [&](int field) {
        const QByteArray text = rec.text(field);
        // An empty date skips the conversion and leaves its cell empty.
        if (field == FieldId::Date && !text.isEmpty())
            return DateText::toDisplay(text, o.dateFormatInForce());
        return text;
    };
    // Only the name carries a colour of its own; the other two cells keep the default 0.
    return {
        SummaryCell(name, kFirstColumnWidth, true, m_screen.colors.buttonText),
        SummaryCell(column(o.secondColumn()), kColumnWidth),
        SummaryCell(column(o.thirdColumn()), kColumnWidth),
    };
}

TableOfContents::Redisplay TableOfContents::toFirst() {
    m_paging.toFirst();
    showPage();
    return Redisplay::Page;
}

TableOfContents::Redisplay TableOfContents::pageUp() {
    // With 28 buttons to a screen, a first position below 28 has no full screen before it, so the
    // command does nothing.
    if (m_paging.first() < TocPaging::kPerScreen)
        return Redisplay::None;
    m_paging.pageUp();
    showPage();
    return Redisplay::Page;
}

TableOfContents::Redisplay TableOfContents::pageDown() {
    if (!m_paging.canPageDown(count()))
        return Redisplay::None;
    m_paging.pageDown(count());
    showPage();
    return Redisplay::Page;
}

TableOfContents::Redisplay TableOfContents::toLast() {
    m_paging.toLast(count());
    showPage();
    return Redisplay::Page;
}

int TableOfContents::clickPosition(int buttonId) const {
    return m_paging.clickPosition(buttonId - BookDialog::kFirstSummary, count());
}

std::optional<std::vector<QByteArray>> TableOfContents::rightClick(int buttonId) {
    // On a screen that starts at position 28, the fourth button gives 28 + 3 = 31.
    const int p = first() + (buttonId - BookDialog::kFirstSummary);
    // A click on a blank button leaves the position and button remembered earlier as they are.
    if (p < 0 || p > count() - 1)
        return std::nullopt;
    m_menuPosition = p;
    m_menuButton = buttonId;
    return RecordMenu::quickView(m_state.book().records().at(p));
}

QByteArray TableOfContents::rememberedText(int field) const {
    const int p = m_menuPosition;
    // The remembered position is checked again, because the book may have shrunk since the right
    // click.
    if (p < 0 || p >= count())
        return {};
    return m_state.book().records().at(p).text(field);
}

TableOfContents::Redisplay TableOfContents::deleteRemembered() {
    if (m_menuButton < 0)
        return Redisplay::None;
    // Worked out anew from the button and the current screen, not taken from m_menuPosition, so it
    // is the record the button stands for now.
    const int p = first() + (m_menuButton - BookDialog::kFirstSummary);
    if (p < 0 || p >= count())
        return Redisplay::None;
    if (m_state.messages().show(kConfirmDelete, kConfirmCaption,
                                MsgStyle::IconQuestion | MsgStyle::YesNo,
                                MsgOwner::MainWindow) != MsgResult::Yes)
        return Redisplay::None;
    // Paging is told while the count still includes the record, so this has to come before the
    // removal.
    m_paging.beforeDelete(p, count());
    m_state.book().records().remove(p);
    fillGrid();
    showPageNumbers();
    return Redisplay::Grid;
}

TableOfContents::Redisplay TableOfContents::sortBy(int field) {
    m_state.options().setSortKey(int16_t(field));
    m_state.book().resort(field);
    // Sorting gives the records other positions, so the old start of the screen no longer means
    // anything.
    return fromStart();
}

TableOfContents::Redisplay
TableOfContents::optionsAccepted(const OptionsDialogState::Changes& changes) {
    if (changes.firstColumn || changes.otherColumns)
        updateHeaders();
    // The book is sorted again before fromStart fills the buttons, or they would show the old
    // order.
    if (changes.sortKey)
        m_state.book().resort(m_state.options().sortKey());
    if (!changes.any())
        return Redisplay::None;
    return fromStart();
}

TableOfContents::Redisplay TableOfContents::colorsAccepted() {
    takeColors();
    // The cells hold a copy of the text colour, so they have to be built again for the new scheme
    // to reach them.
    fillGrid();
    return Redisplay::Grid;
}

TableOfContents::Redisplay TableOfContents::afterRecordsRemoved() {
    // With the screen at position 28 and only 28 records left, positions 0 to 27, no button would
    // show a record, so paging goes to the last screen. An emptied book is left to showPage.
    if (first() >= count() && count() > 0)
        m_paging.toLast(count());
    showPage();
    return Redisplay::Page;
}

TableOfContents::Redisplay TableOfContents::showPosition(int position) {
    m_paging.showPosition(position);
    showPage();
    return Redisplay::Page;
}

TableOfContents::Redisplay TableOfContents::fromStart() {
    m_paging.reset();
    showPage();
    return Redisplay::Page;
}

bool TableOfContents::restoreHiddenBeforeLoad() {
    if (!m_state.restoreHidden())
        return false;
    // Records that came back change the count and the positions, so the screen is rebuilt;
    // otherwise it stays as it is.
    showPage();
    return true;
}

TableOfContents::Redisplay TableOfContents::loadBook(const QString& fileName) {
    BookFile& book = m_state.book();
    // A book that could not be written stays open: replacing it would throw
    // away every change of the run. (Declining the new-format save is the
    // user's own choice and goes on.)
    if (!book.save() && book.loadState() == BookFile::Saving)
        return Redisplay::None;
    book.close();
    m_state.copied().clear();
    book.open(fileName);
    // The old position belongs to the previous book, so it is dropped before the new one is shown.
    m_paging.reset();
    showPage();
    m_state.completePickLists();
    return Redisplay::Page;
}

QString TableOfContents::title(const QString& savedTitle, const QString& fileName) {
    // The limit applies to the joined text, so the end of the file name is the first thing lost.
    return (savedTitle + QStringLiteral(" - ") + fileName).left(kTitleMax);
}

QString TableOfContents::title(const QString& savedTitle) const {
    return title(savedTitle, m_state.book().fileName());
}

} // namespace vb
