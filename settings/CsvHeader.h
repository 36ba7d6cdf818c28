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
// Where a program has several columns for one field (business, home and
// other addresses; a second e-mail), the rank orders them: a field takes the
// value of its best-ranked column that has one. An address is taken whole
// from one group, so that a home city never joins a business street.

#include "settings/ContactText.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace vb {

struct CsvColumn {
    enum class Kind { Skip, Field, Address, FullName, Categories, PhoneType, PhoneValue };
    static constexpr int kGroups = 10; // address groups and numbered phones

    Kind kind = Kind::Skip;
    int field =
        -1;       // Field: the field; Address: 0..5 for street, extended, city, state, zip, country
    int rank = 0; // Field and Address: lower wins; phones: the number of the column pair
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
