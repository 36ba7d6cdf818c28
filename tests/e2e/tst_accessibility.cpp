// The whole program as a screen reader meets it on the desktop's
// accessibility bus, which the session bus of the test's desktop starts on
// demand: the program runs with its accessibility always on, and its tree
// is walked with pyatspi. On the table of contents, the record page and every
// dialog each control a user can reach has a name; the record buttons carry
// their records and their places in the book; descriptions are the one
// sentences of the help. (What a reader says when keys are pressed, Orca
// itself tells: tst_screenreader.)

#include "AccessibilityBus.h"
#include "BookFiles.h"
#include "Files.h"
#include "ProgramSession.h"
#include "book/AccessibleText.h"
#include "book/BookDialog.h"
#include "record/widgets/DetailDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

// More than the 28 records one screen shows, so the total in a description differs from the number
// of buttons.
constexpr int kRecords = 40;

// Two digits keep the names in number order when sorted as text: company(3) is "Firm 03", ahead of
// "Firm 10".
QByteArray company(int i) {
    return "Firm " + QByteArray::number(i).rightJustified(2, '0');
}

// The name a record's button must have, put together from the same values bookFile() writes:
// buttonName(0) is "Firm 00, Ann, Lee". Change the two together.
QString buttonName(int i) {
    return QString::fromLatin1(company(i) + ", Ann, Lee");
}

// Only the company and the phone number vary from record to record; record 7 gets "Firm 07" and
// "555-0107".
QByteArray bookFile() {
    return bookOf(kRecords, [](int i, FieldTexts& f) {
        f[FieldId::CompanyName] = company(i);
        f[FieldId::FirstName] = "Ann";
        f[FieldId::LastName] = "Lee";
        f[FieldId::City] = "Oslo";
        f[FieldId::Phone1] = "555-01" + QByteArray::number(i).rightJustified(2, '0');
    });
}

// The expected descriptions come from the program's own table, so the tests check that the right
// text reaches the right control, not its wording.
QString help(int id) {
    return QString::fromLatin1(AccessibleText::description(id));
}

// Drops the ampersands that mark shortcut letters, as the tree reports names without them:
// "&Print" becomes "Print".
QString stripped(const char* text) {
    return QString::fromLatin1(text).remove(QLatin1Char('&'));
}

QString script() {
    return QStringLiteral(VB_SOURCE_DIR "/tests/e2e/atspi_tree.py");
}

} // namespace

// All tests share one running program, started in initTestCase(). Each expects the table of
// contents with the first record's button focused, so a test that opens a record or a dialog must
// find its way back before it ends. tree() takes a snapshot, window() repeats it until it fits,
// and the static helpers search the nodes it returns.
class TestAccessibility : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the program is gone when its working
    // directory is removed.
    std::unique_ptr<ProgramSession> m_program;
    // The X window id that keys and clicks go to; the accessibility tree is searched by window
    // name instead.
    QString m_frame;

    // Every showing window of the program, as the reader sees it now.
    QJsonArray tree() {
        // Each call runs the script afresh, so the result is never older than the call. Output
        // that is not a JSON array is logged and becomes an empty array, which window() treats as
        // nothing showing yet.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {script(), QStringLiteral("vellbook")});
        p.waitForFinished(kDeadline);
        const QByteArray out = p.readAllStandardOutput();
        if (!out.startsWith('['))
            qWarning().noquote() << "no tree:" << out << p.readAllStandardError();
        return QJsonDocument::fromJson(out).array();
    }
    // The nodes of the window with this name (the frame's: and its book)
    // once it shows and they meet the condition.
    QJsonArray window(const QString& name,
                      const std::function<bool(const QJsonArray&)>& condition = nullptr) {
        // Holds the nodes of the last matching window even if the condition was never met. A
        // filled result therefore does not prove the condition, and tests that depend on it check
        // it again.
        QJsonArray nodes;
        const bool met = waitUntil([&] {
            for (const QJsonValue& w : tree()) {
                const QString title = w[QStringLiteral("window")].toString();
                // The name must be the whole title or be followed by " - ", so "Options" does not
                // pick up a window called "Options for printing".
                if (title == name || title.startsWith(name + QStringLiteral(" - "))) {
                    nodes = w[QStringLiteral("nodes")].toArray();
                    // The first window with the name decides this round; if its nodes do not fit
                    // yet, the next round asks for a new tree. A call without a condition is
                    // content with the window itself.
                    return !condition || condition(nodes);
                }
            }
            return false;
        });
        if (!met)
            qWarning().noquote() << "the window" << name << "does not show as it should";
        return nodes;
    }
    // For a missing node the list of states is empty, so the answer is false and named() can be
    // passed in directly.
    static bool has(const QJsonValue& node, const char* state) {
        return node[QStringLiteral("states")].toArray().contains(QString::fromLatin1(state));
    }
    static QString text(const QJsonValue& node, const char* key) {
        return node[QString::fromLatin1(key)].toString();
    }
    // Reachable controls without a name, as "role" entries.
    static QStringList unnamed(const QJsonArray& nodes) {
        QStringList out;
        for (const QJsonValue& n : nodes) {
            // A name of nothing but spaces counts as no name. Disabled controls and those that
            // cannot take the focus are left out.
            if (has(n, "focusable") && has(n, "enabled") && text(n, "name").trimmed().isEmpty())
                out << text(n, "role");
        }
        return out;
    }
    // The record buttons, as "name | description".
    static QStringList recordButtons(const QJsonArray& nodes) {
        QStringList out;
        for (const QJsonValue& n : nodes) {
            // Tool buttons have the same role; the description starting with "Page " tells the
            // record buttons apart. The order of the tree is kept, and the test compares it.
            if (text(n, "role") == QLatin1String("push button") &&
                text(n, "description").startsWith(QLatin1String("Page ")))
                out << text(n, "name") + QStringLiteral(" | ") + text(n, "description");
        }
        return out;
    }
    // The first node with this role and name, or a null value, for which isObject() is false.
    static QJsonValue named(const QJsonArray& nodes, const QString& role, const QString& name) {
        for (const QJsonValue& n : nodes) {
            if (text(n, "role") == role && text(n, "name") == name)
                return n;
        }
        return {};
    }
    // screen::keys() focuses the frame anew each time, so this also works after a dialog has held
    // the keyboard.
    bool press(const QString& keys) { return screen::keys(m_frame, keys); }

private Q_SLOTS:
    void initTestCase() {
        // Checked first, so that a machine without the launcher fails here and not later with an
        // empty tree.
        QVERIFY(QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")));
        QVERIFY(startAccessibilityBus());
        // The book has to be in the directory before the program starts there.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("DATA.dat")), bookFile()));
        m_program = std::make_unique<ProgramSession>(
            m_dir.path(), QStringList{QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
        m_frame = m_program->frame();
        QVERIFY(!m_frame.isEmpty());
        // Besides showing that the book is open, this moves the log position past the first
        // report, so a later wait for "first=0 " needs a new one.
        QVERIFY(!m_program->waitForScreen(QStringLiteral("first=0 ")).isEmpty());
    }

    // Ends the program here, while the test's directory still exists.
    void cleanupTestCase() { m_program.reset(); }

    void tableOfContents() {
        // The frame takes the focus, as the desktop gives it on start.
        QVERIFY(focus(m_frame));
        // The focus reaches the tree some time after the window has it, so the tree is read until
        // the first button reports it.
        const QJsonArray nodes = window(QStringLiteral("Vellumark Book"), [](const QJsonArray& n) {
            return has(named(n, QStringLiteral("push button"), buttonName(0)), "focused");
        });
        QVERIFY(!nodes.isEmpty());
        QVERIFY2(unnamed(nodes).isEmpty(), qPrintable(unnamed(nodes).join(QLatin1Char(' '))));
        QStringList expected;
        // The screen shows two pages of 14 records. Index 13 gives "Page 1, record 14 of 40",
        // index 14 gives "Page 2, record 15 of 40"; the remaining 12 records must not appear.
        for (int i = 0; i < 28; ++i) {
            expected << buttonName(i) +
                            QStringLiteral(" | Page %1, record %2 of %3; Enter opens it.")
                                .arg(i < 14 ? 1 : 2)
                                .arg(i + 1)
                                .arg(kRecords);
        }
        // Comparing whole lists also catches a surplus button or a wrong order.
        QCOMPARE(recordButtons(nodes), expected);
        QVERIFY(has(named(nodes, QStringLiteral("push button"), buttonName(0)), "focused"));
        // Every tool button is described by its help text.
        for (const DialogControl& c : BookDialog::controls()) {
            // The layout table holds other kinds of control too; only the tool buttons are looked
            // up by their text here.
            if (c.kind != DialogControl::ToolButton)
                continue;
            const QJsonValue b = named(nodes, QStringLiteral("push button"), stripped(c.text));
            QVERIFY2(b.isObject(), c.text);
            QCOMPARE(text(b, "description"), help(c.id));
        }
    }

    // Return opens the record whose button has the focus, which is the first one, as
    // tableOfContents() leaves it.
    void recordPage() {
        QVERIFY(press(QStringLiteral("Return")));
        QVERIFY(m_program->waitFor(QStringLiteral("shown detail position=0 ")).hasMatch());
        // Both pages live in the same window, so its name alone does not show that the page has
        // changed; the focused company field does.
        const QJsonArray nodes = window(QStringLiteral("Vellumark Book"), [](const QJsonArray& n) {
            return has(named(n, QStringLiteral("text"), QStringLiteral("Company Name:")),
                       "focused");
        });
        QVERIFY2(unnamed(nodes).isEmpty(), qPrintable(unnamed(nodes).join(QLatin1Char(' '))));
        // Each field by its label, with its value and its help text.
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
            const QString label = QString::fromLatin1(DetailDialog::label(f));
            if (label.isEmpty() || f == FieldId::Notes)
                continue;
            const QJsonValue n = named(nodes, QStringLiteral("text"), label);
            QVERIFY2(n.isObject(), qPrintable(label));
            // The company field's description gives the record's place in the book instead of the
            // help text and is checked below.
            if (f != FieldId::CompanyName)
                QCOMPARE(text(n, "description"), help(FieldCatalog::controlId(f)));
        }
        const QJsonValue companyField =
            named(nodes, QStringLiteral("text"), QStringLiteral("Company Name:"));
        QCOMPARE(text(companyField, "text"), QStringLiteral("Firm 00"));
        QCOMPARE(text(companyField, "description"),
                 QStringLiteral("Record 1 of %1; type the name of the company.").arg(kRecords));
        QVERIFY(has(companyField, "focused"));
        QCOMPARE(text(named(nodes, QStringLiteral("text"), QStringLiteral("Last Name")), "text"),
                 QStringLiteral("Lee"));
        QVERIFY(
            named(nodes, QStringLiteral("push button"), QStringLiteral("Dial Phone 1")).isObject());
        // Goes back to the table of contents and waits for its report, as the next test starts
        // from there.
        QVERIFY(press(QStringLiteral("alt+o")));
        QVERIFY(!m_program->waitForScreen(QStringLiteral("first=0 ")).isEmpty());
    }

    // Each row says whether a record must be open first, how to open the dialog, its exact title
    // and the keys that close it. "open" holds either key names or "click" with a control's id.
    void dialogs_data() {
        QTest::addColumn<bool>("onRecord");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("close");
        const QString esc = QStringLiteral("Escape");
        QTest::newRow("Options") << false << "alt+t"
                                 << "Options" << esc;
        QTest::newRow("Search") << false << "alt+s"
                                << "Search" << esc;
        QTest::newRow("Colors") << false << "alt+c"
                                << "Colors" << esc;
        QTest::newRow("Summary") << false << "alt+m"
                                 << "SUMMARY" << esc;
        QTest::newRow("Print Options") << false << "alt+p"
                                       << "PRINT OPTIONS" << esc;
        QTest::newRow("Filters") << false << "alt+f"
                                 << "SET FILTERS FOR DISPLAYED RECORDS" << esc;
        QTest::newRow("Help, by F1") << false << "F1"
                                     << "RECORD SUMMARY BUTTON" << esc;
        // The same keys can open another dialog on the record page: alt+t gives "Options" on the
        // table of contents but "LISTS" here.
        QTest::newRow("Lists") << true << "alt+t"
                               << "LISTS" << esc;
        QTest::newRow("Calendar") << true << "alt+n"
                                  << "Calendar" << esc;
        QTest::newRow("Envelope") << true << "alt+v"
                                  << "Envelopes" << esc;
        // Escape cancels a call but keeps the dialog.
        QTest::newRow("Call") << true << "alt+1"
                              << "CALL"
                              << "alt+o";
        // Export and Import have no letter; Tab reaches them, the test
        // clicks (last, as the click moves the focus).
        QTest::newRow("Export") << false << "click 265"
                                << "Export/Import Options" << esc;
        QTest::newRow("Import") << false << "click 266"
                                << "Export/Import Options" << esc;
    }
    // Runs once per row against the same program, so each pass has to close its dialog and leave
    // the record page again.
    void dialogs() {
        QFETCH(bool, onRecord);
        QFETCH(QString, open);
        QFETCH(QString, title);
        QFETCH(QString, close);
        if (onRecord) {
            QVERIFY(press(QStringLiteral("Return")));
            QVERIFY(m_program->waitFor(QStringLiteral("shown detail position=0 ")).hasMatch());
        }
        if (open.startsWith(QLatin1String("click "))) {
            // "click 265" loses its first six characters and leaves the id 265, which must exist
            // in the layout table. The click goes to the middle of the control: edges at 10 and 30
            // give 20. The table's coordinates are used as window pixels without scaling.
            const PixelRect r = BookDialog::find(open.mid(6).toInt())->rect;
            QVERIFY(click(m_frame, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        } else {
            QVERIFY(press(open));
        }
        // Waits for the dialog in the accessibility tree; the X window with the same title is
        // looked up separately below, as the keys need its id.
        const QJsonArray nodes = window(title);
        QVERIFY2(!nodes.isEmpty(), qPrintable(title));
        QVERIFY2(unnamed(nodes).isEmpty(), qPrintable(unnamed(nodes).join(QLatin1Char(' '))));
        // Anchored at both ends, since a bare "Options" would also match "Export/Import Options".
        const QString pattern = QStringLiteral("^") + title + QStringLiteral("$");
        const QString id = waitForWindow(pattern);
        QVERIFY(!id.isEmpty());
        // The closing keys go to the dialog's own window, not to the frame.
        QVERIFY(keys(id, close));
        // The dialog must be gone before the next keys are sent to the frame.
        QVERIFY(waitForNoWindow(pattern));
        if (onRecord) {
            QVERIFY(press(QStringLiteral("alt+o")));
            QVERIFY(!m_program->waitForScreen(QStringLiteral("first=0 ")).isEmpty());
        }
    }
};

// The test needs an event loop for its waits but opens no window itself; the program and the tools
// are processes of their own.
QTEST_GUILESS_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
