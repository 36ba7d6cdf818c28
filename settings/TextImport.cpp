#include "settings/TextImport.h"

#include "settings/ImportDecoder.h"
#include "settings/TextImportReader.h"

namespace vb {

void TextImport::file(std::span<const QByteArray> texts, Target& target, Counts& counts) {
    auto rec = std::make_unique<AddressRecord>(target.sequence.next());
    rec->setTexts(texts);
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
    decoder.readThrough(device, [&reader](QByteArrayView bytes) { reader.feed(bytes); });
    reader.finish();
    counts.replaced = decoder.replaced();
    return counts;
}

} // namespace vb
