#pragma once
// Writes records as a CSV file in the common form (RFC 4180): UTF-8, a header
// row of the field names, one row per record, values separated by commas and
// rows ended by CR LF. A value holding a comma, a double quote or a line
// break is written between double quotes with its quotes doubled; line
// breaks in Notes stay inside the quotes. Only the included fields have a
// column.

#include "core/RecordList.h"
#include "settings/ContactText.h"

#include <QIODevice>
#include <vector>

namespace vb {

class CsvWriter {
public:
    explicit CsvWriter(const IncludedFields& included = ContactText::allFields());

    // The header names, one per field ("Company Name", "First Name", …).
    static QByteArray columnName(int field);

    void appendHeader(QByteArray& out) const;
    void appendRow(const AddressRecord& rec, QByteArray& out) const;
    bool write(const RecordList& records, QIODevice& device) const;

private:
    std::vector<int> m_columns;
};

} // namespace vb
