// The files a shared book keeps beside itself: their names, DATA.share as
// people write INI files, and DATA.sync read back as written, or refused.

#include "core/SafeSave.h"
#include "share/ShareSettings.h"
#include "share/SideFile.h"
#include "share/SyncState.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Checks the names, the contents and the failures of the two files beside a shared book. sample()
// makes a sync state with awkward values, bytesOf() and readBytes() pass it through memory, and
// the tests compare it whole or damage its bytes first. The settings are tested from text and then
// through a real file, including a save that breaks off.
SyncState sample() {
    SyncState s;
    s.addressBook = QStringLiteral("https://dav.example.org/alice/b\u00FCro/");
    s.syncToken = "http://radicale.org/ns/sync/1";
    s.syncCollection = true;
    s.bookSize = 5000000000LL;
    s.bookHash = QByteArray(32, '\x7F');
    s.lastSyncMs = 1767500000000LL;
    s.lastResult =
        QStringLiteral("sent 1, received 0, deleted here 0, deleted there 0, conflicts 0");
    SyncEntry a;
    a.uid = "urn:uuid:1";
    a.href = "/alice/1.vcf";
    a.etag = "\"e\"";
    a.card = QByteArray(70000, 'x'); // longer than a 16-bit count
    a.synced = QByteArray(32, '\1');
    a.saved = QByteArray(32, '\2');
    SyncEntry b;
    b.href = "/alice/2.vcf";
    b.flags = SyncEntry::Held | SyncEntry::Orphan;
    s.entries = {a, b};
    return s;
}

// The state goes through the same write() as a file on disk would, only into a buffer, which gives
// the tests bytes they can cut and change.
QByteArray bytesOf(const SyncState& s) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    s.write(b);
    return out;
}

// The bytes are taken by value because QBuffer needs an array it may write to. No value comes back
// when read() refuses them.
std::optional<SyncState> readBytes(QByteArray bytes) {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    return SyncState::read(b);
}

} // namespace

class TestShareFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sideNames_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("sync");
        QTest::newRow("DATA.dat") << "/b/DATA.dat"
                                  << "/b/DATA.share"
                                  << "/b/DATA.sync";
        // The name is cut at its first dot, so "my.book.dat" gives "my.share" and not
        // "my.book.share". The dot in the folder's name must not count.
        QTest::newRow("the first dot of the name decides") << "/my.dir/my.book.dat"
                                                           << "/my.dir/my.share"
                                                           << "/my.dir/my.sync";
        // With no dot to cut at, the ending is added to the whole name.
        QTest::newRow("no dot") << "/b/BOOK"
                                << "/b/BOOK.share"
                                << "/b/BOOK.sync";
    }
    void sideNames() {
        QFETCH(QString, book);
        QFETCH(QString, share);
        QFETCH(QString, sync);
        QCOMPARE(ShareSettings::fileFor(book), share);
        QCOMPARE(SyncState::fileFor(book), sync);
    }

    void shareSettings_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("autoSync");
        QTest::newRow("as written")
            << QByteArray("[share]\nurl=https://d.example/\nuser=al\nauto=true\n")
            << "https://d.example/"
            << "al" << true;
        // The url under [other] comes first and must not be taken. Blanks around names and values
        // are dropped, and lines starting with ";" or "#" are skipped.
        QTest::newRow("CR LF, blanks, comments, other sections")
            << QByteArray("; mine\r\n[other]\r\nurl=x\r\n[share]\r\n url = http://127.0.0.1/ \r\n"
                          "#c\r\nuser = b\r\nauto=false\r\n")
            << "http://127.0.0.1/"
            << "b" << false;
        QTest::newRow("auto only when true") << QByteArray("[share]\nurl=u\nauto=yes\n") << "u"
                                             << "" << false;
        // The literal is split because "\x01b" would be read as one hex escape. Only the value
        // with the control character is dropped; the user on the next line is still read.
        QTest::newRow("a value with a control character is not taken")
            << QByteArray("[share]\nurl=a\x01"
                          "b\nuser=c\n")
            << ""
            << "c" << false;
        // A key before any section header belongs to no section, so nothing is taken from it.
        QTest::newRow("no section") << QByteArray("url=u\n") << ""
                                    << "" << false;
        QTest::newRow("UTF-8") << QByteArray("[share]\nuser=J\xC3\xBCrgen\nurl=u\n") << "u"
                               << "J\u00FCrgen" << false;
    }
    void shareSettings() {
        QFETCH(QByteArray, text);
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(bool, autoSync);
        const ShareSettings s = ShareSettings::parse(text);
        QCOMPARE(s.url, url);
        QCOMPARE(s.user, user);
        QCOMPARE(s.autoSync, autoSync);
        // Whatever parse() accepted must survive being written by text() and parsed again, also in
        // the rows where some input was dropped.
        QCOMPARE(ShareSettings::parse(s.text()), s);
    }

    void shareSettingsSavedAndLoaded() {
        QTemporaryDir dir;
        const QString file = dir.filePath("DATA.share");
        // A file that does not exist loads as default settings, not as an error.
        QCOMPARE(ShareSettings::load(file), ShareSettings());
        ShareSettings s;
        s.url = "https://d.example/";
        s.user = "al";
        s.autoSync = true;
        QVERIFY(s.save(file, {}));
        QCOMPARE(ShareSettings::load(file), s);
        SaveFaults full;
        // The save breaks off after three bytes. It must report the failure and leave the earlier
        // file whole, so the load below still gives "al" and not "bo".
        full.failAfterBytes = 3;
        ShareSettings other = s;
        other.user = "bo";
        QVERIFY(!other.save(file, full));
        QCOMPARE(ShareSettings::load(file), s);
    }

    void syncStateRoundTrip() {
        const SyncState s = sample();
        const std::optional<SyncState> back = readBytes(bytesOf(s));
        QVERIFY(back);
        QVERIFY(*back == s);
        // These two repeat values the comparison covers, each too big for a narrower field: 70000
        // is over 65535, and 5000000000 is over 4294967295.
        QCOMPARE(back->entries[0].card.size(), 70000);
        QCOMPARE(back->bookSize, 5000000000LL);
    }

    // Every cut of the file, and a few damaged bytes, read as no file at all.
    void syncStateRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = bytesOf(sample());
        // The cuts run from an empty file to one that lacks only its last byte, so read() must
        // notice an end at any depth, even inside the last entry.
        for (qsizetype n : {qsizetype(0), qsizetype(5), qsizetype(12), qsizetype(40),
                            good.size() / 2, good.size() - 1})
            QTest::addRow("cut at %lld", qlonglong(n)) << good.left(n);
        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("another magic") << magic;
        QByteArray version = good;
        // The version begins at byte 8, right behind the magic, and a number other than the one
        // written must be refused.
        version[8] = 2;
        QTest::newRow("another version") << version;
        QByteArray count = good;
        // The entry count, after the header's fixed part and its texts.
        const qsizetype at = good.indexOf("urn:uuid:1") - 4 - 1 - 32 - 1 - 32 - 1 - 4;
        // The steps back from the first uid's text lead to the start of the four-byte count, and
        // at + 3 is its last byte. With 0x7F there the count claims far more than the two entries
        // that follow, so read() must give up when the bytes run out.
        count[at + 3] = '\x7F';
        QTest::newRow("a count beyond the file") << count;
    }
    void syncStateRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readBytes(bytes));
    }
};

QTEST_GUILESS_MAIN(TestShareFiles)
#include "tst_sharefiles.moc"
