#include "reports/widgets/FontChooser.h"

#include "reports/widgets/ReportFontQt.h"

#include <QFontDialog>

namespace vb {

bool chooseFont(QWidget* owner, const PrinterDevice& device, FontRecord& font,
                const FontDialogRunner& run) {
    FontRecord onScreen = font;
    onScreen.height = static_cast<int16_t>(device.toScreenUnits(font.height));
    QFont shown = toQFont(onScreen, PrinterDevice::kScreenDpi);
    // The dialog lists real families only; on an alias it would open on its
    // first family instead.
    shown.setFamily(drawnFamily(shown));
    QFontDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Font"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(shown);
    // What the dialog makes of it (its sizes are whole points).
    const QFont opened = dialog.currentFont();
    const int result = run ? run(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
    font = chosenRecord(font, opened, dialog.selectedFont(), device);
    return true;
}

} // namespace vb
