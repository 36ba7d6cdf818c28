#pragma once
// The nineteen fields of an address record and the fixed tables through which
// they are offered to the user.

#include <QByteArray>
#include <QByteArrayView>
#include <span>

namespace vb {

namespace FieldId {
enum : int {
    CompanyName = 0,
    FirstName = 1,
    LastName = 2,
    Address1 = 3,
    Address2 = 4,
    City = 5,
    State = 6,
    Zip = 7,
    Country = 8,
    Phone1 = 9,
    Phone2 = 10,
    Cellular = 11,
    Fax = 12,
    Email = 13,
    Type = 14,
    Category1 = 15,
    Category2 = 16,
    Date = 17,
    Notes = 18,
};
}

enum class FieldControl { Edit, DropDown, DateEdit, MultiLine };

struct NamedField {
    const char* name;
    int field;
};

class FieldCatalog {
public:
    static constexpr int kFieldCount = 19;
    static constexpr int kFirstControlId = 204;
    static constexpr int kStoredDateLength = 10;
    static constexpr int kPickListCount = 6;

    static bool isField(int field) { return field >= 0 && field < kFieldCount; }
    // The detail page control and the right-click help of a field share this id.
    static int controlId(int field) { return kFirstControlId + field; }
    // Characters the page controls let the user type; 0 outside the catalogue.
    static int maxLength(int field);
    static FieldControl control(int field);

    // "Company Name", "First Name", …, "Email", …, "Notes"; empty outside 0..18.
    static const char* name(int field);
    // "Company", "First", …; empty outside 0..18.
    static QByteArray shortName(int field);

    // The sort keys in menu and list order ("Company Name" … "Date").
    static std::span<const NamedField> sortKeys();
    static bool isSortKeyField(int field);
    // First-column choices 0..2 of the table of contents.
    static std::span<const char* const> firstColumnChoices();
    // "Company Name" for choice 0, "Person Name" for the person choices.
    static QByteArray firstColumnHeader(int choice);
    // Second- and third-column choices in list order.
    static std::span<const NamedField> columnChoices();

    // The fields behind the six pick lists, in list order (City … Category 2).
    static std::span<const int> pickListFields();
    // 0..5 for a pick-list field, -1 for any other field.
    static int pickListOf(int field);

    // YYYY/MM/DD with digits where the digits go.
    static bool isStoredDate(QByteArrayView text);
};

} // namespace vb
