#pragma once
// "Print Envelopes": the small window that shows each envelope of the print
// loop while the user decides whether to print it.

#include "settings/EnvelopePreview.h"

#include <QWidget>

namespace vb {

class EnvelopePreviewWindow : public QWidget {
    Q_OBJECT
public:
    EnvelopePreviewWindow(bool includeCompany, bool includePerson, QWidget* owner = nullptr);

    // Shows this envelope at once.
    void showEnvelope(const EnvelopePreview& envelope);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_includeCompany;
    bool m_includePerson;
    EnvelopePreview m_envelope;
};

} // namespace vb
