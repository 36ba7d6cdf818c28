#include "share/CardMapping.h"

#include "settings/VCardSyntax.h"

namespace vb {

std::optional<MappedCard> CardMapping::read(QByteArrayView card) {
    std::optional<MappedCard> out;
    // No line of a card the server sent is ever cut: the whole card is the limit.
    VCardReader reader(
        ContactText::allFields(),
        [&out](ContactTexts& texts, VCardReader::CardSource& source) {
            if (!out)
                out = MappedCard{std::move(texts), std::move(source)};
        },
        card.size() + 1);
    reader.feed(card);
    reader.finish();
    return out;
}

QByteArray CardMapping::uidOf(const MappedCard& card) {
    for (const QByteArray& line : card.source.lines) {
        const qsizetype colon = VCardSyntax::valueColon(line);
        if (colon > 0 && VCardSyntax::equalsNoCase(VCardSyntax::name(line.first(colon)), "UID"))
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

} // namespace vb
