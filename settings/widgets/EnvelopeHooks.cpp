/*
 * Connects two record pages to envelope printing: each hook calls one function, which shows a
 * dialog and then prints either on a label sheet or on envelopes. The dialog's model is given the
 * envelope and program options held by AppState, and the print step reads them from there again
 * once the dialog is accepted. Both routes get their printer devices from one factory, which
 * shares the remembered orientations.
 */
#include "settings/widgets/EnvelopeHooks.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "platform/DriveRoot.h"
#include "record/widgets/DetailPageRunner.h"
#include "reports/widgets/FontChooser.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportPrinter.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/EnvelopePrinter.h"
#include "settings/widgets/LabelPrinter.h"

#include <QDir>
#include <QLocale>

namespace vb {

namespace {

// The shown records from current on (as the scope has it) on the chosen label
// sheet, after the one question.
void printLabels(AppState& state, LabelDialogModel& labels, int current, const SenderLines& lines,
                 const LabelPrinter::DeviceMaker& makeDevice, QWidget* owner) {
    // product() must not be null here; the caller comes this far only after an accepted dialog and
    // with onLabels() true.
    const LabelPrintout printout(
        LabelSheet(*labels.product()), labels.start(),
        LabelRun::blocks(state.book().records(), current, state.envelope(), lines));
    LabelPrinter output(state.messages(), state.envelope().addresseeFont, makeDevice, owner);
    // The model hears of printed labels only when run() returns true.
    if (LabelRun(state.messages(), output).run(printout))
        labels.printed(printout.labelCount());
}

} // namespace

void printEnvelopes(AppState& state, int current, QWidget* owner) {
    RememberedOrientations& orientations = state.reportSettings().orientations;
    // Each call makes a new device. The lambda refers to the orientations inside state, so state
    // must outlive every printer that holds it.
    const auto makeDevice = [&orientations] {
        return makePrinterDevice(PrinterFlavor::Envelope, orientations);
    };
    // The dialog's printer: its resolution, whether it turns, and the fonts it offers.
    PrinterDevice device = makeDevice();
    EnvelopeDialogModel model(
        state.envelope(), state.options(), state.messages(),
        {state.filePath(EnvelopeOptions::kFileName),
         driveRootFile(DriveMap::standard(), QDir::currentPath(), SenderList::kFileName)},
        {device.printerDpiY(), device.screenDpiY()});
    LabelDialogModel labels(LabelCatalog::load(LabelCatalog::standardFolder()), state.messages(),
                            state.filePath(LabelSettings::kFileName),
                            LabelDialogModel::localePaper(QLocale::system()));
    // The font callback borrows device, which therefore has to outlive the dialog.
    EnvelopeDialog dialog(
        model, &labels, device.canSetOrientation(),
        [&device](QWidget* o, FontRecord& font) { return chooseFont(o, device, font); }, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Read only after the dialog is accepted, so a return address changed there is the one
    // printed.
    SenderLines lines;
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        lines[size_t(i)] = state.options().senderLine(i);
    if (labels.onLabels()) {
        printLabels(state, labels, current, lines, makeDevice, owner);
        return;
    }
    EnvelopePrinter output(state.messages(), state.envelope(), makeDevice, owner);
    // The file is settled before the loop starts: an empty name or a refused one ends here with no
    // envelope shown.
    if (output.printsToPdf()) {
        const QString name = ReportPrinter::askPdfName(owner);
        if (name.isEmpty() || !output.setPdfName(name))
            return;
    }
    EnvelopeRun(state.messages(), output)
        .run(state.book().records(), current, state.envelope(), lines);
    output.finish();
}

void installEnvelopeHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    // The window is looked up when the hook runs, not when it is installed.
    toc.hooks().printEnvelope = [&toc, &state](int position) {
        printEnvelopes(state, position, toc.window());
    };
    detail.hooks().printEnvelopes = [&state](int position, QWidget* owner) {
        printEnvelopes(state, position, owner);
    };
}

} // namespace vb
