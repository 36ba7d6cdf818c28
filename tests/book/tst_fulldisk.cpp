// Every writer of a user's file on a full disk, and with a write that fails
// or a save killed before its rename: the old file keeps every byte, the
// failure's message shows (or the silence of the settings files at exit),
// and the temporary file of a killed save is gone after the next save.

#include "ChosenFileUi.h"
#include "book/AppState.h"
#include "dial/CallDialogModel.h"
#include "record/ColorTemplateLoad.h"
#include "record/ColorTemplateStore.h"
#include "reports/LinePrintout.h"
#include "reports/PrintOptionsModel.h"
#include "reports/ReportFile.h"
#include "reports/ReportTemplateLoad.h"
#include "reports/SummaryPrintout.h"
#include "settings/EnvelopeDialogModel.h"
#include "settings/TextExchange.h"
#include "tests/dial/CallRig.h"
#include "tests/e2e/ExpectedFiles.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

using namespace vb;
using namespace vb::test;

namespace {

// Shared by the color template and report template writers, since both scenarios expect the same
// text when a save fails.
const QByteArray kTemplateSaveFailed = "Could not save the report to the disk!";
// Expected after the user has already answered Yes to the question about deleting, so it is the
// second message of a failed delete.
const QByteArray kTemplateDeleteFailed =
    "Could not save the template list to the disk! Item not deleted.";
// Used by the three exports and the two printouts to a text file.
const QByteArray kFileFailed = "Could not create a file!";

// A failed check in here returns from this helper alone: the test is marked as failed, but the
// caller goes on with its next line.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the bytes are flushed before a test lists
    // the folder.
    QCOMPARE(f.write(bytes), bytes.size());
}

// Takes a list type whose write() accepts a QIODevice. The bytes are made in memory by the list's
// own writer and then stored with plain QFile, so no save fault can touch the preparation.
template <class List> void writeList(const QString& path, const List& list) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QVERIFY(list.write(b));
    writeFile(path, b.data());
}

// Two templates, so that the file is still more than its header after a delete.
void writeColorTemplates(const QDir& dir) {
    ColorTemplateList list;
    list.insert({"Old", {}});
    list.insert({"Older", {}});
    writeList(dir.filePath("color_t.lst"), list);
}

// Two entries here as well, so that the delete scenario leaves one behind.
void writeReportTemplates(const QDir& dir) {
    ReportTemplateList list;
    list.insert({"Old", {}, -1, 0, {}});
    list.insert({"Older", {}, -1, 0, {}});
    writeList(dir.filePath("data.rpt"), list);
}

// Files one record into the caller's list and hands the same list back, so that a call can stand
// directly as an argument. Both seq and list stay the caller's and must outlive the use of the
// result.
RecordList& oneRecord(SequenceCounter& seq, RecordList& list, const char* company) {
    auto rec = std::make_unique<AddressRecord>(seq.next());
    rec->setTexts({company, "Ann", "", "", "", "Oslo"});
    list.file(std::move(rec));
    return list;
}

// One row of the table in writers(). A test calls prepare, takes its picture of the folder, and
// then calls run. killedSave calls run twice on one folder, first failing and then not, so run has
// to build its objects anew each time and may count on nothing but the files.
struct Writer {
    // Puts the files the writer replaces in place, with what they held before.
    std::function<void(const QDir&)> prepare;
    // Runs it with the faults given; fails says that they make it fail, so
    // that its failure and its messages are expected.
    std::function<void(const QDir&, ScriptedMessages&, const SaveFaults&, bool fails)> run;
};

// The file name is all that differs between the text, vCard and CSV exports; record, steps and
// messages are the same.
void exportTo(const QString& name, const QDir& dir, ScriptedMessages& m, const SaveFaults& f,
              bool fails) {
    ChosenFileUi ui(dir.filePath(name));
    SequenceCounter seq;
    RecordList list;
    oneRecord(seq, list, "New Firm");
    // The question comes first because prepare has put a file of that name in place, and the Yes
    // is needed to get as far as the save. A run that should succeed scripts nothing, although the
    // question still comes up, so its messages must be lenient.
    if (fails) {
        m.expect("File Exists. Overwrite?", "Warning", MsgResult::Yes);
        m.expect(kFileFailed, "ERROR");
    }
    TextExchange exchange(ui, m);
    exchange.setSaveFaults(f);
    QCOMPARE(exchange.exportRecords(list), !fails);
}

// The lambdas copy the pointer and not the text, and they live on in a static table, so name must
// be a string literal or last as long.
Writer exportWriter(const char* name) {
    return {[name](const QDir& dir) { writeFile(dir.filePath(name), "the old export\r\n"); },
            [name](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
                exportTo(name, dir, m, f, fails);
            }};
}

// Built at the first call and then shared by all three tests. The key is both the row's name and
// the way back to the writer: the data functions put just the key in the row, and the test looks
// it up with at().
const std::map<QString, Writer>& writers() {
    static const std::map<QString, Writer> all = {
        {"book and settings at exit",
         {[](const QDir& dir) {
              for (const auto& [name, bytes] : firstExitFiles())
                  writeFile(dir.filePath(name), bytes);
              SequenceCounter seq;
              RecordList list;
              QBuffer b;
              b.open(QIODevice::WriteOnly);
              BookFile::write(b, oneRecord(seq, list, "Old Firm"), SortKey{});
              // Comes after the loop, because opening with WriteOnly truncates: this book with one
              // record replaces any DATA.dat written there.
              writeFile(dir.filePath("DATA.dat"), b.data());
          },
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              AppState state(m, dir.path());
              state.loadColorScheme();
              state.openBook();
              // Shows that the prepared book was really read. It holds in the second run of
              // killedSave too, because the killed save left the old book with its one record in
              // place.
              QCOMPARE(state.book().records().count(), 1);
              // From here on the colors, the options, a pick list and the book each get a change,
              // so that a file overwritten in spite of the fault would differ from the picture
              // taken before.
              state.colors().setIndex(0, 4);
              state.options().setFirstColumn(2);
              state.pickLists().addValue(ListKind::City, "Bergen");
              auto rec = state.book().newRecord();
              rec->setTexts({"New Firm"});
              state.book().records().file(std::move(rec));
              // Set after loading and just before the exit, the one step under test.
              state.setSaveFaults(f);
              // The settings files go without a word; the book says so.
              if (fails)
                  m.expect("Error Saving data to a file!", "ERROR");
              state.saveAtExit();
          }}},
        {"color template saved",
         {&writeColorTemplates,
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              ColorTemplateStore store(m, dir.filePath("color_t.lst"));
              store.setSaveFaults(f);
              if (fails)
                  m.expect(kTemplateSaveFailed, "ERROR");
              // "New" is neither of the prepared names, so no message about a name already taken
              // is scripted.
              QCOMPARE(store.saveTemplate("New", ColorScheme().indexes()),
                       fails ? ColorTemplateStore::SaveResult::Failed
                             : ColorTemplateStore::SaveResult::Saved);
          }}},
        {"color template deleted",
         {&writeColorTemplates,
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              ColorTemplateStore store(m, dir.filePath("color_t.lst"));
              // The faults go to the store, which does the saving for the load object built on it;
              // the report list further down takes them itself.
              store.setSaveFaults(f);
              ColorTemplateLoad load(store);
              m.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
              if (fails)
                  m.expect(kTemplateDeleteFailed, "ERROR");
              // True is expected whether or not the save fails, so a failure shows through the
              // extra message and the unchanged file, not through the result. Nothing is selected
              // first: the call acts on the selection the object starts with.
              QVERIFY(load.deleteSelected());
          }}},
        {"report template saved",
         {&writeReportTemplates,
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              ReportSettings settings;
              PrinterDevice printer(PrinterFlavor::Report, settings.orientations,
                                    std::make_unique<FakePrinterPort>());
              PrintOptionsModel options(settings, printer, m, false, dir.filePath("data.rpt"));
              options.setSaveFaults(f);
              if (fails)
                  m.expect(kTemplateSaveFailed, "ERROR");
              QCOMPARE(options.saveTemplate("New"), !fails);
          }}},
        {"report template deleted",
         {&writeReportTemplates,
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              ReportTemplateLoad load(m, dir.filePath("data.rpt"));
              load.setSaveFaults(f);
              m.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
              if (fails)
                  m.expect(kTemplateDeleteFailed, "ERROR");
              // As with the color templates, the result is true in both cases and the message
              // tells them apart.
              QVERIFY(load.deleteSelected());
          }}},
        {"envelope positions and senders",
         {[](const QDir& dir) {
              EnvelopeOptions old;
              old.load({}, 300, 96);
              // 1.0 is none of the positions entered later (3.0 and 4.0), so an env.opt written
              // over would not compare equal.
              old.returnPosition = {1.0, 1.0};
              writeFile(dir.filePath("env.opt"), old.toFileBytes());
              SenderList senders;
              senders.insert({{"Old Sender"}});
              writeList(dir.filePath("sender.lst"), senders);
          },
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              EnvelopeOptions envelope;
              ProgramOptions program;
              EnvelopeDialogModel model(envelope, program, m,
                                        {dir.filePath("env.opt"), dir.filePath("sender.lst")}, {});
              // One set of faults covers both files of the dialog, so a failing run has two
              // failures to report.
              model.setSaveFaults(f);
              QCOMPARE(model.add({"New Sender"}), 0);
              // Starts from what the dialog opened with, so that the positions are the one choice
              // changed.
              EnvelopeDialogModel::Choices choices = model.opening();
              choices.positions = {"3.0", "3.0", "4.0", "4.0"};
              // The order follows the calls below: accept() saves the positions, then close()
              // saves the senders. The No to the second message keeps the dialog open, which is
              // why close() is expected to return false; with Yes it would close despite the
              // failure.
              if (fails) {
                  m.expect("Could not save the envelope positions and fonts to the disk!", "ERROR");
                  m.expect(MessageService::lines({"Error Saving Senders to a file!",
                                                  "Do you still want to close Dialog Box?"}),
                           "WARNING", MsgResult::No);
              }
              model.accept(choices);
              QCOMPARE(model.close(), !fails);
          }}},
        {"prefixes",
         {[](const QDir& dir) {
              PrefixList list;
              list.insert({"Old", "9"});
              writeList(dir.filePath("prefix.lst"), list);
          },
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              CallRig rig;
              CallDialogModel model(rig.link, rig.timer, m, rig.options, dir.filePath("prefix.lst"),
                                    "555-1234", 2);
              model.setSaveFaults(f);
              // Gives the list something new to save when ok() is called.
              model.add(PrefixEntry{"New", "0"});
              if (fails)
                  m.expect(MessageService::lines({"Error Saving Prefixes to a file!",
                                                  "Do you still want to close Call Dialog Box?"}),
                           "WARNING", MsgResult::No);
              // The scripted No keeps the dialog open, so ok() returns false on a failed save.
              QCOMPARE(model.ok(), !fails);
          }}},
        {"text export", exportWriter("out.txt")},
        {"vCard export", exportWriter("out.vcf")},
        {"CSV export", exportWriter("out.csv")},
        {"report text file",
         {[](const QDir& dir) { writeFile(dir.filePath("report.txt"), "the old report\r\n"); },
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              ReportPages pages;
              // The second line is 30000 bytes long, far beyond the 10 bytes after which one row
              // of failedWrite breaks off.
              pages.lists.push_back({"New Firm", QByteArray(30000, 'x')});
              if (fails)
                  m.expect(kFileFailed, "ERROR");
              // Unlike the exports, this scripts no question about overwriting, although
              // report.txt is already there.
              QCOMPARE(writeToFile(LinePrintout("Printing Data", pages), dir.filePath("report.txt"),
                                   m, nullptr, f),
                       !fails);
          }}},
        {"summary text file",
         {[](const QDir& dir) { writeFile(dir.filePath("summary.txt"), "the old summary\r\n"); },
          [](const QDir& dir, ScriptedMessages& m, const SaveFaults& f, bool fails) {
              SequenceCounter seq;
              RecordList list;
              SummaryTable table;
              table.build(oneRecord(seq, list, "New Firm"), FieldId::City);
              const FixedMetrics font(50, 25);
              SummaryPrintout printout(table, *SummaryTable::choiceOfRadio(101), font);
              if (fails)
                  m.expect(kFileFailed, "ERROR");
              QCOMPARE(writeToFile(printout.document(), dir.filePath("summary.txt"), m, nullptr, f),
                       !fails);
          }}},
    };
    return all;
}

// The temporary files of saves that never finished.
QStringList leftovers(const QDir& dir) {
    // QDir::Hidden is needed because names with a leading dot are hidden on Unix and would be left
    // out. The pattern wants a dot, a name, a dot, eight lowercase hex digits and ".new":
    // ".DATA.dat.0a1b2c3d.new" matches, "DATA.dat" does not.
    return dir.entryList(QDir::Files | QDir::Hidden)
        .filter(QRegularExpression(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.new$")));
}

// Every file that was there is as it was; new are at most the leftovers of
// killed saves and, when the book was backed up before the kill, its backup.
void compareAfter(const QDir& dir, const std::map<QString, QByteArray>& before, bool killed) {
    // A copy from which the permitted additions are struck out; what is left must equal the
    // earlier picture exactly, so a missing, changed or unexpected file fails the last comparison.
    std::map<QString, QByteArray> after = describeFolder(dir.path());
    for (const QString& name : leftovers(dir)) {
        // A save that failed without being killed must clean up after itself, so there a leftover
        // fails the test and is named.
        QVERIFY2(killed, qPrintable(name));
        after.erase(name);
    }
    // Without a kill a new backup is not excused and fails the last comparison; one that was there
    // before must be unchanged.
    if (killed && after.count("DATA.$$$") && !before.count("DATA.$$$")) {
        // Together with the last comparison, which holds DATA.dat to its earlier bytes, this shows
        // that the backup has the old book.
        QCOMPARE(after["DATA.$$$"], after["DATA.dat"]);
        after.erase("DATA.$$$");
    }
    QCOMPARE(after, before);
}

} // namespace

// Each test runs the whole table against another cause of failure, with the same steps: prepare,
// picture of the folder, failing run, no scripted message left over, comparison. Qt Test calls a
// test once for each row of the function with its name and _data.
class TestFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDisk_data() {
        QTest::addColumn<QString>("writer");
        for (const auto& [name, writer] : writers())
            QTest::addRow("%s", qPrintable(name)) << name;
    }
    void fullDisk() {
        QFETCH(QString, writer);
        SmallDisk disk;
        // Where the small disk cannot be mounted the row is skipped with the reason, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QDir dir(disk.path());
        writers().at(writer).prepare(dir);
        // Filling has to follow prepare, which needs room for the old files, and come before the
        // picture, so that whatever it leaves in the folder counts as already there.
        QVERIFY(disk.fill());
        const std::map<QString, QByteArray> before = describeFolder(dir.path());
        ScriptedMessages messages;
        // Empty faults: the full disk alone has to make the save fail.
        writers().at(writer).run(dir, messages, {}, true);
        QCOMPARE(messages.pending(), 0);
        compareAfter(dir, before, false);
    }

    void failedWrite_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("afterBytes");
        for (const auto& [name, writer] : writers()) {
            // The qint64 casts are needed because Qt Test wants the exact type of the column; a
            // plain 0 would be an int and be rejected.
            QTest::addRow("%s, at once", qPrintable(name)) << name << qint64(0);
            QTest::addRow("%s, after 10 bytes", qPrintable(name)) << name << qint64(10);
        }
    }
    void failedWrite() {
        QFETCH(QString, writer);
        QFETCH(qint64, afterBytes);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        writers().at(writer).prepare(dir);
        const std::map<QString, QByteArray> before = describeFolder(dir.path());
        ScriptedMessages messages;
        // The first value is the number of bytes written before the failure, the second the step
        // at which the save is killed, with -1 for no kill: the second row of each writer gives
        // {10, -1}.
        writers().at(writer).run(dir, messages, {afterBytes, -1}, true);
        QCOMPARE(messages.pending(), 0);
        compareAfter(dir, before, false);
    }

    void killedSave_data() {
        QTest::addColumn<QString>("writer");
        for (const auto& [name, writer] : writers())
            QTest::addRow("%s", qPrintable(name)) << name;
    }
    void killedSave() {
        QFETCH(QString, writer);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        writers().at(writer).prepare(dir);
        const std::map<QString, QByteArray> before = describeFolder(dir.path());
        ScriptedMessages messages;
        // The reverse of failedWrite: -1 lets every write through, and the save stops at the step
        // that would put the new file in the old one's place.
        writers().at(writer).run(dir, messages, {-1, SafeSave::ReplaceTarget}, true);
        QCOMPARE(messages.pending(), 0);
        compareAfter(dir, before, true);
        // Without this the test would also pass if the save had stopped before it made a temporary
        // file, and the cleaning below would prove nothing.
        QVERIFY(!leftovers(dir).isEmpty());

        // The next save of the same files, which goes through, clears them.
        ScriptedMessages again;
        // With fails false the exports do not script the question about overwriting, yet it is
        // still asked, so it gets a Yes here.
        again.setLenient(true, MsgResult::Yes);
        writers().at(writer).run(dir, again, {}, false);
        QCOMPARE(leftovers(dir), QStringList());
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
