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

#include <QDir>

namespace vb {

void printEnvelopes(AppState& state, int current, QWidget* owner) {
    RememberedOrientations& orientations = state.reportSettings().orientations;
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
    EnvelopeDialog dialog(
        model, device.canSetOrientation(),
        [&device](QWidget* o, FontRecord& font) { return chooseFont(o, device, font); }, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;

    EnvelopePrinter output(state.messages(), state.envelope(), makeDevice, owner);
    if (output.printsToPdf()) {
        const QString name = ReportPrinter::askPdfName(owner);
        if (name.isEmpty() || !output.setPdfName(name))
            return;
    }
    SenderLines lines;
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        lines[size_t(i)] = state.options().senderLine(i);
    EnvelopeRun(state.messages(), output)
        .run(state.book().records(), current, state.envelope(), lines);
    output.finish();
}

void installEnvelopeHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    toc.hooks().printEnvelope = [&toc, &state](int position) {
        printEnvelopes(state, position, toc.window());
    };
    detail.hooks().printEnvelopes = [&state](int position, QWidget* owner) {
        printEnvelopes(state, position, owner);
    };
}

} // namespace vb
