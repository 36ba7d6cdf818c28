#pragma once
// Reads records from the lines of a delimited text file, as Windows-1252
// bytes fed in pieces of any size. Memory stays bounded however long the file
// or a line is: a value keeps at most kValueLimit characters.
//
// Without a delimiter, every separator ends a value and a line feed ends the
// record; text after the last separator of a line goes to the next column.
// With one, a value is what stands between two delimiters (a doubled
// delimiter inside stands for one), text outside them is skipped, and line
// ends do not end records. In both, a record is complete once its last
// column has a value; the rest of that line is skipped. A line ends at a line
// feed, with or without a carriage return before it.
//
// Control characters other than TAB are dropped from values; in Notes a line
// break inside a delimited value is kept as CR LF.

#include "core/FieldCatalog.h"
#include "settings/ExchangeSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vb {

class TextImportReader {
public:
    static constexpr int kValueLimit = 1029;
    static constexpr int kFieldCut = 75;
    static constexpr int kNotesCut = 1023;
    static constexpr const char* kNoDate = "9999/99/99";

    using Texts = std::array<QByteArray, FieldCatalog::kFieldCount>;
    // Called with the nineteen texts of every record read: cut to their
    // lengths, "Unknown" for an empty Company Name and kNoDate for an empty
    // Date.
    using Sink = std::function<void(const Texts& texts)>;

    TextImportReader(const ExchangeSettings& settings, Sink sink);

    void feed(QByteArrayView bytes);
    // The end of the file: a record neither complete nor ended by a line
    // feed is dropped.
    void finish();

private:
    enum class State {
        Plain,      // without a delimiter: collecting a value
        SeekOpen,   // skipping up to the opening delimiter
        Quoted,     // inside a delimited value
        MaybeClose, // a delimiter seen inside: doubled or closing
        AfterValue, // skipping up to the next separator or line feed
        SkipLine,   // the record is complete: skipping the rest of its line
    };

    void feedPlain(const char*& p, const char* end);
    void feedQuoted(const char*& p, const char* end);
    void collect(const char* from, const char* to);
    // Collects the plain characters up to stop; false when there are none.
    bool collectRun(const char*& p, const char* end, char stop);
    // Hands the value to the current column; true when that completed the record.
    bool assign();
    void store();
    void startRecord();
    bool collectingNotes() const;

    std::vector<int> m_columns;
    char m_separator;
    std::optional<char> m_delimiter;
    Sink m_sink;

    State m_state;
    Texts m_texts;
    size_t m_column = 0;
    QByteArray m_value;
};

} // namespace vb
