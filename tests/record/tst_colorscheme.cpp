// The colour scheme file, the palette, and the colour templates with the
// messages of saving and deleting them.

#include "record/ColorScheme.h"
#include "record/ColorTemplateList.h"
#include "record/ColorTemplateLoad.h"
#include "record/ColorTemplateStore.h"
#include "record/ColorsDialogState.h"
#include "tests/support/ScriptedMessages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// Checks the colour scheme and its file, the palette, the dialog state that edits a copy of a
// scheme, and the named templates kept in a file of their own. The helpers here build file
// contents byte by byte, low byte first, so that what the classes read and write is compared with
// a layout spelled out separately. ScriptedMessages stands in for the user: a test queues the
// expected boxes and their answers before the call that asks, then looks at what was shown. Tests
// that need real files each work in a fresh temporary folder.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// The value is shifted as unsigned, so a negative number gives its two's complement bytes.
// 0x01020304 comes out as 04 03 02 01.
void put32(QByteArray& b, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

// Makes a set of indexes that can be told apart by its first entry: filled(14) is 14, 15, 0, 1 and
// so on up to 13. For a first value of 0 or more, the entries stay within palette rows 0 to 15.
ColorIndexes filled(int32_t first) {
    ColorIndexes idx{};
    for (int i = 0; i < 16; ++i)
        idx[size_t(i)] = (first + i) % 16;
    return idx;
}

// Builds a template file: three 16-bit words for count, capacity and delta, then for each template
// a tag, the name length, the name and sixteen 32-bit indexes. A template with a one-letter name
// takes 2 + 2 + 1 + 64 = 69 bytes. Passing another tag makes a file the reader has to reject.
QByteArray templateBytes(const QList<std::pair<QByteArray, ColorIndexes>>& items, int capacity,
                         int delta, int tag = 8995) {
    QByteArray b;
    put16(b, int(items.size()));
    put16(b, capacity);
    put16(b, delta);
    for (const auto& [name, idx] : items) {
        put16(b, tag);
        put16(b, int(name.size()));
        b.append(name);
        for (int32_t v : idx)
            put32(b, v);
    }
    // One zero byte closes the list, also when it is empty.
    b.append('\0');
    return b;
}

// A file that cannot be opened reads as empty. That differs from any template file, which has at
// least its header and end byte, so the caller's comparison fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes reach the disk when f is destroyed at the end of this function, before the test
    // opens the file through another object.
    f.write(bytes);
}

// The replace question and the delete question share this style.
constexpr int kYesNoQuestion = MsgStyle::YesNo | MsgStyle::IconQuestion;

} // namespace

class TestColorScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An element's number is also the position of its value in the scheme file. Changing the order
    // would hand stored colours to other elements.
    void elementsAndDefaults_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("defaultIndex");
        QTest::newRow("0") << 0 << QByteArray("TofC - Summary Button Text") << 15;
        QTest::newRow("1") << 1 << QByteArray("TofC - Summary Button Background") << 11;
        QTest::newRow("3") << 3 << QByteArray("TofC - Labels Background") << 3;
        QTest::newRow("6") << 6 << QByteArray("TofC - Window Background") << 1;
        QTest::newRow("7") << 7 << QByteArray("DW - Year Field Text") << 15;
        QTest::newRow("8") << 8 << QByteArray("DW - Year Field Background") << 2;
        QTest::newRow("10") << 10 << QByteArray("DW - Other Fields Background") << 0;
        QTest::newRow("11") << 11 << QByteArray("DW - Labels Text") << 12;
        QTest::newRow("15") << 15 << QByteArray("DW - Window Background") << 1;
    }
    void elementsAndDefaults() {
        QFETCH(int, element);
        QFETCH(QByteArray, name);
        QFETCH(int, defaultIndex);
        QCOMPARE(ColorScheme::elementName(element), name);
        QCOMPARE(ColorScheme().index(element), defaultIndex);
    }

    // Elements run from 0 to 15. One step outside at either end gives an empty name.
    void elementNameOutsideIsEmpty() {
        QCOMPARE(ColorScheme::elementName(-1), QByteArray());
        QCOMPARE(ColorScheme::elementName(16), QByteArray());
    }

    void palette_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("white") << 0 << 0xFFFFFFu;
        QTest::newRow("light grey") << 1 << 0xC0C0C0u;
        QTest::newRow("cyan") << 2 << 0x00FFFFu;
        QTest::newRow("magenta") << 7 << 0xFF00FFu;
        QTest::newRow("dark red") << 8 << 0x800000u;
        QTest::newRow("olive") << 9 << 0x808000u;
        QTest::newRow("teal") << 11 << 0x008080u;
        QTest::newRow("navy") << 12 << 0x000080u;
        QTest::newRow("purple") << 13 << 0x800080u;
        QTest::newRow("grey") << 14 << 0x808080u;
        QTest::newRow("black") << 15 << 0x000000u;
        // Indexes a damaged file can hold have no colour of their own.
        QTest::newRow("16 shows as white") << 16 << 0xFFFFFFu;
        QTest::newRow("-1 shows as white") << -1 << 0xFFFFFFu;
    }
    void palette() {
        QFETCH(int, index);
        QFETCH(uint, rgb);
        QCOMPARE(ColorPalette::color(index).rgb(), rgb);
    }

    void contrastOutline() {
        QCOMPARE(ColorPalette::contrast(15).rgb(), 0xFFFFFFu);
        QCOMPARE(ColorPalette::contrast(0).rgb(), 0x000000u);
        // Grey, 0x808080, lies near the middle of the range and has to count as light, so its
        // outline is black.
        QCOMPARE(ColorPalette::contrast(14).rgb(), 0x000000u);
    }

    void schemeFileIsSixteenLittleEndianWords() {
        ColorScheme s;
        // The four bytes all differ, so a wrong byte order shows. The value is also far outside
        // the palette, which proves that it is stored and written unchanged, not limited to 0 to
        // 15.
        s.setIndex(ColorElement::DwPages, 0x01020304);
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        QVERIFY(s.write(buf));
        QByteArray expected;
        // DwPages is element 13, so the fourteenth word alone departs from the defaults.
        for (int i = 0; i < 16; ++i)
            put32(expected, i == 13 ? 0x01020304 : ColorScheme::defaults()[size_t(i)]);
        QCOMPARE(buf.data(), expected);
        QCOMPARE(buf.data().size(), ColorScheme::kFileSize);
    }

    // Every value not there in full reads as 0, however the file is cut.
    void shortSchemeFile_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("inside the first value") << 3;
        QTest::newRow("one value") << 4;
        QTest::newRow("inside the third value") << 10;
        QTest::newRow("one byte short") << 63;
        QTest::newRow("whole") << 64;
        QTest::newRow("longer") << 70;
    }
    void shortSchemeFile() {
        QFETCH(int, length);
        QByteArray full;
        // The values fall from 15 to 0, so all but the last differ from the 0 that a missing value
        // gives.
        for (int i = 0; i < 16; ++i)
            put32(full, 15 - i);
        // These bytes lie past the 64 that a scheme uses. The row with length 70 takes six of
        // them, and they must not change the result.
        full.append(QByteArray(16, '\x07'));
        QByteArray bytes = full.left(length);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        ColorScheme s;
        s.read(buf);
        // Value i ends at byte 4 * (i + 1), so it counts only when the file is at least that long.
        // With length 10 the first two values read 15 and 14, while the third has two of its four
        // bytes and reads 0.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(s.index(i), 4 * (i + 1) <= length ? 15 - i : 0);
    }

    void loadAndSaveFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color.lst"));
        ColorScheme s;
        s.setIndex(ColorElement::TocPages, 9);
        QVERIFY(!s.load(path)); // missing: scheme untouched
        QCOMPARE(s.index(ColorElement::TocPages), 9);
        QVERIFY(s.save(path));
        QCOMPARE(QFileInfo(path).size(), 64);
        ColorScheme back;
        QVERIFY(back.load(path));
        QCOMPARE(back, s);
        // A file that cannot be created is skipped.
        QVERIFY(!s.save(dir.filePath(QStringLiteral("missing/color.lst"))));
    }

    // Choices live in the working copy until OK; a template replaces them all.
    void colorsDialog() {
        ColorScheme scheme;
        scheme.setIndex(ColorElement::TocPages, 40); // no palette colour: row 0
        ColorsDialogState s(scheme);
        QCOMPARE(s.element(), 0);
        // Element 0 is selected at the start, and its default index is 15.
        QCOMPARE(s.colorRow(), 15);
        s.selectElement(ColorElement::TocPages);
        QCOMPARE(s.colorRow(), 0);
        s.selectColor(9);
        s.selectElement(ColorElement::DwLabelsText);
        QCOMPARE(s.colorRow(), 12);
        s.selectColor(16); // no such row
        QCOMPARE(s.colorRow(), 12);
        // The caller's scheme still holds 40, because selectColor changed the working copy alone.
        // accept writes that copy into the scheme it is given.
        QCOMPARE(scheme.index(ColorElement::TocPages), 40);
        ColorScheme kept = scheme;
        s.accept(kept);
        QCOMPARE(kept.index(ColorElement::TocPages), 9);
        QCOMPARE(kept.index(ColorElement::DwLabelsText), 12);
        s.takeTemplate(filled(5));
        // Taking a template also moves the selection from the labels element back to element 0, so
        // the row shown is the template's first entry.
        QCOMPARE(s.element(), 0);
        QCOMPARE(s.colorRow(), 5);
        QCOMPARE(s.working(), filled(5));
    }

    void templateFileRoundTrip() {
        // The names are in order without regard to case, and the capacity is larger than the
        // count. Equal bytes after reading and writing therefore need capacity and delta to be
        // kept as read.
        const QByteArray bytes =
            templateBytes({{"Autumn", filled(3)}, {"blue", filled(0)}, {"Grey", filled(14)}}, 5, 2);
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        ColorTemplateList list;
        QVERIFY(list.read(in));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.at(1).name, QByteArray("blue"));
        QCOMPARE(list.at(2).indexes, filled(14));
        QCOMPARE(list.capacity(), 5);
        QCOMPARE(list.delta(), 2);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(list.write(out));
        QCOMPARE(out.data(), bytes);
    }

    void damagedTemplateFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");
        const QByteArray two = templateBytes({{"A", filled(1)}, {"B", filled(2)}}, 2, 1);
        QTest::newRow("empty file") << QByteArray() << 0;
        // The header takes six bytes, so its third word is missing here.
        QTest::newRow("header cut") << two.left(4) << 0;
        // Of the ten bytes cut, one is the end byte and nine belong to the second template. The
        // first template is whole and is kept.
        QTest::newRow("second template cut") << two.left(two.size() - 10) << 1;
        QByteArray foreign = two;
        // The offset adds up the header, tag, name length, one-letter name and indexes: 6 + 2 + 2
        // + 1 + 64 = 75. Changing the low byte there turns tag 8995 into 8996.
        foreign[6 + 2 + 2 + 1 + 64] = 0x24; // tag of the second template
        QTest::newRow("foreign tag") << foreign << 1;
        QTest::newRow("first tag foreign") << templateBytes({{"A", filled(1)}}, 1, 1, 9991) << 0;
    }
    void damagedTemplateFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        ColorTemplateList list;
        // read reports the damage by returning false, but the templates read in full before it
        // stay in the list. A caller cannot take false to mean an empty list.
        QVERIFY(!list.read(in));
        QCOMPARE(list.count(), kept);
    }

    void savingIntoMissingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        ScriptedMessages msgs;
        ColorTemplateStore store(msgs, path);
        // A missing file counts as an empty list, and the first save creates it without a message.
        QCOMPARE(store.saveTemplate("Spring", filled(4)), ColorTemplateStore::SaveResult::Saved);
        QCOMPARE(readAll(path), templateBytes({{"Spring", filled(4)}}, 1, 1));
        // An empty name has a result of its own and brings up no box.
        QCOMPARE(store.saveTemplate("", filled(4)), ColorTemplateStore::SaveResult::NoName);
        QCOMPARE(msgs.shown().size(), 0);
    }

    void templatesSortIgnoringCase() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        ScriptedMessages msgs;
        ColorTemplateStore store(msgs, path);
        // The names are saved out of order and in mixed case. Plain byte order would put Beta and
        // Delta before alpha.
        for (const char* name : {"gamma", "Beta", "alpha", "Delta"})
            QCOMPARE(store.saveTemplate(name, filled(0)), ColorTemplateStore::SaveResult::Saved);
        ColorTemplateLoad load(store);
        QCOMPARE(load.names(), (std::vector<QByteArray>{"alpha", "Beta", "Delta", "gamma"}));
        // A new list has a delta of 1, so four saves raise the capacity to 4.
        QCOMPARE(ColorTemplateList::load(path).capacity(), 4);
    }

    void replacingTemplateOfSameName_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("first");
        // The test saves under Blue while the file holds blue, so names have to match without
        // regard to case. Yes replaces the spelling as well as the indexes, and No keeps both.
        QTest::newRow("yes") << int(MsgResult::Yes) << QByteArray("Blue") << 7;
        QTest::newRow("no") << int(MsgResult::No) << QByteArray("blue") << 0;
    }
    void replacingTemplateOfSameName() {
        QFETCH(int, answer);
        QFETCH(QByteArray, name);
        QFETCH(int, first);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        writeFile(path, templateBytes({{"blue", filled(0)}, {"Red", filled(5)}}, 2, 1));
        ScriptedMessages msgs;
        msgs.expect("Color Template with this name already exists. Do you want to replace it?",
                    "Question", answer);
        ColorTemplateStore store(msgs, path);
        const auto result = store.saveTemplate("Blue", filled(7));
        QCOMPARE(result, answer == MsgResult::Yes ? ColorTemplateStore::SaveResult::Saved
                                                  : ColorTemplateStore::SaveResult::Declined);
        QCOMPARE(msgs.shown().at(0).style, kYesNoQuestion);
        const ColorTemplateList list = ColorTemplateList::load(path);
        // The count stays at two after either answer: a replaced template must not appear beside
        // the old one.
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.at(0).name, name);
        QCOMPARE(list.at(0).indexes, filled(first));
    }

    void saveReportsFileThatCannotBeCreated() {
        QTemporaryDir dir;
        ScriptedMessages msgs;
        msgs.expect("Could not save the report to the disk!", "ERROR");
        // The folder gone does not exist, so the file cannot be created in it.
        ColorTemplateStore store(msgs, dir.filePath(QStringLiteral("gone/color_t.lst")));
        QCOMPARE(store.saveTemplate("Spring", filled(4)), ColorTemplateStore::SaveResult::Failed);
        QCOMPARE(msgs.shown().at(0).style, MsgStyle::Ok | MsgStyle::IconInformation);
        // Nothing is left in the queue, so the error box was really shown.
        QCOMPARE(msgs.pending(), 0);
    }

    void loadDialogSelectsAndChooses() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        ScriptedMessages msgs;
        ColorTemplateStore store(msgs, path);
        {
            // The file does not exist yet, so the list is empty, nothing is selected and there is
            // nothing to choose.
            ColorTemplateLoad none(store);
            QCOMPARE(none.selected(), -1);
            QVERIFY(!none.chosen());
            QVERIFY(!none.deleteSelected()); // nothing to ask about
        }
        writeFile(path, templateBytes({{"A", filled(1)}, {"B", filled(2)}}, 2, 1));
        ColorTemplateLoad load(store);
        // The first template is selected from the start when the list has one.
        QCOMPARE(load.selected(), 0);
        load.select(1);
        QCOMPARE(*load.chosen(), filled(2));
        // The list has two entries, so row 5 is outside it and leaves nothing chosen.
        load.select(5);
        QVERIFY(!load.chosen());
        QCOMPARE(msgs.shown().size(), 0);
    }

    void deletingTemplate_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");
        QTest::newRow("yes") << int(MsgResult::Yes) << true;
        QTest::newRow("no") << int(MsgResult::No) << false;
    }
    void deletingTemplate() {
        QFETCH(int, answer);
        QFETCH(bool, gone);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        const QByteArray before =
            templateBytes({{"A", filled(1)}, {"B", filled(2)}, {"C", filled(3)}}, 3, 1);
        writeFile(path, before);
        ScriptedMessages msgs;
        msgs.expect("Do you want to Delete the selected item?", "Question", answer);
        ColorTemplateStore store(msgs, path);
        ColorTemplateLoad load(store);
        // The middle entry is deleted, so the neighbours on both sides show that the right one
        // went.
        load.select(1);
        QCOMPARE(load.deleteSelected(), gone);
        QCOMPARE(msgs.shown().at(0).style, kYesNoQuestion);
        if (gone) {
            // Written at once, whatever the dialog does next; capacity is kept.
            QCOMPARE(readAll(path), templateBytes({{"A", filled(1)}, {"C", filled(3)}}, 3, 1));
            QCOMPARE(load.names(), (std::vector<QByteArray>{"A", "C"}));
            // The selection goes back to the first entry, not to the one that followed the deleted
            // template.
            QCOMPARE(load.selected(), 0);
        } else {
            // Answering No leaves the file the same byte for byte and the selection where it was.
            QCOMPARE(readAll(path), before);
            QCOMPARE(load.selected(), 1);
        }
    }

    void deletingLastTemplateLeavesEmptyList() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("color_t.lst"));
        writeFile(path, templateBytes({{"A", filled(1)}}, 1, 1));
        ScriptedMessages msgs;
        msgs.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
        ColorTemplateStore store(msgs, path);
        ColorTemplateLoad load(store);
        QVERIFY(load.deleteSelected());
        QCOMPARE(load.selected(), -1);
        // The file is kept with a count of 0. Its six header bytes and the end byte make seven in
        // all.
        QCOMPARE(readAll(path), templateBytes({}, 1, 1));
    }

    void deleteReportsFileThatCannotBeWritten() {
        QTemporaryDir dir;
        const QString sub = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(sub));
        const QString path = sub + QStringLiteral("/color_t.lst");
        writeFile(path, templateBytes({{"A", filled(1)}, {"B", filled(2)}}, 2, 1));
        ScriptedMessages msgs;
        // One call to deleteSelected brings up both boxes, the question first and the error after
        // it.
        msgs.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes)
            .expect("Could not save the template list to the disk! Item not deleted.", "ERROR");
        ColorTemplateStore store(msgs, path);
        ColorTemplateLoad load(store);
        // The folder goes after the list has been read into memory, so the deletion gets as far as
        // writing the file and fails there.
        QVERIFY(QDir(sub).removeRecursively());
        // The result tells that the entry left the list in memory, not that the file was written.
        QVERIFY(load.deleteSelected());
        // The entry leaves the dialog all the same.
        QCOMPARE(load.names(), (std::vector<QByteArray>{"B"}));
        QCOMPARE(msgs.pending(), 0);
    }
};

// The dialogs are tested through their state classes without widgets, so no GUI application is
// needed.
QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
