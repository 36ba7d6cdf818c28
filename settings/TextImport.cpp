/*
 * Pumps a device through two stages in 64 KB steps: a decoder chosen by detection yields
 * Windows-1252, and a line reader cuts that into records. The reader hands each finished record to
 * a callback, which files it and counts it at once. The reader keeps its state between steps, so a
 * record may straddle two chunks.
 */
#include "settings/TextImport.h"

#include "settings/ImportDecoder.h"
#include "settings/TextImportReader.h"

namespace vb {

namespace {

constexpr qint64 kStep = 64 * 1024;

} // namespace

void TextImport::file(std::span<const QByteArray> texts, Target& target, Counts& counts) {
    auto rec = std::make_unique<AddressRecord>(target.sequence.next());
    rec->setTexts(texts);
    // Taken before filing, because file() is given the owning pointer and the record is read again
    // below.
    const AddressRecord& filed = *rec;
    if (target.records.file(rec) != RecordList::FileResult::Filed) {
        ++counts.refused;
        return;
    }
    ++counts.added;
    for (const PickListEntry& e : target.pickLists.completeFrom(filed))
        target.selections.add(e.kind, e.text);
}

TextImport::Counts TextImport::read(QIODevice& device, const ExchangeSettings& settings,
                                    Target& target) {
    Counts counts;
    TextImportReader reader(
        settings, [&](const TextImportReader::Texts& read) { file(read, target, counts); });
    ImportDecoder decoder(ImportDecoder::detect(device));
    QByteArray chunk;
    QByteArray decoded;
    while (true) {
        chunk.resize(kStep);
        const qint64 got = device.read(chunk.data(), kStep);
        if (got <= 0)
            break;
        const QByteArrayView bytes(chunk.constData(), got);
        if (decoder.encoding() == ImportDecoder::Encoding::Cp1252) {
            reader.feed(bytes);
            continue;
        }
        decoded.resize(0);
        decoder.decode(bytes, decoded);
        reader.feed(decoded);
    }
    decoded.resize(0);
    // The decoder's last output must reach the reader before reader.finish(), which discards an
    // unfinished record.
    decoder.finish(decoded);
    reader.feed(decoded);
    reader.finish();
    counts.replaced = decoder.replaced();
    return counts;
}

} // namespace vb
