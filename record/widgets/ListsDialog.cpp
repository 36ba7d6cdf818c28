/*
 * Builds the dialog's controls and keeps them in step with m_model, which holds the entries and
 * the selection. Each action goes to the model first; when the shown entries may have changed,
 * fillListBox rebuilds the box from the model. In the other direction, a row the user picks is
 * passed to the model's select, while m_filling holds back the row changes that a rebuild causes
 * itself. The pick lists are reached through the model's accept, called by OK alone.
 */
#include "record/widgets/ListsDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/HelpService.h"
#include "platform/Codec.h"
#include "record/HelpTexts.h"
#include "record/widgets/ListRadios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

ListsDialog::ListsDialog(PickLists& lists, PickListSelections selections, const RecordList& records,
                         MessageService& messages, HelpService* help, QWidget* parent)
    : QDialog(parent), m_model(lists, std::move(selections), records, messages), m_help(help) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("LISTS"));

    auto* grid = new QGridLayout(this);

    // The new item and what to do with it.
    auto* itemColumn = new QVBoxLayout;
    auto* itemLabel = new QLabel(QStringLiteral("New Item:"), this);
    m_edit = new QLineEdit(this);
    setControlId(m_edit, kNewItem);
    m_edit->setMaxLength(ListsDialogModel::kNewItemLength);
    m_edit->setValidator(new Cp1252Validator(m_edit));
    m_edit->setMinimumWidth(200);
    itemLabel->setBuddy(m_edit);
    itemColumn->addWidget(itemLabel);
    itemColumn->addWidget(m_edit);
    auto* addButton = new QPushButton(QStringLiteral("&Add"), this);
    auto* deleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    setControlId(addButton, kAdd);
    setControlId(deleteButton, kDelete);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(addButton);
    itemButtons->addWidget(deleteButton);
    itemColumn->addLayout(itemButtons);

    // Which list.
    QGroupBox* select = makeListRadios(this, m_radios);
    for (ListKind kind : kListKinds) {
        // Connected to clicked, which setChecked does not emit, so checking the first radio below
        // does not choose a list again. The model switches before the box is refilled, as the
        // refill reads the model's entries.
        connect(m_radios[size_t(listIndex(kind))], &QRadioButton::clicked, this, [this, kind] {
            m_model.choose(kind);
            fillListBox();
        });
    }
    itemColumn->addWidget(select);
    itemColumn->addStretch();
    grid->addLayout(itemColumn, 0, 0);

    // The items of the list on show.
    auto* listColumn = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("List:"), this);
    m_listBox = new QListWidget(this);
    setControlId(m_listBox, kList);
    m_listBox->setMinimumSize(220, 240);
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    listLabel->setBuddy(m_listBox);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_listBox);
    grid->addLayout(listColumn, 0, 1);

    auto* bottom = new QHBoxLayout;
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("&CANCEL"), this);
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    setControlId(helpButton, kHelp);
    setControlId(cancelButton, kCancel);
    setControlId(okButton, kOk);
    bottom->addWidget(helpButton);
    bottom->addStretch();
    bottom->addWidget(okButton);
    bottom->addWidget(cancelButton);
    grid->addLayout(bottom, 1, 0, 1, 2);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the New Item box adds it rather than closing the dialog on
    // a text not yet in the list.
    for (QPushButton* b : {addButton, deleteButton, helpButton, cancelButton, okButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_edit, &QLineEdit::returnPressed, this, &ListsDialog::add);
    connect(addButton, &QPushButton::clicked, this, &ListsDialog::add);
    connect(deleteButton, &QPushButton::clicked, this, &ListsDialog::deleteItem);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help->open(QByteArrayView(HelpTexts::kListsHelp), this);
    });
    // The model hands over its working copies before the dialog closes, so the lists are already
    // up to date when exec returns to the caller.
    connect(okButton, &QPushButton::clicked, this, [this] {
        m_model.accept();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Row changes made by fillListBox are ignored here; without the check, clearing the box would
    // report row -1 and overwrite the model's selection.
    connect(m_listBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            m_model.select(row);
    });

    // The radio is set from the model, so the button checked at the start matches the entries
    // filled in next.
    m_radios[size_t(listIndex(m_model.shownList()))]->setChecked(true);
    m_edit->clear();
    fillListBox();
    m_edit->setFocus();
}

// Finds a button by the number given to setControlId in the constructor, so a button without one
// cannot be found.
QPushButton* ListsDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

// Rebuilds the whole box from the model. The flag must be up before clear and stay up until the
// row is set, because the selection is read from the model only after the box has been emptied and
// refilled.
void ListsDialog::fillListBox() {
    m_filling = true;
    m_listBox->clear();
    for (const QByteArray& entry : m_model.entries())
        m_listBox->addItem(Codec::toUnicode(entry));
    if (m_model.selected() >= 0)
        m_listBox->setCurrentRow(m_model.selected());
    else
        m_listBox->setCurrentRow(-1);
    // From here on, row changes count as the user's choice again.
    m_filling = false;
}

// Text that cannot be converted reaches the model as an empty item. When the model refuses an
// item, the typed text stays in the box and the list is left as it was.
void ListsDialog::add() {
    const QByteArray text = Codec::fromUnicode(m_edit->text()).value_or(QByteArray());
    if (!m_model.add(text))
        return;
    m_edit->clear();
    fillListBox();
}

// The box is rebuilt only when the model reports a deletion, so a refused one keeps the row and
// scroll position.
void ListsDialog::deleteItem() {
    if (m_model.deleteSelected())
        fillListBox();
}

} // namespace vb
