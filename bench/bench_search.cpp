// A search for a word the book does not hold, through every field of a full
// book, beside a case-folded scan of the same bytes in one flat buffer.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "book/SearchScan.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace vb;
using namespace vb::bench;

namespace {

// Folds a-z to A-Z into out, then looks for the folded needle: the least any
// case-blind search of these bytes has to do.
bool referenceScan(const QByteArray& bytes, QByteArray& out, std::string_view needle) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = in[i];
        o[i] = static_cast<unsigned char>(c - ((unsigned char)(c - 'a') < 26u ? 32 : 0));
    }
    return std::string_view(out.constData(), size_t(n)).find(needle) != std::string_view::npos;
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
    QByteArray folded(flat.size(), Qt::Uninitialized);

    // Starts with a letter that is everywhere in the book.
    const QByteArray word = "Ellsworthy";
    const QByteArray upper = word.toUpper();
    std::printf("full book: %d records, %lld text bytes, searching \"%s\"\n", book->count(),
                static_cast<long long>(flat.size()), word.constData());

    bool foundRef = true;
    const double reference = medianMs(
        15, [&] { foundRef = referenceScan(flat, folded, std::string_view(upper.constData())); });
    bool found = true;
    const double search = medianMs(15, [&] {
        SearchPlace place;
        found = SearchScan::searchAll(*book, word, place);
    });
    if (found || foundRef) {
        std::printf("the word was found: the figures mean nothing\n");
        return 1;
    }
    return report("search all fields, absent", search, reference, "ms", 3.0) ? 0 : 1;
}
