/*
 * Builds a modal help dialog from its content and, in the popup look, keeps two separate shadow
 * windows beside its frame. The constructor lays out the paragraphs and fixes the size; showing
 * the dialog creates the shadows. Moves, geometry changes of the native window and the application
 * becoming active all lead to makeShadows, which throws the old pair away and builds a new one
 * from the current frame. Hiding or finishing the dialog disposes of the pair.
 */
#include "controls/HelpPopup.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "controls/ShadedPanel.h"
#include "controls/ShadowWindow.h"
#include "platform/Codec.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace vb {

namespace {

const QColor kCyan(0, 255, 255);
constexpr int kShadow = 10;
constexpr int kTextWidth = 340;

QLabel* paragraph(const QByteArray& text, QWidget* parent) {
    QString s = Codec::toUnicode(text);
    // The label shows plain text, so a carriage return has to become a newline to break the line.
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* label = new QLabel(s, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

HelpPopup::HelpPopup(const Content& help, QWidget* owner, bool popupLook)
    : QDialog(owner), m_popupLook(popupLook) {
    setObjectName(QString::fromLatin1(popupLook ? kClassName : "HelpDialog"));
    setControlId(this, help.id);
    if (!help.name.isEmpty())
        setProperty("helpName", QString::fromLatin1(help.name));
    setWindowTitle(Codec::toUnicode(help.caption));
    setModal(true);
    setFont(PageFonts::pageFont());

    auto* panel = new ShadedPanel(-1, this);
    if (popupLook) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kCyan);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
        panel->setColorQuery([](int) { return std::optional<QColor>(kCyan); });
    } else {
        panel->setColorQuery(
            [this](int) { return std::optional<QColor>(palette().window().color()); });
    }

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(24);
    int row = 0;
    for (const Paragraph& para : help.paragraphs) {
        QLabel* left = paragraph(para.text, panel);
        // Null, not empty, decides the layout: an empty but non-null right text still makes a
        // two-column row.
        if (!para.right.isNull()) {
            // Rows of a two-column block sit close together.
            grid->addWidget(left, row, 0);
            grid->addWidget(paragraph(para.right, panel), row, 1);
            grid->setRowMinimumHeight(row, 0);
        } else {
            grid->addWidget(left, row, 0, 1, 2);
        }
        ++row;
    }
    panel->setMinimumWidth(kTextWidth);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    setControlId(ok, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint());

    if (popupLook) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) {
                    if (s == Qt::ApplicationActive && isVisible())
                        makeShadows();
                });
    }
}

// Defined here, where ShadowWindow is a complete type, because the header only forward-declares
// what the unique_ptrs delete.
HelpPopup::~HelpPopup() = default;

int HelpPopup::helpId() const {
    return controlId(this);
}

// The edges are x plus width and y plus height, since QRect::right() and bottom() give one pixel
// less. A 300 by 200 dialog at (100, 50) gets a 300 by 10 shadow at (110, 250) and a 10 by 200 one
// at (400, 60).
std::array<QRect, 2> HelpPopup::shadowRects(const QRect& d) {
    const int left = d.x();
    const int top = d.y();
    const int right = d.x() + d.width();
    const int bottom = d.y() + d.height();
    return {QRect(left + kShadow, bottom, right - left, kShadow),
            QRect(right, top + kShadow, kShadow, bottom - top)};
}

std::array<QRect, 2> HelpPopup::currentShadows() const {
    std::array<QRect, 2> r;
    for (size_t i = 0; i < 2; ++i) {
        if (m_shadows[i])
            r[i] = m_shadows[i]->geometry();
    }
    return r;
}

void HelpPopup::makeShadows() {
    if (!m_popupLook)
        return;
    disposeShadows();
    // The frame rectangle includes the title bar and border, so the shadows start at the outer
    // edge.
    const auto rects = shadowRects(frameGeometry());
    for (size_t i = 0; i < 2; ++i) {
        m_shadows[i] = std::make_unique<ShadowWindow>(rects[i], this);
        m_shadows[i]->show();
    }
}

void HelpPopup::disposeShadows() {
    for (auto& s : m_shadows)
        s.reset();
}

void HelpPopup::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    makeShadows();
    // The window manager may still move the frame or add its border after
    // the dialog is shown; the shadows follow the frame wherever it ends up.
    if (QWindow* w = windowHandle(); w && !m_tracking) {
        // Set once, so that showing the dialog again does not connect the same signals twice.
        m_tracking = true;
        const auto follow = [this] {
            if (isVisible())
                makeShadows();
        };
        // Queued, so the shadows are placed from the event loop after the change; the dialog may
        // be hidden by then, hence the check in follow.
        connect(w, &QWindow::xChanged, this, follow, Qt::QueuedConnection);
        connect(w, &QWindow::yChanged, this, follow, Qt::QueuedConnection);
        connect(w, &QWindow::widthChanged, this, follow, Qt::QueuedConnection);
        connect(w, &QWindow::heightChanged, this, follow, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                makeShadows();
        },
        Qt::QueuedConnection);
}

void HelpPopup::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    // A move can arrive before the dialog is shown, when there must be no shadows yet.
    if (isVisible())
        makeShadows();
}

void HelpPopup::hideEvent(QHideEvent* e) {
    disposeShadows();
    QDialog::hideEvent(e);
}

void HelpPopup::done(int r) {
    // Takes the shadows away before the dialog itself hides; the disposal in the hide event then
    // finds empty pointers and does nothing.
    disposeShadows();
    QDialog::done(r);
}

} // namespace vb
