// The envelope dialog's rules: what it opens with, Add, Delete, OK with its
// positions, and the closing step with its question when sender.lst cannot
// be written.

#include "settings/EnvelopeDialogModel.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using Model = EnvelopeDialogModel;

namespace {

// Only the first two of the five lines are ever filled here. The first one is the name a sender is
// listed and compared under, the others are the address.
SenderLines lines(const QByteArray& first, const QByteArray& second = {}) {
    return {first, second, {}, {}, {}};
}

// The keys in list order, so one comparison checks both which senders are there and how they are
// sorted.
QByteArrayList keys(const SenderList& list) {
    QByteArrayList out;
    for (const SenderAddress& a : list.items())
        out << a.key();
    return out;
}

} // namespace

// One object of this class serves all the tests. Its members outlive every model a test opens, and
// the tests read m_envelope and m_program after accept() to see what the model changed in them.
class TestEnvelopeDialogModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Answers the model's questions from a script: a test calls expect() before the step that
    // asks, and reads shown() afterwards for the style used.
    test::ScriptedMessages m_messages;
    ProgramOptions m_program;
    EnvelopeOptions m_envelope;

    Model::Files files() const { return {m_dir.filePath("env.opt"), m_dir.filePath("sender.lst")}; }
    // A new model each time over the same options and files, so a second open() in a test acts as
    // opening the dialog again. The resolution is 300 dpi for the printer and 96 for the screen,
    // which fixes the default font heights.
    std::unique_ptr<Model> open() {
        return std::make_unique<Model>(m_envelope, m_program, m_messages, files(),
                                       Model::Resolution{300, 96});
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so no row sees the
    // files, messages or options of the one before.
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(files().options);
        QFile::remove(files().senders);
        m_messages.clear();
        m_program = ProgramOptions();
        m_envelope = EnvelopeOptions();
    }
    // A scripted message that was never shown is left pending and fails the test here. That is how
    // a missing question is noticed.
    void cleanup() { QCOMPARE(m_messages.pending(), 0); }

    // With no env.opt in the folder, positions and fonts are the defaults. The scope opens as the
    // current record even though AllRecords was set, while includePerson keeps the value it had.
    void opensWithDefaults() {
        // 41 characters go in and 39 are expected back in the opening choices.
        m_program.setSenderLine(0, QByteArray(41, 's'));
        m_envelope.includePerson = false;
        m_envelope.scope = EnvelopeOptions::AllRecords;
        const auto model = open();
        const Model::Choices c = model->opening();
        QCOMPARE(c.scope, int(EnvelopeOptions::CurrentRecord));
        QVERIFY(c.portrait);
        QCOMPARE(c.lines[0], QByteArray(39, 's'));
        QVERIFY(c.includeCompany);
        QVERIFY(!c.includePerson);
        QCOMPARE(c.positions, (Model::PositionTexts{"0.2", "0.2", "2.5", "1.5"}));
        QVERIFY(model->senders().isEmpty());
        // 12 points give 12 * 300 / 96 = 37.5, rounded to 38; the addressee's 24 points give
        // exactly 75.
        QCOMPARE(model->returnFont().height, 38);
        QCOMPARE(model->addresseeFont().height, 75);
    }

    // add() returns the row where the sender landed, or -1 when it was refused. Home goes in
    // before Office, so both get row 0, and Office moves to row 1.
    void addAndUse() {
        const auto model = open();
        QCOMPARE(model->add(lines("Office", "1 Main St")), 0);
        QCOMPARE(model->add(lines("Home")), 0);
        // Only the first line counts for a duplicate: the second line differs and the sender is
        // still refused. Letter case does count, so the next call succeeds.
        QCOMPARE(model->add(lines("Office", "elsewhere")), -1); // the same to the letter
        QCOMPARE(model->add(lines("office")), 2);
        QCOMPARE(keys(model->senders()), (QByteArrayList{"Home", "Office", "office"}));
        QCOMPARE(model->use(1), lines("Office", "1 Main St"));
        // Row 7 of a three-row list gives five empty lines.
        QCOMPARE(model->use(7), SenderLines{});

        m_messages.expect("You cannot leave the first field blank!", "WARNING");
        QCOMPARE(model->add(lines("", "no name")), -1);
        QCOMPARE(m_messages.shown().back().style, MsgStyle::Ok | MsgStyle::IconInformation);
        QCOMPARE(model->senders().count(), 3);
    }

    // The list is sorted as Home, Office, so row 1 is Office and the question must name it.
    void remove() {
        const auto model = open();
        model->add(lines("Home"));
        model->add(lines("Office"));
        m_messages.expect("Delete Office?", "Confirm", MsgResult::No);
        // After No the sender must still be at row 1, or the second question below would not name
        // Office again.
        QVERIFY(!model->remove(1));
        m_messages.expect("Delete Office?", "Confirm", MsgResult::Yes);
        QVERIFY(model->remove(1));
        QCOMPARE(m_messages.shown().back().style, MsgStyle::YesNo | MsgStyle::IconQuestion);
        QCOMPARE(keys(model->senders()), QByteArrayList{"Home"});
        // One sender is left, so row 3 is past the end. No answer is scripted for this call.
        QVERIFY(!model->remove(3)); // nothing selected: nothing asked
    }

    // The four texts are return x, return y, addressee x and addressee y, in that order.
    void accept_data() {
        QTest::addColumn<Model::PositionTexts>("texts");
        QTest::addColumn<EnvelopePoint>("returnAt");
        QTest::addColumn<EnvelopePoint>("addresseeAt");
        QTest::newRow("typed") << Model::PositionTexts{"1", ".5", "4.2", "2"}
                               << EnvelopePoint{1, 0.5} << EnvelopePoint{4.2, 2};
        // 12 is over the limit of 10 and "." holds no digit, so both addressee values fall back to
        // 2.5 and 1.5. The "0" is a real position and must not be taken for a missing one.
        QTest::newRow("12 gives the default, 10 is kept")
            << Model::PositionTexts{"10", "0", "12", "."} << EnvelopePoint{10, 0}
            << EnvelopePoint{2.5, 1.5};
        QTest::newRow("empty") << Model::PositionTexts{} << EnvelopePoint{0.2, 0.2}
                               << EnvelopePoint{2.5, 1.5};
    }
    // Starts from opening() and changes single choices, as a user would, then checks both option
    // objects and the file.
    void accept() {
        QFETCH(Model::PositionTexts, texts);
        QFETCH(EnvelopePoint, returnAt);
        QFETCH(EnvelopePoint, addresseeAt);
        const auto model = open();
        Model::Choices c = model->opening();
        c.positions = texts;
        c.scope = EnvelopeOptions::AllFollowing;
        c.lines = lines("Vellumark Ltd", "12 Long Road");
        c.includeCompany = false;
        c.portrait = false;
        // Fonts are not part of Choices. They are changed in place through the model, so this has
        // to come before accept().
        model->addresseeFont().setFaceName("Times New Roman");
        model->accept(c);

        QCOMPARE(m_envelope.scope, int(EnvelopeOptions::AllFollowing));
        QCOMPARE(m_envelope.returnPosition, returnAt);
        QCOMPARE(m_envelope.addresseePosition, addresseeAt);
        QVERIFY(!m_envelope.includeCompany);
        QVERIFY(!m_envelope.portrait);
        // The sender's lines go to the program options, not to the envelope options; index 1 is
        // the second line.
        QCOMPARE(m_program.senderLine(1), QByteArray("12 Long Road"));
        QCOMPARE(m_envelope.addresseeFont.faceName(), QByteArray("Times New Roman"));

        // env.opt holds it: the next opening shows the same.
        m_envelope = EnvelopeOptions();
        const auto again = open();
        // Positions come back with one decimal, not as they were typed: "10" returns as "10.0" and
        // ".5" as "0.5".
        const auto text = [](double v) { return EnvelopeOptions::formatPosition(v); };
        QCOMPARE(again->opening().positions,
                 (Model::PositionTexts{text(returnAt.x), text(returnAt.y), text(addresseeAt.x),
                                       text(addresseeAt.y)}));
        QCOMPARE(again->addresseeFont().faceName(), QByteArray("Times New Roman"));
    }

    void closeWritesSenders() {
        {
            // The inner block ends this model before the file is read, so the checks below see
            // only what close() put on disk.
            const auto model = open();
            model->add(lines("Home", "1 Main St"));
            QVERIFY(model->close());
        }
        QCOMPARE(keys(SenderList::load(files().senders)), QByteArrayList{"Home"});
        QCOMPARE(keys(open()->senders()), QByteArrayList{"Home"});
    }

    void closeFails_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("yes closes") << int(MsgResult::Yes) << true;
        QTest::newRow("no stays") << int(MsgResult::No) << false;
    }
    // The answer decides what close() returns when saving fails: Yes gives true, No gives false.
    void closeFails() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // A folder where sender.lst should be: it cannot be replaced.
        QVERIFY(QDir(m_dir.path()).mkdir("sender.lst"));
        const auto model = open();
        m_messages.expect("Error Saving Senders to a file!\rDo you still want to close Dialog Box?",
                          "WARNING", answer);
        QCOMPARE(model->close(), closes);
        QCOMPARE(m_messages.shown().back().style, MsgStyle::YesNo | MsgStyle::IconQuestion);
        // The folder has to go here. init() removes files only, and mkdir() would fail in the next
        // row if the folder were still there.
        QVERIFY(QDir(m_dir.path()).rmdir("sender.lst"));
    }
};

// Runs on a QCoreApplication, so the tests need no display. The .moc include has to follow because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEnvelopeDialogModel)
#include "tst_envelopedialogmodel.moc"
