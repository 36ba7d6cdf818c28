/*
 * Turns the dialog template into child widgets and keeps them painted in the page colours. The
 * constructor makes the controls and then hands the colours out through applyColors(), which
 * serves later colour changes too: labels and summary buttons are given their colours, while
 * panels and the background look them up in m_colors. A click on a tool button ends in the virtual
 * command() with the control's id. setUpWindow() stands apart from construction because it needs
 * the frame around the page.
 */
#include "book/widgets/BookPage.h"

#include "book/TableOfContents.h"
#include "book/widgets/SummaryButton.h"
#include "controls/ControlId.h"
#include "controls/HelpButton.h"
#include "controls/HelpService.h"
#include "controls/PageFonts.h"
#include "controls/ShadedPanel.h"
#include "controls/SpineControl.h"
#include "platform/Codec.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace vb {

namespace {

QRect qrect(const PixelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

QColor rgb(uint32_t c) {
    return QColor::fromRgb(QRgb(c));
}

// Relies on the header ids forming one unbroken run: any id placed between the two bounds is
// treated as a column header.
bool isColumnHeader(int id) {
    return id >= BookDialog::kFirstHeaderLeft && id <= BookDialog::kThirdHeaderRight;
}

} // namespace

BookPage::BookPage(AppState& state, HelpService& help, QWidget* parent)
    : QWidget(parent), m_smallFont(PageFonts::smallButtonFont()), m_state(state), m_help(help),
      m_colors(PageColors::of(state.colors())) {
    setObjectName(QString::fromLatin1(BookDialog::kName));
    setFont(PageFonts::pageFont());
    setFixedSize(BookDialog::kWidth, BookDialog::kHeight);
    // F1 on a control without help of its own explains the page.
    setHelpId(this, BookDialog::kBackgroundHelp);
    // Panels first, so that everything on them lies above.
    for (const DialogControl& c : BookDialog::controls()) {
        if (c.kind == DialogControl::Panel)
            makeControl(c);
    }
    for (const DialogControl& c : BookDialog::controls()) {
        if (c.kind != DialogControl::Panel)
            makeControl(c);
    }
    // Has to follow both passes, since it reaches only the widgets makeControl() has already put
    // in m_labels, m_summary and m_panels.
    applyColors(m_colors);
}

// The controls are children of the page and are deleted by Qt with it; the vectors and m_spine
// only point at them.
BookPage::~BookPage() = default;

void BookPage::makeControl(const DialogControl& c) {
    const QRect r = qrect(c.rect);
    const QString text = QString::fromLatin1(c.text);
    switch (c.kind) {
    case DialogControl::Panel: {
        auto* panel = new ShadedPanel(c.id, this);
        panel->setGeometry(r);
        // Reads m_colors at the time of the call instead of a copy taken here, so applyColors()
        // needs only to repaint the panel after a change.
        panel->setColorQuery(
            [this](int id) { return std::optional<QColor>(rgb(m_colors.panel(id))); });
        m_panels.push_back(panel);
        break;
    }
    case DialogControl::Spine:
        m_spine = new SpineControl(c.id, this);
        m_spine->setGeometry(r);
        break;
    case DialogControl::Label: {
        auto* label = new QLabel(text, this);
        setControlId(label, c.id);
        label->setGeometry(r);
        // Without this a child label leaves its background unpainted, and the Window colour set in
        // applyColors() would not show.
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment align = Qt::AlignVCenter;
        align |= c.align == DialogControl::Centre  ? Qt::AlignHCenter
                 : c.align == DialogControl::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
        label->setAlignment(align);
        if (c.id == BookDialog::kNoId)
            label->setFont(PageFonts::headingFont());
        // Column headers start where the buttons' texts start.
        if (isColumnHeader(c.id))
            label->setIndent(SummaryPainting::kTextInset);
        m_labels.push_back(label);
        break;
    }
    case DialogControl::SummaryButton: {
        auto* b = new SummaryButton(c.id, this);
        b->setGeometry(r);
        b->setSmallFont(m_smallFont);
        b->setSummaryMode(true);
        b->setHelpResource(TableOfContents::kSummaryHelp);
        b->setHelpService(&m_help);
        m_summary.push_back(b);
        break;
    }
    case DialogControl::ToolButton: {
        auto* b = new HelpButton(c.id, text, this);
        b->setGeometry(r);
        b->setHelpService(&m_help);
        // The click handler outlives this call, so it keeps the id by value and not the reference
        // c.
        const int id = c.id;
        connect(b, &QPushButton::clicked, this, [this, id] { command(id); });
        break;
    }
    }
}

// The page must already sit in its frame. The title is remembered before updateTitle() replaces
// it, because every later title is built from the remembered one; a second call would take the
// composed title for the original.
void BookPage::setUpWindow() {
    m_savedTitle = window()->windowTitle();
    updateTitle();
    if (m_spine) {
        const PixelRect s = BookDialog::spineRect();
        m_spine->move(s.left, s.top);
        m_spine->setSpineSize(QSize(s.width(), s.height()));
    }
}

void BookPage::updateTitle() {
    // A page without a frame is its own window, and its title is then left alone.
    if (window() != this)
        window()->setWindowTitle(TableOfContents::title(m_savedTitle, m_state.book().fileName()));
}

// The constructor passes m_colors itself, so the parameter may be the very object assigned to.
void BookPage::applyColors(const PageColors& colors) {
    m_colors = colors;
    for (QLabel* label : m_labels) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, rgb(colors.labelBack));
        pal.setColor(QPalette::WindowText, rgb(colors.labelText));
        label->setPalette(pal);
    }
    for (SummaryButton* b : m_summary)
        b->setColors(colors.buttonText, colors.buttonBack);
    for (ShadedPanel* p : m_panels)
        p->update();
    update();
}

QWidget* BookPage::control(int id) const {
    return findControl<QWidget>(this, id);
}

HelpButton* BookPage::toolButton(int id) const {
    return findControl<HelpButton>(this, id);
}

QLabel* BookPage::label(int id) const {
    return findControl<QLabel>(this, id);
}

void BookPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), rgb(m_colors.window));
}

// Qt passes a press that a child ignores up to its parent, so a right click on such a child is
// answered here as well. Other buttons get the default treatment.
void BookPage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        m_help.open(BookDialog::kBackgroundHelp, window());
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

} // namespace vb
