// Fuzz target for what a CardDAV server sends: the multistatus XML and the
// cards in it. Any bytes are parsed without a crash, a leak or a hang; every
// card the book can read is sent back, after an edit of each field, as a
// card that reads as the edited texts, and unchanged as itself.

#include "FuzzCheck.h"
#include "share/CardMerge.h"
#include "share/DavXml.h"

namespace {

// The texts as the book would keep them after reading them back.
vb::ContactTexts asKept(const QByteArray& card) {
    const std::optional<vb::MappedCard> m = vb::CardMapping::read(card);
    return m ? m->texts : vb::ContactTexts();
}

void checkCard(QByteArrayView text) {
    const std::optional<vb::MappedCard> base = vb::CardMapping::read(text);
    if (!base)
        return;
    // Unchanged, the card reads as it did.
    FUZZ_CHECK(asKept(vb::CardMerge::merged(*base, base->texts)) == base->texts);
    // Each field changed alone reads back changed.
    for (int f = 0; f < vb::FieldCatalog::kFieldCount; ++f) {
        vb::ContactTexts now = base->texts;
        now[size_t(f)] = f == vb::FieldId::Date ? QByteArray("2027/01/04") : QByteArray("Zed");
        if (now[size_t(f)] == base->texts[size_t(f)])
            continue;
        const vb::ContactTexts back = asKept(vb::CardMerge::merged(*base, now));
        FUZZ_CHECK(back[size_t(f)] == now[size_t(f)]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<vb::DavMultistatus> ms = vb::DavXml::parse(bytes)) {
        for (const vb::DavResource& r : ms->resources) {
            vb::DavXml::pathOf(QUrl(QStringLiteral("http://127.0.0.1/a/b/")), r.href);
            checkCard(r.addressData);
        }
    }
    checkCard(bytes);
    return 0;
}
