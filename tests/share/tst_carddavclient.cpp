// Where the client sends a password: https:// anywhere, plain http:// only to
// this computer; and how its failures read.

#include "share/CardDavClient.h"

#include <QTest>

using namespace vb;

// Tests the client's address check and its error texts without a server. refusal() is asked about
// a table of URLs, describe() is given replies filled in by hand, and one propfind() runs through
// the whole client to a refused address. That request must end inside the call, so the tests need
// no event loop.
class TestCardDavClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusal_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("sent");
        QTest::newRow("https") << "https://dav.example.org/alice/" << true;
        QTest::newRow("http to localhost") << "http://localhost:5232/" << true;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:5232/" << true;
        QTest::newRow("http to 127.1.2.3") << "http://127.1.2.3/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:5232/" << true;
        QTest::newRow("http to another host") << "http://dav.example.org/" << false;
        QTest::newRow("http to a LAN address") << "http://192.168.1.10/" << false;
        // The host has to be compared as a whole: a check for the prefix "localhost" would let the
        // password go to this one.
        QTest::newRow("http to a name that starts like localhost")
            << "http://localhost.example.org/" << false;
        QTest::newRow("ftp") << "ftp://dav.example.org/" << false;
        // The scheme is allowed but the host is empty, so the scheme alone does not decide.
        QTest::newRow("no host") << "https:///alice/" << false;
    }
    void refusal() {
        QFETCH(QString, url);
        QFETCH(bool, sent);
        // An empty refusal means the address is accepted, so isEmpty() is compared directly with
        // sent.
        QCOMPARE(CardDavClient::refusal(QUrl(url)).isEmpty(), sent);
    }

    // A request to a refused address fails at once, with the refusal, and
    // nothing goes out.
    void refusedRequestsGoNowhere() {
        CardDavClient client;
        client.setCredentials("alice", "secret");
        CardDavClient::Reply got;
        bool called = false;
        // The callback writes to locals by reference, and called is checked right after the call
        // returns. The refusal must therefore be reported before propfind() returns, not from a
        // later event.
        client.propfind(QUrl("http://dav.example.org/"), 0, {}, [&](const CardDavClient::Reply& r) {
            got = r;
            called = true;
        });
        QVERIFY(called);
        QCOMPARE(got.failure, CardDavClient::Failure::Refused);
        QVERIFY(CardDavClient::describe(got).contains("use https:// for dav.example.org"));
        QCOMPARE(client.requestCount(), 0);
    }

    void describe_data() {
        QTest::addColumn<int>("status");
        // The failure travels through the table as an int and is cast back to the enum in
        // describe().
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        using F = CardDavClient::Failure;
        QTest::newRow("401") << 401 << int(F::None) << "did not accept the user name and password";
        QTest::newRow("403") << 403 << int(F::None) << "(403 Forbidden)";
        QTest::newRow("404") << 404 << int(F::None) << "(404 Not Found)";
        QTest::newRow("503") << 503 << int(F::None) << "failed (status 503); try again later.";
        QTest::newRow("418") << 418 << int(F::None) << "answered with status 418.";
        QTest::newRow("timed out") << 0 << int(F::TimedOut) << "did not answer in time.";
        // The status is 200 here, yet the text must tell of the broken connection: a failure
        // outweighs the status that came before it.
        QTest::newRow("dropped") << 200 << int(F::Dropped) << "broke off before its answer";
        QTest::newRow("certificate") << 0 << int(F::Certificate) << "cannot be trusted";
    }
    void describe() {
        QFETCH(int, status);
        QFETCH(int, failure);
        QFETCH(QString, text);
        CardDavClient::Reply r;
        r.url = QUrl("https://dav.example.org/alice/book/");
        r.status = status;
        r.failure = CardDavClient::Failure(failure);
        QVERIFY2(CardDavClient::describe(r).contains(text), qPrintable(CardDavClient::describe(r)));
        QVERIFY(CardDavClient::describe(r).contains("dav.example.org"));
    }
};

QTEST_GUILESS_MAIN(TestCardDavClient)
#include "tst_carddavclient.moc"
