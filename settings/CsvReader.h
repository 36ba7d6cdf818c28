#pragma once
// Reads contacts from a CSV file (RFC 4180, as spreadsheets and mail
// programs write it), fed in pieces of any size. A quoted value may hold
// commas, doubled quotes and line breaks; a value keeps at most
// ContactText::kValueLimit bytes and a row at most kColumnLimit columns, so
// memory stays bounded whatever the file.
//
// The first row is the header when CsvHeader knows it; otherwise it is data
// and the columns are the included fields in field order. The file is
// UTF-8 (a byte-order mark is skipped); a value that is not UTF-8 is taken
// as Windows-1252, as older programs write it.

#include "settings/ContactText.h"
#include "settings/CsvHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

namespace vb {

class CsvReader {
public:
    static constexpr size_t kColumnLimit = 1024;
    using Sink = std::function<void(ContactTexts& texts)>;

    CsvReader(const IncludedFields& included, Sink sink);

    void feed(QByteArrayView bytes);
    // The end of the file: a last row without its line end still counts.
    void finish();

    int replaced() const { return m_replaced; }

private:
    enum class State { ValueStart, Plain, Quoted, QuoteInQuoted };

    void endValue();
    void endRow();
    void contact(const std::vector<CsvColumn>& columns);

    IncludedFields m_included;
    Sink m_sink;
    int m_replaced = 0;

    State m_state = State::ValueStart;
    int m_markSeen = 0; // bytes of a byte-order mark matched at the start
    bool m_started = false;
    QByteArray m_value;
    std::vector<QByteArray> m_row;
    std::optional<std::vector<CsvColumn>> m_columns; // known once the first row is read
};

} // namespace vb
