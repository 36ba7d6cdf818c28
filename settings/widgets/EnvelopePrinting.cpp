/*
 * Runs one round of envelope printing over a record list supplied by the caller, with the settings
 * objects and folder given at construction. The dialog comes first and may change those settings;
 * the accepted choices then lead either to a label sheet or to the envelope loop with its optional
 * PDF file. Devices for the dialog and for the output are made separately, by one factory.
 */
#include "settings/widgets/EnvelopePrinting.h"

#include "core/FileLookup.h"
#include "platform/DriveRoot.h"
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
void printLabels(MessageService& messages, const EnvelopeOptions& envelope,
                 LabelDialogModel& labels, const RecordList& records, int current,
                 const SenderLines& lines, const LabelPrinter::DeviceMaker& makeDevice,
                 QWidget* owner) {
    // Needs a chosen product, since the pointer is dereferenced directly; print() calls this only
    // when onLabels() is true.
    const LabelPrintout printout(LabelSheet(*labels.product()), labels.start(),
                                 LabelRun::blocks(records, current, envelope, lines));
    LabelPrinter output(messages, envelope.addresseeFont, makeDevice, owner);
    // Labels are counted as printed only if run() returns true.
    if (LabelRun(messages, output).run(printout))
        labels.printed(printout.labelCount());
}

} // namespace

// All but the folder are held by reference, so the caller's objects must outlive this one, and
// changes to them show in the next print().
EnvelopePrinting::EnvelopePrinting(EnvelopeOptions& envelope, ProgramOptions& options,
                                   RememberedOrientations& orientations, MessageService& messages,
                                   QString folder)
    : m_envelope(envelope), m_options(options), m_orientations(orientations), m_messages(messages),
      m_folder(std::move(folder)) {}

void EnvelopePrinting::print(const RecordList& records, int current, QWidget* owner) {
    // Captures this, so the factory is valid only while this object lives; the printers that use
    // it are locals of this call.
    const auto makeDevice = [this] {
        return makePrinterDevice(PrinterFlavor::Envelope, m_orientations);
    };
    // The dialog's printer: its resolution, whether it turns, and the fonts it offers.
    PrinterDevice device = makeDevice();
    // The two files come from different places: the options file is looked up in the given folder,
    // the sender list at a drive root worked out from the current directory.
    EnvelopeDialogModel model(
        m_envelope, m_options, m_messages,
        {lookUpFile(m_folder, EnvelopeOptions::kFileName),
         driveRootFile(DriveMap::standard(), QDir::currentPath(), SenderList::kFileName)},
        {device.printerDpiY(), device.screenDpiY()});
    LabelDialogModel labels(LabelCatalog::load(LabelCatalog::standardFolder()), m_messages,
                            lookUpFile(m_folder, LabelSettings::kFileName),
                            LabelDialogModel::localePaper(QLocale::system()));
    // The callback uses device by reference, so fonts are chosen for the same device whose
    // resolution the model was given.
    EnvelopeDialog dialog(
        model, &labels, device.canSetOrientation(),
        [&device](QWidget* o, FontRecord& font) { return chooseFont(o, device, font); }, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;

    SenderLines lines;
    // Copied after OK, so the run uses the sender lines as they stand once the dialog has closed.
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        lines[size_t(i)] = m_options.senderLine(i);
    if (labels.onLabels()) {
        printLabels(m_messages, m_envelope, labels, records, current, lines, makeDevice, owner);
        return;
    }
    // Built only on the envelope route, since its constructor already makes a trial device and the
    // preview window.
    EnvelopePrinter output(m_messages, m_envelope, makeDevice, owner);
    if (output.printsToPdf()) {
        const QString name = ReportPrinter::askPdfName(owner);
        if (name.isEmpty() || !output.setPdfName(name))
            return;
    }
    EnvelopeRun(m_messages, output).run(records, current, m_envelope, lines);
    // Has to follow the loop: for PDF it completes the job that the envelopes were added to, while
    // on a printer each job is already finished.
    output.finish();
}

} // namespace vb
