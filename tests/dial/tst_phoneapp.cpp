// The tel: link a number becomes, and what the phone app is handed.

#include "dial/PhoneApp.h"

#include <QTest>

using namespace vb;

namespace {

// Turns sample numbers into tel: links through the static PhoneApp::telLink, then runs a PhoneApp
// against a fake desktop. The fake's two flags decide whether a tel handler exists and whether
// opening succeeds, and its list records the links it was given. PhoneApp::call answers with an
// empty byte array on success and with one of its message constants on failure, so both the return
// value and the list are checked.
struct FakeDesktop : DesktopLinks {
    bool handler = true;
    bool starts = true;
    QList<QByteArray> opened;
    bool hasHandler(const QByteArray& scheme) override { return handler && scheme == "tel"; }
    bool open(const QByteArray& link) override {
        // Recorded before the result is given, so a refused start still leaves its link in the
        // list.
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
        // Numbers as books hold them, and the links phone apps dial right.
        QTest::newRow("an extension as our vCard import stores it")
            << QByteArray("+1-418-656-9254;ext=102") << QByteArray("tel:+14186569254;ext=102");
        // The bracketed 0 is dropped because +44 already stands in front: (0)20 becomes 20.
        QTest::newRow("a trunk digit after the country code")
            << QByteArray("+44 (0)20 7946 0000") << QByteArray("tel:+442079460000");
        QTest::newRow("ext.") << QByteArray("+1 555 123 4567 ext. 89")
                              << QByteArray("tel:+15551234567;ext=89");
        QTest::newRow("ext") << QByteArray("+1 555 123 4567 EXT 89")
                             << QByteArray("tel:+15551234567;ext=89");
        QTest::newRow("x, local") << QByteArray("(555) 010-0199 x12")
                                  << QByteArray("tel:5550100199;ext=12");
        QTest::newRow("#") << QByteArray("+49 30 1234 #56") << QByteArray("tel:+49301234;ext=56");
        // Without a leading plus the # is part of the code, so it stays and is escaped as %23
        // instead of starting an extension as in the row above.
        QTest::newRow("a service code")
            << QByteArray("*31#0301234") << QByteArray("tel:*31%230301234");
        QTest::newRow("a service code of its own")
            << QByteArray("*#06#") << QByteArray("tel:*%2306%23");
        // The 9 and its pauses go because a full global number follows. In "0+1" further down, the
        // digit before the plus stays.
        QTest::newRow("a prefix stored in front")
            << QByteArray("9,,+44 20 7946 0958") << QByteArray("tel:+442079460958");
        QTest::newRow("separators left out")
            << QByteArray("(555) 123-4567") << QByteArray("tel:5551234567");
        QTest::newRow("a leading plus kept")
            << QByteArray(" +49 30 1234") << QByteArray("tel:+49301234");
        QTest::newRow("a plus inside is no digit") << QByteArray("0+1") << QByteArray("tel:01");
        QTest::newRow("letters as keypad digits")
            << QByteArray("1-800-FLOWERS") << QByteArray("tel:18003569377");
        // N-E-X-T-B-O-X gives 6398269, so the x before the final 1 must count as 9 and not as an
        // extension mark.
        QTest::newRow("letters ending in x are no extension")
            << QByteArray("1-800-NEXTBOX1") << QByteArray("tel:180063982691");
        QTest::newRow("a pause in a local number left out")
            << QByteArray("9,555 0101") << QByteArray("tel:95550101");
        QTest::newRow("a number stored as a link")
            << QByteArray("tel:+1-555-0100") << QByteArray("tel:+15550100");
        QTest::newRow("* and # have no place in a global number")
            << QByteArray("+1 555 0100*#") << QByteArray("tel:+15550100");
        // The lone plus is not kept either; the result is empty, which call() must report.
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

        // The count below stays at 1, so a number without digits is turned down before the desktop
        // is asked.
        QCOMPARE(app.call("--"), QByteArray(PhoneApp::kNoDigits));
        QCOMPARE(desktop.opened.size(), 1);

        desktop.starts = false;
        QCOMPARE(app.call("555"), QByteArray(PhoneApp::kNotStarted));

        // The same app object now answers differently, so available() must ask the desktop again
        // and not keep its first answer.
        desktop.handler = false;
        QVERIFY(!app.available());
    }
};

QTEST_GUILESS_MAIN(TestPhoneApp)
#include "tst_phoneapp.moc"
