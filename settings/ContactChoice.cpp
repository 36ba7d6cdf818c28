/*
 * Sorts out which of a contact's addresses, numbers and e-mail addresses reach its fields. The add
 * methods clean each candidate and compare it with those already kept, using a running number from
 * m_order to settle ties in favour of the earlier one. place() then fills empty fields from the
 * winners, converting their text, and finally finds room for spare voice and mobile numbers. It
 * must therefore be called after the last add; it changes nothing in the object itself.
 */
#include "settings/ContactChoice.h"

#include <algorithm>

namespace vb {

namespace {

// The positions match those of m_voice, and the order is also the one in which spare numbers look
// for a free field.
constexpr int kVoiceFields[3] = {FieldId::Phone1, FieldId::Phone2, FieldId::Cellular};
constexpr size_t kKeptPerField = 3;

bool isLetter(char c) {
    // Setting bit 0x20 turns a capital into its small letter. Bytes from 0x80 up fail the test
    // whether char is signed or not, so they separate words.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// Blank texts are no candidates; the others go in clean, so that a control
// character alone takes no field from a real number.
ContactChoice::Text cleaned(ContactChoice::Text text, bool lines = false) {
    text.bytes = ContactText::clean(text.bytes, lines);
    return text;
}

} // namespace

ContactChoice::Kind ContactChoice::kindOf(QByteArrayView words, int pref) {
    Kind kind;
    kind.pref = std::clamp(pref, 1, kNoPref);
    bool placed = false;
    // The first place word replaces the default None, even though None ranks before Home; a plain
    // minimum would lose "home". Among several place words the best one wins, so "home,work" gives
    // Work.
    auto placeAt = [&](Place p) {
        kind.place = placed ? std::min(kind.place, p) : p;
        placed = true;
    };
    if (words.contains('*'))
        kind.pref = 1; // the web mail's mark of the primary one
    qsizetype i = 0;
    while (i < words.size()) {
        if (!isLetter(words[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < words.size() && isLetter(words[end]))
            ++end;
        // Whole words are compared, so "workshop" is not "work". Fax wins over cell in either
        // order: "cell,fax" is overwritten, and "fax,cell" is held by the test below.
        const QByteArray word = words.sliced(i, end - i).toByteArray().toLower();
        i = end;
        if (word == "work")
            placeAt(Place::Work);
        else if (word == "home")
            placeAt(Place::Home);
        else if (word == "other")
            placeAt(Place::Other);
        else if (word == "pref")
            kind.pref = 1;
        else if (word == "fax")
            kind.medium = Medium::Fax;
        else if ((word == "cell" || word == "mobile") && kind.medium != Medium::Fax)
            kind.medium = Medium::Cell;
    }
    return kind;
}

template <class T>
void ContactChoice::keepBest(std::optional<Candidate<T>>& best, const Kind& kind, T value,
                             int origin) {
    // The number is used up even by a candidate that loses, so that the order stays that of the
    // calls.
    const int order = m_order++;
    if (!best || !best->beats(kind, order))
        best = Candidate<T>{kind, order, std::move(value), origin};
}

void ContactChoice::addAddress(const Kind& kind, Address address, int origin) {
    bool blank = true;
    for (size_t i = 0; i < address.size(); ++i) {
        // The street keeps its lines: they are Address 1 and Address 2.
        address[i] = cleaned(std::move(address[i]), i == 0);
        blank = blank && address[i].bytes.isEmpty();
    }
    if (!blank)
        keepBest(m_address, kind, std::move(address), origin);
}

void ContactChoice::addEmail(const Kind& kind, Text address, int origin) {
    address = cleaned(std::move(address));
    if (!address.bytes.isEmpty())
        keepBest(m_email, kind, std::move(address), origin);
}

void ContactChoice::addPhone(const Kind& kind, Text number, int origin) {
    number = cleaned(std::move(number));
    if (number.bytes.isEmpty())
        return;
    if (kind.medium == Medium::Fax) {
        keepBest(m_fax, kind, std::move(number), origin);
        return;
    }
    const int order = m_order++;
    // Cell is tested before the place, so a mobile number marked home goes to Cellular's list and
    // not to Phone 2's.
    std::vector<Number>& kept = m_voice[kind.medium == Medium::Cell ? 2
                                        : kind.place == Place::Home ? 1
                                                                    : 0];
    // Finds the first kept number that the new one goes before, which keeps the list sorted.
    // Having the highest order so far, the new one lands behind its equals. A position of 3 means
    // that three better ones are already there.
    const auto at = std::find_if(kept.begin(), kept.end(),
                                 [&](const Number& n) { return !n.beats(kind, order); });
    if (at - kept.begin() >= qsizetype(kKeptPerField))
        return;
    kept.insert(at, Number{kind, order, std::move(number), origin});
    if (kept.size() > kKeptPerField)
        kept.pop_back();
}

void ContactChoice::place(ContactTexts& texts, int& replaced, Origins* origins) const {
    auto text = [&](const Text& t) {
        return t.utf8 ? ContactText::fromUtf8(t.bytes, replaced) : t.bytes;
    };
    Origins from;
    from.fill(-1);
    if (m_address) {
        bool free = true;
        // An address goes in whole or not at all: one filled field, such as a city, keeps it out,
        // so that parts of two addresses never mix. The loop relies on the field numbers from
        // Address1 to Country being consecutive.
        for (int f = FieldId::Address1; f <= FieldId::Country; ++f)
            free = free && texts[size_t(f)].isEmpty();
        if (free) {
            const Address& a = m_address->value;
            ContactText::placeStreet(texts, text(a[0]), text(a[1]));
            texts[FieldId::City] = text(a[2]);
            texts[FieldId::State] = text(a[3]);
            texts[FieldId::Zip] = text(a[4]);
            texts[FieldId::Country] = text(a[5]);
            std::fill(from.begin() + FieldId::Address1, from.begin() + FieldId::Country + 1,
                      m_address->origin);
        }
    }
    if (m_email && texts[FieldId::Email].isEmpty()) {
        texts[FieldId::Email] = text(m_email->value);
        from[FieldId::Email] = m_email->origin;
    }
    if (m_fax && texts[FieldId::Fax].isEmpty()) {
        texts[FieldId::Fax] = text(m_fax->value);
        from[FieldId::Fax] = m_fax->origin;
    }

    std::vector<const Number*> homeless;
    for (size_t i = 0; i < m_voice.size(); ++i) {
        const std::vector<Number>& kept = m_voice[i];
        QByteArray& field = texts[size_t(kVoiceFields[i])];
        // Number 0 is skipped only if it has just taken the field; if the file had filled the
        // field itself, all kept numbers look for another.
        size_t first = 0;
        if (!kept.empty() && field.isEmpty()) {
            field = text(kept[0].value);
            from[size_t(kVoiceFields[i])] = kept[0].origin;
            first = 1;
        }
        for (size_t k = first; k < kept.size(); ++k)
            homeless.push_back(&kept[k]);
    }
    std::sort(homeless.begin(), homeless.end(),
              [](const Number* a, const Number* b) { return a->beats(b->kind, b->order); });
    // The search is repeated for each number, since the one before may have taken a field. With
    // work numbers A and B and a home number C, A takes Phone 1, C Phone 2, and B ends up in
    // Cellular.
    for (const Number* n : homeless) {
        const int* free = std::find_if(std::begin(kVoiceFields), std::end(kVoiceFields),
                                       [&](int f) { return texts[size_t(f)].isEmpty(); });
        if (free == std::end(kVoiceFields))
            break;
        texts[size_t(*free)] = text(n->value);
        from[size_t(*free)] = n->origin;
    }
    if (origins)
        *origins = from;
}

} // namespace vb
