// The report of a full book in rows, grouped by City, laid out and written to
// a text file, beside writing the same bytes to a file in one piece.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "core/SafeSave.h"
#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"

#include <QBuffer>
#include <QFile>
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
        for (int c = 0; c < 256; ++c)
            m_width[size_t(c)] = c == ' '                 ? 9
                                 : (c >= 'A' && c <= 'Z') ? 25
                                 : (c >= '0' && c <= '9') ? 19
                                                          : 17;
    }
    int lineHeight() const override { return 42; }
    int width(QByteArrayView text) const override {
        int sum = 0;
        for (char c : text)
            sum += m_width[static_cast<unsigned char>(c)];
        return sum;
    }

private:
    std::array<int, 256> m_width{};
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
        ReportPages pages;
        ReportLayout(options, font, 2400, 1).buildBook(*book, pages);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        LinePrintout(QByteArrayLiteral("Printing Data"), pages).writeText(buf);
    }
    std::printf("full book: %d records, report of %lld bytes\n", book->count(),
                static_cast<long long>(bytes.size()));

    // The report is laid out as the program does for a file: each page list
    // written as it fills, not kept. In turns with the reference, so that
    // other work on the machine slows both alike.
    const auto writeReport = [&](QIODevice* into) {
        const ReportLayout layout(options, font, 2400, 1);
        const LinePrintout document(QByteArrayLiteral("Printing Data"),
                                    [&](ReportPages& pages) { layout.buildBook(*book, pages); });
        if (into)
            document.writeText(*into);
        else
            writeToFile(document, file, messages);
    };
    const PairMs times = medianPairMs(
        15, [&] { writeReport(nullptr); },
        [&] {
            SafeSave::save(file, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
        });
    writeReport(nullptr);
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes) {
        std::printf("the report file does not hold the report's bytes\n");
        return 1;
    }
    // The same with the text going nowhere: the rest of the figure is the file's.
    QFile nowhere(QStringLiteral("/dev/null"));
    nowhere.open(QIODevice::WriteOnly);
    const double layout = medianMs(5, [&] { writeReport(&nowhere); });
    const double sort = medianMs(5, [&] { ReportLayout::printList(*book, 5, 0); });
    std::printf("of which: layout and text %.1f ms (ordering %.1f ms)\n", layout, sort);
    return vb::bench::report("report in rows by City", times, 3.0) ? 0 : 1;
}
