#pragma once
// What the vCard and CSV fuzz targets check of every input: each contact
// read is one the book can file (a Company Name, texts within the record
// page's lengths, line breaks only in Notes); reading the input in two
// pieces gives the same contacts as reading it whole; and written out and
// read again, the contacts settle after one pass.

#include "core/AddressRecord.h"
#include "settings/ContactText.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vb::fuzz {

template <class Reader>
std::vector<ContactTexts> readContacts(QByteArrayView bytes, qsizetype split) {
    std::vector<ContactTexts> out;
    Reader reader(ContactText::allFields(), [&](ContactTexts& t) { out.push_back(t); });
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
            if (f != FieldId::Notes && (text.contains('\r') || text.contains('\n')))
                std::abort();
        }
    }
}

template <class Reader, class Write>
void checkContacts(const uint8_t* data, size_t size, Write write) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<ContactTexts> whole = readContacts<Reader>(bytes, 0);
    checkFileable(whole);
    const qsizetype split = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
    if (readContacts<Reader>(bytes, split) != whole)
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
