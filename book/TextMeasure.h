#pragma once
// Text metrics of a font, as the drawing code of the widgets measures it;
// tests supply fixed numbers.

#include <QByteArrayView>

namespace vb {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Height of a line of text (ascent and descent).
    virtual int height() const = 0;
    virtual int width(QByteArrayView text) const = 0;
};

} // namespace vb
