// The options file, the values derived from it, and the Options dialog's
// lists, radio buttons and OK.

#include "core/DateFormat.h"
#include "settings/OptionsChoices.h"
#include "settings/OptionsDialogState.h"
#include "settings/ProgramOptions.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using Words = ProgramOptions::RadioWords;

namespace {

// Checks the path of the options from file bytes through ProgramOptions into the dialog state and
// back. The helpers build files by hand from 16-bit words, low byte first, and length-prefixed
// texts, so the expected bytes do not depend on the writer being tested. readBytes and written
// then join such bytes to an options object. The later tests cover values worked out from the
// radio words, the mapping between stored codes and list rows, and what pressing OK stores and
// reports. A slot with a matching _data method runs once for each row of that method.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// The length counts bytes and no terminator follows: "UK" becomes 02 00 55 4B, and an empty text
// is just 00 00.
void putText(QByteArray& b, const QByteArray& t) {
    put16(b, int(t.size()));
    b.append(t);
}

// The file of a fresh installation, written out by hand.
QByteArray defaultFile() {
    QByteArray b;
    // Nine radio words: three for the date, four for the port, two for dialling. Words 1, 4 and 7
    // are set here, which means MM/DD/YY, COM2 and tone.
    for (int w : {0, 1, 0, 0, 1, 0, 0, 1, 0})
        put16(b, w);
    // The sort key comes first, then the three column codes, so this is sort 0 and columns 0, 1
    // and 2.
    for (int w : {0, 0, 1, 2})
        put16(b, w);
    for (int i = 0; i < 5; ++i)
        putText(b, "");
    put16(b, 5000);
    putText(b, "ATZ^M");
    putText(b, "~~~+++ATH0^M");
    putText(b, "ATE1Q0M1X1V1^M");
    putText(b, "Default");
    return b;
}

// A file with every field away from its default.
QByteArray customFile() {
    QByteArray b;
    // Words 0, 5 and 8 are set: DD/MM/YY, COM3 and pulse. One word is set per group, as a real
    // dialog would leave them.
    for (int w : {1, 0, 0, 0, 0, 1, 0, 0, 1})
        put16(b, w);
    for (int w : {17, 2, 13, 9})
        put16(b, w);
    for (const char* line : {"Vellumark Ltd", "12 Long Road", "", "Leeds", "UK"})
        putText(b, line);
    put16(b, 7000);
    putText(b, "AT&F^M");
    putText(b, "+++ATH^M");
    putText(b, "ATX4^M");
    putText(b, "Fast 56k");
    return b;
}

// The bytes are taken by value because QBuffer needs an array it can point to and change, while
// callers pass temporaries. Reading starts from a fresh object, so a field the file does not
// supply shows its default.
ProgramOptions readBytes(QByteArray bytes, ProgramOptions::ReadResult* result = nullptr) {
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    ProgramOptions o;
    const auto r = o.read(buf);
    if (result)
        *result = r;
    return o;
}

QByteArray written(const ProgramOptions& o) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    o.write(buf);
    return buf.data();
}

} // namespace

Q_DECLARE_METATYPE(Words)

class TestProgramOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsAreWrittenByteForByte() {
        const ProgramOptions o;
        QCOMPARE(written(o), defaultFile());
        // The format in force is not one of the stored fields. A new object holds YY/MM/DD
        // although its radio words say MM/DD/YY; the two are brought together by reading or
        // loading.
        QCOMPARE(o.dateFormatInForce(), DateFormat::YyMmDd);
        QCOMPARE(o.portNumber(), 2);
        QCOMPARE(o.dialCommand(), QByteArray("ATDT"));
    }

    void fileRoundTrip() {
        ProgramOptions::ReadResult r;
        const ProgramOptions o = readBytes(customFile(), &r);
        QCOMPARE(r, ProgramOptions::ReadResult::Ok);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(o.radioWords(), (Words{1, 0, 0, 0, 0, 1, 0, 0, 1}));
        QCOMPARE(o.sortKey(), 17);
        QCOMPARE(o.firstColumn(), 2);
        QCOMPARE(o.secondColumn(), 13);
        QCOMPARE(o.thirdColumn(), 9);
        QCOMPARE(o.senderLine(0), QByteArray("Vellumark Ltd"));
        QCOMPARE(o.senderLine(4), QByteArray("UK"));
        QCOMPARE(o.dialDelay(), 7000);
        QCOMPARE(o.initString(), QByteArray("AT&F^M"));
        QCOMPARE(o.modemName(), QByteArray("Fast 56k"));
        QCOMPARE(o.dateFormatInForce(), DateFormat::DdMmYy);
        QCOMPARE(o.portNumber(), 3);
        QCOMPARE(o.dialCommand(), QByteArray("ATDP"));
        // Writing back must give the same bytes, which also covers the fields not compared above,
        // such as the hang-up string.
        QCOMPARE(written(o), customFile());
    }

    void loadAndSaveFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quorvan.opt"));
        ProgramOptions o;
        // A fresh installation shows dates in the choice its dialog shows.
        QCOMPARE(o.load(path), ProgramOptions::LoadResult::Missing);
        // A missing file still moves the date format from the YY/MM/DD of a new object to the
        // MM/DD/YY that the radio words show.
        QCOMPARE(o.dateFormatInForce(), DateFormat::MmDdYy);
        // Compared with a default object that differs in the date format alone, so a missing file
        // must not disturb the other compared fields.
        QCOMPARE(o, ProgramOptions([] {
                     ProgramOptions d;
                     d.setDateFormatInForce(DateFormat::MmDdYy);
                     return d;
                 }()));
        QVERIFY(o.save(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved object has another date format in force than a new one, yet the bytes are the
        // same: that value leaves no trace in the file.
        QCOMPARE(f.readAll(), defaultFile());
        ProgramOptions back;
        QCOMPARE(back.load(path), ProgramOptions::LoadResult::Ok);
        // The second object gets its date format from the radio words while reading, which is what
        // makes the two equal.
        QCOMPARE(back, o);
        // Saving does not create a missing folder; it reports failure.
        QVERIFY(!o.save(dir.filePath(QStringLiteral("gone/quorvan.opt"))));
    }

    // Cut anywhere: fixed-width values not read in full are 0, texts not read
    // keep their values, the modem fields are reset with the name "Custom".
    void shortFile_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<Words>("radio");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QByteArray>("sender1");
        QTest::addColumn<QByteArray>("sender5");
        const Words custom{1, 0, 0, 0, 0, 1, 0, 0, 1};
        const Words none{};
        const QByteArray file = customFile();
        // The offset just after the fifth sender line. The words take 26 bytes and the five texts
        // 15, 14, 2, 7 and 4 with their lengths, so this is 68.
        const int senderEnd = int(file.indexOf("UK")) + 2;
        QTest::newRow("empty") << 0 << none << QList<int>{0, 0, 0, 0} << QByteArray()
                               << QByteArray();
        // 16 bytes hold eight complete words, yet none of them is kept: the nine radio words are
        // taken together or not at all.
        QTest::newRow("inside the radio words")
            << 16 << none << QList<int>{0, 0, 0, 0} << QByteArray() << QByteArray();
        QTest::newRow("radio words only")
            << 18 << custom << QList<int>{0, 0, 0, 0} << QByteArray() << QByteArray();
        // The codes, unlike the radio words, are kept one by one. Bytes 18 to 23 give 17, 2 and
        // 13; the third column has one of its two bytes and becomes 0.
        QTest::newRow("inside the third column")
            << 25 << custom << QList<int>{17, 2, 13, 0} << QByteArray() << QByteArray();
        // After the 26 bytes of words come the length 13 and two letters. The partial text is
        // dropped, not stored as "Ve".
        QTest::newRow("inside the first sender line")
            << 30 << custom << QList<int>{17, 2, 13, 9} << QByteArray() << QByteArray();
        // One byte short leaves "U" of "UK". The fifth line stays empty while the complete lines
        // before it are kept.
        QTest::newRow("inside the last sender line")
            << senderEnd - 1 << custom << QList<int>{17, 2, 13, 9} << QByteArray("Vellumark Ltd")
            << QByteArray();
        QTest::newRow("after the sender lines") << senderEnd << custom << QList<int>{17, 2, 13, 9}
                                                << QByteArray("Vellumark Ltd") << QByteArray("UK");
        // The dial delay of 7000 and the first three modem texts are complete here, but the modem
        // fields form one group, so the loss of the last byte resets them too.
        QTest::newRow("inside the modem name")
            << int(file.size()) - 1 << custom << QList<int>{17, 2, 13, 9}
            << QByteArray("Vellumark Ltd") << QByteArray("UK");
    }
    void shortFile() {
        QFETCH(int, length);
        QFETCH(Words, radio);
        QFETCH(QList<int>, codes);
        QFETCH(QByteArray, sender1);
        QFETCH(QByteArray, sender5);
        ProgramOptions::ReadResult r;
        const ProgramOptions o = readBytes(customFile().left(length), &r);
        QCOMPARE(r, ProgramOptions::ReadResult::Damaged);
        QCOMPARE(o.radioWords(), radio);
        QCOMPARE((QList<int>{o.sortKey(), o.firstColumn(), o.secondColumn(), o.thirdColumn()}),
                 codes);
        QCOMPARE(o.senderLine(0), sender1);
        QCOMPARE(o.senderLine(4), sender5);
        // The same for every row: no cut leaves the modem group complete, so its defaults return
        // whatever part of it was read.
        QCOMPARE(o.dialDelay(), 5000);
        QCOMPARE(o.initString(), QByteArray("ATZ^M"));
        QCOMPARE(o.hangUpString(), QByteArray("~~~+++ATH0^M"));
        QCOMPARE(o.configString(), QByteArray("ATE1Q0M1X1V1^M"));
        // A different name from the "Default" of an undamaged fresh file, so a reset after damage
        // can be told apart.
        QCOMPARE(o.modemName(), QByteArray("Custom"));
    }

    // An empty text in the file leaves the value the field already had.
    void emptyTextsKeepValues() {
        QByteArray b = defaultFile();
        ProgramOptions o;
        o.setSenderLine(2, "Kept");
        o.setModemName("Mine");
        QBuffer buf(&b);
        buf.open(QIODevice::ReadOnly);
        // Reads into an object that already holds values, since the rule cannot be seen on a fresh
        // one, where a kept value and an empty one look alike.
        QCOMPARE(o.read(buf), ProgramOptions::ReadResult::Ok);
        QCOMPARE(o.senderLine(2), QByteArray("Kept"));
        QCOMPARE(o.modemName(), QByteArray("Default"));
        b = defaultFile();
        // Two bytes back from "Default" is its length word; 2 + 7 = 9 bytes are replaced by a zero
        // length. The explicit size 2 is needed because a plain literal would end at its first
        // zero byte.
        b.replace(b.indexOf("Default") - 2, 9, QByteArray("\0\0", 2));
        // QBuffer ignores setBuffer while it is open, so it has to be closed before the new bytes
        // are attached.
        buf.close();
        buf.setBuffer(&b);
        buf.open(QIODevice::ReadOnly);
        o.setModemName("Mine");
        QCOMPARE(o.read(buf), ProgramOptions::ReadResult::Ok);
        QCOMPARE(o.modemName(), QByteArray("Mine"));
    }

    // A text too long for its field is cut and the fields after it still line up.
    void longTextsAreCut() {
        QByteArray b;
        // Nine radio words, the sort key 0 and the columns 0, 1 and 2.
        for (int w : {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2})
            put16(b, w);
        putText(b, QByteArray(60, 'S'));
        for (int i = 0; i < 4; ++i)
            putText(b, "x");
        put16(b, 3000);
        putText(b, QByteArray(200, 'I'));
        putText(b, "h");
        putText(b, "c");
        putText(b, "n");
        ProgramOptions::ReadResult r;
        const ProgramOptions o = readBytes(b, &r);
        QCOMPARE(r, ProgramOptions::ReadResult::Ok);
        // The first 41 of the 60 bytes are kept and the other 19 skipped. If they were left
        // unread, the next length would be taken from the middle of the text.
        QCOMPARE(o.senderLine(0), QByteArray(41, 'S'));
        QCOMPARE(o.senderLine(1), QByteArray("x"));
        QCOMPARE(o.dialDelay(), 3000);
        // A modem string has its own limit: 129 of the 200 bytes stay.
        QCOMPARE(o.initString(), QByteArray(129, 'I'));
        QCOMPARE(o.hangUpString(), QByteArray("h"));
        QCOMPARE(o.modemName(), QByteArray("n"));
    }

    // The first three columns are the date words in file order. The last two are the format in
    // force before and after reading: 0 is YY/MM/DD, 1 is MM/DD/YY and 2 is DD/MM/YY. MM/DD/YY is
    // preferred to DD/MM/YY, and that to YY/MM/DD, which is not the order of the words.
    void dateFormatInForce_data() {
        QTest::addColumn<int>("ddmm");
        QTest::addColumn<int>("mmdd");
        QTest::addColumn<int>("yymm");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("MM/DD/YY") << 0 << 1 << 0 << 0 << 1;
        QTest::newRow("DD/MM/YY") << 1 << 0 << 0 << 0 << 2;
        QTest::newRow("YY/MM/DD") << 0 << 0 << 1 << 2 << 0;
        QTest::newRow("MM/DD/YY wins over DD/MM/YY") << 1 << 1 << 0 << 0 << 1;
        QTest::newRow("DD/MM/YY wins over YY/MM/DD") << 1 << 0 << 1 << 0 << 2;
        QTest::newRow("none set keeps 2") << 0 << 0 << 0 << 2 << 2;
        QTest::newRow("none set keeps 0") << 0 << 0 << 0 << 0 << 0;
        // The MM/DD word holds 2 and does not count as set, so the YY/MM word decides and the
        // format goes from 1 to 0.
        QTest::newRow("only 1 counts") << 0 << 2 << 1 << 1 << 0;
    }
    void dateFormatInForce() {
        QFETCH(int, ddmm);
        QFETCH(int, mmdd);
        QFETCH(int, yymm);
        QFETCH(int, before);
        QFETCH(int, after);
        QByteArray b = defaultFile();
        // Patches the low bytes of the first three words, at offsets 0, 2 and 4. The high bytes
        // are already 0, so the words take exactly the row's values.
        b[0] = char(ddmm);
        b[2] = char(mmdd);
        b[4] = char(yymm);
        QBuffer buf(&b);
        buf.open(QIODevice::ReadOnly);
        ProgramOptions o;
        // Has to be set before reading, because reading without a usable date word leaves it
        // alone.
        o.setDateFormatInForce(int16_t(before));
        o.read(buf);
        QCOMPARE(int(o.dateFormatInForce()), after);
    }

    void portAndDial_data() {
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("dial");
        QTest::newRow("COM1") << Words{0, 1, 0, 1, 0, 0, 0, 1, 0} << 1 << QByteArray("ATDT");
        QTest::newRow("COM3 pulse") << Words{0, 1, 0, 0, 0, 1, 0, 0, 1} << 3 << QByteArray("ATDP");
        QTest::newRow("COM4") << Words{0, 1, 0, 0, 0, 0, 1, 1, 0} << 4 << QByteArray("ATDT");
        // With no port word set the answer is 4, the same as for COM4. The pulse word is 2 here
        // and still gives ATDP, whereas a date word must be exactly 1.
        QTest::newRow("no port, any pulse word")
            << Words{0, 1, 0, 0, 0, 0, 0, 0, 2} << 4 << QByteArray("ATDP");
        // COM2 and COM3 are both set, and the lower port is used.
        QTest::newRow("first set wins")
            << Words{0, 1, 0, 0, 1, 1, 0, 1, 0} << 2 << QByteArray("ATDT");
    }
    void portAndDial() {
        QFETCH(Words, words);
        QFETCH(int, port);
        QFETCH(QByteArray, dial);
        ProgramOptions o;
        o.setRadioWords(words);
        QCOMPARE(o.portNumber(), port);
        QCOMPARE(o.dialCommand(), dial);
    }

    // Goes from code to row and back to a code. The way back gives the same code when the list
    // offers it; otherwise row 0 stands in and the result is 0, as in 4 to row 0 to 0.
    void sortChoices_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("back");
        QTest::newRow("Company Name") << 0 << 0 << 0;
        QTest::newRow("Address 1") << 3 << 3 << 3;
        // Rows and codes part here: code 4 has no row, so code 5 moves up to row 4.
        QTest::newRow("City") << 5 << 4 << 5;
        QTest::newRow("Business Type") << 14 << 7 << 14;
        QTest::newRow("Date") << 17 << 10 << 17;
        QTest::newRow("Address 2 is not offered") << 4 << 0 << 0;
        QTest::newRow("Zip is not offered") << 7 << 0 << 0;
        QTest::newRow("negative") << -3 << 0 << 0;
        QTest::newRow("beyond") << 99 << 0 << 0;
    }
    void sortChoices() {
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, back);
        QCOMPARE(OptionsChoices::sortRow(code), row);
        QCOMPARE(int(OptionsChoices::sortCode(row)), back);
    }

    // The column list begins at code 1, so its fallback row 0 gives 1, not 0 as in the sort list.
    // Opening and storing an unlisted code therefore changes it.
    void columnChoices_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("back");
        QTest::newRow("First Name") << 1 << 0 << 1;
        QTest::newRow("Last Name") << 2 << 1 << 2;
        QTest::newRow("Phone 1") << 9 << 5 << 9;
        QTest::newRow("Email") << 13 << 9 << 13;
        QTest::newRow("Date") << 17 << 13 << 17;
        QTest::newRow("Address 1 shows as First Name") << 3 << 0 << 1;
        QTest::newRow("Company Name is not offered") << 0 << 0 << 1;
        QTest::newRow("Notes is not offered") << 18 << 0 << 1;
    }
    void columnChoices() {
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, back);
        QCOMPARE(OptionsChoices::columnRow(code), row);
        QCOMPARE(int(OptionsChoices::columnCode(row)), back);
    }

    void emptySelections() {
        // -1 is the row a Qt list reports when nothing is selected. It gives the code of row 0 in
        // each of the three lists.
        QCOMPARE(int(OptionsChoices::sortCode(-1)), 0);
        QCOMPARE(int(OptionsChoices::firstColumnCode(-1)), 0);
        QCOMPARE(int(OptionsChoices::columnCode(-1)), 1);
        // One past the last row, which is 10 here and 13 in the column list below. Such a row is
        // treated like no selection instead of being read beyond the table.
        QCOMPARE(int(OptionsChoices::sortCode(11)), 0);
        QCOMPARE(int(OptionsChoices::columnCode(14)), 1);
        // The first column has a short list of its own with rows equal to codes; code 3 is already
        // outside it and falls back to row 0.
        QCOMPARE(OptionsChoices::firstColumnRow(2), 2);
        QCOMPARE(OptionsChoices::firstColumnRow(3), 0);
        QCOMPARE(int(OptionsChoices::firstColumnCode(1)), 1);
        QCOMPARE(QByteArray(OptionsChoices::firstColumnChoices()[1]),
                 QByteArray("First, Last Name"));
        QCOMPARE(QByteArray(OptionsChoices::sortChoices()[7].name), QByteArray("Business Type"));
        QCOMPARE(QByteArray(OptionsChoices::columnChoices()[7].name), QByteArray("Cellular"));
    }

    void radioButtons() {
        // The date buttons run downwards, 113 to 111, against the order of their words, while the
        // others run upwards. Arithmetic on the id alone would therefore swap DD/MM/YY and
        // YY/MM/DD.
        const int ids[] = {113, 112, 111, 120, 121, 122, 123, 124, 125};
        const int groups[] = {0, 0, 0, 1, 1, 1, 1, 2, 2};
        for (int i = 0; i < ProgramOptions::RadioCount; ++i) {
            QCOMPARE(OptionsChoices::radioId(i), ids[i]);
            QCOMPARE(OptionsChoices::radioOfId(ids[i]), i);
            QCOMPARE(OptionsChoices::radioGroup(i), groups[i]);
        }
        QCOMPARE(OptionsChoices::radioOfId(114), -1);
    }

    void dialogOpensOnCurrentChoices() {
        ProgramOptions o;
        OptionsDialogState s(o);
        QCOMPARE(s.sortRow(), 0);
        QCOMPARE(s.firstColumnRow(), 0);
        // The second and third column lists start at code 1, so the default codes 1 and 2 appear
        // as rows 0 and 1.
        QCOMPARE(s.secondColumnRow(), 0);
        QCOMPARE(s.thirdColumnRow(), 1);
        QVERIFY(s.isChecked(ProgramOptions::DateMmDdYy));
        QVERIFY(s.isChecked(ProgramOptions::Com2));
        QVERIFY(s.isChecked(ProgramOptions::DialTone));
        QVERIFY(!s.isChecked(ProgramOptions::DialPulse));
        s.check(ProgramOptions::Com4);
        // Checking COM4 clears COM2 in its own group and leaves the date and dialling words alone.
        QCOMPARE(s.radioWords(), (Words{0, 1, 0, 0, 0, 0, 1, 1, 0}));
    }

    // A radio value of -1 means no button is pressed. The four flags stand for the first column,
    // the other columns, the sort key and the date format; the codes are the sort key and then the
    // three columns.
    void dialogOk_data() {
        QTest::addColumn<int>("sortRow");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("secondRow");
        QTest::addColumn<int>("thirdRow");
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("formatBefore");
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<QList<int>>("codes");
        // Defaults are sort 0, columns 0, 1, 2; date MM/DD/YY.
        QTest::newRow("nothing") << 0 << 0 << 0 << 1 << -1 << 1
                                 << QList<bool>{false, false, false, false}
                                 << QList<int>{0, 0, 1, 2};
        // Nothing is touched, yet a date change is reported: OK compares the checked date with the
        // format in force, here 0, and not with the stored words.
        QTest::newRow("date choice differs from the format in force")
            << 0 << 0 << 0 << 1 << -1 << 0 << QList<bool>{false, false, false, true}
            << QList<int>{0, 0, 1, 2};
        QTest::newRow("first column")
            << 0 << 2 << 0 << 1 << -1 << 1 << QList<bool>{true, false, false, false}
            << QList<int>{0, 2, 1, 2};
        QTest::newRow("third column")
            << 0 << 0 << 0 << 13 << -1 << 1 << QList<bool>{false, true, false, false}
            << QList<int>{0, 0, 1, 17};
        QTest::newRow("sort by city")
            << 4 << 0 << 0 << 1 << -1 << 1 << QList<bool>{false, false, true, false}
            << QList<int>{5, 0, 1, 2};
        // Missing selections store 0 for the sort key and first column and 1 for the other two.
        // The third column goes from 2 to 1, and that is the one change reported.
        QTest::newRow("empty selections")
            << -1 << -1 << -1 << -1 << -1 << 1 << QList<bool>{false, true, false, false}
            << QList<int>{0, 0, 1, 1};
        QTest::newRow("DD/MM/YY") << 0 << 0 << 0 << 1 << int(ProgramOptions::DateDdMmYy) << 1
                                  << QList<bool>{false, false, false, true}
                                  << QList<int>{0, 0, 1, 2};
        // The new port is stored with the radio words, but no flag tells the caller about it.
        QTest::newRow("port alone")
            << 0 << 0 << 0 << 1 << int(ProgramOptions::Com1) << 1
            << QList<bool>{false, false, false, false} << QList<int>{0, 0, 1, 2};
    }
    void dialogOk() {
        QFETCH(int, sortRow);
        QFETCH(int, firstRow);
        QFETCH(int, secondRow);
        QFETCH(int, thirdRow);
        QFETCH(int, radio);
        QFETCH(int, formatBefore);
        QFETCH(QList<bool>, changes);
        QFETCH(QList<int>, codes);
        ProgramOptions o;
        o.setDateFormatInForce(int16_t(formatBefore));
        // The state is filled from the options here, so the format in force has to be set before
        // this line.
        OptionsDialogState s(o);
        s.setSortRow(sortRow);
        s.setFirstColumnRow(firstRow);
        s.setSecondColumnRow(secondRow);
        s.setThirdColumnRow(thirdRow);
        if (radio >= 0)
            s.check(radio);
        // Both stores the choices in the options and tells which of them differ from what was
        // there.
        const OptionsDialogState::Changes c = s.accept(o);
        QCOMPARE((QList<bool>{c.firstColumn, c.otherColumns, c.sortKey, c.dateFormat}), changes);
        QCOMPARE((QList<int>{o.sortKey(), o.firstColumn(), o.secondColumn(), o.thirdColumn()}),
                 codes);
        // Holds for the port row too, where no flag is raised.
        QCOMPARE(o.radioWords(), s.radioWords());
        QCOMPARE(c.any(), changes.contains(true));
    }

    // A column code the list does not offer is shown as First Name and stored so.
    void unlistedColumnCodeIsReplaced() {
        ProgramOptions o;
        o.setSecondColumn(3);
        OptionsDialogState s(o);
        QCOMPARE(s.secondColumnRow(), 0);
        const auto c = s.accept(o);
        QCOMPARE(int(o.secondColumn()), 1);
        // Code 3 opens as row 0 and is stored as 1, so OK reports a change although the user made
        // none.
        QVERIFY(c.otherColumns);
    }

    // No date word set: the format in force stays as it was.
    void dialogWithoutDateChoice() {
        ProgramOptions o;
        // COM2 and tone stay set; the three date words are 0, a state that the buttons cannot
        // produce by being pressed.
        o.setRadioWords({0, 0, 0, 0, 1, 0, 0, 1, 0});
        o.setDateFormatInForce(DateFormat::DdMmYy);
        OptionsDialogState s(o);
        QVERIFY(!s.accept(o).dateFormat);
        QCOMPARE(o.dateFormatInForce(), DateFormat::DdMmYy);
    }
};

QTEST_GUILESS_MAIN(TestProgramOptions)
#include "tst_programoptions.moc"
