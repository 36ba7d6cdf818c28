#pragma once
// The report files' font record as a QFont and back. Heights are converted
// at a given resolution (the printer's 300 dpi, or the screen's for the font
// dialog): a negative height is the character height, a positive one the
// cell height of the face. What a QFont cannot hold (escapement, character
// set, precision, quality) comes back from the record it was made from, so a
// record survives the round trip unchanged.

#include "reports/FontRecord.h"
#include "reports/PrinterDevice.h"

#include <QFont>

namespace vb {

QFont toQFont(const FontRecord& record, int dpi);
// like is the record the font was made from, or the one to keep fields of.
FontRecord fromQFont(const QFont& font, const FontRecord& like, int dpi);

// Cell height over character height of the face the font resolves to.
qreal cellRatio(const QFont& font);

// The family that really draws a font: fontconfig's match for a face name
// that is only an alias, such as "Times New Roman" (Liberation Serif).
QString drawnFamily(const QFont& font);

// The record a font dialog's answer stands for. opened is the font the
// dialog showed when it opened, as the dialog itself holds it; chosen is
// the font it returned; both at the screen's resolution. When the user
// changed nothing, the stored record comes back byte for byte. Otherwise a
// family left as it was keeps the stored face name and a size left as it
// was the stored height; what changed is converted to printer units.
FontRecord chosenRecord(const FontRecord& stored, const QFont& opened, const QFont& chosen,
                        const PrinterDevice& device);

} // namespace vb
