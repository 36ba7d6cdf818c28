#pragma once
// Writes records as lines of a delimited text file: per included field the
// delimiter, the text, the delimiter again and the separator (after the last
// value too), and CR LF at the end of the line.
//
// So that a file reads back into the records it came from, a delimiter
// inside a value is written twice, and a carriage return or line feed in any
// field is written as a space. Without a delimiter nothing can protect a
// separator inside a value; separatorInValues() lets the caller warn first.

#include "core/RecordList.h"
#include "settings/ExchangeSettings.h"

#include <QByteArray>
#include <QIODevice>
#include <optional>
#include <vector>

namespace vb {

class TextExport {
public:
    explicit TextExport(const ExchangeSettings& settings);

    void appendLine(const AddressRecord& rec, QByteArray& out) const;
    // Every record of the list in its order; false when the device took
    // fewer bytes than it was given.
    bool write(const RecordList& records, QIODevice& device) const;
    // Whether, without a delimiter, a value of an included field holds the
    // separator (its line would read back with shifted columns).
    bool separatorInValues(const RecordList& records) const;

private:
    std::vector<int> m_columns; // in field order
    char m_separator;
    std::optional<char> m_delimiter;
};

} // namespace vb
