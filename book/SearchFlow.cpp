/*
 * Carries a search from the dialog's request to a selected hit. Text, scope and place live in the
 * shared SearchState, so Find Next needs no request and a search begun on the contents can go on
 * from the record page. Both page searches join in searchInBook, which saves the page, scans,
 * moves to the hit and works out the selection. A hit from the contents is selected later, by
 * markTimerFired.
 */
#include "book/SearchFlow.h"

#include "book/SearchScan.h"
#include "core/FieldCatalog.h"
#include "core/SortKey.h"
#include "platform/MessageService.h"

#include <algorithm>

namespace vb {

namespace {

const QByteArray kInformation = QByteArrayLiteral("INFORMATION");

bool sameIgnoringCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (SortKey::fold(uchar(a[i])) != SortKey::fold(uchar(b[i])))
            return false;
    }
    return true;
}

} // namespace

SearchFlow::SearchFlow(SearchState& state, MessageService& messages)
    : m_state(state), m_messages(messages) {}

bool SearchFlow::reportEmpty() {
    if (!m_state.text().isEmpty())
        return false;
    m_messages.show(QByteArrayLiteral("No text specified!"), kInformation,
                    MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
    return true;
}

void SearchFlow::reportNotFound() {
    // Only the place goes back; text and scope stay, so findNext can repeat the same search from
    // record 0.
    m_state.reset();
    m_messages.show(QByteArrayLiteral("Text not found (End of File reached). Next search will "
                                      "start from the beginning of file."),
                    kInformation, MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
}

std::optional<SearchFlow::Hit> SearchFlow::searchFromContents(const RecordList& records,
                                                              const SearchRequest& request) {
    m_state.reset();
    m_state.setText(request.text);
    m_state.setScope(request.scope);
    if (reportEmpty())
        return std::nullopt;
    if (!m_state.scan(records)) {
        reportNotFound();
        return std::nullopt;
    }
    // The place still names the hit's first character here; markTimerFired moves it on. The mark
    // carries the stored text, which may be shorter than the request's.
    const SearchPlace& hit = m_state.place();
    return Hit{hit.record, {hit.field, m_state.text()}};
}

std::optional<SearchFocus> SearchFlow::searchOnPage(DetailPageModel& page,
                                                    const SearchRequest& request) {
    // Cut before comparing: the stored text has at most 59 characters, so an uncut text of 70
    // would never match it and would start over each time.
    const QByteArray text = request.text.left(SearchState::kMaxTextLength);
    if (!sameIgnoringCase(text, m_state.text()))
        m_state.reset();
    m_state.setText(text);
    m_state.setScope(request.scope);
    return searchInBook(page);
}

std::optional<SearchFocus> SearchFlow::findNext(DetailPageModel& page) {
    return searchInBook(page);
}

std::optional<SearchFocus> SearchFlow::searchInBook(DetailPageModel& page) {
    if (reportEmpty())
        return std::nullopt;
    // When this returns false the search ends with its place unchanged.
    if (!page.guardedSave())
        return std::nullopt;
    // The page keeps its texts when nothing is found: the save above left it
    // bound to its own record, wherever that was filed.
    if (!m_state.scan(page.records())) {
        reportNotFound();
        return std::nullopt;
    }
    SearchPlace& hit = m_state.place();
    page.moveTo(hit.record);
    // Must run before the offset moves on. With "ana" in "banana" the hit at 1 leaves offset 2, so
    // Find Next meets the overlapping hit at 3.
    const SearchFocus focus = focusFor(page, hit.field, m_state.text(), hit.offset);
    ++hit.offset; // Find Next goes on behind this hit
    return focus;
}

std::optional<SearchFocus> SearchFlow::markTimerFired(DetailPageModel& page) {
    const std::optional<DetailPageModel::SearchMark> mark = page.takeSearchMark();
    if (!mark)
        return std::nullopt;
    ++m_state.place().offset;
    return focusFor(page, mark->field, mark->text, 0);
}

SearchFocus SearchFlow::focusFor(const DetailPageModel& page, int field, QByteArrayView text,
                                 int offset) {
    SearchFocus focus{field, -1, 0};
    if (!FieldCatalog::isField(field) || FieldCatalog::control(field) == FieldControl::DropDown)
        return focus;
    const QByteArray& shown = page.text(field);
    // Keeps the start within the shown text, as sliced requires; an offset past the end becomes an
    // empty rest and so no selection.
    const int from = std::clamp(offset, 0, int(shown.size()));
    const int at = SearchScan::findInText(QByteArrayView(shown).sliced(from), text);
    if (at >= 0) {
        focus.selectionStart = from + at;
        focus.selectionLength = int(text.size());
    }
    return focus;
}

} // namespace vb
