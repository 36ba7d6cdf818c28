// A search for a word the book does not hold, through every field of a full
// book, beside the least a case-blind scan of the same bytes in one flat
// buffer does: memchr for the rarer in the book of the word's first and last
// letters, in both cases, and a case-blind compare of the word wherever one
// turns up.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "book/SearchScan.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>

using namespace vb;
using namespace vb::bench;

namespace {

unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// Where the word lies in bytes, letter case aside, looking for its letter at
// `key` as upper and as lower case; -1 when nowhere.
qsizetype referenceScan(const QByteArray& bytes, const QByteArray& word, qsizetype key) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* w = reinterpret_cast<const unsigned char*>(word.constData());
    const qsizetype m = word.size();
    const unsigned char upper = fold(w[key]);
    const unsigned char lower = static_cast<unsigned char>(upper + 32);
    const unsigned char* at = text + key;
    const unsigned char* stop = text + bytes.size() - m + key + 1;
    while (at < stop) {
        const size_t n = size_t(stop - at);
        const auto* hit = static_cast<const unsigned char*>(std::memchr(at, upper, n));
        const auto* other =
            static_cast<const unsigned char*>(std::memchr(at, lower, hit ? size_t(hit - at) : n));
        if (other)
            hit = other;
        if (!hit)
            return -1;
        const unsigned char* start = hit - key;
        qsizetype i = 0;
        while (i < m && fold(start[i]) == fold(w[i]))
            ++i;
        if (i == m)
            return start - text;
        at = hit + 1;
    }
    return -1;
}

qsizetype occurrences(const QByteArray& bytes, char letter) {
    return bytes.count(char(fold(uchar(letter)))) + bytes.count(char(fold(uchar(letter)) + 32));
}

} // namespace

int main() {
    SequenceCounter seq;
    BookGenerator gen;
    const std::unique_ptr<RecordList> book = gen.makeBook(seq);

    // Every field's text, back to back, as the reference reads them.
    QByteArray flat;
    for (int r = 0; r < book->count(); ++r)
        flat += book->at(r).allText().toByteArray();

    // Starts with a letter that is everywhere in the book.
    const QByteArray word = "Ellsworthy";
    const qsizetype key =
        occurrences(flat, word.back()) < occurrences(flat, word.front()) ? word.size() - 1 : 0;
    std::printf("full book: %d records, %lld text bytes, searching \"%s\", the reference by '%c'\n",
                book->count(), static_cast<long long>(flat.size()), word.constData(), word[key]);

    qsizetype foundRef = 0;
    bool found = true;
    const PairMs times = medianPairMs(
        31,
        [&] {
            SearchPlace place;
            found = SearchScan::searchAll(*book, word, place);
        },
        [&] { foundRef = referenceScan(flat, word, key); });
    if (found || foundRef >= 0) {
        std::printf("the word was found: the figures mean nothing\n");
        return 1;
    }
    return report("search all fields, absent", times, 2.0) ? 0 : 1;
}
