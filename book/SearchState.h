#pragma once
// The one search of the program, shared by the table of contents and the
// record page: the last text and scope, and the place the next scan starts
// from. It outlives any book; a place beyond a smaller book finds nothing.

#include "book/SearchScan.h"

#include <QByteArray>

namespace vb {

enum class SearchScope : int {
    AllFields = 1,   // "All Fields"
    CompanyName = 2, // "Company Name"
    Notes = 3,       // "Notes"
};

class SearchState {
public:
    static constexpr int kMaxTextLength = 59;

    const QByteArray& text() const { return m_text; }
    // Cut to kMaxTextLength.
    void setText(const QByteArray& text) { m_text = text.left(kMaxTextLength); }
    SearchScope scope() const { return m_scope; }
    void setScope(SearchScope scope) { m_scope = scope; }

    const SearchPlace& place() const { return m_place; }
    SearchPlace& place() { return m_place; }
    // Back to the first character of the book.
    void reset() { m_place = {}; }

    // The field a one-field scope searches, -1 for all fields.
    static int fieldOf(SearchScope scope);
    // The scope the dialog's radio buttons choose: Notes when neither of the
    // other two is checked.
    static SearchScope scopeOf(bool allFields, bool companyName);

    // Scans the records from the place with the text and scope.
    bool scan(const RecordList& records);

private:
    QByteArray m_text;
    SearchScope m_scope = SearchScope::AllFields;
    SearchPlace m_place;
};

} // namespace vb
