// The Alt letters of every window of the book: each control that the
// program writes with an "&" shows that text and takes its letter, and no
// two controls of a window take the same letter (it would then only move
// the focus between them). The key is caught before it acts, so nothing the
// controls do happens.

#include "BookFixture.h"
#include "RecordingHelp.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DetailPageRunner.h"
#include "book/widgets/DialogHooks.h"
#include "book/widgets/DuplicatesDialog.h"
#include "book/widgets/TocPage.h"
#include "controls/ControlId.h"
#include "dial/widgets/CallDialog.h"
#include "record/ColorTemplateLoad.h"
#include "record/ColorTemplateStore.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/ColorsDialog.h"
#include "record/widgets/DetailPage.h"
#include "record/widgets/ListsDialog.h"
#include "record/widgets/TemplateListDialog.h"
#include "record/widgets/TemplateNameDialog.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/FiltersDialog.h"
#include "reports/widgets/PrintOptionsDialog.h"
#include "reports/widgets/ReportTargetDialog.h"
#include "reports/widgets/SummaryDialog.h"
#include "reports/widgets/SummaryRunner.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/ExportImportDialog.h"
#include "tests/dial/DialFakes.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/MnemonicCheck.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// The book on the table of contents with fifteen cities, so that a chart of
// them has a second page.
struct Book {
    BookFixture f;
    RecordingHelp help;
    std::unique_ptr<BookWindow> window;
    // The records go in after the window exists, while the page was first set up for an empty
    // book.
    Book() {
        // Set before the window is made, so that it already holds for messages that come up during
        // its construction.
        f.messages.setLenient(true);
        window = std::make_unique<BookWindow>(*f.state, help);
        // The cities run from "City 0" to "City 14" and are all different, so the chart gets
        // fifteen entries. One step of its "&Next 12" button leaves three for the second page.
        for (int i = 0; i < 15; ++i) {
            const QByteArray company = "Company " + QByteArray::number(i);
            const QByteArray city = "City " + QByteArray::number(i);
            f.add({company.constData(), "", "", "", "", city.constData()});
        }
        // Fills the page again. Without it the buttons would still show the empty book from which
        // the window was built.
        toc().showPage();
    }
    // Dereferences the window, so it may be called only once the window has been made, as the
    // constructor does.
    TocPage& toc() { return *window->page(); }
};

} // namespace

// One test body serves all windows. The row name picks a branch that builds one window and lists
// its expected letters. The common end then shows that window, presses the letters through
// mnemonicFaults and reports the outcome.
class TestUiMnemonics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each name here must match a branch of the test. A row without one leaves no window to show
    // and fails at the null check. "envelope labels" shares the branch of "envelope" and is told
    // apart by its ending.
    void lettersReachTheirControls_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"contents", "detail", "lists", "calendar", "colors", "template list",
                              "template name", "filters", "chart", "print options", "report target",
                              "envelope", "envelope labels", "export", "call", "duplicates"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    // The locals are laid out by lifetime: what a dialog refers to is declared above the pointer
    // that owns the dialog, because C++ destroys locals in reverse order.
    void lettersReachTheirControls() {
        QFETCH(QString, window);
        Book book;
        AppState& state = *book.f.state;
        // Pairs of the expected text, with its "&", and the control's id. A branch must fill this
        // in for its window, or there would be nothing to compare.
        std::vector<Letter> letters;
        // What some windows need for the time they show.
        ReportSettings reportSettings;
        // Takes the orientations of reportSettings, which is therefore declared before it.
        PrinterDevice printer{PrinterFlavor::Report, reportSettings.orientations,
                              std::make_unique<FakePrinterPort>()};
        // These three models stay empty unless a branch needs them. They are declared out here
        // because the dialogs receive them by reference or pointer and live on after the branch
        // has ended.
        std::unique_ptr<PrintOptionsModel> printModel;
        std::unique_ptr<EnvelopeDialogModel> envelopeModel;
        std::unique_ptr<LabelDialogModel> labelModel;
        EnvelopeOptions envelope;
        ProgramOptions options;
        FakeClock clock;
        FakeLine line{clock};
        DriveMap drives{book.f.dir.path(), book.f.dir.path() + QStringLiteral("/dosdevices")};
        // Ties together the four objects declared before it, so it comes last among them. The
        // drive folders lie under the fixture's own directory.
        ModemLink link{line, clock, drives, options};
        ColorTemplateStore templates(book.f.messages, book.f.path("color_t.lst"));
        ColorTemplateLoad templateLoad(templates);
        // The last link of a chain: the choices are built on the loader, and the loader on the
        // store. The list dialog sees just the choices, while the colours dialog takes the store
        // itself.
        TemplateChoicesOf<ColorTemplateLoad> templateChoices(templateLoad);
        // Stays null except for the chart, and so also tells the end of the test whether a summary
        // dialog has to be closed.
        SummaryRunner* runner = nullptr;
        // Made after the rigs, so that it goes before the line and the link it uses.
        std::unique_ptr<QWidget> owned;
        // Never owns anything. It points either into the book, for the contents and the chart, or
        // at the widget held by owned.
        QWidget* shown = nullptr;

        if (window == QLatin1String("contents")) {
            // The book's own window is tested here, so owned stays empty. The fifteen letters are
            // I, U, D, A, H, B, S, F, M, C, P, T, W, O and X, with no repeats.
            shown = book.window.get();
            letters = {{"F&irst", 122},   {"Pg&Up", 111},   {"Pg&Dn", 110},   {"L&ast", 123},
                       {"&Help", 121},    {"A&bout", 119},  {"&Search", 113}, {"&Filters", 260},
                       {"Su&mmary", 264}, {"&Colors", 147}, {"&Print", 117},  {"Op&tions", 267},
                       {"Ne&w", 131},     {"L&oad", 137},   {"E&xit", 116}};
        } else if (window == QLatin1String("detail")) {
            owned = DetailPageRunner::makePage(state, book.help, 0);
            // D belongs to "Pg&Dn" here, so Delete is expected with E, while dialogs without
            // paging have "&Delete". The digits are tested like letters: "&1" means Alt+1.
            letters = {{"F&irst", 122},    {"Pg&Up", 136},  {"D&elete", 112}, {"&Print", 150},
                       {"Pg&Dn", 135},     {"L&ast", 123},  {"&Search", 113}, {"&Find Next", 115},
                       {"En&velope", 351}, {"Lis&ts", 234}, {"Ne&w", 131},    {"Table &of", 144},
                       {"Cale&ndar", 142}, {"&c", 140},     {"&1", 230},      {"&2", 231},
                       {"&3", 232}};
        } else if (window == QLatin1String("lists")) {
            FilterSet& filters = state.filters();
            // The lambda states a reference as its return type. Without that it would return a
            // copy of the set, and the dialog would not work on the selection that the filters
            // hold.
            owned = std::make_unique<ListsDialog>(
                state.pickLists(), PickListSelections([&filters](ListKind k) -> SortedTextSet& {
                    return filters.selection(k);
                }),
                state.book().records(), book.f.messages, &book.help);
            // The capitals of "&CANCEL" are part of the expected text of this window. The other
            // dialogs have "&Cancel".
            letters = {{"&Add", 237}, {"&Delete", 235}, {"&Help", 998}, {"&CANCEL", 2}, {"&OK", 1}};
        } else if (window == QLatin1String("calendar")) {
            owned = std::make_unique<CalendarDialog>(&book.help);
            letters = {{"&Today", 206}, {"&Help", 201}, {"&Send", 106}, {"&Cancel", 200}};
        } else if (window == QLatin1String("colors")) {
            owned = std::make_unique<ColorsDialog>(state.colors(), templates);
            letters = {{"&Load", 296}, {"&Save", 295}, {"&OK", 1}, {"&Cancel", 2}};
        } else if (window == QLatin1String("template list")) {
            owned = std::make_unique<TemplateListDialog>(templateChoices);
            letters = {{"&Delete", 235}, {"&OK", 1}, {"&Cancel", 2}};
        } else if (window == QLatin1String("template name")) {
            owned = std::make_unique<TemplateNameDialog>();
            letters = {{"&OK", 1}, {"&Cancel", 2}};
        } else if (window == QLatin1String("filters")) {
            owned = std::make_unique<FiltersDialog>(state.filters(), state.pickLists(), &book.help);
            letters = {{"&Select All", 238},
                       {"&Add", 237},
                       {"&Unselect All", 239},
                       {"&Delete", 235},
                       {"&Help", 998},
                       {"&Cancel", 2},
                       {"&OK", 1}};
        } else if (window == QLatin1String("chart")) {
            // The hooks must be in place before the summary command, since that command opens its
            // dialog through them. The runner returned here is the way to reach the dialog
            // afterwards.
            runner = installSummaryHooks(book.toc(), state);
            book.toc().command(BookDialog::kSummary);
            // The chart window exists only after this click, so the pointer to it is fetched on
            // the next line and not earlier. The summary dialog stays open behind it.
            runner->dialog()->button(SummaryDialog::kDisplayGraphs)->click();
            shown = runner->dialog()->chartWindow();
            letters = {{"&Next 12", 301}, {"&Pie", 304}, {"&Switch", 303}, {"&Close", 302}};
        } else if (window == QLatin1String("print options")) {
            printModel = std::make_unique<PrintOptionsModel>(
                reportSettings, printer, book.f.messages, false, book.f.path("data.rpt"));
            owned = std::make_unique<PrintOptionsDialog>(*printModel);
            letters = {{"&All Fields", 132},
                       {"&No Fields", 133},
                       {"&Fonts", 292},
                       {"&Save", 293},
                       {"&Load", 294}};
        } else if (window == QLatin1String("report target")) {
            owned = std::make_unique<ReportTargetDialog>();
            letters = {{"&OK", 1}, {"&Cancel", 2}};
        } else if (window.startsWith(QLatin1String("envelope"))) {
            // Serves both envelope rows, because "envelope labels" begins with the same word.
            envelopeModel = std::make_unique<EnvelopeDialogModel>(
                envelope, options, book.f.messages,
                EnvelopeDialogModel::Files{book.f.path("env.opt"), book.f.path("sender.lst")},
                EnvelopeDialogModel::Resolution{300, 96});
            // The letters common to both rows. The row with labels adds two more below, and these
            // must not clash with U, A or D.
            letters = {{"&Use", 186}, {"&Add", 237}, {"&Delete", 235}};
            if (window.endsWith(QLatin1String("labels"))) {
                labelModel = std::make_unique<LabelDialogModel>(
                    LabelCatalog::load(LabelCatalog::standardFolder()), book.f.messages,
                    book.f.path("labels.ini"), QStringLiteral("A4"));
                letters.insert(letters.end(), {{"&Envelopes", 301}, {"&Label sheet", 302}});
            }
            // For the plain row labelModel is still empty and get() passes null, which gives the
            // dialog without the label choices. The callback answers false and leaves the font
            // record as it was.
            owned = std::make_unique<EnvelopeDialog>(*envelopeModel, labelModel.get(), true,
                                                     [](QWidget*, FontRecord&) { return false; });
        } else if (window == QLatin1String("export")) {
            owned = std::make_unique<ExportImportDialog>(book.f.messages);
            letters = {{"T&ABs", 130},    {"Co&mmas", 133}, {"O&ther :", 131},
                       {"&Nothing", 134}, {"&Quotes", 135}, {"Ot&her :", 136}};
        } else if (window == QLatin1String("call")) {
            owned = std::make_unique<CallDialog>(link, book.f.messages, options,
                                                 book.f.path("prefix.lst"), "555-0100", 2);
            // Dial holds D in this window, so Delete is expected with E, as on the detail page but
            // for a different neighbour.
            letters = {{"&Use", 186},  {"&Add", 184},  {"D&elete", 185},
                       {"&Dial", 187}, {"&Cancel", 2}, {"&Ok", 1}};
        } else if (window == QLatin1String("duplicates")) {
            owned = std::make_unique<DuplicatesDialog>(state, &book.help);
            // This list names its ids through the dialog's constants instead of numbers. Two of
            // the entries are labels, which take part in the uniqueness of the letters just as the
            // buttons do.
            letters = {{"&Keep:", DuplicatesDialog::kKeepLabel},
                       {"&Records:", DuplicatesDialog::kRecordsLabel},
                       {"&Merge", DuplicatesDialog::kMerge},
                       {"Not &Duplicates", DuplicatesDialog::kNotDuplicates},
                       {"&Previous", DuplicatesDialog::kPrevious},
                       {"&Next", DuplicatesDialog::kNext},
                       {"&Help", DuplicatesDialog::kHelp},
                       {"&Close", DuplicatesDialog::kClose}};
        }
        // Branches that made a window of their own left shown unset. The two that test a part of
        // the book have set it already.
        if (owned)
            shown = owned.get();
        QVERIFY(shown);
        shown->show();
        shown->activateWindow();
        // Qt hands Alt shortcuts to the active window, so pressing letters before this point could
        // miss the window or reach another one.
        QVERIFY(QTest::qWaitForWindowActive(shown));

        // The faults are collected here and judged at the very end. A failed QVERIFY2 returns from
        // the function at once and would skip the closing of the chart and the summary dialog.
        const QStringList wrong = mnemonicFaults(shown, letters);
        if (runner && runner->dialog()) {
            // The chart is closed before the dialog that opened it. It is asked for anew because
            // the pointer may be null by now.
            if (ChartWindow* c = runner->dialog()->chartWindow())
                c->close();
            runner->dialog()->reject();
        }
        // Joined one to a line, so a single run names each wrong letter of the window.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestUiMnemonics)
#include "tst_ui_mnemonics.moc"
