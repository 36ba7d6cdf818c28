#include "settings/ContactUid.h"

#include <QCryptographicHash>
#include <QVarLengthArray>
#include <charconv>

namespace vb {

namespace {

// The namespace of this program's card UIDs, 6ab3709b-3146-45fb-b516-e006ee7cb467.
constexpr unsigned char kNamespace[16] = {0x6a, 0xb3, 0x70, 0x9b, 0x31, 0x46, 0x45, 0xfb,
                                          0xb5, 0x16, 0xe0, 0x06, 0xee, 0x7c, 0xb4, 0x67};

} // namespace

QByteArray ContactUid::of(const AddressRecord& rec, const IncludedFields& included, int place) {
    // RFC 4122 version 5: SHA-1 of the namespace and the name. The name is
    // each text with its field and its length, so that no two records give
    // the same one, then the place.
    QVarLengthArray<char, 1024> name;
    name.append(reinterpret_cast<const char*>(kNamespace), 16);
    auto addNumber = [&name](long long n) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        name.append(digits, end - digits);
    };
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        const QByteArrayView text = rec.field(f);
        if (!included[size_t(f)] || text.isEmpty())
            continue;
        addNumber(f);
        name.append(':');
        addNumber(text.size());
        name.append(':');
        name.append(text.data(), text.size());
    }
    name.append('#');
    addNumber(place);
    QCryptographicHash sha(QCryptographicHash::Sha1);
    sha.addData(QByteArrayView(name.constData(), name.size()));

    const QByteArrayView digest = sha.resultView();
    static constexpr char kHex[] = "0123456789abcdef";
    QByteArray uid("urn:uuid:", 9);
    uid.reserve(9 + 36);
    for (int i = 0; i < 16; ++i) {
        auto b = static_cast<unsigned char>(digest[i]);
        if (i == 6)
            b = (b & 0x0F) | 0x50; // the version
        else if (i == 8)
            b = (b & 0x3F) | 0x80; // the variant
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uid.append('-');
        uid.append(kHex[b >> 4]).append(kHex[b & 0x0F]);
    }
    return uid;
}

} // namespace vb
