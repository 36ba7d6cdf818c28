/*
 * Maps a dialog type string or a file name to one of three formats, with delimited text as the
 * answer for whatever is not recognised, and peeks into the content only when an import's name
 * settles nothing.
 */
#include "settings/ExchangeFormat.h"

#include "settings/ImportDecoder.h"

#include <QFileInfo>

namespace vb {

// Qt's file dialogs split a filter string at the double semicolon.
QString ExchangeFormats::fileTypes() {
    return QStringLiteral("%1;;%2;;%3")
        .arg(QLatin1String(kTextType), QLatin1String(kVCardType), QLatin1String(kCsvType));
}

ExchangeFormat ExchangeFormats::ofType(const QString& type) {
    if (type == QLatin1String(kVCardType))
        return ExchangeFormat::VCard;
    if (type == QLatin1String(kCsvType))
        return ExchangeFormat::Csv;
    return ExchangeFormat::Text;
}

QString ExchangeFormats::suffixOf(const QString& type) {
    switch (ofType(type)) {
    case ExchangeFormat::VCard:
        return QStringLiteral("vcf");
    case ExchangeFormat::Csv:
        return QStringLiteral("csv");
    case ExchangeFormat::Text:
        break;
    }
    return {};
}

ExchangeFormat ExchangeFormats::ofName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return ExchangeFormat::VCard;
    if (suffix == QLatin1String("csv"))
        return ExchangeFormat::Csv;
    return ExchangeFormat::Text;
}

ExchangeFormat ExchangeFormats::ofFile(const QString& name, QIODevice& device) {
    const ExchangeFormat byName = ofName(name);
    // A .txt name is final even when the content starts like a card; other unrecognised suffixes,
    // or none, go on to the content.
    if (byName != ExchangeFormat::Text ||
        QFileInfo(name).suffix().toLower() == QLatin1String("txt"))
        return byName;
    // A UTF-16 card is known by its first line as well.
    const QByteArray start = device.peek(512);
    // UTF-8 output leaves anything but UTF-16 unchanged, so a UTF-8 mark is still there and is cut
    // off below.
    ImportDecoder decoder(ImportDecoder::ofMark(start), ImportDecoder::Output::Utf8);
    QByteArray head;
    decoder.decode(start, head);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.trimmed().toUpper().startsWith("BEGIN:VCARD") ? ExchangeFormat::VCard
                                                              : ExchangeFormat::Text;
}

} // namespace vb
