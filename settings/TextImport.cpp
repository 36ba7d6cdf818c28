/*
 * Chains the steps of a text import: the decoder passes converted pieces to the reader, and the
 * reader's callback sends each record to file(), which puts it into the batch.
 */
#include "settings/TextImport.h"

#include "settings/ImportDecoder.h"
#include "settings/TextImportReader.h"

namespace vb {

void TextImport::file(std::span<const QByteArray> texts, Target& target, RecordBatch& batch,
                      Counts& counts) {
    // The sequence number is drawn before filing, so a refused record has drawn one too.
    auto rec = std::make_unique<AddressRecord>(target.sequence.next());
    rec->setTexts(texts);
    // Taken first because the batch may take the record out of rec, while completeFrom() still
    // needs it.
    const AddressRecord& filed = *rec;
    if (batch.file(rec) != RecordList::FileResult::Filed) {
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
    RecordBatch batch(target.records);
    TextImportReader reader(
        settings, [&](const TextImportReader::Texts& read) { file(read, target, batch, counts); });
    ImportDecoder decoder(ImportDecoder::detect(device));
    decoder.readThrough(device, [&reader](QByteArrayView bytes) { reader.feed(bytes); });
    // The reader ends before the batch, since its callback files into that batch.
    reader.finish();
    batch.finish();
    counts.replaced = decoder.replaced();
    return counts;
}

} // namespace vb
