// Reading delimited text files: both formats line by line, the limits and
// cuts, the defaults of an empty name and date, UTF-8 files, filing into a
// book with its pick lists, and a round trip through an export.

#include "record/PickLists.h"
#include "settings/ImportDecoder.h"
#include "settings/TextExport.h"
#include "settings/TextImport.h"
#include "settings/TextImportReader.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

// Follows a text file from bytes to filed records. ImportDecoder turns file bytes into
// Windows-1252 text, TextImportReader cuts text into records and hands each to a callback, and
// TextImport::read goes all the way from a device into a Book. Decoder and reader take their input
// in pieces of any size and need finish() after the last one, since a character or value may still
// be open. The round trip lets TextExport write what a second Book imports. The metatype declared
// here lets the test tables hold ExchangeSettings.
Q_DECLARE_METATYPE(vb::ExchangeSettings)

namespace {

using Sep = ExchangeSettings::Separator;
using Delim = ExchangeSettings::Delimiter;
using Texts = TextImportReader::Texts;

// A literal with NUL bytes inside, whole and without its terminator.
template <size_t N> QByteArray bytesOf(const char (&literal)[N]) {
    // N counts the terminator, hence N - 1. Built from the pointer alone, the array would end at
    // the first NUL, and "Ac\0me" would arrive as "Ac".
    return QByteArray(literal, qsizetype(N - 1));
}

// Included fields are kept as flags, so the order in which the caller lists them has no effect.
// The flags are cleared first, so that only the listed fields take part.
ExchangeSettings settings(Sep sep, Delim delim, std::initializer_list<int> fields) {
    ExchangeSettings s;
    s.separatorChoice = sep;
    s.delimiterChoice = delim;
    s.included.fill(false);
    for (int f : fields)
        s.included[size_t(f)] = true;
    return s;
}

// step is the size of a piece and must be above zero, or the loop would not advance. Ten bytes
// with a step of 4 are fed as 4, 4 and 2.
std::vector<Texts> readAll(const ExchangeSettings& s, QByteArrayView bytes, qsizetype step) {
    std::vector<Texts> out;
    TextImportReader reader(s, [&out](const Texts& t) { out.push_back(t); });
    for (qsizetype i = 0; i < bytes.size(); i += step)
        reader.feed(bytes.sliced(i, std::min(step, bytes.size() - i)));
    // The last record may come only now: a delimiter at the very end could have been the first
    // half of a doubled one.
    reader.finish();
    return out;
}

// Company, City and Notes of every record read.
QList<QByteArray> summary(const std::vector<Texts>& records) {
    QList<QByteArray> out;
    for (const Texts& t : records)
        out << t[FieldId::CompanyName] + '|' + t[FieldId::City] + '|' + t[FieldId::Notes];
    return out;
}

// What an import needs around it: a list sorted by company name, so tests can find records by
// index, the pick lists, and a filter selection for each kind of list.
struct Book {
    SequenceCounter seq;
    RecordList list{1, 1, SortKey::byField(FieldId::CompanyName)};
    PickLists lists;
    std::array<SortedTextSet, kListKindCount> selections;

    TextImport::Counts import(const QByteArray& bytes, const ExchangeSettings& s) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        // The lambda's return type is written out because a deduced one would be a copy, and added
        // values would not reach the selections that the tests look at.
        TextImport::Target target{list, seq, lists,
                                  PickListSelections([this](ListKind k) -> SortedTextSet& {
                                      return selections[size_t(listIndex(k))];
                                  })};
        return TextImport::read(in, s, target);
    }
};

} // namespace

class TestTextImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data() {
        QTest::addColumn<ExchangeSettings>("s");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<QByteArray>>("expected");
        const ExchangeSettings plain =
            settings(Sep::Commas, Delim::Nothing, {FieldId::CompanyName, FieldId::City});
        const ExchangeSettings quoted = settings(
            Sep::Commas, Delim::Quotes, {FieldId::CompanyName, FieldId::City, FieldId::Notes});
        using L = QList<QByteArray>;

        QTest::newRow("CR LF lines") << plain << QByteArray("Acme,Oslo,\r\nBeta,Bergen,\r\n")
                                     << L{"Acme|Oslo|", "Beta|Bergen|"};
        QTest::newRow("LF lines") << plain << QByteArray("Acme,Oslo,\nBeta,Bergen,\n")
                                  << L{"Acme|Oslo|", "Beta|Bergen|"};
        QTest::newRow("blank lines add nothing")
            << plain << QByteArray("\r\n\nAcme,Oslo,\r\n\r\n") << L{"Acme|Oslo|"};
        // An empty name becomes "Unknown" if another column has text.
        QTest::newRow("empty name, separator after the last column")
            << plain << QByteArray(",Oslo,\r\n") << L{"Unknown|Oslo|"};
        QTest::newRow("no separator after the last column")
            << plain << QByteArray("Acme,Oslo\r\nBeta,Bergen\n") << L{"Acme|Oslo|", "Beta|Bergen|"};
        QTest::newRow("empty name, no separator after the last column")
            << plain << QByteArray(",Oslo\n") << L{"Unknown|Oslo|"};
        // Missing columns stay empty. The line with only a separator has no text at all and gives
        // no record, not one named "Unknown".
        QTest::newRow("short lines")
            << plain << QByteArray("Acme\nBeta,\n,\n") << L{"Acme||", "Beta||"};
        // Surplus columns are skipped up to the line end, so the next line starts again with the
        // company.
        QTest::newRow("more columns than fields")
            << plain << QByteArray("Acme,Oslo,extra,more\nBeta,Bergen,\n")
            << L{"Acme|Oslo|", "Beta|Bergen|"};
        // The CR in the middle of "Os\tl\ro" is not followed by LF: it is dropped like NUL and ESC
        // and does not end the line.
        QTest::newRow("control characters but TAB dropped")
            << plain << bytesOf("Ac\0me\x1b,Os\tl\ro,\n") << L{"Acme|Os\tlo|"};
        // Without delimiters only a line break completes a record, so "Beta" is lost.
        QTest::newRow("last line unfinished")
            << plain << QByteArray("Acme,Oslo,\nBeta") << L{"Acme|Oslo|"};
        QTest::newRow("tabs") << settings(Sep::Tabs, Delim::Nothing,
                                          {FieldId::CompanyName, FieldId::City})
                              << QByteArray("Acme\tOslo\t\n") << L{"Acme|Oslo|"};

        QTest::newRow("quoted") << quoted << QByteArray("\"Acme\",\"Oslo\",\"n\",\r\n")
                                << L{"Acme|Oslo|n"};
        // Inside delimiters a line break is part of the value. Notes keeps it, and a lone LF is
        // stored as CR LF.
        QTest::newRow("separators and line breaks inside")
            << quoted << QByteArray("\"A, B\",\"Oslo\",\"one\r\ntwo\nthree\",\r\n")
            << L{"A, B|Oslo|one\r\ntwo\r\nthree"};
        QTest::newRow("line breaks outside Notes dropped")
            << quoted << QByteArray("\"Ac\r\nme\",\"Os\nlo\",\"\",\n") << L{"Acme|Oslo|"};
        // Two delimiters inside a value stand for one. The second value is four quotes in the
        // file: the outer two enclose it and the inner two give a single quote.
        QTest::newRow("doubled delimiter")
            << quoted << QByteArray("\"Say \"\"hi\"\"\",\"\"\"\",\"\",\n") << L{"Say \"hi\"|\"|"};
        // With delimiters a record ends by its number of values, not by its line: a break before
        // the third value changes nothing.
        QTest::newRow("values go on over the line end")
            << quoted << QByteArray("\"Acme\",\r\n\"Oslo\",\"n\"\r\n") << L{"Acme|Oslo|n"};
        // Once the three values are there, the rest of the line is skipped: "D" and "E" go, and
        // "F" opens the next record.
        QTest::newRow("more values than fields")
            << quoted << QByteArray("\"A\",\"B\",\"C\",\"D\",\"E\"\n\"F\",\"G\",\"H\"\n")
            << L{"A|B|C", "F|G|H"};
        // After a closing delimiter everything up to the separator is skipped, even another quoted
        // piece such as "z".
        QTest::newRow("text outside delimiters skipped")
            << quoted << QByteArray("x\"Acme\"y\"z\",w\"Oslo\" ,\"n\"\n") << L{"Acme|Oslo|n"};
        QTest::newRow("empty quoted name")
            << quoted << QByteArray("\"\",\"Oslo\",\"\",\n") << L{"Unknown|Oslo|"};
        QTest::newRow("NUL and ESC inside delimiters")
            << quoted << bytesOf("\"A\0c\x1bme\",\"Oslo\",\"\"\n") << L{"Acme|Oslo|"};
        QTest::newRow("too few values at the end")
            << quoted << QByteArray("\"Acme\",\"Oslo\"\n") << L{};
        // Here the end of the file closes the last value, and the record is complete without a
        // line break. In the next row the value was never closed, and its record is dropped.
        QTest::newRow("closing delimiter last in the file")
            << quoted << QByteArray("\"Acme\",\"Oslo\",\"n\"") << L{"Acme|Oslo|n"};
        QTest::newRow("value open at the end")
            << quoted << QByteArray("\"Acme\",\"Oslo\",\"n") << L{};
    }
    // Every case fed whole and byte by byte: a piece may end anywhere.
    void lines() {
        QFETCH(ExchangeSettings, s);
        QFETCH(QByteArray, input);
        QFETCH(QList<QByteArray>, expected);
        // The step is larger than the input, so all of it goes in as one piece. The second run
        // parts CR from LF and the halves of a doubled delimiter.
        QCOMPARE(summary(readAll(s, input, input.size() + 1)), expected);
        QCOMPARE(summary(readAll(s, input, 1)), expected);
    }

    void limitsAndDefaults() {
        const ExchangeSettings s = settings(Sep::Tabs, Delim::Quotes,
                                            {FieldId::CompanyName, FieldId::Date, FieldId::Notes});
        const QByteArray longName(2000, 'n');
        QByteArray notes;
        // Each "a\n" grows to three characters when its LF becomes CR LF. The limit of 1023 is 341
        // * 3 and falls just after a whole line break.
        for (int i = 0; i < 600; ++i)
            notes += "a\n";
        const QByteArray input = "\"" + longName + "\"\t\"\"\t\"" + notes + "\"\t\r\n";
        const std::vector<Texts> got = readAll(s, input, 4096);
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0][FieldId::CompanyName], QByteArray(75, 'n'));
        // The date column is there but empty, and gets the same default as a missing one.
        QCOMPARE(got[0][FieldId::Date], QByteArray("9999/99/99"));
        // 1029 characters collected, 1023 kept, and no half line break.
        QCOMPARE(got[0][FieldId::Notes], QByteArray("a\r\n").repeated(341));
        QCOMPARE(got[0][FieldId::City], QByteArray());
    }

    // A line without an end stays one bounded value.
    void oneEndlessLine() {
        const ExchangeSettings s =
            settings(Sep::Commas, Delim::Nothing, {FieldId::CompanyName, FieldId::City});
        std::vector<Texts> out;
        TextImportReader reader(s, [&out](const Texts& t) { out.push_back(t); });
        const QByteArray piece(1 << 20, 'x');
        // 64 MiB arrive without a separator. The reader has to drop the surplus as it comes and
        // still see the comma and line end that follow.
        for (int i = 0; i < 64; ++i)
            reader.feed(piece);
        reader.feed(",Oslo,\n");
        reader.finish();
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(out[0][FieldId::CompanyName], QByteArray(75, 'x'));
    }

    void decoding_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("replaced");
        // E9 would open a three-byte UTF-8 character, but a space follows, so the text is not
        // UTF-8 and its bytes stay as they are.
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xe9 \x80") << QByteArray("Caf\xe9 \x80") << 0;
        // The literal is split because a hex escape takes every hex digit after it: "\xbfCaf"
        // would swallow the C, a and f.
        QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf"
                                                       "Caf\xc3\xa9 \xe2\x82\xac")
                                         << QByteArray("Caf\xe9 \x80") << 0;
        QTest::newRow("UTF-8 without mark")
            << QByteArray("Z\xc3\xbcrich") << QByteArray("Z\xfcrich") << 0;
        // One "?" for each character, not for each byte: the first has three bytes and the second
        // four, yet two are counted. The last one has a byte in the code page and is kept.
        QTest::newRow("characters without a byte")
            << QByteArray("\xe4\xb8\xad-\xf0\x9f\x98\x80-\xc3\xa9") << QByteArray("?-?-\xe9") << 2;
        // The mark settles the encoding, so bad bytes are replaced instead of making the whole
        // text Windows-1252. C3 lacks its second byte, and the "(" after it is kept.
        QTest::newRow("broken UTF-8 after a mark") << QByteArray("\xef\xbb\xbf"
                                                                 "a\xc3(\xff")
                                                   << QByteArray("a?(?") << 2;
        QTest::newRow("mark only") << QByteArray("\xef\xbb\xbf") << QByteArray() << 0;
        // C0 AF would be a slash written in two bytes, which UTF-8 forbids, so both bytes are
        // taken as Windows-1252.
        QTest::newRow("overlong form is not UTF-8")
            << QByteArray("\xc0\xaf") << QByteArray("\xc0\xaf") << 0;
        QTest::newRow("ASCII") << QByteArray("plain") << QByteArray("plain") << 0;
        // The length is given because the text holds NUL bytes: 2 for the mark and 2 for each of 8
        // units make 18.
        QTest::newRow("UTF-16, little-endian")
            << QByteArray("\xff\xfe\xac\x20u\0r\0o\0\t\0\xe9\0\r\0\n\0", 18)
            << QByteArray("\x80uro\t\xe9\r\n") << 0;
        QTest::newRow("UTF-16, big-endian")
            << QByteArray("\xfe\xff\x20\xac\0u\x01\x52", 8) << QByteArray("\x80u\x8c") << 0;
        // 3D D8 00 DE are the units D83D and DE00, a surrogate pair: one character, one "?" and
        // one count.
        QTest::newRow("UTF-16 beyond the code page, a pair as one")
            << QByteArray("\xff\xfe\x2d\x4e-\0\x3d\xd8\x00\xde", 10) << QByteArray("?-?") << 2;
        // A low half with nothing before it, a high half followed by "b", and the single byte "c"
        // at the end: each becomes a "?".
        QTest::newRow("UTF-16 surrogates alone, a byte left over") << QByteArray("\xff\xfe\x00\xdc"
                                                                                 "a\0\x00\xd8"
                                                                                 "b\0c",
                                                                                 11)
                                                                   << QByteArray("?a?b?") << 3;
        QTest::newRow("UTF-16 mark only") << QByteArray("\xfe\xff") << QByteArray() << 0;
        // Only the first FF FE is dropped. The second is the character U+FEFF, which has no byte
        // in the code page.
        QTest::newRow("a second mark is a character") << QByteArray("\xff\xfe\xff\xfe"
                                                                    "a\0",
                                                                    6)
                                                      << QByteArray("?a") << 1;
    }
    void decoding() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(int, replaced);
        QBuffer device(&input);
        device.open(QIODevice::ReadOnly);
        ImportDecoder decoder(ImportDecoder::detect(device));
        // Detection reads ahead but must leave the device at its start, or the import would lose
        // the beginning of the file.
        QCOMPARE(device.pos(), 0);
        QCOMPARE(decoder.encoding(), ImportDecoder::detect(QByteArrayView(input)));
        QByteArray out;
        // One byte at a time, so marks, UTF-8 sequences and surrogate pairs are all split between
        // calls.
        for (char c : input)
            decoder.decode(QByteArrayView(&c, 1), out);
        // Must come before the comparison: a character left incomplete turns into its "?" only
        // here.
        decoder.finish(out);
        QCOMPARE(out, expected);
        QCOMPARE(decoder.replaced(), replaced);
    }

    // Imported values join the pick lists and the filter selections, so the
    // next filter does not hide them; a full book refuses the rest.
    void filingIntoTheBook() {
        Book b;
        b.lists.list(ListKind::City).insert("Oslo");
        // Records held outside count towards the limit. Two places are left, so Beta and Alpha go
        // in and Gamma is refused.
        b.list.setHeldOutside(RecordList::kMaxCount - 2);
        const ExchangeSettings s =
            settings(Sep::Commas, Delim::Nothing, {FieldId::CompanyName, FieldId::City});
        const TextImport::Counts c = b.import("\xef\xbb\xbf"
                                              "Beta,Z\xc3\xbcrich,\nAlpha,Oslo,\nGamma,Paris,\n",
                                              s);
        QCOMPARE(c.added, 2);
        QCOMPARE(c.refused, 1);
        QCOMPARE(c.replaced, 0);
        // Alpha was read second but sorts first.
        QCOMPARE(b.list.at(0).text(0), QByteArray("Alpha"));
        QCOMPARE(b.list.at(1).text(FieldId::City), QByteArray("Z\xfcrich"));
        QVERIFY(b.lists.list(ListKind::City).contains("Z\xfcrich"));
        QVERIFY(b.selections[size_t(listIndex(ListKind::City))].contains("Z\xfcrich"));
        // The city of a refused record does not reach the pick list.
        QVERIFY(!b.lists.list(ListKind::City).contains("Paris"));
    }

    void roundTrip_data() {
        QTest::addColumn<ExchangeSettings>("s");
        ExchangeSettings all;
        QTest::newRow("tabs, nothing") << all;
        // Each row keeps a copy of the settings as they are at that moment, so the same object can
        // be changed on for the next row.
        all.separatorChoice = Sep::Commas;
        all.delimiterChoice = Delim::Quotes;
        QTest::newRow("commas, quotes") << all;
        all.separatorChoice = Sep::Other;
        all.otherSeparator = ";";
        all.delimiterChoice = Delim::Other;
        // A letter that occurs in the values themselves, so the export has to double it and the
        // import to undo that.
        all.otherDelimiter = "e";
        QTest::newRow("other, other") << all;
    }
    // Every byte from 32 to 255 in some field of some record comes back.
    void roundTrip() {
        QFETCH(ExchangeSettings, s);
        Book source;
        // Field k of record r gets 12 bytes in sequence, wrapping after 255 back to 32. For r = 1
        // and k = 2 the offset is 7 + 24 = 31, which gives bytes 63 to 74. Nothing below 32 is
        // used, since the reader drops most control characters.
        for (int r = 0; r < 3; ++r) {
            std::vector<QByteArray> texts(FieldCatalog::kFieldCount);
            for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
                for (int i = 0; i < 12; ++i)
                    texts[size_t(k)] += char(32 + (r * 7 + k * 12 + i) % 224);
            }
            // The letters A, B and C fix the order by name, so index r means the same record in
            // both books.
            texts[0].prepend(char('A' + r));
            auto rec = std::make_unique<AddressRecord>(source.seq.next());
            rec->setTexts(texts);
            source.list.file(std::move(rec));
        }
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(TextExport(s).write(source.list, out));

        Book target;
        QCOMPARE(target.import(out.data(), s).added, 3);
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < FieldCatalog::kFieldCount; ++k)
                QCOMPARE(target.list.at(r).text(k), source.list.at(r).text(k));
        }
    }
};

QTEST_GUILESS_MAIN(TestTextImport)
#include "tst_textimport.moc"
