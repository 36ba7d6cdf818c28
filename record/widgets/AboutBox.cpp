/*
 * Builds a modal dialog of fixed size entirely in its constructor: a shaded panel whose grid puts
 * a picture beside a column of centred text lines, with a sunken rule and the OK button below,
 * spanning both columns. The texts come from HelpTexts as bytes and pass through Codec before a
 * label shows them. No widget pointer is kept afterwards; the Qt parent tree owns them all.
 */
#include "record/widgets/AboutBox.h"

#include "controls/Artwork.h"
#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "controls/ShadedPanel.h"
#include "platform/Codec.h"
#include "record/HelpTexts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vb {

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ABOUT_DLG"));
    setWindowTitle(Codec::toUnicode(QByteArrayView(HelpTexts::kAboutCaption)));
    setModal(true);
    setFont(PageFonts::pageFont());

    auto* panel = new ShadedPanel(-1, this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);

    // A picture button that does nothing when pressed.
    auto* picture = new QToolButton(panel);
    setControlId(picture, kPicture);
    picture->setIcon(QIcon(Artwork::bitmap(kPicture)));
    picture->setIconSize(QSize(64, 64));
    picture->setAutoRaise(true);
    // Keeps the picture out of the Tab order, so the keyboard goes to OK.
    picture->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(picture, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(Codec::toUnicode(HelpTexts::aboutTitle()), panel);
    // Starts from the dialog's font set above, so the title differs from the lines in weight and
    // size alone.
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(14);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);
    texts->addWidget(title);
    for (const char* line : HelpTexts::aboutLines()) {
        auto* l = new QLabel(Codec::toUnicode(QByteArrayView(line)), panel);
        l->setAlignment(Qt::AlignHCenter);
        texts->addWidget(l);
    }
    grid->addLayout(texts, 0, 1);

    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, 1, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    setControlId(ok, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);
    // Must come last: the size hint is worked out from the layout, so it has to hold the panel and
    // all its contents first.
    setFixedSize(sizeHint());
}

} // namespace vb
