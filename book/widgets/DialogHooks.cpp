/*
 * Fills the hooks of the contents page and of the record page's runner with lambdas that open a
 * dialog or start a job on the program's state. The lambdas hold references and plain pointers, so
 * whatever they capture must live until the last hook call. Most dialogs and jobs are made inside
 * the lambda and so see the state as it is when the user asks; the summary runner and Dialing are
 * made once and kept. Several hooks return a value that tells the page whether something changed.
 */
#include "book/widgets/DialogHooks.h"

#include "book/AppState.h"
#include "book/widgets/DetailPageRunner.h"
#include "book/widgets/DuplicatesDialog.h"
#include "book/widgets/TocPage.h"
#include "dial/widgets/Dialing.h"
#include "record/ColorTemplateStore.h"
#include "record/widgets/AboutBox.h"
#include "record/widgets/ColorsDialog.h"
#include "reports/ReportTemplateList.h"
#include "reports/widgets/FiltersDialog.h"
#include "reports/widgets/ReportRun.h"
#include "reports/widgets/SummaryRunner.h"
#include "settings/TextExchange.h"
#include "settings/widgets/EnvelopePrinting.h"
#include "settings/widgets/OptionsDialog.h"
#include "settings/widgets/QtTextExchangeUi.h"
#include "share/widgets/ShareUi.h"

namespace vb {

namespace {

QString folderOf(const AppState& state) {
    return state.directory().absolutePath();
}

// Made anew for each print, so a date format changed in the options applies to the next one.
ReportRun reportRun(AppState& state) {
    return ReportRun(state.reportSettings(), state.messages(),
                     state.filePath(ReportTemplateList::kFileName),
                     state.options().dateFormatInForce());
}

EnvelopePrinting envelopePrinting(AppState& state) {
    return EnvelopePrinting(state.envelope(), state.options(), state.reportSettings().orientations,
                            state.messages(), folderOf(state));
}

} // namespace

void installSettingsHooks(TocPage& toc, AppState& state) {
    toc.hooks().options = [&toc, &state](QWidget* owner) {
        OptionsDialog dialog(state.options(), owner);
        // This hook and the share hook are looked up when Options opens, so installDialing() and
        // installShareHooks() may run after this install.
        dialog.setConfigureModem(toc.hooks().configureModem);
        TocHooks::OptionsResult result;
        if (const auto& share = toc.hooks().share) {
            dialog.setShare([&share, &result](QWidget* o) {
                // share() stands first so that it runs every time; with the operands swapped, a
                // second Share after a successful one would be skipped. The rest keeps an earlier
                // success: true from the first and false from the second still gives true.
                result.bookChanged = share(o) || result.bookChanged;
            });
        }
        // Only OK writes the options. bookChanged is returned after Cancel too, because sharing
        // has already taken place by then.
        if (dialog.exec() == QDialog::Accepted)
            result.changes = dialog.applyTo(state.options());
        return result;
    };
    toc.hooks().colors = [&state](QWidget* owner) {
        // Declared before the dialog that uses it, so it is destroyed after it.
        ColorTemplateStore templates(state.messages(),
                                     state.filePath(ColorTemplateStore::kFileName));
        ColorsDialog dialog(state.colors(), templates, owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.applyTo(state.colors());
        return true;
    };
    toc.hooks().about = [](QWidget* owner) {
        AboutBox about(owner);
        about.exec();
    };
}

void installFilterHooks(TocPage& toc, AppState& state, HelpService& help) {
    toc.hooks().filters = [&toc, &state, &help] {
        FiltersDialog dialog(state.filters(), state.pickLists(), &help, toc.window());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Applied even when nothing changed: OK is how a user asks for it.
        state.applyFilter();
        return true;
    };
}

void installDuplicatesHooks(TocPage& toc, AppState& state, HelpService& help) {
    // The result says whether the book changed, not how the dialog was closed.
    toc.hooks().findDuplicates = [&toc, &state, &help](const AddressRecord* start) {
        return DuplicatesDialog::run(state, &help, start, toc.window());
    };
}

void installReportHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    toc.hooks().print = [&state, &toc] {
        reportRun(state).printBook(state.book().records(), &toc);
    };
    // The record page hands over its texts and no position, so the print uses what it is given and
    // does not look the record up in the book.
    detail.hooks().printRecord = [&state](const DetailPageModel::Texts& texts, QWidget* owner) {
        reportRun(state).printRecord(texts, owner);
    };
}

// Each call of the hook opens this same runner; the caller gets a plain pointer to it.
SummaryRunner* installSummaryHooks(TocPage& toc, AppState& state) {
    auto* runner = new SummaryRunner(toc, state.book(), state.reportSettings(), state.messages());
    toc.hooks().summary = [runner] { runner->open(); };
    return runner;
}

void installEnvelopeHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    // Both envelope hooks print from the book's records by position and differ only in the window
    // that owns the dialogs.
    toc.hooks().printEnvelope = [&toc, &state](int position) {
        envelopePrinting(state).print(state.book().records(), position, toc.window());
    };
    detail.hooks().printEnvelopes = [&state](int position, QWidget* owner) {
        envelopePrinting(state).print(state.book().records(), position, owner);
    };
}

void installTextExchangeHooks(TocPage& toc, AppState& state) {
    toc.hooks().exportText = [&toc, &state] {
        QtTextExchangeUi ui(toc.window(), state.messages(), folderOf(state));
        TextExchange(ui, state.messages()).exportRecords(state.book().records());
    };
    toc.hooks().importText = [&toc, &state] {
        QtTextExchangeUi ui(toc.window(), state.messages(), folderOf(state));
        // Leads the import to the filters' own selection sets by reference, not to copies of them.
        PickListSelections selections(
            [&state](ListKind kind) -> SortedTextSet& { return state.filters().selection(kind); });
        return TextExchange(ui, state.messages())
            .importRecords({state.book().records(), state.sequence(), state.pickLists(),
                            std::move(selections)},
                           [&toc] { toc.showPage(); });
    };
}

void installShareHooks(TocPage& toc, ShareUi& share) {
    // The Options hook above merges this result into bookChanged.
    toc.hooks().share = [&share](QWidget* owner) { return share.openDialog(owner); };
    toc.hooks().bookOpened = [&share, &toc] { return share.bookOpened(toc.window()); };
    toc.hooks().beforeExit = [&share, &toc](bool ending) {
        share.beforeExit(toc.window(), ending);
    };
}

// The caller owns the result and must keep it for as long as the hooks can be called, since they
// hold only a plain pointer to it.
std::unique_ptr<Dialing> installDialing(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    auto dialing = std::make_unique<Dialing>(state.options(), state.messages(), folderOf(state),
                                             state.starterDirectory());
    // Returning the unique_ptr moves ownership but not the object, so this pointer stays valid in
    // the hooks.
    Dialing* d = dialing.get();
    // The port is read at each call, so a change in the options counts from the next call on.
    toc.hooks().call = [d, &state, &toc](const QByteArray& number) {
        d->call(number, state.options().portNumber(), &toc);
    };
    toc.hooks().configureModem = [d](QWidget* owner) { d->configureModem(owner); };
    detail.hooks().call = [d, &state](const QByteArray& number, QWidget* owner) {
        d->call(number, state.options().portNumber(), owner);
    };
    return dialing;
}

} // namespace vb
