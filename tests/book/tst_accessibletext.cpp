// What a screen reader hears, as the logic builds it: the place of a record
// on the contents and the record page, the summary's rows, and the pieces of
// a one-line text a reader asks for by character, word, sentence or line.

#include "book/AccessibleText.h"
#include "record/DetailPageModel.h"
#include "reports/SummaryTable.h"

#include <QTest>

using namespace vb;
using namespace vb::AccessibleText;

// Table columns carry their values in a QVariant, so Unit has to be known to Qt's meta-type
// system. The macro must stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(vb::AccessibleText::Unit)

// Spans in failure messages.
namespace vb::AccessibleText {
// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Span. A span prints as "2,6"; QCOMPARE frees the returned string.
char* toString(const Span& s) {
    return QTest::toString(QByteArray::number(s.start) + ',' + QByteArray::number(s.end));
}
} // namespace vb::AccessibleText

class TestAccessibleText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void places_data() {
        QTest::addColumn<QByteArray>("spoken");
        QTest::addColumn<QByteArray>("expected");
        // Positions count from 0 and are spoken from 1: 28 becomes "record 29". With 60 shown of
        // 60, the book's total is left out.
        QTest::newRow("button, page 3") << recordButtonDescription(3, 28, 60, 60)
                                        << QByteArray("Page 3, record 29 of 60; Enter opens it.");
        QTest::newRow("button, a filter hides some")
            << recordButtonDescription(1, 0, 15, 60)
            << QByteArray("Page 1, record 1 of 15 shown (60 in the book); Enter opens it.");
        // Position -1 means no record, so neither a place nor a count is spoken.
        QTest::newRow("blank button") << recordButtonDescription(4, -1, 40, 40)
                                      << QByteArray("Page 4; Enter starts a new record.");
        QTest::newRow("company") << DetailPageModel::companyDescription(1, 60)
                                 << QByteArray("Record 2 of 60; type the name of the company.");
        // A position equal to the count is one past the last record, 60 of 60, and stands for a
        // new one.
        QTest::newRow("company, new record")
            << DetailPageModel::companyDescription(60, 60)
            << QByteArray("New record; type the name of the company.");
        QTest::newRow("company, empty book")
            << DetailPageModel::companyDescription(0, 0)
            << QByteArray("New record; type the name of the company.");
        QTest::newRow("described by help") << description(110)
                                           << QByteArray("Shows the next page of the contents; "
                                                         "PageDown does the same.");
        // A number without a help text gives an empty description.
        QTest::newRow("no help") << description(999) << QByteArray();
    }
    void places() {
        QFETCH(QByteArray, spoken);
        QFETCH(QByteArray, expected);
        QCOMPARE(spoken, expected);
    }

    // The percentage arrives padded, " 5.0", and is spoken without its leading blank; the empty
    // table's count stays "00".
    void summaryRows() {
        SummaryItem oslo;
        oslo.value = "Oslo";
        oslo.countText = "15";
        oslo.percentText = " 5.0";
        QCOMPARE(summaryRow(oslo), QByteArray("Oslo, 15, 5.0 %"));
        SummaryTable empty;
        QCOMPARE(summaryTotals(empty), QByteArray("Totals: 00, 100.0 %"));
    }

    void spans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<Span>("before");
        QTest::addColumn<Span>("at");
        QTest::addColumn<Span>("after");
        // Nine characters: "1" at 0, blanks at 1 and 6, "Main" from 2 to 5, "St" at 7 and 8. A
        // span's end is exclusive, so "Main" is {2, 6}, and Span{} means there is no such piece.
        const QString street = QStringLiteral("1 Main St");
        QTest::newRow("char at the start")
            << street << 0 << Unit::Character << Span{} << Span{0, 1} << Span{1, 2};
        // No character stands at the end; the one before it does.
        QTest::newRow("char at the end")
            << street << 9 << Unit::Character << Span{8, 9} << Span{} << Span{};
        // A blank is a word of its own: from "Main" the neighbours are {1, 2} and {6, 7}, not "1"
        // and "St".
        QTest::newRow("word inside")
            << street << 3 << Unit::Word << Span{1, 2} << Span{2, 6} << Span{6, 7};
        // The word at the very end (where a reader once hung the program).
        QTest::newRow("word at the end")
            << street << 9 << Unit::Word << Span{6, 7} << Span{7, 9} << Span{};
        QTest::newRow("the space between words")
            << street << 6 << Unit::Word << Span{2, 6} << Span{6, 7} << Span{7, 9};
        QTest::newRow("line: the whole text")
            << street << 4 << Unit::Line << Span{} << Span{0, 9} << Span{};
        // Offset 9 equals the length and still belongs to the line, as it does to the last word,
        // though no character is there.
        QTest::newRow("line at the end")
            << street << 9 << Unit::Line << Span{} << Span{0, 9} << Span{};
        // A sentence takes its trailing blank with it: "Call Bob. " is 10 characters, so the
        // second runs from 10 to 22.
        QTest::newRow("sentences") << QStringLiteral("Call Bob. Ask for Ann.") << 12
                                   << Unit::Sentence << Span{0, 10} << Span{10, 22} << Span{};
        QTest::newRow("empty text") << QString() << 0 << Unit::Word << Span{} << Span{} << Span{};
        // The length itself is the last valid offset: 9 is answered, 10 gives three empty spans.
        QTest::newRow("offset past the end")
            << street << 10 << Unit::Character << Span{} << Span{} << Span{};
        QTest::newRow("negative offset")
            << street << -1 << Unit::Line << Span{} << Span{} << Span{};
    }
    // The three functions are asked about the same offset, so a row also shows that neighbouring
    // pieces touch without overlapping.
    void spans() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(Unit, unit);
        QFETCH(Span, before);
        QFETCH(Span, at);
        QFETCH(Span, after);
        QCOMPARE(spanBefore(text, offset, unit), before);
        QCOMPARE(spanAt(text, offset, unit), at);
        QCOMPARE(spanAfter(text, offset, unit), after);
    }
};

QTEST_GUILESS_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
