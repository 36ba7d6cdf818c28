#pragma once
// A round pie of the page's values, as large as the room left of the legend
// allows.

#include "reports/Chart.h"

namespace vb {

class PieChart : public Chart {
public:
    explicit PieChart(ChartData data) : Chart(std::move(data)) {}
    Kind kind() const override { return Kind::Pie; }

protected:
    void drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const override;
    void computeScale(double maximum) override;
    void setMargins() override;
};

} // namespace vb
