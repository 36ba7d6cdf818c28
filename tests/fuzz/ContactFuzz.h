#pragma once
// What the vCard and CSV fuzz targets check of every input: each contact
// read is one the book can file (a Company Name, texts within the record
// page's lengths, no control characters but the line breaks of Notes, no
// blanks around a text); reading the input in two pieces gives the same
// contacts as reading it whole; and written out and read again, the
// contacts settle after one pass. An input with a UTF-16 byte-order mark is
// turned into UTF-8 first, as the import does, in two pieces as well.

#include "core/AddressRecord.h"
#include "settings/ContactText.h"
#include "settings/ImportDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vb::fuzz {

template <class Reader>
std::vector<ContactTexts> readContacts(QByteArrayView bytes, qsizetype split,
                                       bool unicode = false) {
    std::vector<ContactTexts> out;
    Reader reader(ContactText::allFields(), [&](ContactTexts& t) { out.push_back(t); });
    if constexpr (requires { reader.setUnicodeFile(true); })
        reader.setUnicodeFile(unicode);
    reader.feed(bytes.first(split));
    reader.feed(bytes.sliced(split));
    reader.finish();
    return out;
}

inline void checkFileable(const std::vector<ContactTexts>& contacts) {
    for (const ContactTexts& t : contacts) {
        if (t[FieldId::CompanyName].isEmpty())
            std::abort();
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
            const QByteArray& text = t[size_t(f)];
            if (text.size() > FieldCatalog::maxLength(f))
                std::abort();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const auto c = static_cast<unsigned char>(text[i]);
                if (c >= 32)
                    continue;
                // Only Notes has line breaks, each a CR LF.
                if (f != FieldId::Notes)
                    std::abort();
                if (c == '\r' ? i + 1 == text.size() || text[i + 1] != '\n'
                              : c != '\n' || i == 0 || text[i - 1] != '\r')
                    std::abort();
            }
            if (text != text.trimmed())
                std::abort();
        }
    }
}

// The UTF-8 form of a UTF-16 input, decoded in two pieces.
inline QByteArray utf8Of(QByteArrayView bytes, ImportDecoder::Encoding encoding, qsizetype split) {
    ImportDecoder decoder(encoding, ImportDecoder::Output::Utf8);
    QByteArray out;
    decoder.decode(bytes.first(split), out);
    decoder.decode(bytes.sliced(split), out);
    decoder.finish(out);
    return out;
}

template <class Reader, class Write>
void checkContacts(const uint8_t* data, size_t size, Write write) {
    QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
    const ImportDecoder::Encoding encoding = ImportDecoder::ofMark(bytes);
    const bool unicode = encoding == ImportDecoder::Encoding::Utf16Le ||
                         encoding == ImportDecoder::Encoding::Utf16Be;
    QByteArray decoded;
    if (unicode) {
        decoded = utf8Of(bytes, encoding, bytes.size());
        if (utf8Of(bytes, encoding, split) != decoded)
            std::abort();
        bytes = decoded;
    }
    const std::vector<ContactTexts> whole = readContacts<Reader>(bytes, 0, unicode);
    checkFileable(whole);
    if (readContacts<Reader>(bytes, std::min(split, bytes.size()), unicode) != whole)
        std::abort();

    auto pass = [&](const std::vector<ContactTexts>& contacts) {
        QByteArray file;
        write(contacts, file);
        return readContacts<Reader>(file, file.size() / 2);
    };
    const std::vector<ContactTexts> once = pass(whole);
    checkFileable(once);
    if (once.size() != whole.size() || pass(once) != once)
        std::abort();
}

inline AddressRecord recordOf(const ContactTexts& t) {
    AddressRecord rec;
    for (const QByteArray& f : t)
        rec.append(f);
    return rec;
}

} // namespace vb::fuzz
