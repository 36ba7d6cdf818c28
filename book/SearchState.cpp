/*
 * Turns the chosen scope into a scan of the records: fieldOf gives one field or -1, and scan picks
 * the one-field or all-fields search by that sign, with m_place as start and result.
 */
#include "book/SearchState.h"

#include "core/FieldCatalog.h"

namespace vb {

int SearchState::fieldOf(SearchScope scope) {
    switch (scope) {
    case SearchScope::CompanyName:
        return FieldId::CompanyName;
    case SearchScope::Notes:
        return FieldId::Notes;
    case SearchScope::AllFields:
        break;
    }
    return -1;
}

SearchScope SearchState::scopeOf(bool allFields, bool companyName) {
    if (allFields)
        return SearchScope::AllFields;
    // The all-fields choice has been dealt with above and wins if both flags are set.
    return companyName ? SearchScope::CompanyName : SearchScope::Notes;
}

bool SearchState::scan(const RecordList& records) {
    const int field = fieldOf(m_scope);
    if (field < 0)
        return SearchScan::searchAll(records, m_text, m_place);
    return SearchScan::searchOneField(records, m_text, field, m_place);
}

} // namespace vb
