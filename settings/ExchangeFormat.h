#pragma once
// Which kind of file an export writes or an import reads: the delimited text
// file of the Export/Import Options, a vCard file, or a CSV file with a
// header row. The file dialog offers the three as its types; the name's
// extension says which one a file is (the dialog gives a name without one
// the extension of the type chosen).

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace vb {

enum class ExchangeFormat { Text, VCard, Csv };

class ExchangeFormats {
public:
    static constexpr const char* kTextType = "*.txt";
    static constexpr const char* kVCardType = "vCard (*.vcf)";
    static constexpr const char* kCsvType = "CSV with header (*.csv)";
    // Shown beside the file types while vCard or CSV is chosen.
    static constexpr const char* kOwnLayout =
        "Separator and delimiter do not apply to vCard and CSV files.";

    // The file dialog's types, text files first.
    static QString fileTypes();
    // The type's extension ("vcf"); empty for the text files.
    static QString suffixOf(const QString& type);
    static ExchangeFormat ofType(const QString& type);

    // By the name's extension (letter case aside).
    static ExchangeFormat ofName(const QString& name);
    // For an import: by the extension, and a file of another name that
    // starts as a vCard does (phones often name them oddly) is one. The
    // device is read a little and put back.
    static ExchangeFormat ofFile(const QString& name, QIODevice& device);
};

} // namespace vb
