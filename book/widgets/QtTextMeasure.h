#pragma once
// Text metrics of a Qt font for the drawing rules of the page controls.

#include "book/TextMeasure.h"

#include <QFont>
#include <QFontMetrics>

namespace vb {

class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font) : m_metrics(font) {}
    int height() const override { return m_metrics.height(); }
    int width(QByteArrayView text) const override;
    int ascent() const { return m_metrics.ascent(); }

private:
    QFontMetrics m_metrics;
};

} // namespace vb
