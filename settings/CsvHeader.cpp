/*
 * Turns the first row of a CSV file into one column meaning per name, so that the reader can go
 * through the later rows by position. recognise tries each name against the numbered patterns,
 * then against a fixed table, and counts the hits to decide whether the row is a header at all;
 * fieldOrder supplies the columns when it is not. The results hold no cell text, only a kind, a
 * field or address part, a group number and pointers that are null or lead to string literals. The
 * group numbers join separate columns into one address, so they must agree across the table.
 */
#include "settings/CsvHeader.h"

#include <cstring>

namespace vb {

namespace {

using Kind = CsvColumn::Kind;

// For Kind::Field, field is an index into the contact's texts; for Kind::Address it is one of the
// six parts below; for the other kinds it is -1 and the reader does not use it.
struct Named {
    const char* name; // lower case
    Kind kind;
    int field;
    // Counted separately for addresses, phones and e-mails, since the reader keeps an array for
    // each: kNamed + 1 is the work address among addresses, but the second business phone among
    // phones. "home address" and "home city" both carry kNamed + 2, which is how the free mail
    // client's street meets a city that the table lists only once.
    int group;
    // Null where the column belongs to no group. Only the pointer is copied into the column, so
    // the text has to outlive it, as a literal does.
    const char* words;
};

// Positions in the reader's array of six address parts; a further part needs a wider array there
// too.
constexpr int kStreet = 0, kExtended = 1, kCity = 2, kState = 3, kZip = 4, kCountry = 5;
// Groups 0 to 9 are left to the numbered columns, so the two sorts cannot mix. The highest offset
// in the table is 13, which makes group 23; the reader indexes arrays of kAllGroups (32) with it
// unchecked, so an added group must stay below 32.
constexpr int kNamed = CsvColumn::kGroups; // the first group that its columns name

// One table for every program: where two of them use the same name, they
// mean the same field by it.
constexpr Named kNames[] = {
    // this program
    {"company name", Kind::Field, FieldId::CompanyName, 0, nullptr},
    {"first name", Kind::Field, FieldId::FirstName, 0, nullptr},
    {"last name", Kind::Field, FieldId::LastName, 0, nullptr},
    {"address 1", Kind::Address, kStreet, kNamed, ""},
    {"address 2", Kind::Address, kExtended, kNamed, ""},
    {"city", Kind::Address, kCity, kNamed, ""},
    {"state", Kind::Address, kState, kNamed, ""},
    {"zip", Kind::Address, kZip, kNamed, ""},
    {"country", Kind::Address, kCountry, kNamed, ""},
    {"phone 1", Kind::Field, FieldId::Phone1, 0, nullptr},
    {"phone 2", Kind::Field, FieldId::Phone2, 0, nullptr},
    {"cellular", Kind::Field, FieldId::Cellular, 0, nullptr},
    {"fax", Kind::Field, FieldId::Fax, 0, nullptr},
    {"email", Kind::Field, FieldId::Email, 0, nullptr},
    {"type", Kind::Field, FieldId::Type, 0, nullptr},
    {"category 1", Kind::Field, FieldId::Category1, 0, nullptr},
    {"category 2", Kind::Field, FieldId::Category2, 0, nullptr},
    {"date", Kind::Field, FieldId::Date, 0, nullptr},
    {"notes", Kind::Field, FieldId::Notes, 0, nullptr},
    // the desktop mail suite
    {"company", Kind::Field, FieldId::CompanyName, 0, nullptr},
    {"business street", Kind::Address, kStreet, kNamed + 1, "work"},
    {"business street 2", Kind::Address, kExtended, kNamed + 1, "work"},
    {"business city", Kind::Address, kCity, kNamed + 1, "work"},
    {"business state", Kind::Address, kState, kNamed + 1, "work"},
    {"business postal code", Kind::Address, kZip, kNamed + 1, "work"},
    {"business country/region", Kind::Address, kCountry, kNamed + 1, "work"},
    {"home street", Kind::Address, kStreet, kNamed + 2, "home"},
    {"home street 2", Kind::Address, kExtended, kNamed + 2, "home"},
    {"home city", Kind::Address, kCity, kNamed + 2, "home"},
    {"home state", Kind::Address, kState, kNamed + 2, "home"},
    {"home postal code", Kind::Address, kZip, kNamed + 2, "home"},
    {"home country/region", Kind::Address, kCountry, kNamed + 2, "home"},
    {"other street", Kind::Address, kStreet, kNamed + 3, "other"},
    {"other street 2", Kind::Address, kExtended, kNamed + 3, "other"},
    {"other city", Kind::Address, kCity, kNamed + 3, "other"},
    {"other state", Kind::Address, kState, kNamed + 3, "other"},
    {"other postal code", Kind::Address, kZip, kNamed + 3, "other"},
    {"other country/region", Kind::Address, kCountry, kNamed + 3, "other"},
    {"business phone", Kind::Phone, -1, kNamed, "work,voice"},
    {"business phone 2", Kind::Phone, -1, kNamed + 1, "work,voice"},
    {"company main phone", Kind::Phone, -1, kNamed + 2, "work,voice"},
    {"primary phone", Kind::Phone, -1, kNamed + 3, "pref"},
    {"home phone", Kind::Phone, -1, kNamed + 4, "home,voice"},
    {"home phone 2", Kind::Phone, -1, kNamed + 5, "home,voice"},
    {"mobile phone", Kind::Phone, -1, kNamed + 6, "cell"},
    {"other phone", Kind::Phone, -1, kNamed + 7, "other"},
    {"business fax", Kind::Phone, -1, kNamed + 8, "work,fax"},
    {"home fax", Kind::Phone, -1, kNamed + 9, "home,fax"},
    {"other fax", Kind::Phone, -1, kNamed + 10, "other,fax"},
    {"e-mail address", Kind::Email, -1, kNamed, ""},
    {"e-mail 2 address", Kind::Email, -1, kNamed + 1, ""},
    {"e-mail 3 address", Kind::Email, -1, kNamed + 2, ""},
    {"categories", Kind::Categories, -1, 0, nullptr},
    // the free mail client
    {"organization", Kind::Field, FieldId::CompanyName, 0, nullptr},
    {"display name", Kind::FullName, -1, 0, nullptr},
    {"work address", Kind::Address, kStreet, kNamed + 1, "work"},
    {"work address 2", Kind::Address, kExtended, kNamed + 1, "work"},
    {"work city", Kind::Address, kCity, kNamed + 1, "work"},
    {"work state", Kind::Address, kState, kNamed + 1, "work"},
    {"work zipcode", Kind::Address, kZip, kNamed + 1, "work"},
    {"work country", Kind::Address, kCountry, kNamed + 1, "work"},
    {"home address", Kind::Address, kStreet, kNamed + 2, "home"},
    {"home address 2", Kind::Address, kExtended, kNamed + 2, "home"},
    {"home zipcode", Kind::Address, kZip, kNamed + 2, "home"},
    {"home country", Kind::Address, kCountry, kNamed + 2, "home"},
    {"work phone", Kind::Phone, -1, kNamed + 11, "work,voice"},
    {"mobile number", Kind::Phone, -1, kNamed + 12, "cell"},
    {"fax number", Kind::Phone, -1, kNamed + 13, "fax"},
    {"primary email", Kind::Email, -1, kNamed + 3, "pref"},
    {"secondary email", Kind::Email, -1, kNamed + 4, ""},
    // the web mail, old and new
    {"name", Kind::FullName, -1, 0, nullptr},
    {"given name", Kind::Field, FieldId::FirstName, 0, nullptr},
    {"family name", Kind::Field, FieldId::LastName, 0, nullptr},
    {"organization name", Kind::Field, FieldId::CompanyName, 0, nullptr},
    {"group membership", Kind::Categories, -1, 0, nullptr},
    {"labels", Kind::Categories, -1, 0, nullptr},
};

// The web mail numbers its repeated columns: "Phone 2 - Value",
// "Address 1 - City", "E-mail 3 - Value", "Organization 1 - Name".
std::optional<CsvColumn> numbered(QByteArrayView name) {
    struct Pattern {
        const char* prefix;
        const char* suffix;
        Kind kind;
        int field;
    };
    // Every suffix begins with " - ", so this program's own "address 1" matches no pattern and is
    // left to the table. Type and label give the same kind, so either column can name what a group
    // is.
    static constexpr Pattern kPatterns[] = {
        {"phone ", " - type", Kind::PhoneType, -1},
        {"phone ", " - label", Kind::PhoneType, -1},
        {"phone ", " - value", Kind::Phone, -1},
        {"e-mail ", " - type", Kind::EmailType, -1},
        {"e-mail ", " - label", Kind::EmailType, -1},
        {"e-mail ", " - value", Kind::Email, -1},
        {"organization ", " - name", Kind::Field, FieldId::CompanyName},
        {"address ", " - type", Kind::AddressType, -1},
        {"address ", " - label", Kind::AddressType, -1},
        {"address ", " - street", Kind::Address, kStreet},
        {"address ", " - extended address", Kind::Address, kExtended},
        {"address ", " - po box", Kind::Skip, -1}, // a PO box is no street
        {"address ", " - city", Kind::Address, kCity},
        {"address ", " - region", Kind::Address, kState},
        {"address ", " - postal code", Kind::Address, kZip},
        {"address ", " - country", Kind::Address, kCountry},
    };
    for (const Pattern& p : kPatterns) {
        const QByteArrayView prefix(p.prefix);
        const QByteArrayView suffix(p.suffix);
        // The length test makes sure that at least one character is left between prefix and suffix
        // for the number.
        if (!name.startsWith(prefix) || !name.endsWith(suffix) ||
            name.size() <= prefix.size() + suffix.size())
            continue;
        // In "phone 2 - value" the prefix takes 6 and the suffix 8 of the 15 characters, which
        // leaves "2" and gives group 1.
        bool ok = false;
        const int n =
            name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        // "phone 11 - value" is refused here, since its group 10 would be kNamed, the first named
        // one. The column then stays unknown and is skipped.
        if (!ok || n < 1 || n > CsvColumn::kGroups)
            continue;
        return CsvColumn{p.kind, p.field, n - 1, nullptr, nullptr};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<CsvColumn>> CsvHeader::recognise(const std::vector<QByteArray>& names) {
    // Each entry starts as Kind::Skip, so an unknown name keeps its place and the positions still
    // match the values of later rows.
    std::vector<CsvColumn> columns(names.size());
    int known = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray name = names[i].trimmed().toLower();
        CsvColumn& c = columns[i];
        if (const std::optional<CsvColumn> n = numbered(name)) {
            c = *n;
            // A column that is recognised only to be skipped, such as a PO box, counts as well: it
            // is just as good a sign of a header.
            ++known;
            continue;
        }
        for (const Named& entry : kNames) {
            if (name == entry.name) {
                c.kind = entry.kind;
                c.field = entry.field;
                c.group = entry.group;
                c.words = entry.words;
                // The reader splits the cell at the first character of this text without a null
                // check, so every Categories column needs one.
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
    // A row such as "Name,Smith" has one hit among two values and ends here; the reader then takes
    // it as data.
    return std::nullopt;
}

// Each value goes straight to its field, address parts included, so there are no groups to choose
// among. With only fields 0 and 3 included, the first value of a row is field 0 and the second is
// field 3.
std::vector<CsvColumn> CsvHeader::fieldOrder(const IncludedFields& included) {
    std::vector<CsvColumn> columns;
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        if (included[size_t(f)])
            columns.push_back(CsvColumn{Kind::Field, f, 0, nullptr, nullptr});
    return columns;
}

} // namespace vb
