// data.rpt byte for byte through Save, Load and Delete, and its reader on
// damaged files.

#include "reports/PrintOptionsModel.h"
#include "reports/ReportTemplateLoad.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedMessages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// Low byte first: 8990 is 0x231E and becomes 1E 23. Masking also handles negative values, so -1
// becomes FF FF.
QByteArray le16(int v) {
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

// 25 words, 50 bytes: 19 field flags, then the six switches. Word n starts at byte 2n, which is
// where the offsets used to patch this block come from.
QByteArray defaultBlock() {
    QByteArray b;
    for (int i = 0; i < 19; ++i)
        b += le16(1);
    for (int v : {0, 1, 1, 0, 0, 1}) // separate, names, portrait, landscape, columns, rows
        b += le16(v);
    return b;
}

// The length 18 is given because the literal contains zero bytes, at which a plain conversion
// would stop. The 15 letters of the face name and 17 zeros fill 32 bytes, so the font takes 50.
QByteArray defaultFont() {
    return QByteArray("\x29\x00\x00\x00\x00\x00\x00\x00\x90\x01"
                      "\x00\x00\x00\x00\x07\x02\x02\x02",
                      18) +
           QByteArray("Times New Roman") + QByteArray(17, '\0');
}

// A template is its tag, the name's length, the name without a terminator, the option block, the
// two field numbers and the font. For "Office" that is 2 + 2 + 6 + 50 + 4 + 50 = 114 bytes.
QByteArray templateBytes(const QByteArray& name, const QByteArray& block, int groupBy, int orderBy,
                         const QByteArray& font = defaultFont()) {
    return le16(8990) + le16(int(name.size())) + name + block + le16(groupBy) + le16(orderBy) +
           font;
}

// The header is three words, 6 bytes, and one zero byte closes the file even when it has no
// templates.
QByteArray fileBytes(int count, int capacity, int delta, const QByteArray& templates) {
    return le16(count) + le16(capacity) + le16(delta) + templates + QByteArray(1, '\0');
}

// A file that cannot be opened gives a text no template file equals, so the comparison fails and
// shows the reason.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening for writing truncates an existing file, and the destructor of QFile flushes and closes
// it, so the bytes are on disk when this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The list is returned even if read() fails, because tests of damaged data look at what was kept.
// The data is set before opening, since QBuffer refuses it while open.
ReportTemplateList readBytes(const QByteArray& bytes, bool* ok = nullptr) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    ReportTemplateList list;
    const bool r = list.read(buf);
    if (ok)
        *ok = r;
    return list;
}

// Members are built in the order declared: the printer uses the settings, and the model is given
// settings, printer and messages, so it has to come last.
struct Dialog {
    ReportSettings settings;
    ScriptedMessages messages;
    PrinterDevice printer{PrinterFlavor::Report, settings.orientations,
                          std::make_unique<test::FakePrinterPort>()};
    PrintOptionsModel model;
    explicit Dialog(const QString& file) : model(settings, printer, messages, false, file) {}
};

} // namespace

class TestReportTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveLoadDeleteByteForByte() {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.rpt");
        Dialog d(file);
        QVERIFY(d.model.saveTemplate("Office"));
        // A dialog nobody has touched saves no grouping, -1, and order by field 0.
        const QByteArray office = templateBytes("Office", defaultBlock(), -1, 0);
        QCOMPARE(readFile(file), fileBytes(1, 1, 1, office));

        // Group by Type, order by Last Name, landscape, in columns, no Notes.
        d.model.setGroupPosition(4);
        // These are positions in the dialog's lists, not field numbers: group position 4 is stored
        // as 14, while order position 2 happens to be stored as 2.
        d.model.setOrderPosition(2);
        d.model.clickLandscape();
        d.model.clickInColumns();
        QVERIFY(d.model.saveTemplate("home list"));
        QByteArray block = defaultBlock();
        // Byte 36 is word 18, the last field flag. The test never switches Notes off itself; it
        // ends up off as a result of the choices made above.
        block.replace(36, 2, le16(0));           // Notes
        block.replace(42, 4, le16(0) + le16(1)); // landscape
        block.replace(46, 4, le16(1) + le16(0)); // in columns
        const QByteArray home = templateBytes("home list", block, 14, 2);
        // The list is kept by name without regard to case, so "home list" goes before "Office".
        // The capacity was full at 1 and grew by the step of 1.
        QCOMPARE(readFile(file), fileBytes(2, 2, 1, home + office));

        // The same name in other letters replaces it, under the name as typed.
        d.messages.expect("Report with this name already exists. Do you want to replace it?",
                          "Question", MsgResult::No);
        QVERIFY(!d.model.saveTemplate("OFFICE"));
        QCOMPARE(readFile(file), fileBytes(2, 2, 1, home + office));
        d.messages.expect("Report with this name already exists. Do you want to replace it?",
                          "Question", MsgResult::Yes);
        QVERIFY(d.model.saveTemplate("OFFICE"));
        // Replacing stores the options now in the dialog, not those saved under the old name. The
        // count stays 2, so the capacity does not grow.
        const QByteArray officeNew = templateBytes("OFFICE", block, 14, 2);
        QCOMPARE(readFile(file), fileBytes(2, 2, 1, home + officeNew));

        // The load dialog reads the file by itself, so its names show what really reached the
        // disk.
        ReportTemplateLoad load(d.messages, file);
        QCOMPARE(load.names(), (std::vector<QByteArray>{"home list", "OFFICE"}));
        QCOMPARE(load.selected(), 0);
        load.select(1);
        QCOMPARE(load.chosen()->name, QByteArray("OFFICE"));
        QCOMPARE(load.chosen()->orderBy, int16_t(2));

        // An answer must be scripted before the call that asks for it; the check of pending() at
        // the end proves that each one was used.
        d.messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::No);
        QVERIFY(!load.deleteSelected());
        d.messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
        QVERIFY(load.deleteSelected());
        QCOMPARE(load.selected(), 0);
        // OFFICE was selected and is gone from the file, the selection falls back to the first
        // entry, and the capacity stays at 2 although one template is left.
        QCOMPARE(readFile(file), fileBytes(1, 2, 1, home));
        d.messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
        QVERIFY(load.deleteSelected());
        QCOMPARE(load.selected(), -1);
        // The last one gone: no templates, the capacity stays, the trailer.
        QCOMPARE(readFile(file), fileBytes(0, 2, 1, {}));
        // With nothing selected, no question is scripted and the call simply returns false.
        QVERIFY(!load.deleteSelected());
        QCOMPARE(d.messages.pending(), 0);
    }

    void storedCapacityAndStepAreKept() {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.rpt");
        const QByteArray a = templateBytes("A", defaultBlock(), 5, 0);
        // The stored capacity of 1 is full and the step is 10, so adding B must give 1 + 10 = 11,
        // not the 2 that the default step would give.
        writeFile(file, fileBytes(1, 1, 10, a));
        Dialog d(file);
        QVERIFY(d.model.saveTemplate("B"));
        QCOMPARE(readFile(file),
                 fileBytes(2, 11, 10, a + templateBytes("B", defaultBlock(), -1, 0)));
    }

    void writeFailuresAreReported() {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.rpt");
        // A folder cannot be opened as a file for writing, which makes the save fail without
        // touching permissions.
        QVERIFY(QDir(dir.path()).mkdir("data.rpt")); // a folder where the file belongs
        Dialog d(file);
        d.messages.expect("Could not save the report to the disk!", "ERROR");
        QVERIFY(!d.model.saveTemplate("Office"));

        const QString other = dir.filePath("other.rpt");
        writeFile(other, fileBytes(1, 1, 1, templateBytes("A", defaultBlock(), -1, 0)));
        // The list has to be loaded while the file still exists; the file is then swapped for a
        // folder so that the later write fails.
        ReportTemplateLoad load(d.messages, other);
        QVERIFY(QFile::remove(other));
        QVERIFY(QDir(dir.path()).mkdir("other.rpt"));
        // The two messages are scripted in the order they appear: first the question, then the
        // error once the write has failed.
        d.messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes)
            .expect("Could not save the template list to the disk! Item not deleted.", "ERROR");
        QVERIFY(load.deleteSelected());
        QVERIFY(load.names().empty());
        QCOMPARE(d.messages.pending(), 0);
    }

    // Every cut keeps the templates that were whole before it.
    void fileCutShort() {
        const QByteArray first = templateBytes("Alpha", defaultBlock(), 5, 2);
        const QByteArray second = templateBytes("Beta", defaultBlock(), -1, 0);
        const QByteArray whole = fileBytes(2, 2, 1, first + second);
        for (int cut = 0; cut < whole.size(); ++cut) {
            bool ok = true;
            const ReportTemplateList list = readBytes(whole.left(cut), &ok);
            QVERIFY(!ok);
            // Alpha takes 113 bytes and Beta 112, so one template is whole from a cut at 119 and
            // both from 231. At 231 just the closing zero byte is missing, and the read still
            // reports failure.
            const int expected = cut >= 6 + first.size() + second.size() ? 2
                                 : cut >= 6 + first.size()               ? 1
                                                                         : 0;
            QCOMPARE(list.count(), expected);
        }
        bool ok = false;
        const ReportTemplateList list = readBytes(whole, &ok);
        QVERIFY(ok);
        QCOMPARE(list.at(0).name, QByteArray("Alpha"));
        QCOMPARE(list.at(0).groupBy, int16_t(5));
        // Ties the font bytes written out in this file to the program's own default font.
        QCOMPARE(list.at(1).font, FontRecord::defaultReportFont(300, 96));
    }

    void damagedTemplateStopsTheReader_data() {
        QTest::addColumn<QByteArray>("bad");
        // mid(2) drops the valid tag, so the tag is the one thing wrong with this template.
        QTest::newRow("foreign tag")
            << (le16(8995) + templateBytes("B", defaultBlock(), 0, 0).mid(2));
        QTest::newRow("empty name") << templateBytes("", defaultBlock(), 0, 0);
        QTest::newRow("name of 80 bytes")
            << templateBytes(QByteArray(80, 'n'), defaultBlock(), 0, 0);
        // The bytes FF FF stand for the length -1, which must be refused before it is used as a
        // size.
        QTest::newRow("negative name length") << (le16(8990) + le16(-1) + QByteArray(200, 'n'));
    }
    void damagedTemplateStopsTheReader() {
        QFETCH(QByteArray, bad);
        const QByteArray good = templateBytes("Good", defaultBlock(), 6, 1);
        bool ok = true;
        // The header promises three templates, but reading stops at the damaged one. Good is kept,
        // and Later is lost although it is intact, because the reader does not search for the next
        // tag.
        const ReportTemplateList list = readBytes(
            fileBytes(3, 3, 1, good + bad + templateBytes("Later", defaultBlock(), 0, 0)), &ok);
        QVERIFY(!ok);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0).name, QByteArray("Good"));
    }

    void faceNameIsAlwaysTerminated() {
        QByteArray font = defaultFont();
        // The face name takes bytes 18 to 49. Filled with 32 letters it has no terminator, so the
        // last letter must give way to a zero: 31 letters remain and byte 49 is 0.
        font.replace(18, 32, QByteArray(32, 'X'));
        bool ok = false;
        const ReportTemplateList list =
            readBytes(fileBytes(1, 1, 1, templateBytes("Wide", defaultBlock(), 0, 0, font)), &ok);
        QVERIFY(ok);
        QCOMPARE(list.at(0).font.faceName(), QByteArray(31, 'X'));
        QCOMPARE(list.at(0).font.toBytes().at(49), '\0');
    }

    // Capacity and step start at 1 without a file, the same values the first save writes into its
    // header.
    void missingFileIsAnEmptyList() {
        const ReportTemplateList list = ReportTemplateList::load("/nonexistent/data.rpt");
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.capacity(), int16_t(1));
        QCOMPARE(list.delta(), int16_t(1));
    }
};

QTEST_GUILESS_MAIN(TestReportTemplates)
#include "tst_reporttemplates.moc"
