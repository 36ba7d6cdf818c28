/*
 * Copies the font record, scales the copy's height for the screen, lets the user edit it in Qt's
 * font dialog and scales the result back.
 */
#include "reports/widgets/FontChooser.h"

#include "reports/widgets/ReportFontQt.h"

#include <QFontDialog>

namespace vb {

bool chooseFont(QWidget* owner, const PrinterDevice& device, FontRecord& font) {
    FontRecord onScreen = font;
    onScreen.height = static_cast<int16_t>(device.toScreenUnits(font.height));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(onScreen, PrinterDevice::kScreenDpi),
                                              owner, QStringLiteral("Font"));
    if (!ok)
        return false;
    // The screen copy fills in whatever a QFont cannot carry.
    FontRecord back = fromQFont(chosen, onScreen, PrinterDevice::kScreenDpi);
    back.height = static_cast<int16_t>(device.toPrinterUnits(back.height));
    font = back;
    return true;
}

} // namespace vb
