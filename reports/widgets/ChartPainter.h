#pragma once
// Replays a chart's drawing with QPainter: texts on the legend grey, faces
// filled in their colours and outlined in black.

#include "reports/Chart.h"

#include <QFont>

class QPainter;

namespace vb {

class ChartPainter {
public:
    // The value axis is labelled in a small serif face.
    static QFont axisFont();
    static void paint(QPainter& p, const ChartDrawing& drawing, const QFont& axisFont);
};

} // namespace vb
