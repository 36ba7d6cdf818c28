#pragma once
// The vertical bars with depth: each bar also shows its right side and its
// top, half the bar spacing deep.

#include "reports/VerticalBarChart.h"

namespace vb {

class BarChart3D : public VerticalBarChart {
public:
    explicit BarChart3D(ChartData data) : VerticalBarChart(std::move(data)) {}
    Kind kind() const override { return Kind::Bar3D; }

protected:
    void drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const override;
};

} // namespace vb
