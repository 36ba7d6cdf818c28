#include "book/SearchScan.h"

#include <algorithm>
#include <cstring>

namespace vb {

namespace {

unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

unsigned char lowered(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// How often a byte turns up in an address book, roughly: digits, spaces and
// the punctuation of addresses are in every record, then the letters by
// their frequency in English; anything else is rarest.
int commonness(unsigned char c) {
    static constexpr char kLettersByFrequency[] = "ZQJXKVBYWGPFMUCDLHRSNIOATE";
    c = fold(c);
    if ((c >= '0' && c <= '9') || (c != 0 && std::strchr(" .,-/@()", c)))
        return 30;
    if (c >= 'A' && c <= 'Z')
        return 1 + int(std::strchr(kLettersByFrequency, c) - kLettersByFrequency);
    return 0;
}

// A word to look for, and which of its bytes the scan looks for first: the
// rarest, so that memchr runs long and the word is compared seldom.
struct Needle {
    explicit Needle(QByteArrayView t)
        : bytes(reinterpret_cast<const unsigned char*>(t.data())), size(t.size()) {
        for (qsizetype i = 1; i < size; ++i) {
            if (commonness(bytes[i]) < commonness(bytes[key]))
                key = i;
        }
        upper = fold(bytes[key]);
        lower = lowered(upper);
    }

    bool matchesAt(const unsigned char* p) const {
        for (qsizetype i = 0; i < size; ++i) {
            if (fold(p[i]) != fold(bytes[i]))
                return false;
        }
        return true;
    }

    // The first place in [from, end) where the word lies whole, or -1.
    qsizetype findIn(const unsigned char* text, qsizetype from, qsizetype end) const {
        if (end - from < size)
            return -1;
        // Where the key byte of a match can be.
        const unsigned char* at = text + from + key;
        const unsigned char* stop = text + end - size + key + 1;
        while (at < stop) {
            const size_t n = size_t(stop - at);
            const auto* hit = static_cast<const unsigned char*>(std::memchr(at, upper, n));
            if (upper != lower) {
                const auto* other = static_cast<const unsigned char*>(
                    std::memchr(at, lower, hit ? size_t(hit - at) : n));
                if (other)
                    hit = other;
            }
            if (!hit)
                return -1;
            if (matchesAt(hit - key))
                return hit - key - text;
            at = hit + 1;
        }
        return -1;
    }

    const unsigned char* bytes;
    qsizetype size;
    qsizetype key = 0;
    unsigned char upper = 0;
    unsigned char lower = 0;
};

} // namespace

int SearchScan::findInText(QByteArrayView haystack, QByteArrayView needle) {
    if (haystack.isEmpty() || needle.isEmpty())
        return -1;
    return int(Needle(needle).findIn(reinterpret_cast<const unsigned char*>(haystack.data()), 0,
                                     haystack.size()));
}

bool SearchScan::scanFields(const RecordList& records, QByteArrayView text, int firstField,
                            int lastField, SearchPlace& place) {
    const int count = records.count();
    if (place.record < 0 || place.record >= count || text.isEmpty() || lastField < 0)
        return false;
    // "Every field" reaches as far as the book's first record does; a scope's
    // own first field is still looked at in every record that has it.
    if (records.at(0).fieldCount() < lastField + 1)
        lastField = std::max(firstField, records.at(0).fieldCount() - 1);
    const Needle needle(text);
    int f = place.field;
    int o = place.offset;
    if (f < firstField || f > lastField)
        f = firstField;
    for (int r = place.record; r < count; ++r, f = firstField, o = 0) {
        // The record's fields lie back to back: the word is looked for in
        // all of them at once, and a place where it runs from one field
        // into the next is no hit.
        const AddressRecord& rec = records.at(r);
        const int last = std::min(lastField, rec.fieldCount() - 1);
        if (f > last)
            continue;
        const auto* texts = reinterpret_cast<const unsigned char*>(rec.texts());
        const auto begin = [&](int k) { return rec.field(k).data() - rec.texts(); };
        const auto end = [&](int k) { return begin(k) + rec.field(k).size(); };
        const qsizetype stop = end(last);
        // An offset beyond its field leaves that field out.
        qsizetype from = o >= 0 && o <= rec.field(f).size() ? begin(f) + o : end(f);
        int k = f;
        for (qsizetype at; (at = needle.findIn(texts, from, stop)) >= 0; from = at + 1) {
            while (end(k) <= at)
                ++k;
            if (at + text.size() <= end(k)) {
                place = {r, k, int(at - begin(k))};
                return true;
            }
        }
    }
    return false;
}

bool SearchScan::searchAll(const RecordList& records, QByteArrayView text, SearchPlace& place) {
    return scanFields(records, text, 0, kAllFields, place);
}

bool SearchScan::searchOneField(const RecordList& records, QByteArrayView text, int field,
                                SearchPlace& place) {
    // Works on a copy because the field is overwritten before the scan; after a miss the caller's
    // place must still name its old field.
    SearchPlace p{place.record, field, place.offset};
    if (!scanFields(records, text, field, field, p))
        return false;
    place = p;
    return true;
}

} // namespace vb
