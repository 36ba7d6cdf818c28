// What the SHARE dialog takes, and its status line.

#include "share/ShareDialogModel.h"

#include <QDateTime>
#include <QTest>

using namespace vb;

// Tests the logic behind the dialog without showing it. check() judges the typed URL and user name
// and answers with an empty text or a reason, settings() turns the same input into what is stored,
// and status() puts a sync state into words.
class TestShareDialogModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void check_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("why");
        QTest::newRow("https") << "https://dav.example.org/"
                               << "al"
                               << "";
        // check() has to ignore the blanks that settings() trims, or input that would be stored
        // correctly would be turned down.
        QTest::newRow("blanks around") << "  https://dav.example.org/ "
                                       << " al "
                                       << "";
        // An empty URL is valid input and asks for no user name, as it means the book is not
        // shared.
        QTest::newRow("no URL: not shared") << ""
                                            << ""
                                            << "";
        // A user name of blanks counts as none.
        QTest::newRow("no user") << "https://dav.example.org/"
                                 << " "
                                 << "Enter the user name";
        QTest::newRow("plain http elsewhere") << "http://dav.example.org/"
                                              << "al"
                                              << "Plain http:// is allowed only to this computer";
        // Without a scheme the text parses as a relative path with no host.
        QTest::newRow("not a URL") << "dav.example.org"
                                   << "al"
                                   << "not a valid";
    }
    void check() {
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(QString, why);
        const QString got = ShareDialogModel::check(url, user);
        // The empty case needs a comparison of its own: every string contains the empty string, so
        // contains() would pass on any error text.
        if (why.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.contains(why), qPrintable(got));
    }

    void settingsAreTrimmed() {
        const ShareSettings s = ShareDialogModel::settings(" https://d.example/ ", " al ", true);
        QCOMPARE(s.url, QString("https://d.example/"));
        QCOMPARE(s.user, QString("al"));
        QVERIFY(s.autoSync);
    }

    void status() {
        SyncState st;
        QCOMPARE(ShareDialogModel::status(st), QString("Not synced yet."));
        // A result without a sync time is what a failed first sync leaves, so both sentences must
        // show.
        st.lastResult = "Cannot reach the server x: refused.";
        QCOMPARE(ShareDialogModel::status(st),
                 QString("Not synced yet. Cannot reach the server x: refused."));
        // The time is built as local time, so the expected 10:12 holds in whatever time zone the
        // test runs, as long as status() shows local time too.
        st.lastSyncMs = QDateTime(QDate(2027, 1, 4), QTime(10, 12)).toMSecsSinceEpoch();
        st.lastResult = "sent 1, received 0, deleted here 0, deleted there 0, conflicts 0";
        QCOMPARE(ShareDialogModel::status(st),
                 QString("Last sync: 2027-01-04 10:12. sent 1, received 0, deleted here 0, "
                         "deleted there 0, conflicts 0"));
    }
};

QTEST_GUILESS_MAIN(TestShareDialogModel)
#include "tst_sharedialogmodel.moc"
