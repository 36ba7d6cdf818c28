// prefix.lst byte for byte, the order of prefix names, where the file
// lives, and the call dialog's prefix commands: Use, Add, Delete, the
// double-click edit, and Ok when the file cannot be written.

#include "CallRig.h"
#include "dial/PrefixList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace vb;
using namespace vb::test;

// Checks the prefix list at two levels: PrefixList itself, read and written through memory
// buffers, and the call dialog's model, driven without widgets through CallRig. The byte array
// kTwo links the two, as expected output, as input to damage and as a file on disk. Model tests
// call make() before using the model, and set up the file beforehand where it matters. Answers to
// message boxes are scripted before the command that asks, and pending() then shows that the
// expected box came up.
Q_DECLARE_METATYPE(std::optional<vb::PrefixEntry>)

namespace {

QByteArray bytesOf(const PrefixList& list) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    list.write(b);
    return b.data();
}

// Returns the list even when read() fails, because the damaged-file rows count the entries that
// survived. Pass ok to learn about the failure; without it the result is silently partial.
PrefixList listOf(const QByteArray& bytes, bool* ok = nullptr) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    PrefixList list;
    const bool good = list.read(b);
    if (ok)
        *ok = good;
    return list;
}

QList<QByteArray> namesOf(const PrefixList& list) {
    QList<QByteArray> out;
    for (const PrefixEntry& e : list.items())
        out.append(e.name);
    return out;
}

// The exact file for Out with "9," and Work with "8". The damage rows below cut and patch it at
// fixed offsets, so a change to these bytes means checking those offsets too.
const QByteArray kTwo = QByteArray::fromHex("0200"
                                            "0300"
                                            "0100"
                                            "2b08"
                                            "0300"
                                            "4f7574"
                                            "0200"
                                            "392c"
                                            "2b08"
                                            "0400"
                                            "576f726b"
                                            "0100"
                                            "38"
                                            "00");

} // namespace

class TestPrefixList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileBytes() {
        PrefixList list;
        // An empty list still writes seven bytes, not an empty file; reading zero bytes counts as
        // damage below.
        QCOMPARE(bytesOf(list), QByteArray::fromHex("0000030001000"
                                                    "0"));
        // Work goes in first although kTwo holds Out first, so the match below also proves that
        // insert() sorts.
        QVERIFY(list.insert({"Work", "8"}) >= 0);
        QVERIFY(list.insert({"Out", "9,"}) >= 0);
        QCOMPARE(bytesOf(list), kTwo);
        bool ok = false;
        const PrefixList back = listOf(kTwo, &ok);
        QVERIFY(ok);
        QCOMPARE(back.items(), list.items());
        // Reading and writing again must give back the same bytes, so opening and saving an
        // unchanged list does not alter the file.
        QCOMPARE(bytesOf(back), kTwo);
    }

    void capacityGrowsByItsStep() {
        PrefixList list;
        // Starting from capacity 3 with a step of 1, the fourth insert makes it 4 and the fifth 5.
        // Doubling would have given 6.
        for (const char* name : {"a", "b", "c", "d", "e"})
            list.insert({name, "1"});
        QCOMPARE(list.capacity(), int16_t(5));
        QCOMPARE(bytesOf(list).left(6), QByteArray::fromHex("050005000100"));
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");
        QTest::newRow("empty") << QByteArray() << 0;
        // Twenty bytes hold the first entry whole but not the second; the whole one is kept and
        // the read still fails.
        QTest::newRow("cut in the second entry") << kTwo.left(20) << 1;
        // The replacement works on a copy, since kTwo is shared by other tests. It is as long as
        // what it replaces, so the bytes after it do not move.
        QTest::newRow("foreign type tag") << QByteArray(kTwo).replace(6, 2, "\x2c\x08") << 0;
        QTest::newRow("negative count") << QByteArray::fromHex("ffff03000100") << 0;
        // Both entries are complete, yet the missing last byte alone makes the read fail.
        QTest::newRow("no duplicates byte") << kTwo.chopped(1) << 2;
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        // Starts as true so that the last check can pass only if read() really reported a failure.
        bool ok = true;
        QCOMPARE(listOf(bytes, &ok).count(), kept);
        QVERIFY(!ok);
    }

    void missingFileIsAnEmptyList() {
        // A missing file is no error for load(): it gives an empty list with the usual capacity
        // and step, ready for inserts.
        const PrefixList list = PrefixList::load(QStringLiteral("/nonexistent/prefix.lst"));
        QVERIFY(list.isEmpty());
        QCOMPARE(list.capacity(), int16_t(3));
        QCOMPARE(list.delta(), int16_t(1));
    }

    void namesOrder() {
        PrefixList list;
        for (const char* name : {"out", "Work", "Out", "home", "OUT"})
            QVERIFY(list.insert({name, "1"}) >= 0);
        // Case folded first, then as typed; both spellings stay.
        QCOMPARE(namesOf(list), (QList<QByteArray>{"home", "OUT", "Out", "out", "Work"}));
        // The same spelling is a duplicate even with another number. Insert answers -1 and the
        // count stays, while a different case, as above, is a new entry.
        QCOMPARE(list.insert({"Out", "2"}), -1);
        QCOMPARE(list.count(), 5);
    }

    // A phone app is handed the number without what Use put in front.
    void use_data() {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("withoutPrefixes");
        QTest::newRow("once") << "U" << QByteArray("9,555") << QByteArray() << QByteArray("555");
        QTest::newRow("twice") << "UU" << QByteArray("9,9,555") << QByteArray()
                               << QByteArray("555");
        // Forty times "9," before 555 makes 83 bytes. Cut to 79, that leaves thirty-nine pairs and
        // a single 9, with nothing of the number left once the prefixes are taken off.
        QTest::newRow("cut to the field")
            << QString(40, QLatin1Char('U')) << QByteArray("9,").repeated(39) + "9" << QByteArray()
            << QByteArray();
        // Both prefix and number may be edited after Use. Here "9," is still in front and comes
        // off, leaving 5556; in the next row it is gone, so 8,555 is returned whole.
        QTest::newRow("the number edited after")
            << "U" << QByteArray("9,555") << QByteArray("9,5556") << QByteArray("5556");
        QTest::newRow("the prefix edited away")
            << "U" << QByteArray("9,555") << QByteArray("8,555") << QByteArray("8,555");
    }
    void use() {
        QFETCH(QString, presses);
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, withoutPrefixes);
        CallRig r;
        r.make("555");
        r.model->use(); // an empty list does nothing
        QCOMPARE(r.model->number(), QByteArray("555"));
        r.model->add(PrefixEntry{"Out", "9,"});
        for (int i = 0; i < presses.size(); ++i)
            r.model->use();
        QCOMPARE(r.model->number(), number);
        // An empty column means that nothing was typed after Use, so a row cannot stand for a
        // cleared field.
        if (!typed.isEmpty())
            r.model->setNumber(typed);
        QCOMPARE(r.model->numberWithoutPrefixes(), withoutPrefixes);
    }

    void addAndDelete() {
        CallRig r;
        r.make();
        QCOMPARE(r.model->selectedRow(), -1);
        r.messages.expect("You cannot leave Name or Number fields blank!", "WARNING");
        r.model->add(PrefixEntry{"Out", ""});
        QCOMPARE(r.messages.pending(), 0);
        QCOMPARE(r.messages.shown().back().style, MsgStyle::IconInformation);
        // No value stands for a cancelled question: nothing is added, and the blank entry before
        // it was not added either.
        r.model->add(std::nullopt);
        QVERIFY(r.model->prefixes().isEmpty());

        r.model->add(PrefixEntry{"Work", "8"});
        r.model->add(PrefixEntry{"Out", "9,"});
        QCOMPARE(r.model->selectedRow(), 0);
        // Out sorts ahead of Work although it was added later, so row 1 is Work.
        r.model->selectRow(1);
        r.messages.expect("Delete Work?", "Confirm", MsgResult::No);
        r.model->remove();
        QCOMPARE(r.model->prefixes().count(), 2);
        QCOMPARE(r.messages.shown().back().style, MsgStyle::IconQuestion | MsgStyle::YesNo);
        // The No above left both entries and the selection alone, so the same question comes
        // again.
        r.messages.expect("Delete Work?", "Confirm", MsgResult::Yes);
        r.model->remove();
        QCOMPARE(namesOf(r.model->prefixes()), QList<QByteArray>{"Out"});
        // The last row was deleted, so the selection moves up to the remaining one; it becomes -1
        // only once the list is empty.
        QCOMPARE(r.model->selectedRow(), 0);
        r.messages.expect("Delete Out?", "Confirm", MsgResult::Yes);
        r.model->remove();
        QCOMPARE(r.model->selectedRow(), -1);
        r.model->remove(); // nothing left: no question
        QCOMPARE(r.messages.pending(), 0);
    }

    void edit_data() {
        // An optional, so that a cancelled edit (no value) differs from an entry with blank
        // fields.
        QTest::addColumn<std::optional<PrefixEntry>>("typed");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::newRow("changed") << std::optional<PrefixEntry>(PrefixEntry{"Abroad", "00"}) << false
                                 << QList<QByteArray>{"Abroad", "Work"};
        // The entry was taken out when the edit began, and a blank field does not put it back:
        // after the warning only Work remains. Cancelling, in the next row, restores Out.
        QTest::newRow("name cleared") << std::optional<PrefixEntry>(PrefixEntry{"", "9,"}) << true
                                      << QList<QByteArray>{"Work"};
        QTest::newRow("cancelled")
            << std::optional<PrefixEntry>() << false << QList<QByteArray>{"Out", "Work"};
    }
    void edit() {
        QFETCH(std::optional<PrefixEntry>, typed);
        QFETCH(bool, warned);
        QFETCH(QList<QByteArray>, names);
        CallRig r;
        r.make();
        r.model->add(PrefixEntry{"Work", "8"});
        r.model->add(PrefixEntry{"Out", "9,"});
        // Only one of the rows brings up a message, so boxes are counted at the end instead of
        // scripted.
        r.messages.setLenient(true);
        // beginEdit() takes the entry out of the list and hands it over. The caller must pass it
        // on to endEdit(), which needs it to undo a cancelled edit.
        const std::optional<PrefixEntry> removed = r.model->beginEdit(0);
        QCOMPARE(removed, std::optional<PrefixEntry>(PrefixEntry{"Out", "9,"}));
        QCOMPARE(r.model->prefixes().count(), 1);
        r.model->endEdit(*removed, typed);
        QCOMPARE(namesOf(r.model->prefixes()), names);
        QCOMPARE(r.messages.shown().size(), warned ? 1 : 0);
        // Row 0 is selected in each case, whether it holds Abroad, Work or Out.
        QCOMPARE(r.model->selectedRow(), 0);
    }

    void okWritesThePrefixesOrAsks_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // No question is asked when the write succeeds, so the answer 0 is not used.
        QTest::newRow("written") << true << 0 << true;
        QTest::newRow("not written, close anyway") << false << int(MsgResult::Yes) << true;
        QTest::newRow("not written, stay") << false << int(MsgResult::No) << false;
    }
    void okWritesThePrefixesOrAsks() {
        QFETCH(bool, writable);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        CallRig r;
        // Must come before make(). A folder cannot be opened as a file whatever rights the user
        // has, while a read-only file would not stop root.
        if (!writable)
            QVERIFY(QDir().mkpath(r.prefixPath())); // a folder in the file's place
        r.make();
        r.model->add(PrefixEntry{"Out", "9,"});
        if (!writable)
            r.messages.expect("Error Saving Prefixes to a file!\rDo you still want to close "
                              "Call Dialog Box?",
                              "WARNING", answer);
        // ok() returns whether the dialog may close: true after a good write or a Yes, false after
        // a No.
        QCOMPARE(r.model->ok(), closes);
        QCOMPARE(r.messages.pending(), 0);
        if (writable) {
            QFile f(r.prefixPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(namesOf(listOf(f.readAll())), QList<QByteArray>{"Out"});
        } else {
            QCOMPARE(r.messages.shown().back().style, MsgStyle::IconQuestion | MsgStyle::YesNo);
        }
    }

    void theDialogReadsTheFileEachTime() {
        CallRig r;
        QFile f(r.prefixPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kTwo);
        // Closing flushes the bytes to disk; make() reads the file right after and could otherwise
        // find it empty.
        f.close();
        r.make();
        QCOMPARE(namesOf(r.model->prefixes()), (QList<QByteArray>{"Out", "Work"}));
        // A list loaded with entries starts on its first row, unlike the -1 of an empty one.
        QCOMPARE(r.model->selectedRow(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPrefixList)
#include "tst_prefixlist.moc"
