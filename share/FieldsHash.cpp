/*
 * Feeds a record's texts, in field order and each behind its length, into one SHA-256. The length
 * keeps "AB","C" apart from "A","BC".
 */
#include "share/FieldsHash.h"

#include <QCryptographicHash>

namespace vb {

namespace {

void addText(QCryptographicHash& h, QByteArrayView text) {
    // Four bytes, lowest first, whatever the machine's byte order: a text of 3 bytes is preceded
    // by 03 00 00 00. Another layout would change every stored hash.
    const auto n = uint32_t(text.size());
    const char length[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF),
                            char(n >> 24)};
    h.addData(QByteArrayView(length, 4));
    h.addData(text);
}

} // namespace

QByteArray FieldsHash::of(const AddressRecord& rec) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        addText(h, rec.field(f));
    return h.result();
}

QByteArray FieldsHash::of(const ContactTexts& texts) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QByteArray& t : texts)
        addText(h, t);
    return h.result();
}

ContactTexts FieldsHash::textsOf(const AddressRecord& rec) {
    ContactTexts t;
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        t[size_t(f)] = rec.text(f);
    return t;
}

} // namespace vb
