/*
 * Works out what each column of a CSV file holds. recognise compares the first row's names with a
 * pattern list for numbered columns and then with a table of fixed names, and answers a
 * description for each column, or nothing when the row does not look like a header. fieldOrder
 * builds the same kind of list from the included fields alone, without any names. In both results
 * the position in the list is the position of the column in the file.
 */
#include "settings/CsvHeader.h"

#include <cstring>

namespace vb {

namespace {

using Kind = CsvColumn::Kind;

// field depends on kind: a FieldId for Field, one of the address parts below for Address, and -1
// where neither applies. rank tells apart columns that lead to the same place: "business phone",
// "business phone 2", "company main phone" and "primary phone" are all Phone 1, with ranks 0 to 3.
// For addresses it marks the parts that belong together, such as 1 for every "home" column.
struct Named {
    const char* name; // lower case
    Kind kind;
    int field;
    int rank;
};

// Parts of an address, not FieldIds. The numbers may coincide with those of fields, so kind must
// be looked at before field.
constexpr int kStreet = 0, kExtended = 1, kCity = 2, kState = 3, kZip = 4, kCountry = 5;

// One table for every program: where two of them use the same name, they
// mean the same field by it.
constexpr Named kNames[] = {
    // this program
    {"company name", Kind::Field, FieldId::CompanyName, 0},
    {"first name", Kind::Field, FieldId::FirstName, 0},
    {"last name", Kind::Field, FieldId::LastName, 0},
    {"address 1", Kind::Address, kStreet, 0},
    {"address 2", Kind::Address, kExtended, 0},
    {"city", Kind::Address, kCity, 0},
    {"state", Kind::Address, kState, 0},
    {"zip", Kind::Address, kZip, 0},
    {"country", Kind::Address, kCountry, 0},
    {"phone 1", Kind::Field, FieldId::Phone1, 0},
    {"phone 2", Kind::Field, FieldId::Phone2, 0},
    {"cellular", Kind::Field, FieldId::Cellular, 0},
    {"fax", Kind::Field, FieldId::Fax, 0},
    {"email", Kind::Field, FieldId::Email, 0},
    {"type", Kind::Field, FieldId::Type, 0},
    {"category 1", Kind::Field, FieldId::Category1, 0},
    {"category 2", Kind::Field, FieldId::Category2, 0},
    {"date", Kind::Field, FieldId::Date, 0},
    {"notes", Kind::Field, FieldId::Notes, 0},
    // the desktop mail suite
    {"company", Kind::Field, FieldId::CompanyName, 0},
    {"business street", Kind::Address, kStreet, 0},
    {"business street 2", Kind::Address, kExtended, 0},
    {"business city", Kind::Address, kCity, 0},
    {"business state", Kind::Address, kState, 0},
    {"business postal code", Kind::Address, kZip, 0},
    {"business country/region", Kind::Address, kCountry, 0},
    {"home street", Kind::Address, kStreet, 1},
    {"home street 2", Kind::Address, kExtended, 1},
    {"home city", Kind::Address, kCity, 1},
    {"home state", Kind::Address, kState, 1},
    {"home postal code", Kind::Address, kZip, 1},
    {"home country/region", Kind::Address, kCountry, 1},
    {"other street", Kind::Address, kStreet, 2},
    {"other street 2", Kind::Address, kExtended, 2},
    {"other city", Kind::Address, kCity, 2},
    {"other state", Kind::Address, kState, 2},
    {"other postal code", Kind::Address, kZip, 2},
    {"other country/region", Kind::Address, kCountry, 2},
    {"business phone", Kind::Field, FieldId::Phone1, 0},
    {"business phone 2", Kind::Field, FieldId::Phone1, 1},
    {"company main phone", Kind::Field, FieldId::Phone1, 2},
    {"primary phone", Kind::Field, FieldId::Phone1, 3},
    {"home phone", Kind::Field, FieldId::Phone2, 0},
    {"home phone 2", Kind::Field, FieldId::Phone2, 1},
    {"mobile phone", Kind::Field, FieldId::Cellular, 0},
    {"business fax", Kind::Field, FieldId::Fax, 0},
    {"home fax", Kind::Field, FieldId::Fax, 1},
    {"other fax", Kind::Field, FieldId::Fax, 2},
    {"e-mail address", Kind::Field, FieldId::Email, 0},
    {"e-mail 2 address", Kind::Field, FieldId::Email, 1},
    {"e-mail 3 address", Kind::Field, FieldId::Email, 2},
    {"categories", Kind::Categories, -1, 0},
    // the free mail client
    {"organization", Kind::Field, FieldId::CompanyName, 0},
    {"display name", Kind::FullName, -1, 0},
    {"work address", Kind::Address, kStreet, 0},
    {"work address 2", Kind::Address, kExtended, 0},
    {"work city", Kind::Address, kCity, 0},
    {"work state", Kind::Address, kState, 0},
    {"work zipcode", Kind::Address, kZip, 0},
    {"work country", Kind::Address, kCountry, 0},
    {"home address", Kind::Address, kStreet, 1},
    {"home address 2", Kind::Address, kExtended, 1},
    {"home zipcode", Kind::Address, kZip, 1},
    {"home country", Kind::Address, kCountry, 1},
    {"work phone", Kind::Field, FieldId::Phone1, 0},
    {"mobile number", Kind::Field, FieldId::Cellular, 0},
    {"fax number", Kind::Field, FieldId::Fax, 0},
    {"primary email", Kind::Field, FieldId::Email, 0},
    {"secondary email", Kind::Field, FieldId::Email, 1},
    // the web mail, old and new
    {"name", Kind::FullName, -1, 0},
    {"given name", Kind::Field, FieldId::FirstName, 0},
    {"family name", Kind::Field, FieldId::LastName, 0},
    {"organization name", Kind::Field, FieldId::CompanyName, 0},
    {"group membership", Kind::Categories, -1, 0},
    {"labels", Kind::Categories, -1, 0},
};

// The web mail numbers its repeated columns: "Phone 2 - Value",
// "Address 1 - City", "E-mail 3 - Value", "Organization 1 - Name".
std::optional<CsvColumn> numbered(QByteArrayView name) {
    // A name matches when it starts with prefix, ends with suffix and has a number in between.
    // Both are in lower case, as recognise lowers the names before it asks.
    struct Pattern {
        const char* prefix;
        const char* suffix;
        Kind kind;
        int field;
    };
    // The type and the value of a telephone are separate columns. "phone 2 - type" and "phone 2 -
    // value" both get rank 1, which shows that they belong together. The -2 is a mark used only
    // within this function and never gets into a result.
    static constexpr Pattern kPatterns[] = {
        {"phone ", " - type", Kind::PhoneType, -1},
        {"phone ", " - label", Kind::PhoneType, -1},
        {"phone ", " - value", Kind::PhoneValue, -1},
        {"e-mail ", " - value", Kind::Field, FieldId::Email},
        {"organization ", " - name", Kind::Field, FieldId::CompanyName},
        {"address ", " - street", Kind::Address, kStreet},
        {"address ", " - extended address", Kind::Address, kExtended},
        {"address ", " - po box", Kind::Address, -2},
        {"address ", " - city", Kind::Address, kCity},
        {"address ", " - region", Kind::Address, kState},
        {"address ", " - postal code", Kind::Address, kZip},
        {"address ", " - country", Kind::Address, kCountry},
    };
    for (const Pattern& p : kPatterns) {
        const QByteArrayView prefix(p.prefix);
        const QByteArrayView suffix(p.suffix);
        // The length test demands at least one character between prefix and suffix, so that the
        // slice below is never empty and the two cannot overlap. "phone 2 - value" has 15
        // characters, 6 and 8 of them fixed, which leaves the "2".
        if (!name.startsWith(prefix) || !name.endsWith(suffix) ||
            name.size() <= prefix.size() + suffix.size())
            continue;
        bool ok = false;
        const int n =
            name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        // A number outside 1 to kGroups, or something that is no number, does not match. The name
        // can then still be found in the table of fixed names.
        if (!ok || n < 1 || n > CsvColumn::kGroups)
            continue;
        // Answered as a column to skip rather than as unknown, so it still counts towards
        // recognising the header.
        if (p.field == -2)
            return CsvColumn{Kind::Skip, -1, 0, nullptr}; // a PO box is no street
        // Names count from 1 and ranks from 0: "address 2 - city" becomes the city part with rank
        // 1.
        return CsvColumn{p.kind, p.field, n - 1, nullptr};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<CsvColumn>> CsvHeader::recognise(const std::vector<QByteArray>& names) {
    // One entry for each name from the start; a column whose name is unknown keeps the defaults of
    // CsvColumn, so the later ones do not shift.
    std::vector<CsvColumn> columns(names.size());
    int known = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // Both lookups compare exactly, so spaces around the name and capitals have to go first: "
        // E-mail Address " is found as "e-mail address".
        const QByteArray name = names[i].trimmed().toLower();
        CsvColumn& c = columns[i];
        // Patterns are tried first. A plain "address 1" has none of the suffixes and goes on to
        // the table.
        if (const std::optional<CsvColumn> n = numbered(name)) {
            c = *n;
            ++known;
            continue;
        }
        for (const Named& entry : kNames) {
            if (name == entry.name) {
                c.kind = entry.kind;
                c.field = entry.field;
                c.rank = entry.rank;
                // "categories" separates its entries with a semicolon, while "group membership"
                // and "labels" use three colons. The pointer refers to a string literal, so it
                // stays valid however long the columns are kept.
                if (c.kind == Kind::Categories)
                    c.listSeparator = name == "categories" ? ";" : ":::";
                ++known;
                break;
            }
        }
    }
    // Two known names make a header (a row of data hardly holds two column
    // names); a file of one column needs only its one.
    if (known >= 2 || (known == 1 && names.size() == 1))
        return columns;
    // Too few known names: the row has to be taken as something other than a header.
    return std::nullopt;
}

// The columns follow the order of the field numbers, and fields that are left out take up no
// column. If only fields 0 and 3 are included, the first column is field 0 and the second is field
// 3.
std::vector<CsvColumn> CsvHeader::fieldOrder(const IncludedFields& included) {
    std::vector<CsvColumn> columns;
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        if (included[size_t(f)])
            columns.push_back(CsvColumn{Kind::Field, f, 0, nullptr});
    return columns;
}

} // namespace vb
