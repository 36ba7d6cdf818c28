/*
 * Lets the user assign palette colours to screen elements through two lists, with
 * ColorsDialogState holding the choices between them. A click or key in the element list selects
 * that element in the state, shows its colour and moves the focus to the colour list; one in the
 * colour list gives the current colour to the selected element. OK just accepts the dialog: the
 * choices reach a scheme when the owner calls applyTo. Templates are written from the state and
 * read back into it.
 */
#include "record/widgets/ColorsDialog.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "platform/Codec.h"
#include "record/ColorTemplateLoad.h"
#include "record/widgets/TemplateListDialog.h"
#include "record/widgets/TemplateNameDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vb {

namespace {

// A palette row: the colour with a 3-pixel outline that stands out on the
// selected row and vanishes into the swatch on the others.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the colour from the row number, not from the item's data, so the rows must stay in
    // palette order.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const QColor fill = QColor::fromRgb(QRgb(ColorPalette::color(row).rgb()));
        const bool marked = option.state & QStyle::State_Selected;
        const QColor outline =
            marked ? QColor::fromRgb(QRgb(ColorPalette::contrast(row).rgb())) : fill;
        p->save();
        p->fillRect(option.rect, fill);
        QPen pen(outline, 3);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // A 3-pixel pen reaches one pixel to each side of its path, so the rectangle is drawn
        // inwards to keep the outline within the row. For a row of 60 by 12 at the origin the path
        // runs from 1 to 58 and from 1 to 10, and the pen covers 0 to 59 and 0 to 11. The miter
        // join keeps the corners square.
        p->drawRect(option.rect.adjusted(1, 1, -2, -2));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(60, ColorsDialog::kRowHeight);
    }
};

QPushButton* button(const char* text, int id, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    setControlId(b, id);
    // Buttons in a dialog are auto-default, and one with the focus would take Enter away from OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The base class goes first, so currentRow is already the new row when handled is emitted. Unlike
// currentRowChanged, the signal also comes when the current row is clicked again, and it does not
// come when code sets the row.
void NotifyingList::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    Q_EMIT handled();
}

void NotifyingList::keyPressEvent(QKeyEvent* e) {
    QListWidget::keyPressEvent(e);
    Q_EMIT handled();
}

// The template store is kept by reference and must outlive the dialog.
ColorsDialog::ColorsDialog(const ColorScheme& scheme, ColorTemplateStore& templates, QWidget* owner)
    : QDialog(owner), m_state(scheme), m_templates(templates) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Colors"));
    setFont(PageFonts::pageFont());

    m_elements = new NotifyingList(this);
    setControlId(m_elements, kElementList);
    for (int e = 0; e < ColorScheme::kElementCount; ++e)
        m_elements->addItem(Codec::toUnicode(ColorScheme::elementName(e)));
    m_elements->setMinimumWidth(260);
    // All sixteen elements in view, as many rows as the colours beside them.
    m_elements->setMinimumHeight(ColorScheme::kElementCount * m_elements->sizeHintForRow(0) +
                                 2 * m_elements->frameWidth());

    m_colors = new NotifyingList(this);
    setControlId(m_colors, kColorList);
    m_colors->setItemDelegate(new SwatchDelegate(m_colors));
    m_colors->setUniformItemSizes(true);
    for (int c = 0; c < ColorPalette::kCount; ++c) {
        // A swatch shows no text; a screen reader reads its colour's name.
        auto* item = new QListWidgetItem(m_colors);
        item->setData(Qt::AccessibleTextRole, QString::fromLatin1(ColorPalette::name(c)));
    }
    m_colors->setFixedWidth(80);
    // Room for all the swatches without scrolling; this relies on the delegate's size hint using
    // the same kRowHeight.
    m_colors->setMinimumHeight(ColorPalette::kCount * kRowHeight + 2 * m_colors->frameWidth());

    auto* grid = new QGridLayout;
    auto* elementsLabel = new QLabel(QStringLiteral("Application Elements:"), this);
    auto* colorsLabel = new QLabel(QStringLiteral("Colors:"), this);
    elementsLabel->setBuddy(m_elements);
    colorsLabel->setBuddy(m_colors);
    grid->addWidget(elementsLabel, 0, 0);
    grid->addWidget(colorsLabel, 0, 1);
    grid->addWidget(m_elements, 1, 0);
    grid->addWidget(m_colors, 1, 1);
    auto* legend = new QLabel(
        QStringLiteral("TofC - Elements in Table of Contents\nDW   - Elements in Detail Window"),
        this);
    grid->addWidget(legend, 2, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    QPushButton* ok = button("&OK", 1, this);
    ok->setDefault(true);
    QPushButton* cancel = button("&Cancel", 2, this);
    QPushButton* load = button("&Load", kLoadButton, this);
    QPushButton* save = button("&Save", kSaveButton, this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(12);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(load, &QPushButton::clicked, this, &ColorsDialog::loadTemplate);
    connect(save, &QPushButton::clicked, this, &ColorsDialog::saveTemplate);
    connect(m_elements, &NotifyingList::handled, this, &ColorsDialog::elementHandled);
    connect(m_colors, &NotifyingList::handled, this, &ColorsDialog::colorHandled);

    m_elements->setCurrentRow(0);
    // Setting a row from code does not emit handled, so the colour list has to be set here as
    // well.
    m_colors->setCurrentRow(m_state.colorRow());
    m_elements->setFocus();
}

// The element is selected first, because colorRow answers for the element the state has selected.
void ColorsDialog::showElement(int element) {
    m_state.selectElement(element);
    m_colors->setCurrentRow(m_state.colorRow());
}

void ColorsDialog::elementHandled() {
    showElement(m_elements->currentRow());
    // The next key or click can then pick a colour straight away.
    m_colors->setFocus();
}

void ColorsDialog::colorHandled() {
    m_state.selectColor(m_colors->currentRow());
}

// Saves the colours as they stand in the dialog, whether or not OK follows. They go straight into
// the store, so cancelling the dialog later does not take the template back. A cancelled or empty
// name saves nothing.
void ColorsDialog::saveTemplate() {
    TemplateNameDialog ask(this);
    if (ask.exec() != QDialog::Accepted)
        return;
    const QByteArray name = ask.name();
    if (name.isEmpty())
        return;
    m_templates.saveTemplate(name, m_state.working());
}

// The list dialog works on the model through choices, and the pick is read back from the model
// after it closes.
void ColorsDialog::loadTemplate() {
    ColorTemplateLoad model(m_templates);
    TemplateChoicesOf<ColorTemplateLoad> choices(model);
    TemplateListDialog dialog(choices, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // There may be no pick even after the list was accepted; the colours then stay as they were.
    // Otherwise both lists are set by hand, starting again at the first element.
    if (const auto chosen = model.chosen()) {
        m_state.takeTemplate(*chosen);
        m_elements->setCurrentRow(0);
        m_colors->setCurrentRow(m_state.colorRow());
        m_colors->setFocus();
    }
}

} // namespace vb
