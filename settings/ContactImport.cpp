/*
 * Passes a device's bytes through a decoder into the reader for the format, whose callback files
 * each contact in the target by way of a record batch, and returns the counts.
 */
#include "settings/ContactImport.h"

#include "settings/CsvReader.h"
#include "settings/ImportDecoder.h"
#include "settings/VCardReader.h"

#include <type_traits>

namespace vb {

namespace {

template <class Reader>
TextImport::Counts readWith(QIODevice& device, const IncludedFields& included,
                            TextImport::Target& target) {
    TextImport::Counts counts;
    RecordBatch batch(target.records);
    Reader reader(included,
                  [&](ContactTexts& texts) { TextImport::file(texts, target, batch, counts); });
    // The readers take UTF-8 or the code page; only UTF-16 needs turning
    // into UTF-8 first.
    ImportDecoder decoder(ImportDecoder::ofMark(device.peek(3)), ImportDecoder::Output::Utf8);
    // Only the vCard reader is told whether the decoder converts the file; the constexpr test
    // keeps the call out of the CSV version.
    if constexpr (std::is_same_v<Reader, VCardReader>)
        reader.setUnicodeFile(!decoder.passesThrough());
    decoder.readThrough(device, [&reader](QByteArrayView bytes) { reader.feed(bytes); });
    // The reader finishes before the batch, because its callback still files into the batch. The
    // characters replaced are added up last, from both stages.
    reader.finish();
    batch.finish();
    counts.replaced = reader.replaced() + decoder.replaced();
    return counts;
}

} // namespace

TextImport::Counts ContactImport::read(QIODevice& device, ExchangeFormat format,
                                       const IncludedFields& included, TextImport::Target& target) {
    return format == ExchangeFormat::VCard ? readWith<VCardReader>(device, included, target)
                                           : readWith<CsvReader>(device, included, target);
}

} // namespace vb
