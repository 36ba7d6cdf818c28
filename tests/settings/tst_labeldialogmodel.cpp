// The label rules of the envelope dialog on the installed catalogue: the
// product it opens on, the list narrowed by typing, the start label, OK with
// labels.ini, the start after a printed run, and no catalogue at all.

#include "settings/LabelDialogModel.h"
#include "tests/settings/InstalledCatalog.h"
#include "tests/support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::installedCatalog;

namespace {} // namespace

// Drives a LabelDialogModel as the dialog would and judges it by its getters, by the messages it
// shows and by the labels.ini it leaves. All cases share one temporary folder and one scripted
// message box, so init() empties both before each case and each data row. A case that needs stored
// settings has to write them before it builds its model, and a case that expects a message has to
// queue it before the call that shows it.
class TestLabelDialogModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    test::ScriptedMessages m_messages;

    QString file() const { return m_dir.filePath(LabelSettings::kFileName); }
    // The QFile closes when the helper returns, so the bytes are on disk before a model built
    // afterwards reads them.
    void writeSettings(const QByteArray& bytes) {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Each call gives a fresh model with no memory of earlier ones. What a second model knows
    // about a first can only have come through labels.ini.
    LabelDialogModel model(const QString& paper = "A4") {
        return LabelDialogModel(installedCatalog(), m_messages, file(), paper);
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. A labels.ini left by the
    // row before would turn a "first time" row into a remembered one.
    void init() {
        QFile::remove(file());
        m_messages.clear();
    }
    // A message that was expected but not shown is still pending here and fails the case, so the
    // tests need no check of their own for it.
    void cleanup() { QCOMPARE(m_messages.pending(), 0); }

    void opening_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("part"); // empty: the first on the paper
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("onLabels");
        QTest::newRow("first time, A4") << QByteArray() << "A4"
                                        << "" << 1 << false;
        QTest::newRow("first time, US Letter") << QByteArray() << "US-Letter"
                                               << "" << 1 << false;
        // Avery 5160 is a US-Letter product, yet the paper asked for is A4: the remembered product
        // outranks the paper.
        QTest::newRow("the last one used")
            << QByteArray("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n")
            << "A4"
            << "5160" << 5 << true;
        // Only the product falls back to the first on the paper. The start of 5 is kept although
        // it was saved with another product.
        QTest::newRow("a part the catalogue no longer has")
            << QByteArray("[Labels]\nBrand=Avery\nPart=00000\nStart=5\n") << "US-Letter"
            << "" << 5 << false;
        // Avery 5160 has 30 labels, so 40 is held to 30. No PrintOn line reads as envelopes.
        QTest::newRow("a start beyond the sheet: its last label")
            << QByteArray("[Labels]\nBrand=Avery\nPart=5160\nStart=40\n") << "A4"
            << "5160" << 30 << false;
    }
    void opening() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, paper);
        QFETCH(QString, part);
        QFETCH(int, start);
        QFETCH(bool, onLabels);
        // An empty ini writes no file at all, so the first-time rows test a missing labels.ini,
        // not an empty one.
        if (!ini.isEmpty())
            writeSettings(ini);
        const LabelDialogModel m = model(paper);
        QVERIFY(m.available());
        const LabelTemplate* p = m.product();
        QVERIFY(p);
        if (part.isEmpty()) {
            QCOMPARE(p->paperId, paper);
            // Being on the right paper is not enough: no product before the chosen one may be on
            // it, which makes the choice the first.
            for (int i = 0; i < m.current(); ++i)
                QVERIFY(installedCatalog().products()[size_t(i)].paperId != paper);
        } else {
            QCOMPARE(p->brand, QString("Avery"));
            QCOMPARE(p->part, part);
        }
        QCOMPARE(m.start(), start);
        QCOMPARE(m.onLabels(), onLabels);
        QCOMPARE(m.shownNames().size(), qsizetype(installedCatalog().products().size()));
        // currentRow() counts in the shown list, while current() counts in the catalogue. With no
        // filter typed the list holds the whole catalogue.
        QCOMPARE(m.shownNames()[m.currentRow()], p->displayName());
    }

    void localePaper_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("paper");
        QTest::newRow("United States") << "en_US"
                                       << "US-Letter";
        QTest::newRow("United Kingdom") << "en_GB"
                                        << "A4";
        QTest::newRow("Germany") << "de_DE"
                                 << "A4";
    }
    void localePaper() {
        QFETCH(QString, locale);
        QFETCH(QString, paper);
        QCOMPARE(LabelDialogModel::localePaper(QLocale(locale)), paper);
    }

    void typingNarrowsTheList() {
        writeSettings("[Labels]\nBrand=Avery\nPart=5163\n");
        LabelDialogModel m = model();
        // Lower case and a double space on purpose: the typed words are matched without regard to
        // case, and the gap between them does not count.
        m.setFilter("avery  5160");
        const QStringList shown = m.shownNames();
        QVERIFY(shown.contains("Avery 5160 — Address Labels (US-Letter, 30 per sheet)"));
        for (const QString& name : shown)
            QVERIFY2(name.contains("Avery") && name.contains("5160"), qPrintable(name));
        // 5163 is not shown: the first one shown is chosen.
        QCOMPARE(m.currentRow(), 0);
        QCOMPARE(m.product()->displayName(), shown.front());
        // The row is one of the narrowed list, not of the catalogue.
        m.choose(1);
        QCOMPARE(m.product()->displayName(), shown[1]);

        // Nothing shown: nothing chosen, until the list shows the choice again.
        m.setFilter("no such label");
        QVERIFY(m.shownNames().isEmpty());
        QCOMPARE(m.current(), -1);
        QVERIFY(!m.product());
        m.setFilter("");
        // The choice was kept as a product, not as a row: row 1 of the narrowed list comes back
        // although the full list is shown now.
        QCOMPARE(m.product()->displayName(), shown[1]);
    }

    void okRemembers() {
        {
            // The inner block ends the first model before the second is built, so the checks below
            // rest on the file alone.
            LabelDialogModel m = model();
            m.setFilter("Avery L7160");
            QCOMPARE(m.product()->part, QString("L7160"));
            QCOMPARE(m.maxStart(), 21);
            // The spin box cannot go beyond the sheet; anything else is held to it.
            QVERIFY(m.accept(true, 25));
        }
        const LabelDialogModel again = model();
        QCOMPARE(again.product()->part, QString("L7160"));
        // 25 was asked for, but L7160 has 21 labels, so 21 is what was saved.
        QCOMPARE(again.start(), 21);
        QVERIFY(again.onLabels());
    }

    void okWithNothingChosen() {
        LabelDialogModel m = model();
        m.setFilter("no such label");
        m_messages.expect(LabelDialogModel::kNoProduct, "WARNING");
        QVERIFY(!m.accept(true, 1));
        // A refused OK must not touch the file, or the next opening would start from a choice that
        // was never accepted.
        QVERIFY(!QFile::exists(file()));
        // Envelopes need no label product.
        QVERIFY(m.accept(false, 1));
        QVERIFY(QFile::exists(file()));
    }

    void okThatCannotSave() {
        LabelDialogModel m = model();
        m.setSaveFaults({5, -1});
        m_messages.expect(LabelDialogModel::kNotSaved, "ERROR");
        // OK still goes through when the save fails: the user is told, and only the memory of the
        // choice is lost.
        QVERIFY(m.accept(true, 1));
        QVERIFY(!QFile::exists(file()));
    }

    void aPrintedRunMovesTheStart() {
        writeSettings("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        LabelDialogModel m = model();
        m.printed(31);
        // From label 5 the first sheet takes 26 labels (5 to 30). The other 5 fill labels 1 to 5
        // of the next sheet, so label 6 is the next free one.
        QCOMPARE(m.start(), 6);
        // A fresh model sees the new start, so printed() saves it by itself, without accept().
        QCOMPARE(model().start(), 6);
    }

    void noCatalogue() {
        writeSettings("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        LabelDialogModel m(LabelCatalog(), m_messages, file(), "A4");
        QVERIFY(!m.available());
        // The file says "Label sheet", but without products the model must open on envelopes.
        QVERIFY(!m.onLabels());
        QVERIFY(!m.product());
        QVERIFY(m.shownNames().isEmpty());
        // OK on envelopes keeps the product of the last label run.
        QVERIFY(m.accept(false, 1));
        // Read from the file directly, since a model without a catalogue has no product to show.
        const LabelSettings kept = LabelSettings::load(file());
        QCOMPARE(kept.part, QString("5160"));
        QCOMPARE(kept.start, 5);
    }
};

QTEST_GUILESS_MAIN(TestLabelDialogModel)
#include "tst_labeldialogmodel.moc"
