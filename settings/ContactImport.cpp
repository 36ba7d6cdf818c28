/*
 * Feeds a device to the reader of the chosen format in steps of 64 KiB. The reader calls back for
 * each contact, and the callback files it in the target and adds to the counts that are returned.
 */
#include "settings/ContactImport.h"

#include "settings/CsvReader.h"
#include "settings/VCardReader.h"

namespace vb {

namespace {

constexpr qint64 kStep = 64 * 1024;

template <class Reader>
TextImport::Counts readWith(QIODevice& device, const IncludedFields& included,
                            TextImport::Target& target) {
    TextImport::Counts counts;
    Reader reader(included, [&](ContactTexts& texts) { TextImport::file(texts, target, counts); });
    QByteArray chunk(kStep, Qt::Uninitialized);
    qint64 got;
    // A step may bring fewer bytes than asked for, so only the first got bytes are passed on.
    while ((got = device.read(chunk.data(), kStep)) > 0)
        reader.feed(QByteArrayView(chunk.constData(), got));
    reader.finish();
    // Taken after finish, when the reader has seen everything.
    counts.replaced = reader.replaced();
    return counts;
}

} // namespace

TextImport::Counts ContactImport::read(QIODevice& device, ExchangeFormat format,
                                       const IncludedFields& included, TextImport::Target& target) {
    // Any format other than VCard is read as CSV.
    return format == ExchangeFormat::VCard ? readWith<VCardReader>(device, included, target)
                                           : readWith<CsvReader>(device, included, target);
}

} // namespace vb
