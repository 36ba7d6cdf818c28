#pragma once
// The report files' font record as a QFont and back. Heights are converted
// at a given resolution (the printer's 300 dpi, or the screen's for the font
// dialog): a negative height is the character height, a positive one the
// cell height of the face. What a QFont cannot hold (escapement, character
// set, precision, quality) comes back from the record it was made from, so a
// record survives the round trip unchanged.

#include "reports/FontRecord.h"

#include <QFont>

namespace vb {

QFont toQFont(const FontRecord& record, int dpi);
// like is the record the font was made from, or the one to keep fields of.
FontRecord fromQFont(const QFont& font, const FontRecord& like, int dpi);

// Cell height over character height of the face the font resolves to.
qreal cellRatio(const QFont& font);

} // namespace vb
