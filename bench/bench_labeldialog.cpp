// Opening the envelope dialog as a user waits for it, from the click to its
// first paint: with label sheets chosen, which reads the whole label
// catalogue (every file of glabels-data) and fills the product list, against
// the same dialog without the label list. Both read env.opt and sender.lst,
// as the program does.

#include "BenchReport.h"
#include "SilentMessages.h"
#include "settings/widgets/EnvelopeDialog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

namespace {

struct Opened {
    EnvelopeOptions envelope;
    ProgramOptions program;
    std::unique_ptr<EnvelopeDialogModel> model;
    std::unique_ptr<LabelDialogModel> labels;
    std::unique_ptr<EnvelopeDialog> dialog;
    // The dialog goes before what it shows.
    void close() {
        dialog.reset();
        labels.reset();
        model.reset();
    }
};

enum class Labels { Catalogue, NoList, None };

void open(Opened& o, MessageService& messages, const QTemporaryDir& dir, Labels labels) {
    o.model = std::make_unique<EnvelopeDialogModel>(
        o.envelope, o.program, messages,
        EnvelopeDialogModel::Files{dir.filePath(EnvelopeOptions::kFileName),
                                   dir.filePath(SenderList::kFileName)},
        EnvelopeDialogModel::Resolution{300, 96});
    if (labels != Labels::None)
        o.labels = std::make_unique<LabelDialogModel>(
            LabelCatalog::load(labels == Labels::Catalogue ? LabelCatalog::standardFolder()
                                                           : QString()),
            messages, dir.filePath(LabelSettings::kFileName), QStringLiteral("A4"));
    o.dialog = std::make_unique<EnvelopeDialog>(*o.model, o.labels.get(), true,
                                                [](QWidget*, FontRecord&) { return false; });
    o.dialog->show();
    o.dialog->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentMessages messages;
    QTemporaryDir dir;
    LabelSettings last;
    last.onLabels = true;
    last.save(dir.filePath(LabelSettings::kFileName));

    const LabelCatalog catalog = LabelCatalog::load(LabelCatalog::standardFolder());
    if (catalog.isEmpty()) {
        std::printf("no label catalogue (install glabels-data): nothing to measure\n");
        return 1;
    }
    std::printf("label catalogue: %d templates, %d products offered; on %s\n",
                catalog.templateCount(), int(catalog.products().size()),
                qPrintable(QGuiApplication::platformName()));

    Opened with;
    Opened without;
    const auto closeBoth = [&] {
        with.close();
        without.close();
    };
    // Against the same dialog where glabels-data is missing: no label list.
    const PairMs noList = medianPairMs(
        31, [&] { open(with, messages, dir, Labels::Catalogue); },
        [&] { open(without, messages, dir, Labels::NoList); }, closeBoth);
    // And against the dialog of envelopes alone, as it was before labels.
    const PairMs envelopes = medianPairMs(
        31, [&] { open(with, messages, dir, Labels::Catalogue); },
        [&] { open(without, messages, dir, Labels::None); }, closeBoth);

    open(with, messages, dir, Labels::Catalogue);
    if (!with.dialog->printsOnLabels()) {
        std::printf("the dialog did not open on the label sheet: the figures mean nothing\n");
        return 1;
    }
    const bool ok = report("envelope dialog, labels", noList, 3.0);
    report("  against envelopes alone", envelopes, 3.0);
    return ok ? 0 : 1;
}
