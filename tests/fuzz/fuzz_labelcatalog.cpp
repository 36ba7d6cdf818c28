// Fuzz target for the label catalogue's reader. The input is a paper-sizes
// file, a zero byte, and a templates file. Whatever they hold, every product
// offered has a paper and labels of some size, its labels' text areas lie
// inside them and its lines inside those, and the products are in order.

#include "settings/LabelCatalog.h"
#include "settings/LabelSheet.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>

namespace {

class FixedMetrics : public vb::TextMetrics {
public:
    int lineHeight() const override { return 40; }
    int width(QByteArrayView text) const override { return int(text.size()) * 20; }
};

bool sized(double v) {
    return std::isfinite(v) && v > 0 && v <= vb::LabelCatalog::kMaxLength;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    QByteArray papers = split < 0 ? bytes : bytes.left(split);
    QByteArray templates = split < 0 ? QByteArray() : bytes.mid(split + 1);
    QBuffer paperIn(&papers);
    paperIn.open(QIODevice::ReadOnly);
    QBuffer templateIn(&templates);
    templateIn.open(QIODevice::ReadOnly);

    vb::LabelCatalog catalog;
    catalog.readPaperSizes(paperIn);
    catalog.readTemplates(templateIn);
    catalog.finish();

    const FixedMetrics font;
    const std::vector<vb::LabelTemplate>& products = catalog.products();
    FUZZ_CHECK(int(products.size()) <= catalog.templateCount());
    for (size_t i = 0; i < products.size(); ++i) {
        const vb::LabelTemplate& t = products[i];
        FUZZ_CHECK(!t.brand.isEmpty() && !t.part.isEmpty());
        FUZZ_CHECK(sized(t.pageWidth) && sized(t.pageHeight));
        FUZZ_CHECK(sized(t.width) && sized(t.height));
        FUZZ_CHECK(t.margin() >= 0 && t.cornerRadius >= 0);
        FUZZ_CHECK(t.labelsPerSheet() >= 1 && t.labelsPerSheet() <= vb::LabelCatalog::kMaxLabels);
        FUZZ_CHECK(catalog.find(t.brand, t.part) == int(i));
        if (i > 0)
            FUZZ_CHECK(vb::LabelCatalog::compare(products[i - 1], t) < 0);
        const vb::LabelSheet sheet(t);
        FUZZ_CHECK(sheet.count() == t.labelsPerSheet());
        // The first and the last label stand for the rest.
        for (const int n : {0, sheet.count() - 1}) {
            const QRectF label = sheet.label(n);
            const QRectF area = sheet.textArea(n);
            FUZZ_CHECK(area.isEmpty() || label.contains(area));
            const vb::PageDrawing texts =
                sheet.texts(n, {"Arden Books", QByteArray(200, 'W'), "Hull"}, font, 300);
            const double k = 300 / 72.0;
            for (const vb::DrawnText& d : texts) {
                FUZZ_CHECK(d.x >= area.left() * k - 1e-6 && d.y >= area.top() * k - 1e-6);
                FUZZ_CHECK(d.x + d.clipWidth <= area.right() * k + 1e-6);
                FUZZ_CHECK(d.y + d.clipHeight <= area.bottom() * k + 1e-6);
                FUZZ_CHECK(font.width(d.text) <= d.clipWidth);
            }
        }
    }
    return 0;
}
