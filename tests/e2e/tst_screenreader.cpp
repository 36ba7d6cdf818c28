// The whole program as Orca reads it. Debian's Orca runs on the accessibility
// bus of the test's own desktop (AccessibilityBus), its speech going only
// into its debug log, and openbox manages the windows of the desktop's X
// server as a desktop's window manager does. The program is driven by keys, and each
// step checks what Orca says:
// the record buttons with their pages, paging on the first button, opening
// a record, its filled fields whole, the next record, a failed dial, the
// envelope question naming its record, the summary row by row, the lists of
// the Options, the help's links, and what a filter lets through.

#include "AccessibilityBus.h"
#include "BookFiles.h"
#include "Files.h"
#include "ProgramSession.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

constexpr int kRecords = 60;
constexpr int kStepMs = 15000;

QByteArray number(int i) {
    return QByteArray::number(i).rightJustified(2, '0');
}

// Firm 01 Ltd … Firm 60 Ltd, every one Bob Morgan, fifteen in each city.
QByteArray bookFile() {
    return bookOf(kRecords, [](int i, FieldTexts& f) {
        const char* cities[] = {"Bergen", "Paris", "Rome", "Oslo"};
        f[FieldId::CompanyName] = "Firm " + number(i + 1) + " Ltd";
        f[FieldId::FirstName] = "Bob";
        f[FieldId::LastName] = "Morgan";
        f[FieldId::Address1] = "1 Main St";
        f[FieldId::City] = cities[i % 4];
        f[FieldId::Phone1] = "555-01" + number(i + 1);
    });
}

// What Orca has said, read from its debug log as it grows: one utterance
// per "SPEECH OUTPUT" entry, white space made single.
class OrcaSpeech {
public:
    explicit OrcaSpeech(QString log) : m_log(std::move(log)) {}

    // The utterances said from now on are the ones the next wait looks at.
    void mark() {
        read();
        m_from = int(m_said.size());
    }

    // Waits until these were said, in this order, since the mark (others
    // between them do not matter); the mark moves past the last. A said
    // text matches when it is the expected one, but for Orca's full stop;
    // an expected text ending in "…" is how the said one begins.
    bool waitFor(const QStringList& expected, int ms = kStepMs) {
        const bool said = waitUntil(
            [&] {
                read();
                int at = m_from;
                int found = 0;
                for (; at < m_said.size() && found < expected.size(); ++at) {
                    if (matches(m_said[at], expected[found]))
                        ++found;
                }
                if (found < expected.size())
                    return false;
                m_from = at;
                return true;
            },
            ms);
        if (!said)
            qWarning().noquote() << "Orca did not say" << expected
                                 << "\nIt said:" << m_said.mid(m_from);
        return said;
    }

private:
    static bool matches(const QString& said, const QString& expected) {
        if (expected.endsWith(QChar(0x2026)))
            return said.simplified().startsWith(expected.chopped(1));
        return plain(said) == plain(expected);
    }
    static QString plain(QString s) {
        s = s.simplified();
        return s.endsWith(QLatin1Char('.')) ? s.chopped(1) : s;
    }

    void read() {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return;
        f.seek(m_offset);
        // Only whole lines; an entry may go on over several of them.
        const QByteArray chunk = f.readAll();
        const qsizetype end = chunk.lastIndexOf('\n');
        if (end < 0)
            return;
        m_offset += end + 1;
        static const QRegularExpression start(QStringLiteral(" - SPEECH OUTPUT: '(.*)$"));
        for (const QString& line : QString::fromUtf8(chunk.left(end)).split(QLatin1Char('\n'))) {
            if (!m_open) {
                const auto m = start.match(line);
                if (!m.hasMatch())
                    continue;
                m_open = true;
                m_text.clear();
                take(m.captured(1));
            } else {
                take(line);
            }
        }
    }

    void take(const QString& part) {
        const auto m = stop.match(part);
        if (!m.hasMatch()) {
            m_text += part + QLatin1Char('\n');
            return;
        }
        m_said << m_text + m.captured(1);
        m_open = false;
    }

    // An entry ends where Orca writes the voice after the text.
    static inline const QRegularExpression stop{
        QStringLiteral("^(.*)'( voice=\\w+)? ?\\{[^{}]*\\}$")};

    QString m_log;
    qint64 m_offset = 0;
    QStringList m_said;
    int m_from = 0;
    bool m_open = false;
    QString m_text;
};

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

    QDir m_home = QDir::home();
    QTemporaryDir m_dir;
    QProcess m_windowManager;
    QProcess m_orca;
    std::unique_ptr<OrcaSpeech> m_said;
    std::unique_ptr<ProgramSession> m_program;

    // Keys for the window with this title (the frame's starts with it),
    // which is given the keyboard first, as a click on it would.
    void press(const QString& title, const QString& keys) {
        const QString id = waitForWindow(QStringLiteral("^") + title + QStringLiteral("( - |$)"));
        QVERIFY2(!id.isEmpty(), qPrintable(title));
        m_said->mark();
        QVERIFY(screen::keys(id, keys));
    }
    void press(const QString& keys) { press(QStringLiteral("Vellumark Book"), keys); }
    bool heard(const QStringList& said) { return m_said->waitFor(said); }
    QString home(const char* path) const { return m_home.filePath(QString::fromLatin1(path)); }
    static bool windowManagerRuns() {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        p.waitForFinished(5000);
        return p.readAllStandardOutput().contains("window id");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")));
        QVERIFY(QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/orca/orca.py")));
        QVERIFY(startAccessibilityBus());

        // A window manager, as on a desktop: it hands the keyboard to each
        // window that opens, and Orca hears of it.
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(m_windowManager.waitForStarted(5000));
        QVERIFY(waitUntil(windowManagerRuns));

        // No modem answers on any port.
        const QString dosdevices = home(".config/vellbook/dosdevices");
        QVERIFY(QDir().mkpath(dosdevices));
        for (const char* com : {"com1", "com2", "com3", "com4"})
            QVERIFY(QFile::link(QStringLiteral("/nonexistent/no-modem"),
                                dosdevices + QLatin1Char('/') + QLatin1String(com)));

        // Orca's settings: no speech server, no braille, nothing played.
        const QString prefs = home("orca");
        QVERIFY(QDir().mkpath(prefs));
        QFile custom(prefs + QStringLiteral("/orca-customizations.py"));
        QVERIFY(custom.open(QIODevice::WriteOnly));
        custom.write("import orca.settings\n"
                     "orca.settings.speechServerFactory = 'none'\n"
                     "orca.settings.speechFactoryModules = []\n"
                     "orca.settings.enableBraille = False\n"
                     "orca.settings.enableSound = False\n");
        custom.close();
        const QString log = home("orca-debug.out");
        m_said = std::make_unique<OrcaSpeech>(log);
        m_orca.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_orca.setStandardOutputFile(home("orca.out"));
        m_orca.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VB_SOURCE_DIR "/tests/e2e/orca_private.py"), prefs, log});
        QVERIFY(m_orca.waitForStarted(5000));
        QVERIFY(heard({QStringLiteral("Screen reader on.")}));

        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("DATA.dat")), bookFile()));
        m_said->mark();
        m_program = std::make_unique<ProgramSession>(
            m_dir.path(), QStringList{QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
        const QString frame = m_program->frame();
        QVERIFY(!frame.isEmpty());
        // The frame takes the keyboard, as the desktop gives it on start.
        QVERIFY(focus(frame));
    }

    void cleanupTestCase() {
        m_program.reset();
        endProcess(m_orca);
        endProcess(m_windowManager);
    }

    void recordButtonsTellTheirPage() {
        QVERIFY(heard(
            {"Firm 01 Ltd, Bob, Morgan push button", "Page 1, record 1 of 60; Enter opens it."}));
    }

    // The focus stays on the first button: Orca hears the new record there.
    void pagingIsHeardOnTheFirstButton() {
        press("Next");
        QVERIFY(heard(
            {"Firm 29 Ltd, Bob, Morgan push button", "Page 3, record 29 of 60; Enter opens it."}));
        press("ctrl+Next");
        QVERIFY(heard(
            {"Firm 57 Ltd, Bob, Morgan push button", "Page 5, record 57 of 60; Enter opens it."}));
        press("Prior");
        QVERIFY(heard({"Firm 29 Ltd, Bob, Morgan push button"}));
        // From another button the focus goes back to the first.
        press("Tab");
        QVERIFY(heard({"Firm 30 Ltd, Bob, Morgan push button"}));
        press("ctrl+Prior");
        QVERIFY(heard(
            {"Firm 01 Ltd, Bob, Morgan push button", "Page 1, record 1 of 60; Enter opens it."}));
    }

    void openingARecordIsHeard() {
        press("Tab");
        QVERIFY(heard({"Firm 02 Ltd, Bob, Morgan push button"}));
        press("Return");
        QVERIFY(heard({"Details panel", "Company Name: text", "Firm 02 Ltd",
                       "Record 2 of 60; type the name of the company."}));
    }

    void filledFieldsAreHeardWhole() {
        press("Tab");
        QVERIFY(heard({"Person Name: text", "Bob"}));
        press("Tab");
        QVERIFY(heard({"Last Name text", "Morgan"}));
        press("Tab");
        QVERIFY(heard({"Address 1: text", "1 Main St", "Type the first line of the address."}));
        // On past Phone 1 to its dial button, and back into it.
        m_said->mark();
        QVERIFY(keys(QStringLiteral("Tab Tab Tab Tab Tab Tab Tab Tab")));
        QVERIFY(heard({"Dial Phone 1 push button"}));
        press("shift+Tab");
        QVERIFY(heard({"Phone 1: text", "555-0102"}));
    }

    void theNextRecordIsHeard() {
        press("alt+d");
        QVERIFY(heard({"Company Name: text", "Firm 03 Ltd",
                       "Record 3 of 60; type the name of the company."}));
        // Already in the Company Name, the record after it.
        press("alt+d");
        QVERIFY(heard({"Company Name: text", "Firm 04 Ltd",
                       "Record 4 of 60; type the name of "
                       "the company."}));
    }

    void aFailedDialIsHeard() {
        press("alt+1");
        QVERIFY(heard({"CALL dialog", "Number: text", "555-0104"}));
        press("CALL", "alt+d");
        QVERIFY(heard({"notification COM Port Initialization error."}));
        // Once more, the same words are news again.
        press("CALL", "alt+d");
        QVERIFY(heard({"notification COM Port Initialization error."}));
        press("CALL", "alt+o");
        QVERIFY(heard({"Company Name: text", "Firm 04 Ltd"}));
    }

    void theEnvelopeQuestionNamesItsRecord() {
        press("alt+v");
        QVERIFY(heard({"Envelopes dialog", "Return Address line 1 text"}));
        press("Envelopes", "Return");
        // No printer: the envelopes go into a PDF file.
        QVERIFY(heard({"File name: text"}));
        QVERIFY(type(waitForWindow(QStringLiteral("^Print to PDF File$")),
                     m_dir.filePath(QStringLiteral("envelopes.pdf"))));
        press("Print to PDF File", "Return");
        QVERIFY(heard({"alert Print Action", "Firm 04 Ltd, Bob Morgan: Print current record? "
                                             "Yes to print No to skip Cancel to abort printing"}));
        press("Print Action", "Escape");
        QVERIFY(heard({"Company Name: text", "Firm 04 Ltd"}));
        press("alt+o");
        QVERIFY(heard({"Firm 01 Ltd, Bob, Morgan push button"}));
    }

    void theSummaryIsReadRowByRow() {
        press("alt+m");
        QVERIFY(heard({"SUMMARY dialog", "City"}));
        press("SUMMARY", "Tab");
        QVERIFY(heard({"Bergen, 15, 25.0 %"}));
        press("SUMMARY", "Down");
        QVERIFY(heard({"Oslo, 15, 25.0 %"}));
        press("SUMMARY", "End");
        QVERIFY(heard({"Totals: 60, 100.0 %"}));
        press("SUMMARY", "Escape");
        QVERIFY(heard({"Firm 01 Ltd, Bob, Morgan push button"}));
    }

    void theOptionsListsAreHeardWithTheirLabelsAndEntries() {
        press("alt+t");
        QVERIFY(heard({"Options dialog", "Sort Records By combo box", "Company Name"}));
        press("Options", "Tab");
        QVERIFY(heard({"Display in 1st column combo box", "Company Name"}));
        press("Options", "Escape");
        QVERIFY(heard({"Firm 01 Ltd, Bob, Morgan push button"}));
    }

    void theHelpsLinksAreFollowedByKey() {
        press("alt+h");
        // The page is read from its top.
        QVERIFY(heard({"Vellumark Book Help frame", "Vellumark Book — Contents …"}));
        press("Vellumark Book Help", "Tab");
        QVERIFY(heard({"The table of contents link"}));
        press("Vellumark Book Help", "Return");
        QVERIFY(heard({"The table of contents …"}));
        press("Vellumark Book Help", "Escape");
        QVERIFY(heard({"Firm 01 Ltd, Bob, Morgan push button"}));
    }

    // Oslo only: the focus comes back to the first record shown.
    void whatAFilterShowsIsHeard() {
        press("alt+f");
        QVERIFY(heard({"SET FILTERS FOR DISPLAYED RECORDS dialog", "Bergen"}));
        const QString filters = QStringLiteral("SET FILTERS FOR DISPLAYED RECORDS");
        press(filters, "alt+u");
        press(filters, "Down");
        QVERIFY(heard({"Oslo"}));
        press(filters, "alt+a");
        QVERIFY(heard({"Selected Items:", "Oslo"}));
        press(filters, "alt+o");
        QVERIFY(heard({"Firm 04 Ltd, Bob, Morgan push button",
                       "Page 1, record 1 of 15 shown (60 in the book); Enter opens it."}));
    }
};

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
