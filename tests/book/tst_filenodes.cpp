// Every file the program reads, with a FIFO, a socket, a folder, a link to a
// FIFO or a device in its place: each reader answers at once as for a file
// it cannot open (the same message, or the same silence), the writer that
// follows refuses it as a file it cannot write, and afterwards the node and
// every other file in the folder are what they were.

#include "ChosenFileUi.h"
#include "book/AppState.h"
#include "dial/CallDialogModel.h"
#include "dial/ModemList.h"
#include "record/ColorTemplateLoad.h"
#include "record/ColorTemplateStore.h"
#include "reports/LinePrintout.h"
#include "reports/PrintOptionsModel.h"
#include "reports/ReportFile.h"
#include "reports/ReportTemplateLoad.h"
#include "settings/EnvelopeDialogModel.h"
#include "settings/TextExchange.h"
#include "tests/dial/CallRig.h"
#include "tests/e2e/ExpectedFiles.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

using namespace vb;
using namespace vb::test;

Q_DECLARE_METATYPE(vb::test::FileNode)

namespace {

const QByteArray kCannotOpenBook =
    MessageService::lines({"Cannot open the data file!", "A new file will be created."});

// An empty sender list as the envelope dialog writes it.
QByteArray emptySenderFile() {
    return le16(0) + le16(3) + le16(1) + QByteArray(1, '\0');
}

// The folder of a run: every file the program writes at exit, as it writes
// them, so that an unchanged file shows that nothing touched it.
void writeSettings(const QDir& dir) {
    std::vector<std::pair<QString, QByteArray>> files = firstExitFiles();
    files.push_back({QStringLiteral("sender.lst"), emptySenderFile()});
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
}

// One reader with the writer after it, as the program runs them; path is
// the node, dir the folder of the run.
using Scenario = std::function<void(const QDir& dir, const QString& path, ScriptedMessages& m)>;

// Start-up and exit of the whole book: what each start-up file gives when it
// cannot be opened, and an exit that writes nothing over it.
void startAndExit(const QDir& dir, ScriptedMessages& m, bool bookMissing,
                  const std::function<void(AppState&)>& check) {
    if (bookMissing)
        m.expect(kCannotOpenBook, "WARNING");
    AppState state(m, dir.path());
    state.loadColorScheme();
    state.openBook();
    QCOMPARE(m.pending(), 0);
    check(state);
    state.saveAtExit();
}

void checkDefaults(AppState& state) {
    QCOMPARE(state.colors().index(ColorElement::TocButtonText), 15);
    QCOMPARE(state.options().firstColumn(), int16_t(0));
    QCOMPARE(state.options().secondColumn(), int16_t(1));
    for (ListKind kind : kListKinds) {
        const PickList& list = state.pickLists().list(kind);
        QCOMPARE(list.count(), 1);
        QVERIFY(list.contains("Unknown"));
    }
}

const std::map<QString, Scenario>& scenarios() {
    static const std::map<QString, Scenario> all = {
        {"DATA.dat",
         [](const QDir& dir, const QString&, ScriptedMessages& m) {
             startAndExit(dir, m, true,
                          [](AppState& s) { QCOMPARE(s.book().records().count(), 0); });
         }},
        {"DATA.dat, then a record typed",
         [](const QDir& dir, const QString&, ScriptedMessages& m) {
             startAndExit(dir, m, true, [&m](AppState& s) {
                 auto rec = s.book().newRecord();
                 rec->setTexts({"Typed"});
                 s.book().records().file(std::move(rec));
                 m.expect("Error Saving data to a file!", "ERROR");
             });
         }},
        {"LIST1.cmb", [](const QDir& dir, const QString&,
                         ScriptedMessages& m) { startAndExit(dir, m, false, &checkDefaults); }},
        {"LIST6.cmb", [](const QDir& dir, const QString&,
                         ScriptedMessages& m) { startAndExit(dir, m, false, &checkDefaults); }},
        {"color.lst", [](const QDir& dir, const QString&,
                         ScriptedMessages& m) { startAndExit(dir, m, false, &checkDefaults); }},
        {"quorvan.opt", [](const QDir& dir, const QString&,
                           ScriptedMessages& m) { startAndExit(dir, m, false, &checkDefaults); }},
        {"color_t.lst",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             ColorTemplateStore store(m, path);
             QVERIFY(ColorTemplateLoad(store).names().empty());
             m.expect("Could not save the report to the disk!", "ERROR");
             QCOMPARE(store.saveTemplate("Mine", ColorScheme().indexes()),
                      ColorTemplateStore::SaveResult::Failed);
         }},
        {"data.rpt",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             QVERIFY(ReportTemplateLoad(m, path).names().empty());
             ReportSettings settings;
             PrinterDevice printer(PrinterFlavor::Report, settings.orientations,
                                   std::make_unique<FakePrinterPort>());
             PrintOptionsModel options(settings, printer, m, false, path);
             m.expect("Could not save the report to the disk!", "ERROR");
             QVERIFY(!options.saveTemplate("Mine"));
         }},
        {"env.opt",
         [](const QDir& dir, const QString& path, ScriptedMessages& m) {
             EnvelopeOptions envelope;
             ProgramOptions program;
             EnvelopeDialogModel model(envelope, program, m, {path, dir.filePath("sender.lst")},
                                       {});
             QCOMPARE(model.opening().positions,
                      (EnvelopeDialogModel::PositionTexts{"0.2", "0.2", "2.5", "1.5"}));
             m.expect("Could not save the envelope positions and fonts to the disk!", "ERROR");
             model.accept(model.opening());
             QVERIFY(model.close());
         }},
        {"sender.lst",
         [](const QDir& dir, const QString& path, ScriptedMessages& m) {
             EnvelopeOptions envelope;
             ProgramOptions program;
             // env.opt is not there and stays so: Cancel writes only the senders.
             EnvelopeDialogModel model(envelope, program, m, {dir.filePath("env.opt"), path}, {});
             QCOMPARE(model.senders().count(), 0);
             m.expect(MessageService::lines({"Error Saving Senders to a file!",
                                             "Do you still want to close Dialog Box?"}),
                      "WARNING", MsgResult::Yes);
             QVERIFY(model.close());
         }},
        {"prefix.lst",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             CallRig rig;
             CallDialogModel model(rig.link, rig.timer, m, rig.options, path, "555-1234", 2);
             QCOMPARE(model.prefixes().count(), 0);
             m.expect(MessageService::lines({"Error Saving Prefixes to a file!",
                                             "Do you still want to close Call Dialog Box?"}),
                      "WARNING", MsgResult::Yes);
             QVERIFY(model.ok());
         }},
        {"modems.inf", [](const QDir&, const QString& path,
                          ScriptedMessages&) { QVERIFY(!ModemList::load(path)); }},
        {"import.txt",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             ChosenFileUi ui(path);
             SequenceCounter seq;
             RecordList list;
             PickLists lists;
             m.expect("Import Failed! Text file in the wrong format.", "Error");
             QVERIFY(!TextExchange(ui, m).importRecords({list, seq, lists, {}}));
             QCOMPARE(list.count(), 0);
         }},
        {"export.txt",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             ChosenFileUi ui(path);
             SequenceCounter seq;
             RecordList list;
             auto rec = std::make_unique<AddressRecord>(seq.next());
             rec->setTexts({"Acme"});
             list.file(std::move(rec));
             // No question about overwriting: there is no file to overwrite.
             m.expect("Could not create a file!", "ERROR");
             QVERIFY(!TextExchange(ui, m).exportRecords(list));
         }},
        {"report.txt",
         [](const QDir&, const QString& path, ScriptedMessages& m) {
             ReportPages pages;
             pages.lists.push_back({"Acme", "Main Street 1"});
             m.expect("Could not create a file!", "ERROR");
             QVERIFY(!writeToFile(LinePrintout("Printing Data", pages), path, m));
         }},
    };
    return all;
}

} // namespace

class TestFileNodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notAFile_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<FileNode>("node");
        for (const auto& [name, scenario] : scenarios()) {
            for (const auto& [kind, node] : kFileNodes)
                QTest::addRow("%s as %s", qPrintable(name), kind) << name << node;
        }
    }
    void notAFile() {
        QFETCH(QString, scenario);
        QFETCH(FileNode, node);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        writeSettings(dir);
        const QString path = dir.filePath(scenario.section(QLatin1Char(','), 0, 0));
        QFile::remove(path);
        QString why;
        if (!makeNode(path, node, &why))
            QSKIP(qPrintable(why));
        const std::map<QString, QByteArray> before = describeFolder(dir.path());

        ScriptedMessages messages;
        QElapsedTimer t;
        t.start();
        scenarios().at(scenario)(dir, path, messages);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(messages.pending(), 0);
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));

        // The book's backup is the one file a run may add.
        std::map<QString, QByteArray> after = describeFolder(dir.path());
        if (after.count("DATA.$$$") && !before.count("DATA.$$$")) {
            QCOMPARE(after["DATA.$$$"], describeNode(dir.filePath("DATA.dat")));
            after.erase("DATA.$$$");
        }
        QCOMPARE(after, before);
    }
};

QTEST_GUILESS_MAIN(TestFileNodes)
#include "tst_filenodes.moc"
