// The report of a full book in rows, grouped by City, with the printer's own
// measure of the report font (QtPrinterPort, on the offscreen platform):
//
//   layout: the report laid out as printing lays it out, beside measuring
//     each distinct text of the printed fields once with the same font
//     metrics, which any layout must do at least;
//   to the text file: what follows OK for a report file, the layout written
//     to the file, beside that same measuring and saving the report's bytes
//     the way the program saves a file, in one piece.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "core/SafeSave.h"
#include "platform/Codec.h"
#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <unordered_set>

using namespace vb;
using namespace vb::bench;

namespace {

// The texts the layout of these options measures, each once.
std::vector<QByteArray> distinctTexts(const RecordList& book, const ReportOptions& options) {
    std::unordered_set<std::string> seen;
    std::vector<QByteArray> out;
    for (int i = 0; i < book.count(); ++i) {
        const AddressRecord& rec = book.at(i);
        for (int f = 0; f < rec.fieldCount(); ++f) {
            const QByteArrayView text = rec.field(f);
            if (f == options.groupBy || !options.block.isOn(f) || text.isEmpty())
                continue;
            if (seen.emplace(text.data(), size_t(text.size())).second)
                out.push_back(text.toByteArray());
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SequenceCounter seq;
    BookGenerator gen;
    const std::unique_ptr<RecordList> book = gen.makeBook(seq);
    ReportOptions options;
    options.groupBy = FieldId::City;
    const FontRecord font = FontRecord::defaultReportFont(300, 96);
    QtPrinterPort port;
    const int width = port.pageWidth();
    const std::vector<QByteArray> texts = distinctTexts(*book, options);
    const QFontMetrics fontMetrics(toQFont(font, QtPrinterPort::kResolution), &port.printer());
    // What the timed work gives, kept so that none of it is left out.
    qint64 sink = 0;
    const auto measureEachOnce = [&] {
        for (const QByteArray& t : texts)
            sink += fontMetrics.horizontalAdvance(Codec::toUnicode(t));
    };
    // A fresh measure for every report, as the program makes one per job.
    const auto layOut = [&](bool cached) {
        const auto metrics = cached ? port.metrics(font) : port.uncachedMetrics(font);
        ReportPages pages;
        ReportLayout(options, *metrics, width, 1).buildBook(*book, pages);
        sink += qint64(pages.lists.size());
    };

    QByteArray bytes;
    {
        const auto metrics = port.metrics(font);
        const ReportLayout layout(options, *metrics, width, 1);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        LinePrintout(QByteArrayLiteral("Printing Data"), [&](ReportPages& pages,
                                                             WorkProgress* progress) {
            return layout.buildBook(*book, pages, progress);
        }).writeText(buf);
    }
    std::printf("full book: %d records, %zu distinct texts, report of %lld bytes\n", book->count(),
                texts.size(), static_cast<long long>(bytes.size()));
    const double uncached = medianMs(3, [&] { layOut(false); });
    std::printf("the same layout measuring every text anew: %.1f ms\n", uncached);
    const PairMs layout = medianPairMs(
        9, [&] { layOut(true); }, measureEachOnce);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    SilentMessages messages;
    const auto writeReport = [&] {
        const auto metrics = port.metrics(font);
        const ReportLayout layout(options, *metrics, width, 1);
        const LinePrintout document(QByteArrayLiteral("Printing Data"),
                                    [&](ReportPages& pages, WorkProgress* progress) {
                                        return layout.buildBook(*book, pages, progress);
                                    });
        writeToFile(document, file, messages);
    };
    const PairMs whole = medianPairMs(9, writeReport, [&] {
        measureEachOnce();
        SafeSave::save(file, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
    });
    writeReport();
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes) {
        std::printf("the report file does not hold the report's bytes\n");
        return 1;
    }
    const bool ok = vb::bench::report("report layout, printer font", layout, 1.5);
    return vb::bench::report("report to its text file", whole, 1.5) && ok && sink >= 0 ? 0 : 1;
}
