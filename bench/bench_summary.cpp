// The summary of a full book by City, beside one pass over the same records
// that counts the same field (cut the same way) in a hash table.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "reports/SummaryTable.h"

#include <QHash>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

int main() {
    SequenceCounter seq;
    BookGenerator gen;
    const std::unique_ptr<RecordList> book = gen.makeBook(seq);

    QHash<QByteArrayView, int> counts;
    const double reference = medianMs(21, [&] {
        counts.clear();
        for (int r = 0; r < book->count(); ++r) {
            const QByteArrayView v = book->at(r).field(FieldId::City);
            ++counts[v.isEmpty() ? QByteArrayView("Unknown")
                                 : v.first(std::min<qsizetype>(v.size(), 16))];
        }
    });
    SummaryTable table;
    const double summary = medianMs(21, [&] { table.build(*book, FieldId::City); });

    std::printf("full book: %d records, %d cities\n", book->count(), int(table.items().size()));
    if (int(table.items().size()) != int(counts.size()) || table.total() != book->count()) {
        std::printf("the summary and the reference disagree: the figures mean nothing\n");
        return 1;
    }
    return report("summary by City", summary, reference, "ms", 3.0) ? 0 : 1;
}
