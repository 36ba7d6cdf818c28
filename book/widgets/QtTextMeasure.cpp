/*
 * Decodes the bytes before measuring, so widths match the text drawn.
 */
#include "book/widgets/QtTextMeasure.h"

#include "platform/Codec.h"

namespace vb {

int QtTextMeasure::width(QByteArrayView text) const {
    return text.isEmpty() ? 0 : m_metrics.horizontalAdvance(Codec::toUnicode(text));
}

} // namespace vb
