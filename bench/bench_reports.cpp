// The report of a full book in rows, grouped by City, laid out and written to
// a text file, beside writing the same bytes to a file in one piece.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "platform/MessageService.h"
#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"

#include <QBuffer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

namespace {

// Proportional widths in the range of the report font on a 300 dpi printer.
class TableMetrics : public TextMetrics {
public:
    TableMetrics() {
        // All 256 byte values get a width, so width() can index the table without a range check.
        for (int c = 0; c < 256; ++c)
            m_width[size_t(c)] = c == ' '                 ? 9
                                 : (c >= 'A' && c <= 'Z') ? 25
                                 : (c >= '0' && c <= '9') ? 19
                                                          : 17;
    }
    int lineHeight() const override { return 42; }
    // Adds up the widths byte by byte: "Bern 12" gives 25 + 3 * 17 + 9 + 2 * 19 = 123. An empty
    // text gives 0.
    int width(QByteArrayView text) const override {
        int sum = 0;
        // Where char is signed, bytes above 127 would become negative indexes without the cast.
        for (char c : text)
            sum += m_width[static_cast<unsigned char>(c)];
        return sum;
    }

private:
    std::array<int, 256> m_width{};
};

class SilentMessages : public MessageService {
public:
    int show(const QByteArray&, const QByteArray&, int, MsgOwner) override { return 1; }
    void beep() override {}
};

} // namespace

int main() {
    SequenceCounter seq;
    BookGenerator gen;
    const std::unique_ptr<RecordList> book = gen.makeBook(seq);
    ReportOptions options;
    options.groupBy = FieldId::City;
    const TableMetrics font;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    SilentMessages messages;

    QByteArray bytes;
    {
        // An untimed pass that yields the finished report, which the reference below then writes
        // in one piece.
        ReportPages pages;
        ReportLayout(options, font, 2400, 1).buildBook(*book, pages);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        LinePrintout(QByteArrayLiteral("Printing Data"), pages).writeText(buf);
    }
    std::printf("full book: %d records, report of %lld bytes\n", book->count(),
                static_cast<long long>(bytes.size()));

    // In turns with the reference, so that other work on the machine slows
    // both alike.
    const PairMs times = medianPairMs(
        15,
        [&] {
            // Fresh pages in each turn make the measured half pay for the layout as well as the
            // file.
            ReportPages pages;
            ReportLayout(options, font, 2400, 1).buildBook(*book, pages);
            writeToFile(LinePrintout(QByteArrayLiteral("Printing Data"), pages), file, messages);
        },
        [&] {
            QSaveFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            f.commit();
        });
    // Laid out once outside the timing, so that write covers the file alone. The separate medians
    // for layout, ordering and writing are only printed and do not affect the exit code.
    ReportPages kept;
    const double build = medianMs(5, [&] {
        ReportPages pages;
        ReportLayout(options, font, 2400, 1).buildBook(*book, pages);
    });
    ReportLayout(options, font, 2400, 1).buildBook(*book, kept);
    const double write = medianMs(5, [&] {
        writeToFile(LinePrintout(QByteArrayLiteral("Printing Data"), kept), file, messages);
    });
    const double sort = medianMs(5, [&] { ReportLayout::printList(*book, 5, 0); });
    std::printf("of which: layout %.1f ms (ordering %.1f ms), writing the file %.1f ms\n", build,
                sort, write);
    // The verdict rests on the median of the per-turn ratios: a median of 3.0 passes and 3.1 makes
    // the program return 1.
    return vb::bench::report("report in rows by City", times, 3.0) ? 0 : 1;
}
