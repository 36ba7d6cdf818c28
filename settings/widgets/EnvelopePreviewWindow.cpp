/*
 * Draws one envelope at a time in a small fixed window, styled as black text on white paper. A
 * caller hands over an envelope, which is copied, described to screen readers and painted at once;
 * later repaints draw from that copy.
 */
#include "settings/widgets/EnvelopePreviewWindow.h"

#include "controls/ScreenReader.h"
#include "platform/Codec.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace vb {

namespace {

// Sized in pixels, not points, so the text keeps its proportion to the fixed window at any screen
// resolution.
QFont arial(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

} // namespace

// With these flags the window has a title but no close button, and it shows without taking the
// keyboard focus from the window in use.
EnvelopePreviewWindow::EnvelopePreviewWindow(bool includeCompany, bool includePerson,
                                             QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_includeCompany(includeCompany), m_includePerson(includePerson) {
    setWindowTitle(QStringLiteral("Print Envelopes"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(EnvelopePreview::kWindowX, EnvelopePreview::kWindowY);
    setFixedSize(EnvelopePreview::kWindowWidth, EnvelopePreview::kWindowHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void EnvelopePreviewWindow::showEnvelope(const EnvelopePreview& envelope) {
    m_envelope = envelope;
    // A screen reader reads the envelope drawn here as the window's description.
    setAccessibleDescription(
        Codec::toUnicode(envelope.description(m_includeCompany, m_includePerson)));
    ScreenReader::changed(this, QAccessible::DescriptionChanged);
    if (!isVisible())
        show();
    // repaint() paints before returning, whereas update() would wait for the event loop.
    repaint();
}

void EnvelopePreviewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont small = arial(EnvelopePreview::kSmallFont);
    const QFont large = arial(EnvelopePreview::kLargeFont);
    // Each text's position is the top of its line.
    for (const EnvelopeText& t : m_envelope.previewTexts(m_includeCompany, m_includePerson)) {
        const QFont& f = t.large ? large : small;
        painter.setFont(f);
        // drawText() takes the baseline, so the ascent is added: a top of 20 with an ascent of 11
        // draws at 31.
        painter.drawText(t.x, t.y + QFontMetrics(f).ascent(), Codec::toUnicode(t.text));
    }
}

} // namespace vb
