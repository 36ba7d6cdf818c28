#pragma once
// What the columns of a CSV file of contacts mean. The header rows that the
// common mail and web-mail programs write for their contacts are known by
// their column names (case aside): this program's own, the desktop mail
// suite's ("Company", "Business Street", "Mobile Phone", "E-mail Address",
// …), the free mail client's ("Organization", "Work Address", "Mobile
// Number", "Primary Email", …) and the web mail's, old and new ("Given
// Name", "Organization 1 - Name", "Phone 1 - Type", "Phone 1 - Value",
// "Address 1 - Street", "Labels", …). Columns without a field here read
// into nothing.
//
// A program's columns for addresses, telephone numbers and e-mail addresses
// come in groups: the parts of one address, or one number or address. A
// group's kind (work, home, mobile, fax, preferred) is in its column names
// ("Business Fax", "Home Street") or, for the web mail's numbered groups, in
// a column of its own ("Phone 1 - Type"); ContactChoice picks among them. An
// address is taken whole from one group, so that a home city never joins a
// business street.

#include "settings/ContactText.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace vb {

struct CsvColumn {
    enum class Kind {
        Skip,
        Field,      // a field of its own; the first column with a value wins
        FullName,   // for a contact without a company
        Categories, // a list: Type, Category 1, Category 2
        Address,    // part of an address group
        Phone,      // the number(s) of a telephone group
        Email,      // the address(es) of an e-mail group
        AddressType,
        PhoneType,
        EmailType, // the kind of the numbered group of that sort
    };
    static constexpr int kGroups = 10;    // numbered groups ("Phone 1" … "Phone 10")
    static constexpr int kAllGroups = 32; // and those named by their columns

    Kind kind = Kind::Skip;
    int field =
        -1; // Field: the field; Address: 0..5 for street, extended, city, state, zip, country
    int group = 0;                       // Address, Phone, Email and their types: which group
    const char* words = nullptr;         // a named group's kind ("work,fax")
    const char* listSeparator = nullptr; // Categories
};

class CsvHeader {
public:
    // The meaning of each column of a first row, or nothing when the row is
    // no header that the reader knows.
    static std::optional<std::vector<CsvColumn>> recognise(const std::vector<QByteArray>& names);
    // The columns of a file without a known header: the included fields in
    // field order.
    static std::vector<CsvColumn> fieldOrder(const IncludedFields& included);
};

} // namespace vb
