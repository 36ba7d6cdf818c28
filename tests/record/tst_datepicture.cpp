// The date field's picture: what typing, erasing and the completeness check
// make of a text.

#include "record/DatePicture.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;

// Checks DatePicture, which holds a date text to a pattern of digit places and slashes. type and
// erase take a text with a selection and give back the edited text and cursor, or an empty
// optional when the result would not fit the pattern. An unfinished text is accepted while
// editing, so isComplete judges the whole text as a separate step, and check does the same but
// shows a message when the text fails.
class TestDatePicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typing_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("cursor");

        const QByteArray ymd = "####/##/##";
        const QByteArray mdy = "##/##/####";
        QTest::newRow("first digit")
            << ymd << QByteArray() << 0 << 0 << QByteArray("1") << true << QByteArray("1") << 1;
        // The fourth digit ends the year, so the slash is added at once and the cursor lands
        // behind it: 3 + 1 + 1 = 5.
        QTest::newRow("slash follows the year")
            << ymd << QByteArray("199") << 3 << 3 << QByteArray("7") << true << QByteArray("1997/")
            << 5;
        QTest::newRow("typed slash where one belongs")
            << mdy << QByteArray("05") << 2 << 2 << QByteArray("/") << true << QByteArray("05/")
            << 3;
        // A text can stop just before a slash, for instance after the slash was erased. The next
        // digit then brings it along, and the cursor moves two places.
        QTest::newRow("digit where a slash belongs brings it")
            << mdy << QByteArray("05") << 2 << 2 << QByteArray("0") << true << QByteArray("05/0")
            << 4;
        QTest::newRow("letter refused")
            << ymd << QByteArray("19") << 2 << 2 << QByteArray("x") << false << QByteArray() << 0;
        QTest::newRow("slash in a digit place refused")
            << ymd << QByteArray("19") << 2 << 2 << QByteArray("/") << false << QByteArray() << 0;
        QTest::newRow("nothing past the picture") << ymd << QByteArray("1997/05/02") << 10 << 10
                                                  << QByteArray("3") << false << QByteArray() << 0;
        // The picture looks at digits and places, not at values, so month 99 and day 99 pass.
        QTest::newRow("no range check")
            << mdy << QByteArray("99/99/999") << 9 << 9 << QByteArray("9") << true
            << QByteArray("99/99/9999") << 10;
        // The selection end is exclusive: 6 to 7 covers just the 5 of the month. The slash behind
        // it is already there, so none is added and the cursor stops at 7.
        QTest::newRow("selected digit replaced")
            << ymd << QByteArray("1997/05/02") << 6 << 7 << QByteArray("6") << true
            << QByteArray("1997/06/02") << 7;
        // The text would become 21997/05/02, with a digit in place 4 where the slash belongs.
        QTest::newRow("insertion that shifts the slashes refused")
            << ymd << QByteArray("1997/05/02") << 0 << 0 << QByteArray("2") << false << QByteArray()
            << 0;
        QTest::newRow("pasted whole date")
            << mdy << QByteArray() << 0 << 0 << QByteArray("12/31/1999") << true
            << QByteArray("12/31/1999") << 10;
        // The slashes are filled in between the pasted digits, so eight characters become ten.
        QTest::newRow("pasted digits alone")
            << ymd << QByteArray() << 0 << 0 << QByteArray("19970502") << true
            << QByteArray("1997/05/02") << 10;
    }
    void typing() {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, text);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QFETCH(QByteArray, input);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, result);
        QFETCH(int, cursor);
        const auto edit = DatePicture(picture).type(text, selStart, selEnd, input);
        QCOMPARE(edit.has_value(), accepted);
        // A refused edit has no text or cursor, so the last two columns do not matter in those
        // rows.
        if (edit)
            QCOMPARE(*edit, (DatePicture::Edit{result, cursor}));
    }

    void erasing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("backspace at the end")
            << QByteArray("1997/0") << 6 << 6 << false << true << QByteArray("1997/");
        // Erasing must not fill the slash in again, or backspace could not get past it.
        QTest::newRow("backspace over the filled slash")
            << QByteArray("1997/") << 5 << 5 << false << true << QByteArray("1997");
        // Without the first 9 the text would be 197/05/02, with a slash in place 3 where a digit
        // belongs.
        QTest::newRow("middle digit would pull a slash in")
            << QByteArray("1997/05/02") << 2 << 2 << false << false << QByteArray();
        QTest::newRow("tail selected")
            << QByteArray("1997/05/02") << 4 << 10 << true << true << QByteArray("1997");
        // Nothing stands behind the cursor, so the result is an empty optional, not an edit with
        // the same text.
        QTest::newRow("delete at the end does nothing")
            << QByteArray("1997") << 4 << 4 << true << false << QByteArray();
    }
    void erasing() {
        QFETCH(QByteArray, text);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QFETCH(bool, forward);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, result);
        // Format 0 is the year-first picture that the rows are written for.
        const auto edit = DatePicture::forFormat(0).erase(text, selStart, selEnd, forward);
        QCOMPARE(edit.has_value(), accepted);
        if (edit)
            QCOMPARE(edit->text, result);
    }

    void completeness() {
        const DatePicture ymd = DatePicture::forFormat(0);
        // An empty text counts as complete, so a date may be left out.
        QVERIFY(ymd.isComplete(""));
        QVERIFY(ymd.isComplete("1997/05/02"));
        QVERIFY(!ymd.isComplete("1997/05/0"));
        // The length is right, but the slash in place 2 stands where the year needs a digit.
        QVERIFY(!ymd.isComplete("05/02/1997"));
        QCOMPARE(DatePicture::forFormat(2).picture(), QByteArray("##/##/####"));
        // Format 9 gets the same picture as format 0.
        QCOMPARE(DatePicture::forFormat(9).picture(), QByteArray("####/##/##"));

        vb::test::ScriptedMessages msg;
        // No box is expected yet: an empty text has to pass without a message.
        QVERIFY(ymd.check("", msg));
        msg.expect("Input does not conform to picture:\n    ####/##/##", "Validator");
        QVERIFY(!ymd.check("1997", msg));
        // The failed check shows a box with an OK button, so the user is told and not asked.
        QCOMPARE(msg.shown().last().style, MsgStyle::Ok | MsgStyle::IconExclamation);
    }
};

QTEST_GUILESS_MAIN(TestDatePicture)
#include "tst_datepicture.moc"
