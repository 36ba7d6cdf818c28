#pragma once
// Flat vertical bars from a common base line, with a value axis on the left
// marked at the scale's maximum, its half and 0.

#include "reports/Chart.h"

namespace vb {

class VerticalBarChart : public Chart {
public:
    explicit VerticalBarChart(ChartData data) : Chart(std::move(data)) {}
    Kind kind() const override { return Kind::VerticalBar; }

protected:
    void drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const override;
    void computeScale(double maximum) override;
    void setMargins() override;
    void setSpacing() override;

    // The front face of slot j's bar.
    ChartRect front(int j, double value) const;
    void drawAxis(ChartDrawing& out) const;
};

} // namespace vb
