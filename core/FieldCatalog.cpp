/*
 * Answers questions about a record's fields from constant tables and the rules coded beside them;
 * it keeps no state, so calls may come in any order. A field number is the index into both name
 * tables, while the sort, column and pick tables carry field numbers as values, so a position in
 * those is not a field number. The pick table also decides which fields get a drop-down control.
 * The name and length lookups test the number first and answer one outside the catalogue with an
 * empty or zero result.
 */
#include "core/FieldCatalog.h"

#include <array>

namespace vb {

namespace {

// Indexed by field number, so the order must follow FieldId; only the first three entries differ
// from kNames.
constexpr std::array<const char*, FieldCatalog::kFieldCount> kShortNames = {
    "Company", "First",      "Last",       "Address 1", "Address 2", "City", "State",
    "Zip",     "Country",    "Phone 1",    "Phone 2",   "Cellular",  "Fax",  "Email",
    "Type",    "Category 1", "Category 2", "Date",      "Notes"};

constexpr std::array<const char*, FieldCatalog::kFieldCount> kNames = {
    "Company Name", "First Name", "Last Name",  "Address 1", "Address 2", "City", "State",
    "Zip",          "Country",    "Phone 1",    "Phone 2",   "Cellular",  "Fax",  "Email",
    "Type",         "Category 1", "Category 2", "Date",      "Notes"};

// A position here is not a field number: entry 4 is City, field 5, because Address 2 is left out.
// Field 14 is labelled Business Type here but Type in the other tables, so match entries by field,
// not by label.
constexpr std::array<NamedField, 11> kSortKeys = {{{"Company Name", 0},
                                                   {"First Name", 1},
                                                   {"Last Name", 2},
                                                   {"Address 1", 3},
                                                   {"City", 5},
                                                   {"State", 6},
                                                   {"Country", 8},
                                                   {"Business Type", 14},
                                                   {"Category 1", 15},
                                                   {"Category 2", 16},
                                                   {"Date", 17}}};

constexpr std::array<const char*, 3> kFirstColumn = {"Company Name", "First, Last Name",
                                                     "Last, First Name"};

constexpr std::array<NamedField, 14> kColumns = {{{"First Name", 1},
                                                  {"Last Name", 2},
                                                  {"City", 5},
                                                  {"State", 6},
                                                  {"Country", 8},
                                                  {"Phone 1", 9},
                                                  {"Phone 2", 10},
                                                  {"Cellular", 11},
                                                  {"Fax", 12},
                                                  {"Email", 13},
                                                  {"Type", 14},
                                                  {"Category 1", 15},
                                                  {"Category 2", 16},
                                                  {"Date", 17}}};

// The position is the list number that pickListOf() returns: field 8 stands third and gives 2.
// Reordering the entries renumbers the lists.
constexpr std::array<int, 6> kPickFields = {5, 6, 8, 14, 15, 16};

} // namespace

int FieldCatalog::maxLength(int field) {
    if (!isField(field))
        return 0;
    // A range test, which relies on Phone1, Phone2, Cellular and Fax being consecutive in FieldId.
    if (field >= FieldId::Phone1 && field <= FieldId::Fax)
        return 39;
    if (field == FieldId::Date)
        return 10;
    if (field == FieldId::Notes)
        return 4095;
    return 59;
}

// A number outside the catalogue matches none of the tests and falls through to Edit.
FieldControl FieldCatalog::control(int field) {
    if (pickListOf(field) >= 0)
        return FieldControl::DropDown;
    if (field == FieldId::Date)
        return FieldControl::DateEdit;
    if (field == FieldId::Notes)
        return FieldControl::MultiLine;
    return FieldControl::Edit;
}

const char* FieldCatalog::name(int field) {
    return isField(field) ? kNames[size_t(field)] : "";
}

QByteArray FieldCatalog::shortName(int field) {
    return isField(field) ? QByteArray(kShortNames[field]) : QByteArray();
}

std::span<const NamedField> FieldCatalog::sortKeys() {
    return kSortKeys;
}

bool FieldCatalog::isSortKeyField(int field) {
    for (const NamedField& k : kSortKeys) {
        if (k.field == field)
            return true;
    }
    return false;
}

std::span<const char* const> FieldCatalog::firstColumnChoices() {
    return kFirstColumn;
}

QByteArray FieldCatalog::firstColumnHeader(int choice) {
    // Any choice other than 0, even one outside the table, gets the person header.
    return choice == 0 ? QByteArray("Company Name") : QByteArray("Person Name");
}

std::span<const NamedField> FieldCatalog::columnChoices() {
    return kColumns;
}

std::span<const int> FieldCatalog::pickListFields() {
    return kPickFields;
}

int FieldCatalog::pickListOf(int field) {
    for (int i = 0; i < int(kPickFields.size()); ++i) {
        if (kPickFields[i] == field)
            return i;
    }
    return -1;
}

// Checks the form alone: 2024/19/45 passes, while 2024/1/05 fails at once on its length of 9. The
// length test also keeps every index in the loop within the text.
bool FieldCatalog::isStoredDate(QByteArrayView t) {
    if (t.size() != kStoredDateLength)
        return false;
    for (int i = 0; i < kStoredDateLength; ++i) {
        const bool slash = i == 4 || i == 7;
        if (slash ? t[i] != '/' : (t[i] < '0' || t[i] > '9'))
            return false;
    }
    return true;
}

} // namespace vb
