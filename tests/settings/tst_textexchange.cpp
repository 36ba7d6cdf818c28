// The Export and Import commands from the options dialog to the last
// message: file questions, failures, the counts an import reports, and the
// current directory kept.

#include "settings/TextExchange.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// Runs whole export and import commands with a scripted user. ScriptedUi answers the settings and
// file questions from its fields and notes each file question, while ScriptedMessages holds the
// expected message boxes and the answers to them. Fixture joins both with a book of two records
// and a temporary folder, and each test makes its own. A test sets answers and expected messages
// first, runs the command, then looks at its result, the file and the messages.
class ScriptedUi : public TextExchangeUi {
public:
    // Without a value it plays the settings dialog being cancelled.
    std::optional<ExchangeSettings> settings = ExchangeSettings();
    // An empty name plays the file dialog being cancelled.
    QString file;
    QString wanderTo; // a directory the file dialog leaves current
    // One text for each file question: kind, caption and mask. It stays empty when a command ends
    // before asking for a file.
    QStringList asked;

    std::optional<ExchangeSettings> askSettings() override { return settings; }
    QString chooseFile(FileDialog dialog, const QString& caption, const QString& mask) override {
        asked << QStringLiteral("%1 %2 %3")
                     .arg(dialog == FileDialog::Save ? "save" : "open", caption, mask);
        // The current directory belongs to the whole process, so a dialog that moves it would
        // redirect later relative paths unless the command puts it back.
        if (!wanderTo.isEmpty())
            QDir::setCurrent(wanderTo);
        return file;
    }
};

struct Fixture {
    QTemporaryDir dir;
    ScriptedUi ui;
    ScriptedMessages messages;
    SequenceCounter seq;
    RecordList list;
    PickLists lists;

    // Each record gets only its first text; the other columns are exported empty.
    Fixture() {
        ui.file = dir.filePath("out.txt");
        for (const char* name : {"Acme", "Beta"}) {
            auto rec = std::make_unique<AddressRecord>(seq.next());
            rec->append(name);
            list.file(std::move(rec));
        }
    }
    // The marker tells a file that is not there from an empty one.
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A new TextExchange for each command, so what one run leaves behind can only be in the
    // fixture or on disk.
    bool exportList() { return TextExchange(ui, messages).exportRecords(list); }
    bool importFile() {
        return TextExchange(ui, messages).importRecords({list, seq, lists, PickListSelections()});
    }
};

// Each column is followed by a tab, the last one too: one after the name and 18 after the empty
// columns.
const QByteArray kTwoLines =
    "Acme\t" + QByteArray(18, '\t') + "\r\nBeta\t" + QByteArray(18, '\t') + "\r\n";

} // namespace

class TestTextExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportWritesAndSaysSo() {
        Fixture f;
        f.ui.wanderTo = QDir::tempPath();
        const QString before = QDir::currentPath();
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportList());
        // Comparing the whole list also shows that the file was asked for just once.
        QCOMPARE(f.ui.asked,
                 QStringList{"save Export To File *.txt;;vCard (*.vcf);;CSV with header (*.csv)"});
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(f.read(f.ui.file), kTwoLines);
    }

    void cancelledDialogsDoNothing() {
        Fixture f;
        // First the settings dialog is cancelled, and no file question may follow. Then the
        // settings are given and the file dialog is cancelled. Neither way shows a message.
        f.ui.settings.reset();
        QVERIFY(!f.exportList());
        QVERIFY(!f.importFile());
        QVERIFY(f.ui.asked.isEmpty());
        f.ui.settings = ExchangeSettings();
        f.ui.file.clear();
        QVERIFY(!f.exportList());
        QVERIFY(!f.importFile());
        QCOMPARE(f.messages.shown().size(), 0);
    }

    void existingFileIsKeptOnNo() {
        Fixture f;
        f.write(f.ui.file, "keep me");
        f.messages.expect("File Exists. Overwrite?", "Warning", MsgResult::No);
        QVERIFY(!f.exportList());
        // A false result alone could come from another failure; nothing pending proves that the
        // question was really asked.
        QCOMPARE(f.messages.pending(), 0);
        QCOMPARE(f.read(f.ui.file), QByteArray("keep me"));

        f.messages.expect("File Exists. Overwrite?", "Warning", MsgResult::Yes);
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportList());
        QCOMPARE(f.read(f.ui.file), kTwoLines);
    }

    void aFileThatCannotBeWrittenIsReported() {
        Fixture f;
        // The parent folder does not exist, so creating the file fails.
        f.ui.file = f.dir.filePath("no such folder/out.txt");
        f.messages.expect("Could not create a file!", "ERROR");
        QVERIFY(!f.exportList());
        QCOMPARE(f.messages.pending(), 0);
    }

    // Without a delimiter a separator inside a value would shift columns.
    void separatorInAValueIsWarnedOf() {
        Fixture f;
        // The value becomes the next text of the first record. Under the default settings it would
        // be read back as two columns, "one" and "two".
        f.list.at(0).append("one\ttwo");
        const QByteArray warning = "Some values contain the separator character: their columns "
                                   "will shift when the file is imported.\rDo you want to export "
                                   "anyway?";
        // Only a text file has columns to shift: the warning follows the file's choice.
        f.messages.expect(warning, "Warning", MsgResult::No);
        QVERIFY(!f.exportList());
        // After No there is not even an empty file.
        QCOMPARE(f.read(f.ui.file), QByteArray("<missing>"));
        // The same list and settings: only the .csv name differs, and the export completes without
        // the question.
        f.ui.file = f.dir.filePath("out.csv");
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportList());
        f.ui.file = f.dir.filePath("out.txt");
        f.messages.expect(warning, "Warning", MsgResult::Yes);
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportList());
    }

    void importAddsAndCounts() {
        Fixture f;
        // A line with one column is enough; the date it does not give becomes 9999/99/99.
        f.write(f.ui.file, "Gamma\t\r\n");
        f.ui.wanderTo = QDir::tempPath();
        const QString before = QDir::currentPath();
        f.messages.expect("Import Completed.", "Information");
        QVERIFY(f.importFile());
        QCOMPARE(
            f.ui.asked,
            QStringList{"open Import From File *.txt;;vCard (*.vcf);;CSV with header (*.csv)"});
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(f.list.count(), 3);
        QCOMPARE(f.list.at(2).text(FieldId::Date), QByteArray("9999/99/99"));
    }

    void importFailsOnAFileThatCannotBeOpened() {
        Fixture f;
        f.ui.file = f.dir.filePath("missing.txt");
        f.messages.expect("Import Failed! Text file in the wrong format.", "Error");
        // The file question offers a name, but opening fails: the book keeps its two records.
        QVERIFY(!f.importFile());
        // value(0) gives a default element if no message was shown, so the test fails on the
        // comparison instead of reading past the end.
        QCOMPARE(f.messages.shown().value(0).style, int(MsgStyle::IconStop));
        QCOMPARE(f.list.count(), 2);
    }

    void completionMessage_data() {
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("all well") << 0 << 0 << false << QByteArray("Import Completed.");
        QTest::newRow("one refused")
            << 1 << 0 << false
            << QByteArray("Import Completed.\r1 record was not added: the book is full.");
        // Each remark starts with a carriage return, refused records before replaced characters,
        // and a count of zero leaves its remark out. The row before shows the singular, "1 record
        // was".
        QTest::newRow("both") << 5 << 2 << false
                              << QByteArray("Import Completed.\r5 records were not added: the book "
                                            "is full.\r2 characters the program's character set "
                                            "cannot hold became \"?\".");
        QTest::newRow("file beyond the limit")
            << 0 << 0 << true
            << QByteArray("Import Completed.\rThe file is longer than 4096 MB: only that much of "
                          "it was read.");
    }
    void completionMessage() {
        QFETCH(int, refused);
        QFETCH(int, replaced);
        QFETCH(bool, cut);
        QFETCH(QByteArray, text);
        // The leading 0 has no part in any of the expected texts.
        QCOMPARE(TextExchange::importedMessage({0, refused, replaced, cut}), text);
    }
};

QTEST_GUILESS_MAIN(TestTextExchange)
#include "tst_textexchange.moc"
