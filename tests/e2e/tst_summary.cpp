// The summary and its charts in the whole program: a book of 60 records
// summarised by City and by Type, the Type table printed into a text file,
// the bar chart checked pixel by pixel at its bars' middles, paged to the end
// and back, shown as a pie, and the program ended by SIGTERM with the chart
// open, which still saves the book.

#include "Files.h"
#include "ProgramSession.h"
#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "reports/Chart.h"
#include "reports/SummaryModel.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

const char* const kCities[] = {"Oslo", "Bergen", "Tromso", "", "Bodo", "Alta"};

// Type k for records k, k + 26, …: 26 values, the last one empty.
QByteArray typeOf(int i) {
    const int k = i % 26;
    return k == 25 ? QByteArray() : "Trade " + QByteArray(1, char('A' + k));
}

RecordList bookRecords() {
    SequenceCounter seq;
    RecordList list;
    for (int i = 0; i < 60; ++i) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] = "Firm " + QByteArray::number(i).rightJustified(2, '0');
        f[FieldId::City] = kCities[i % 6];
        f[FieldId::Type] = typeOf(i);
        rec->setTexts(f);
        list.file(std::move(rec));
    }
    return list;
}

QByteArray bookFile() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, bookRecords(), SortKey{});
    return out.data();
}

// The Type table's text file, counted here from the book's own numbers:
// cells padded to 24, 12 and 12 characters.
QByteArray expectedTypeFile() {
    QMap<QByteArray, int> counts;
    for (int i = 0; i < 60; ++i) {
        const QByteArray t = typeOf(i);
        ++counts[t.isEmpty() ? QByteArray("Unknown") : t];
    }
    auto row = [](const QByteArray& a, const QByteArray& b, const QByteArray& c) {
        return a.leftJustified(24) + b.leftJustified(12) + c.leftJustified(12) + "\r\n";
    };
    QByteArray out = row("Type", "Count", "Percent");
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out += row(it.key(), QByteArray::number(it.value()),
                   QByteArray::number(it.value() * 100.0 / 60, 'f', 1).rightJustified(4));
    out += QByteArray(" ").leftJustified(24) + "\r\n";
    out += row("            Totals:", "60", "100.0%");
    return out;
}

} // namespace

class TestSummaryProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
    }

    void summaryChartsAndTheWayOut() {
        QTemporaryDir dir;
        const QByteArray original = bookFile();
        QVERIFY(writeFile(dir.filePath("DATA.dat"), original));
        ProgramSession s(dir.path());
        const QString book = s.frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(s.waitFor(QStringLiteral("shown first=0 ")).hasMatch());

        QVERIFY(keys(book, QStringLiteral("alt+m")));
        const QString summary = waitForWindow(QStringLiteral("^SUMMARY$"));
        QVERIFY(!summary.isEmpty());
        QVERIFY(s.waitFor(QStringLiteral("summary field=City items=6 total=60")).hasMatch());
        // From City the arrow keys walk down the fields to Type.
        for (const char* field : {"State", "Country", "Type"}) {
            QVERIFY(keys(summary, QStringLiteral("Down")));
            QVERIFY(s.waitFor(QStringLiteral("summary field=%1 ").arg(QLatin1String(field)))
                        .hasMatch());
        }

        // Print Summary into a text file.
        QVERIFY(keys(summary, QStringLiteral("alt+p")));
        const QString target = waitForWindow(QStringLiteral("^REPORT TARGET$"));
        QVERIFY(!target.isEmpty());
        QVERIFY(keys(target, QStringLiteral("Down Return")));
        const QString save = waitForWindow(QStringLiteral("^Save Report$"));
        QVERIFY(!save.isEmpty());
        const QString textFile = dir.filePath("types.txt");
        QVERIFY(type(save, textFile));
        QVERIFY(keys(save, QStringLiteral("Return")));
        QVERIFY(waitUntil([&] { return QFile::exists(textFile); }));
        QCOMPARE(readAll(textFile), expectedTypeFile());

        // The bar chart: each bar's middle in its colour, once the window
        // shows what the program painted.
        QVERIFY(keys(summary, QStringLiteral("alt+d")));
        const auto painted =
            s.waitFor(QStringLiteral("chart painted kind=bar first=0 next=\"&Next 12\" percent=1 "
                                     "outer=(\\d+)x(\\d+)"));
        QVERIFY(painted.hasMatch());
        const QString chartWindow = waitForWindow(QStringLiteral("^Chart Window$"));
        QVERIFY(!chartWindow.isEmpty());

        const RecordList records = bookRecords();
        SummaryModel model(&records);
        model.open();
        QVERIFY(model.chooseRadio(103));
        auto chart = Chart::make(Chart::Kind::Bar3D, *model.chartData(true));
        chart->setSize(painted.captured(1).toInt(), painted.captured(2).toInt());
        chart->recalc();
        const ChartDrawing drawing = chart->paint(0);
        QCOMPARE(drawing.bars.size(), size_t(12));
        const auto middle = [&drawing](size_t j) {
            const ChartRect& r = drawing.bars[j].front;
            return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
        const QString shot = dir.filePath("chart.png");
        QImage image;
        waitUntil([&] {
            image = grab(chartWindow, shot) ? QImage(shot) : QImage();
            return !image.isNull() && image.rect().contains(middle(0)) &&
                   (image.pixel(middle(0)) & 0xFFFFFF) == ChartPalette::color(0);
        });
        QVERIFY(!image.isNull());
        // The window's inside is its outer size less a frame of 6 x 24.
        QCOMPARE(image.width(), chart->width() - 6);
        QCOMPARE(image.height(), chart->height() - 24);
        for (size_t j = 0; j < drawing.bars.size(); ++j)
            QCOMPARE(image.pixel(middle(j)) & 0xFFFFFF, ChartPalette::color(int(j)));

        // Paged to the end and back to the first page.
        QVERIFY(keys(chartWindow, QStringLiteral("alt+n")));
        QVERIFY(s.waitFor(QStringLiteral("chart painted kind=bar first=11 next=\"&Next 12\""))
                    .hasMatch());
        QVERIFY(keys(chartWindow, QStringLiteral("alt+n")));
        QVERIFY(s.waitFor(QStringLiteral("chart painted kind=bar first=22 next=\"&First 12\""))
                    .hasMatch());
        QVERIFY(keys(chartWindow, QStringLiteral("alt+f"))); // the button now reads First
        QVERIFY(s.waitFor(QStringLiteral("chart painted kind=bar first=0 next=\"&Next 12\""))
                    .hasMatch());

        QVERIFY(keys(chartWindow, QStringLiteral("alt+p")));
        QVERIFY(s.waitFor(QStringLiteral("chart painted kind=pie first=0 ")).hasMatch());

        // SIGTERM with the chart open: everything closes and the book is saved.
        QVERIFY(s.terminate());
        QCOMPARE(readAll(dir.filePath("DATA.dat")), original);
        QCOMPARE(readAll(dir.filePath("DATA.$$$")), original);
        QVERIFY(readAll(dir.filePath("LIST4.cmb")).contains("Trade Y"));
    }
};

QTEST_GUILESS_MAIN(TestSummaryProgram)
#include "tst_summary.moc"
