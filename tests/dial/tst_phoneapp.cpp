// The tel: link a number becomes, and what the phone app is handed.

#include "dial/PhoneApp.h"

#include <QTest>

using namespace vb;

namespace {

// Checks how PhoneApp reduces a typed number to a tel: link and what it reports after handing the
// link over. FakeDesktop takes the place of the desktop: its flags decide whether a handler exists
// and whether opening succeeds, and it records each link it is asked to open. An empty result from
// call means success; otherwise the result is the message to show.
struct FakeDesktop : DesktopLinks {
    bool handler = true;
    bool starts = true;
    QList<QByteArray> opened;
    bool hasHandler(const QByteArray& scheme) override { return handler && scheme == "tel"; }
    bool open(const QByteArray& link) override {
        opened.append(link);
        return starts;
    }
};

} // namespace

class TestPhoneApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void telLink_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("link");
        QTest::newRow("separators left out")
            << QByteArray("(555) 123-4567") << QByteArray("tel:5551234567");
        // The plus counts as leading although a space comes before it.
        QTest::newRow("a leading plus kept")
            << QByteArray(" +49 30 1234") << QByteArray("tel:+49301234");
        QTest::newRow("a plus inside is no digit") << QByteArray("0+1") << QByteArray("tel:01");
        // On the keypad FLOWERS is 3569377, which follows 1 and 800.
        QTest::newRow("letters as keypad digits")
            << QByteArray("1-800-FLOWERS") << QByteArray("tel:18003569377");
        QTest::newRow("a prefix's pause left out")
            << QByteArray("9,555 0101") << QByteArray("tel:95550101");
        // A plus without digits gives an empty link, not "tel:+".
        QTest::newRow("nothing left") << QByteArray("+ - ()") << QByteArray();
    }
    void telLink() {
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, link);
        QCOMPARE(PhoneApp::telLink(number), link);
    }

    void handsTheLinkOver() {
        FakeDesktop desktop;
        PhoneApp app(desktop);
        QVERIFY(app.available());
        QCOMPARE(app.call("+1 555 0100"), QByteArray());
        QCOMPARE(desktop.opened, QList<QByteArray>{"tel:+15550100"});

        QCOMPARE(app.call("--"), QByteArray(PhoneApp::kNoDigits));
        // The count is unchanged because a number without digits is refused before open is
        // reached.
        QCOMPARE(desktop.opened.size(), 1);

        desktop.starts = false;
        QCOMPARE(app.call("555"), QByteArray(PhoneApp::kNotStarted));

        desktop.handler = false;
        QVERIFY(!app.available());
    }
};

QTEST_GUILESS_MAIN(TestPhoneApp)
#include "tst_phoneapp.moc"
