#include "record/widgets/FieldCombo.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/HelpService.h"
#include "platform/Codec.h"
#include "record/widgets/FieldColors.h"
#include "record/widgets/FieldEdit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vb {

FieldCombo::FieldCombo(int id, int maxLength, QWidget* parent) : QComboBox(parent) {
    setControlId(this, id);
    setEditable(true);
    // Typed values join the list through the pick list when the page is
    // saved, not on Enter.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(12);
    QLineEdit* edit = lineEdit();
    edit->setMaxLength(maxLength);
    edit->setValidator(new Cp1252Validator(edit));
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    // Finishing words from the list would type what the user did not.
    setCompleter(nullptr);
    edit->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!m_showing)
            Q_EMIT edited(bytes());
    });
}

int FieldCombo::id() const {
    return controlId(this);
}

void FieldCombo::setColors(const QColor& text, const QColor& background) {
    if (text == m_text && background == m_background)
        return;
    m_text = text;
    m_background = background;
    applyFieldColors(this, text, background);
    applyFieldColors(lineEdit(), text, background);
    applyFieldColors(view(), text, background);
}

void FieldCombo::setHelp(int helpId, HelpService* service) {
    m_helpId = helpId;
    setHelpId(this, helpId);
    m_service = service;
}

QByteArray FieldCombo::bytes() const {
    return Codec::fromUnicode(currentText()).value_or(QByteArray());
}

void FieldCombo::showBytes(const QByteArray& text) {
    const QString shown = Codec::toUnicode(text);
    if (shown == currentText())
        return;
    m_showing = true;
    setEditText(shown);
    m_showing = false;
}

void FieldCombo::appendNew(const std::vector<QByteArray>& items) {
    m_showing = true;
    const QString kept = currentText();
    for (size_t i = size_t(count()); i < items.size(); ++i)
        addItem(Codec::toUnicode(items[i]));
    // Adding the first item would put it into the edit part.
    if (currentText() != kept)
        setEditText(kept);
    m_showing = false;
}

QByteArray FieldCombo::item(int index) const {
    return Codec::fromUnicode(itemText(index)).value_or(QByteArray());
}

void FieldCombo::openHelp() {
    // The list closes first: help is modal and the list would sit above it.
    hidePopup();
    if (m_helpOpen || m_helpId == 0 || !m_service)
        return;
    m_helpOpen = true;
    m_service->open(m_helpId, window());
    m_helpOpen = false;
}

bool FieldCombo::eventFilter(QObject* watched, QEvent* e) {
    // Alt letters no button takes are not typed into the edit part.
    if (e->type() == QEvent::KeyPress && watched == lineEdit() &&
        FieldEdit::isButtonKey(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        openHelp();
        return true;
    }
    return QComboBox::eventFilter(watched, e);
}

void FieldCombo::keyPressEvent(QKeyEvent* e) {
    // The box hands the keys it does not use on to its edit part.
    if (FieldEdit::isButtonKey(e)) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void FieldCombo::wheelEvent(QWheelEvent* e) {
    // A pointer resting on the field while the user scrolls is no choice.
    e->ignore();
}

void FieldCombo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        openHelp();
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

} // namespace vb
