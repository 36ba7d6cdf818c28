// The help dialogs' captions and texts, and which control opens which.

#include "record/HelpTexts.h"

#include <QSet>
#include <QTest>

using namespace vb;

namespace {

// Flattens a help text into one comparable string: '|' starts a new paragraph and " || " sets off
// the right-hand column, so a two-column row reads "- City; || - Business Type;". A '\r' inside a
// paragraph is kept as it is.
QByteArray joined(const HelpText& h) {
    QByteArray out;
    for (const HelpParagraph& p : h.paragraphs) {
        // The separator depends on what has been gathered so far, so an empty first paragraph
        // would leave no trace in the result.
        if (!out.isEmpty())
            out.append('|');
        out.append(p.text);
        // A paragraph with a single column has a null right part and gets no column mark.
        if (p.right)
            out.append(" || ").append(p.right);
    }
    return out;
}

} // namespace

class TestHelpTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pins the exact caption, letter case included, and the number of paragraphs. The
    // whole wording of selected entries is compared in texts().
    void captions_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("110") << 110 << QByteArray("PAGE DOWN") << 1;
        QTest::newRow("116") << 116 << QByteArray("EXIT") << 2;
        QTest::newRow("118") << 118 << QByteArray("PRINT CARD RECORD") << 1;
        QTest::newRow("131") << 131 << QByteArray("NEW ENTRY") << 2;
        QTest::newRow("134") << 134 << QByteArray("VELLUMARK ADDRESS/PHONE BOOK") << 2;
        QTest::newRow("135") << 135 << QByteArray("PAGE DOWN") << 1;
        QTest::newRow("137") << 137 << QByteArray("LOAD ADDRESS BOOK") << 3;
        QTest::newRow("160") << 160 << QByteArray("RECORD SUMMARY BUTTON") << 2;
        QTest::newRow("210") << 210 << QByteArray("STATE / PROVINCE") << 1;
        QTest::newRow("219") << 219 << QByteArray("CATEGORY 1") << 3;
        QTest::newRow("230") << 230 << QByteArray("CALL") << 2;
        QTest::newRow("265") << 265 << QByteArray("Export To ASCII File") << 2;
        QTest::newRow("266") << 266 << QByteArray("Import From ASCII File") << 5;
        QTest::newRow("267") << 267 << QByteArray("OPTIONS") << 1;
    }
    void captions() {
        QFETCH(int, id);
        QFETCH(QByteArray, caption);
        QFETCH(int, paragraphs);
        const HelpText* h = HelpTexts::find(id);
        // find() hands back a pointer that is null for an unknown id, so this check has to come
        // before the pointer is used.
        QVERIFY(h);
        // The caption is a C string; wrapping it in a QByteArray compares the characters and not
        // the addresses.
        QCOMPARE(QByteArray(h->caption), caption);
        QCOMPARE(int(h->paragraphs.size()), paragraphs);
        QVERIFY(h->popup);
    }

    // The key column holds either a decimal help id or the name of an entry without one; texts()
    // tells them apart.
    void texts_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("111") << QByteArray("111")
                             << QByteArray("PgUp push button displays the previous page of data. "
                                           "Pressing the Alt-U key will accomplish the same task.");
        // Here '\r' breaks a line within the first paragraph and '|' starts the second, which
        // agrees with the count of 2 that captions_data() gives for 116.
        QTest::newRow("116") << QByteArray("116")
                             << QByteArray("Exit push button terminates the application.\r"
                                           "All data will be automatically saved in a file.|"
                                           "The program creates backup files. The extension for "
                                           "backup files is '$$$'.");
        QTest::newRow("117") << QByteArray("117")
                             << QByteArray("Print push button sends all data to a printer.\r"
                                           "The Windows default printer is used.");
        QTest::newRow("210")
            << QByteArray("210")
            << QByteArray("Click on the Down Arrow button to display the list of all "
                          "states(provinces). Choose one from the list by clicking on it with a "
                          "mouse. If you want to add a new one (or delete an old) click on the "
                          "Lists button.");
        // The three '\r' separated lines of suggestions form one paragraph, so this text has three
        // paragraphs. The comparison is byte for byte, so the double space after "Print
        // Envelopes," counts too.
        QTest::newRow("220 suggestions")
            << QByteArray("220")
            << QByteArray("Click on the Down Arrow button to display the list of all elements. "
                          "Choose one element from the list by clicking on it with a mouse. If you "
                          "want to add a new element (or delete an old one) click on the Lists "
                          "button.|This is a custom category. The kind of category depends on "
                          "your choice.|Some suggestions:\rACTION STATUS - Print Envelopes,  "
                          "Call,...\rCURRENT STATE - Active Contact, Obsolete Entry..");
        QTest::newRow("230 shortcuts")
            << QByteArray("230")
            << QByteArray("The CALL dialog box is displayed. If you have a modem the computer "
                          "can dial the phone number for you. Set your modem COM Port first "
                          "(Options dialog box).|Shortcuts:\rPress Alt-1 for phone 1\rPress "
                          "Alt-2 for phone 2\rPress Alt-3 for cellular");
        // The repeated word is part of the expected bytes, so tidying the wording in the table
        // would fail this row. The four '|' marks give the five paragraphs that captions_data()
        // expects for 266.
        QTest::newRow("266 keeps its wording")
            << QByteArray("266")
            << QByteArray(
                   "If you have your your addresses in a spreadsheet or a database you can "
                   "export them to a text (ASCII) file. Then you can Import data from the text "
                   "file to the Book.|The first step of Importing is selecting the fields "
                   "delimiter and the fields separator in the Export/Import Options dialog box. "
                   "You should use the same options that you have used when creating the text "
                   "file.|The second and the last step is entering the name of the text file in "
                   "the Import From File dialog box.|The fields in the text file must be in the "
                   "order as they are listed in the Detail Window.|Records are imported to the "
                   "currently opened file. If this file has already some records, new ones will "
                   "be added to them (merge).");
        // "HELP" is the name the calendar dialog passes to HelpService when its Help button is
        // clicked.
        QTest::newRow("calendar")
            << QByteArray("HELP")
            << QByteArray("SEND button: closes the calendar and sends the active date to the "
                          "date edit box.|CANCEL button: closes Calendar.|'->' button: moves one "
                          "month forward.|'<-' button: moves one month backward.|TODAY button: "
                          "makes today the active day in the calendar.|Click on any date with "
                          "left mouse button to make it the active date.");
        // The six list names stand in two columns of three rows.
        QTest::newRow("filters")
            << QByteArray("FILTERS_HLP")
            << QByteArray("In the Set Filters dialog box you can specify which records should "
                          "be filtered out (temporarily hidden) from your file.|There are 6 types "
                          "of filters that you can specify:|- City; || - Business Type;|- State; "
                          "|| - User Category 1;|- Country; || - User Category 2;|You can select "
                          "one or several items from each filter type. For example, selecting "
                          "Software and Stationary items from the Business Type list will result "
                          "in displaying only those records that have either Software or "
                          "Stationary Business Type.");
        // The three two-column rows count as one paragraph each, so the whole text has six
        // paragraphs.
        QTest::newRow("lists")
            << QByteArray("LIST_HLP")
            << QByteArray("In the Lists dialog box you can Add or Delete items from various "
                          "lists. There are 6 lists:|- City; || - Business Type;|- State; || - "
                          "User Category 1;|- Country; || - User Category 2;|The above lists are "
                          "used in Detail window as a source for the Drop Down Lists. The lists "
                          "will save you time - instead of retyping the repeating text (e.g. "
                          "Vancouver as a city name) you can select it from the list.|The items "
                          "from the lists can also be used in Filters, Reports (as Group By), and "
                          "Summary Graphs.");
    }
    void texts() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, text);
        bool numeric = false;
        // toInt() reports through numeric whether the whole key was a number: "111" is looked up
        // as id 111, while "LIST_HLP" fails to convert and is looked up by name.
        const int id = key.toInt(&numeric);
        const HelpText* h = numeric ? HelpTexts::find(id) : HelpTexts::find(key);
        QVERIFY(h);
        QCOMPARE(joined(*h), text);
    }

    void namedDialogs() {
        QCOMPARE(QByteArray(HelpTexts::find("LIST_HLP")->caption), QByteArray("LISTS - HELP"));
        QCOMPARE(QByteArray(HelpTexts::find("FILTERS_HLP")->caption),
                 QByteArray("SET FILTERS - HELP"));
        QCOMPARE(QByteArray(HelpTexts::find("DUPLICATES_HLP")->caption),
                 QByteArray("DUPLICATES - HELP"));
        const HelpText* cal = HelpTexts::find(HelpTexts::kCalendarHelp);
        QCOMPARE(QByteArray(cal->caption), QByteArray("CALENDAR HELP"));
        QVERIFY(!cal->popup); // the calendar's help has the ordinary look
        // Names are matched with their letter case: "HELP" is found in texts(), its lower-case
        // form is not.
        QVERIFY(!HelpTexts::find("help"));
    }

    // Every control that opens help, and none of those without it.
    void tableIsComplete() {
        // Collects the ids in use. A set swallows duplicates, so a repeated id shows up only in
        // the size comparison at the end.
        QSet<int> ids;
        for (const HelpText& h : HelpTexts::all()) {
            QVERIFY(h.caption && *h.caption);
            QVERIFY(!h.paragraphs.empty());
            // An id of 0 marks an entry that is reached by name only, and it stays out of the set.
            if (h.id)
                ids.insert(h.id);
        }
        // These 29 ids, the 19 field ids and the 8 of the duplicates dialog make 56. A new help
        // entry with an id must be added here as well, or the comparison fails.
        QSet<int> expected{110, 111, 112, 113, 115, 116, 117, 118, 119, 121,
                           122, 123, 131, 133, 134, 135, 136, 137, 142, 144,
                           147, 160, 230, 234, 260, 264, 265, 266, 267};
        // The record page numbers its field controls 204 plus the field's index, so this range
        // covers 19 fields, from Company Name at 204 to Notes at 222.
        for (int f = 204; f <= 222; ++f)
            expected.insert(f);
        // The duplicates dialog's controls.
        for (int c : {311, 312, 313, 314, 315, 316, 318, 319})
            expected.insert(c);
        QCOMPARE(ids, expected);
        // The extra 4 are the entries without an id: lists, filters, duplicates and calendar. With
        // 56 ids the table must hold 60 entries, so a doubled id is noticed even though the sets
        // agree.
        QCOMPARE(int(HelpTexts::all().size()), int(expected.size()) + 4);
        // Named entries carry id 0, and a lookup by 0 must not return one of them.
        QVERIFY(!HelpTexts::find(0));
        // 114 is a gap between the used ids 113 and 115, and stands for the controls without help.
        QVERIFY(!HelpTexts::find(114));
    }

    // What a screen reader says of a control: one sentence for the
    // keyboard; the help dialog keeps the long, mouse-worded text.
    void briefDescriptions() {
        for (const HelpText& h : HelpTexts::all()) {
            const QByteArray brief = h.brief;
            // Entries reached by name must leave the brief text empty, since they belong to whole
            // dialogs and not to a numbered control.
            if (!h.id) {
                QVERIFY2(brief.isEmpty(), h.name);
                continue;
            }
            const QByteArray id = QByteArray::number(h.id);
            QVERIFY2(!brief.isEmpty(), id.constData());
            // Dropping the last character and looking for ". " in the rest finds a second
            // sentence: "Prints the card. Uses the printer." ends properly but still fails. A
            // point without a space after it, as in "3.5", is allowed.
            QVERIFY2(brief.endsWith('.') && !brief.chopped(1).contains(". "), brief.constData());
            // The limit is 100 bytes, and a '\r' is refused because the text has to stay on one
            // line.
            QVERIFY2(!brief.contains('\r') && brief.size() <= 100, brief.constData());
            // Lower-casing first lets one search catch "Click" as well as "click".
            const QByteArray lower = brief.toLower();
            QVERIFY2(!lower.contains("click") && !lower.contains("mouse"), brief.constData());
        }
    }

    // Maps control ids of the record page to help ids, which need not be equal: the print button
    // 150 uses help 118.
    void detailPageControls_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("help");
        QTest::newRow("print") << 150 << 118;
        // The three dial buttons 230 to 232 share the single help text 230.
        QTest::newRow("dial 1") << 230 << 230;
        QTest::newRow("dial 2") << 231 << 230;
        QTest::newRow("dial 3") << 232 << 230;
        QTest::newRow("page down") << 135 << 135;
        QTest::newRow("date field") << 221 << 221;
        // The envelope button has no help text, which detailHelpId() reports as -1 and not as 0.
        QTest::newRow("envelope") << 351 << -1;
    }
    void detailPageControls() {
        QFETCH(int, control);
        QFETCH(int, help);
        QCOMPARE(HelpTexts::detailHelpId(control), help);
    }

    void aboutBox() {
        QCOMPARE(HelpTexts::aboutTitle(), QByteArray("Vellumark Address/Phone Book - 1.6"));
        // Only the presence of lines is checked here, so their wording can change without touching
        // this test.
        QVERIFY(!HelpTexts::aboutLines().empty());
    }
};

// The help texts are plain data, so a QCoreApplication without any window system is enough to run
// these tests.
QTEST_GUILESS_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
