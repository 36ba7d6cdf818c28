/*
 * Gives the report code a page to measure and print on, in units of 300 per inch. The constructor
 * settles on a printer or on PDF output. The page size methods read the current page layout at
 * call time, so a change of orientation shows in the next call. Font metrics are taken against the
 * same printer, which keeps text widths and page widths in one unit.
 */
#include "reports/widgets/QtPrinterPort.h"

#include "platform/Codec.h"
#include "reports/TextWidthCache.h"
#include "reports/widgets/ReportFontQt.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPrinterInfo>

namespace vb {

namespace {

// With no printer installed the null info goes back to the constructor, which then turns to PDF
// output.
QPrinterInfo chosenPrinter() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.front();
    }
    return info;
}

class QtTextMetrics : public TextMetrics {
public:
    QtTextMetrics(const QFont& font, QPaintDevice* device) : m_metrics(font, device) {}
    int lineHeight() const override {
        // A negative leading counts as zero: height 50 with leading -2 gives 50, with leading 3 it
        // gives 53.
        return m_metrics.height() + std::max(0, m_metrics.leading());
    }
    int width(QByteArrayView text) const override {
        return m_metrics.horizontalAdvance(Codec::toUnicode(text));
    }

private:
    QFontMetrics m_metrics;
};

} // namespace

QtPrinterPort::QtPrinterPort() : m_printer(chosenPrinter(), QPrinter::HighResolution) {
    if (!m_printer.isValid() || m_printer.printerName().isEmpty()) {
        m_toPdf = true;
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        m_printer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    }
    m_printer.setResolution(kResolution);
    // Puts the painter's origin at the corner of the printable area, which is the rectangle
    // pageWidth and pageHeight measure.
    m_printer.setFullPage(false);
}

int QtPrinterPort::pageWidth() const {
    return m_printer.pageLayout().paintRectPixels(kResolution).width();
}

int QtPrinterPort::pageHeight() const {
    return m_printer.pageLayout().paintRectPixels(kResolution).height();
}

void QtPrinterPort::setLandscape(bool landscape) {
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinterPort::isLandscape() const {
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

std::unique_ptr<TextMetrics> QtPrinterPort::metrics(const FontRecord& font) const {
    return std::make_unique<TextWidthCache>(uncachedMetrics(font));
}

std::unique_ptr<TextMetrics> QtPrinterPort::uncachedMetrics(const FontRecord& font) const {
    // The metrics constructor takes a non-const device, hence the cast in this const method.
    return std::make_unique<QtTextMetrics>(toQFont(font, kResolution),
                                           const_cast<QPrinter*>(&m_printer));
}

} // namespace vb
