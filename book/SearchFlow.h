#pragma once
// The user's side of searching: what happens after the search dialog's OK on
// the table of contents or on the record page, Find Next, and the selection
// of a hit, with every message. The dialog itself only collects a text and a
// scope.

#include "book/SearchState.h"
#include "core/RecordList.h"
#include "record/DetailPageModel.h"

#include <QByteArray>
#include <optional>

namespace vb {

class MessageService;

// What the search dialog hands over on OK.
struct SearchRequest {
    QByteArray text;
    SearchScope scope = SearchScope::AllFields;
};

class SearchFlow {
public:
    SearchFlow(SearchState& state, MessageService& messages);

    // The table of contents: always from the first record. A hit is the
    // record to open the page on, with the mark to select.
    struct Hit {
        int record = 0;
        DetailPageModel::SearchMark mark;
    };
    std::optional<Hit> searchFromContents(const RecordList& records, const SearchRequest& request);

    // The page's Search: the place is kept while the text stays the same
    // (letter case aside), so the same text goes on from the last hit.
    std::optional<SearchFocus> searchOnPage(DetailPageModel& page, const SearchRequest& request);
    // The page's Find Next: the last text and scope from the current place.
    std::optional<SearchFocus> findNext(DetailPageModel& page);
    // The page's 200 ms timer after opening on a hit from the table of contents.
    std::optional<SearchFocus> markTimerFired(DetailPageModel& page);

    // Focus and selection for text in a field of the page, looked for from
    // offset on.
    static SearchFocus focusFor(const DetailPageModel& page, int field, QByteArrayView text,
                                int offset);

private:
    bool reportEmpty();
    void reportNotFound();
    std::optional<SearchFocus> searchInBook(DetailPageModel& page);

    SearchState& m_state;
    MessageService& m_messages;
};

} // namespace vb
