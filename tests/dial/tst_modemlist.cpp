// modems.inf with either line end, its sections and defaults, and the
// Configure Modem dialog's choices: the stored modem, "Custom", a listed
// modem's strings, and the dial delay OK takes.

#include "dial/ModemDialogModel.h"
#include "dial/ModemList.h"
#include "settings/ProgramOptions.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

// Checks the parsing of a modem list held in memory and the dialog model built on top of it.
// listOf turns text into a ModemList, and the tests either query that list directly or hand it to
// a ModemDialogModel together with fresh ProgramOptions. Values pass from the options into the
// model at construction, change through choose or the model's public text fields, and reach the
// options again through apply. The metatype declaration lets an optional ModemCommands be a column
// of a data table.
Q_DECLARE_METATYPE(std::optional<vb::ModemCommands>)

namespace {

// The buffer is opened without the Text flag, so the CR of each CR LF reaches the parser, which
// has to strip it itself.
ModemList listOf(QByteArray text, bool lfOnly = false) {
    if (!lfOnly)
        text.replace("\n", "\r\n");
    QBuffer b;
    b.setData(text);
    b.open(QIODevice::ReadOnly);
    ModemList list;
    list.read(b);
    return list;
}

// Each section covers one case: Hayes has every key and a second "=" inside a value, X has one key
// and a line without "=", and Quiet One has a section only in another spelling.
const QByteArray kFile = "Modem list\n"
                         "Hayes\n"
                         "X\n"
                         "Quiet One\n"
                         "\n"
                         "[Hayes]\n"
                         "InitCmd=AT&F^M\n"
                         "ConfigCmd=ATE1=V1^M\n"
                         "HangupCmd=DTR\n"
                         "\n"
                         "[X]\n"
                         "InitCmd=ATZ1^M\n"
                         "Comment line\n"
                         "\n"
                         "[quiet one]\n"
                         "InitCmd=wrong case\n";

} // namespace

class TestModemList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void names_data() {
        QTest::addColumn<bool>("lfOnly");
        QTest::newRow("CR LF") << false;
        QTest::newRow("LF") << true;
    }
    void names() {
        QFETCH(bool, lfOnly);
        const ModemList list = listOf(kFile, lfOnly);
        QCOMPARE(list.names(), (QList<QByteArray>{"Hayes", "X", "Quiet One"}));
        // The fields are in the order init, hang-up, config, not in the order of the file's keys.
        // A value is split off at the first "=", so "ATE1=V1^M" stays whole.
        QCOMPARE(list.commands("Hayes"),
                 std::optional<ModemCommands>({"AT&F^M", "DTR", "ATE1=V1^M"}));
    }

    void sections_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<std::optional<ModemCommands>>("commands");
        // Only InitCmd is in the section; the hang-up and config strings come from the built-in
        // defaults.
        QTest::newRow("defaults for missing keys")
            << QByteArray("X")
            << std::optional<ModemCommands>({"ATZ1^M", "~~~+++ATH0^M", "ATE1Q0M1X1V1^M"});
        // A missing section gives an empty optional, not a set of defaults, so callers can tell
        // the two apart.
        QTest::newRow("names compare with case")
            << QByteArray("Quiet One") << std::optional<ModemCommands>();
        QTest::newRow("no such section") << QByteArray("Nobody") << std::optional<ModemCommands>();
    }
    void sections() {
        QFETCH(QByteArray, name);
        QFETCH(std::optional<ModemCommands>, commands);
        QCOMPARE(listOf(kFile).commands(name), commands);
    }

    void oddFiles() {
        // A file of one line, one without line end, an empty one.
        QVERIFY(listOf("Title").names().isEmpty());
        // Neither a blank line nor a final line end is needed to finish the last name.
        QCOMPARE(listOf("T\nA", true).names(), QList<QByteArray>{"A"});
        QVERIFY(listOf({}).names().isEmpty());
        // Values and names longer than the fields are cut.
        const QByteArray longName(200, 'n');
        const ModemList list = listOf("T\n" + longName + "\n\n[" + longName +
                                      "]\nInitCmd=" + QByteArray(300, 'i') + "\n");
        QCOMPARE(list.names().front().size(), ModemList::kMaxText);
        // The section header is as long as the name, so it has to be cut in the same way;
        // otherwise the cut name would find no section and there would be nothing to dereference.
        QCOMPARE(list.commands(list.names().front())->init.size(), ModemList::kMaxText);
        // A line beyond the length limit does not run into the next one.
        const ModemList wide = listOf("T\n" + QByteArray(5000, 'w') + "\nNext\n");
        // Had the rest of the 5000 characters been read as further lines, there would be more than
        // two names.
        QCOMPARE(wide.names().size(), 2);
        QCOMPARE(wide.names().back(), QByteArray("Next"));
    }

    void dialogOpening_data() {
        QTest::addColumn<bool>("file");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("no modems.inf")
            << false << QByteArray("Hayes") << -1 << true << QByteArray("Hayes");
        // Row 0 is Custom, so the first listed modem is row 1. The name takes the spelling of the
        // list, not the stored one.
        QTest::newRow("listed, case ignored")
            << true << QByteArray("hayes") << 1 << false << QByteArray("Hayes");
        QTest::newRow("the beginning of a name")
            << true << QByteArray("Qui") << 3 << false << QByteArray("Quiet One");
        QTest::newRow("not listed: Custom")
            << true << QByteArray("Default") << 0 << true << QByteArray("Custom");
    }
    void dialogOpening() {
        QFETCH(bool, file);
        QFETCH(QByteArray, stored);
        QFETCH(int, selected);
        QFETCH(bool, editable);
        QFETCH(QByteArray, name);
        ProgramOptions options;
        options.setModemName(stored);
        ModemDialogModel m(options, file ? std::optional(listOf(kFile)) : std::nullopt);
        QCOMPARE(m.items().size(), file ? 4 : 0);
        QCOMPARE(m.selected(), selected);
        QCOMPARE(m.stringsEditable(), editable);
        QCOMPARE(m.modemName(), name);
        // Opening the dialog keeps the stored strings even when a listed modem is selected; only
        // choose loads those of the list.
        QCOMPARE(m.strings.init, options.initString());
        QCOMPARE(m.delayText, QByteArray("5000"));
    }

    void choosing() {
        ProgramOptions options;
        ModemDialogModel m(options, listOf(kFile));
        m.strings.init = "typed";
        m.choose(0);
        QVERIFY(m.stringsEditable());
        QCOMPARE(m.strings.init, QByteArray("typed"));
        m.choose(1);
        QVERIFY(!m.stringsEditable());
        QCOMPARE(m.strings, (ModemCommands{"AT&F^M", "DTR", "ATE1=V1^M"}));
        // A modem without a section changes nothing.
        m.choose(3);
        // Row 3 has a name but no matching section, so the name moves on while the strings stay
        // those of Hayes, and apply stores this mixture.
        QCOMPARE(m.modemName(), QByteArray("Quiet One"));
        QCOMPARE(m.strings.hangUp, QByteArray("DTR"));
        QVERIFY(!m.stringsEditable());
        m.apply(options);
        QCOMPARE(options.modemName(), QByteArray("Quiet One"));
        QCOMPARE(options.configString(), QByteArray("ATE1=V1^M"));
        QCOMPARE(options.hangUpString(), QByteArray("DTR"));
    }

    void dialDelay_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("delay");
        QTest::newRow("number") << QByteArray("1200") << 1200;
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("largest") << QByteArray("32767") << 32767;
        // Text outside 0 to 32767, or not wholly a number, gives 5000; "12a" is not read as 12.
        QTest::newRow("too large") << QByteArray("99999") << 5000;
        QTest::newRow("negative") << QByteArray("-5") << 5000;
        QTest::newRow("letters") << QByteArray("12a") << 5000;
        QTest::newRow("empty") << QByteArray() << 5000;
    }
    void dialDelay() {
        QFETCH(QByteArray, text);
        QFETCH(int, delay);
        ProgramOptions options;
        ModemDialogModel m(options, std::nullopt);
        m.delayText = text;
        m.apply(options);
        QCOMPARE(int(options.dialDelay()), delay);
    }
};

QTEST_GUILESS_MAIN(TestModemList)
#include "tst_modemlist.moc"
