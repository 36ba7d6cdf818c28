#pragma once
// The printer's measure of one font: the height of a printed line and the
// width of a text, both in device units. Layout and pagination reach the
// printer only through it; tests give every character the same width.

#include <QByteArrayView>

namespace vb {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Character height plus external leading.
    virtual int lineHeight() const = 0;
    virtual int width(QByteArrayView text) const = 0;
};

} // namespace vb
