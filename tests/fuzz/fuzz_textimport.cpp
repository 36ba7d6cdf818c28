// Fuzz target for the text file import: the first bytes choose the separator,
// the delimiter and the fields, the rest is the file. Whatever the bytes,
// every record filed must have a name and a date, keep to the field lengths
// and hold no control character but TAB (and CR LF pairs in Notes), and the
// reader must find the same records however the file is cut into pieces.
// With choices the options dialog accepts, exporting what was read and
// importing that again gives the same records (Notes line breaks aside).

#include "settings/ImportDecoder.h"
#include "settings/TextExport.h"
#include "settings/TextImport.h"
#include "settings/TextImportReader.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using namespace vb;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkField(int k, QByteArrayView t) {
    check(t.size() <=
          (k == FieldId::Notes ? TextImportReader::kNotesCut : TextImportReader::kFieldCut));
    for (qsizetype i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= 32 || c == '\t')
            continue;
        check(k == FieldId::Notes);
        if (c == '\r')
            check(i + 1 < t.size() && t[i + 1] == '\n');
        else
            check(c == '\n' && i > 0 && t[i - 1] == '\r');
    }
}

std::vector<TextImportReader::Texts> readInPieces(const ExchangeSettings& s, QByteArrayView bytes,
                                                  qsizetype step) {
    std::vector<TextImportReader::Texts> out;
    TextImportReader reader(s, [&out](const TextImportReader::Texts& t) { out.push_back(t); });
    for (qsizetype i = 0; i < bytes.size(); i += step)
        reader.feed(bytes.sliced(i, std::min(step, bytes.size() - i)));
    reader.finish();
    return out;
}

bool typeable(char c) {
    return static_cast<unsigned char>(c) >= 32 || c == '\t';
}

// Export, import again, compare.
void checkRoundTrip(const ExchangeSettings& s, const RecordList& list) {
    const TextExport writer(s);
    if (!s.problem().isEmpty() || !typeable(s.separator()) ||
        (s.delimiter() && !typeable(*s.delimiter())) || writer.separatorInValues(list))
        return;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    check(writer.write(list, out));
    std::vector<TextImportReader::Texts> again;
    TextImportReader reader(s, [&again](const TextImportReader::Texts& t) { again.push_back(t); });
    reader.feed(out.data());
    reader.finish();
    check(int(again.size()) == list.count());
    for (int i = 0; i < list.count(); ++i) {
        for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
            QByteArray expected = list.at(i).text(k);
            if (k == FieldId::Notes)
                expected.replace("\r\n", "  ");
            check(again[size_t(i)][size_t(k)] == expected);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    ExchangeSettings s;
    s.separatorChoice = ExchangeSettings::Separator(data[0] % 3);
    s.otherSeparator = QByteArray(1, char(data[1]));
    s.delimiterChoice = ExchangeSettings::Delimiter((data[0] >> 2) % 3);
    s.otherDelimiter = QByteArray(1, char(data[2]));
    const uint32_t mask = data[3] | (uint32_t(data[4]) << 8) | (uint32_t(data[0] >> 5) << 16);
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k)
        s.included[size_t(k)] = k < 16 ? (mask >> k) & 1 : (mask >> 16) & (1u << (k - 16));
    QByteArray file(reinterpret_cast<const char*>(data + 5), qsizetype(size - 5));

    SequenceCounter seq;
    RecordList list(1, 1, SortKey::byField(FieldId::CompanyName));
    PickLists lists;
    TextImport::Target target{list, seq, lists, PickListSelections()};
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    const TextImport::Counts counts = TextImport::read(in, s, target);
    check(counts.added == list.count() && counts.refused == 0);
    for (int i = 0; i < list.count(); ++i) {
        const AddressRecord& rec = list.at(i);
        check(!rec.isEmpty(FieldId::CompanyName) && !rec.isEmpty(FieldId::Date));
        for (int k = 0; k < rec.fieldCount(); ++k)
            checkField(k, rec.field(k));
    }

    QByteArray decoded;
    ImportDecoder decoder(ImportDecoder::detect(QByteArrayView(file)));
    decoder.decode(file, decoded);
    decoder.finish(decoded);
    check(decoder.replaced() == counts.replaced);
    const auto whole = readInPieces(s, decoded, decoded.size() + 1);
    check(int(whole.size()) == counts.added);
    check(readInPieces(s, decoded, 7) == whole);
    checkRoundTrip(s, list);
    return 0;
}
