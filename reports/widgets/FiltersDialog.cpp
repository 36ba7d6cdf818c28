/*
 * Shows one pick list at a time in two list boxes, its whole contents on the left and the chosen
 * items on the right, with radio buttons to switch lists. Clicks and row changes go to m_model
 * first; fill() or fillSelected() then rebuilds the boxes from it, so the model, not the widgets,
 * is what counts. m_filling is raised during a rebuild, so that the signals it sets off are not
 * taken for the user's.
 */
#include "reports/widgets/FiltersDialog.h"

#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "platform/Codec.h"
#include "record/HelpTexts.h"
#include "record/widgets/ListRadios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

namespace {

QListWidget* makeListBox(QWidget* parent, int id) {
    auto* box = new QListWidget(parent);
    setControlId(box, id);
    box->setMinimumSize(200, 240);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    return box;
}

// Entries are code-page bytes, decoded here for display; highlight is a row number, and -1 leaves
// no row current. Moving the current row emits currentRowChanged, so callers raise m_filling
// around this call.
void fillBox(QListWidget* box, const std::vector<QByteArray>& entries, int highlight) {
    box->clear();
    for (const QByteArray& e : entries)
        box->addItem(Codec::toUnicode(e));
    box->setCurrentRow(highlight);
}

} // namespace

FiltersDialog::FiltersDialog(FilterSet& filters, const PickLists& lists, HelpService* help,
                             QWidget* parent)
    : QDialog(parent), m_model(filters, lists), m_help(help) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("SET FILTERS FOR DISPLAYED RECORDS"));

    auto* grid = new QGridLayout(this);

    QGroupBox* select = makeListRadios(this, m_radios);
    for (ListKind kind : kListKinds) {
        // Arrow keys move the check through the group as clicks do.
        connect(m_radios[size_t(listIndex(kind))], &QRadioButton::toggled, this,
                [this, kind](bool on) {
                    // toggled comes twice per switch, from the button that loses the check and
                    // from the one that gains it; only the second counts. choose() must precede
                    // fill(), which reads the list the model now shows.
                    if (on && !m_filling && kind != m_model.shownList()) {
                        m_model.choose(kind);
                        fill();
                    }
                });
    }
    static_cast<QVBoxLayout*>(select->layout())->addStretch();
    grid->addWidget(select, 0, 0, 2, 1);

    auto* allLabel = new QLabel(QStringLiteral("All Items:"), this);
    m_all = makeListBox(this, kAllItems);
    allLabel->setBuddy(m_all);
    auto* selectedLabel = new QLabel(QStringLiteral("Selected Items:"), this);
    m_selected = makeListBox(this, kSelectedItems);
    selectedLabel->setBuddy(m_selected);
    grid->addWidget(allLabel, 0, 1);
    grid->addWidget(m_all, 1, 1);
    grid->addWidget(selectedLabel, 0, 3);
    grid->addWidget(m_selected, 1, 3);

    // Between the list boxes: what moves from one to the other.
    auto* moves = new QVBoxLayout;
    auto makeButton = [this](const char* text, int id) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        setControlId(b, id);
        // With auto-default off, Enter on a focused button goes to the dialog's default button,
        // OK, instead.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* selectAll = makeButton("&Select All", kSelectAll);
    QPushButton* add = makeButton("&Add", kAdd);
    QPushButton* unselectAll = makeButton("&Unselect All", kUnselectAll);
    QPushButton* remove = makeButton("&Delete", kDelete);
    moves->addStretch();
    for (QPushButton* b : {selectAll, add, unselectAll, remove})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 2);

    auto* bottom = new QHBoxLayout;
    QPushButton* helpButton = makeButton("&Help", kHelp);
    QPushButton* cancel = makeButton("&Cancel", kCancel);
    QPushButton* ok = makeButton("&OK", kOk);
    ok->setDefault(true);
    bottom->addWidget(helpButton);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    grid->addLayout(bottom, 2, 0, 1, 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The model keeps its own copy of the highlighted row, because add() and deleteHighlighted()
    // take no row and work from that.
    connect(m_all, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            m_model.highlightAll(row);
    });
    connect(m_selected, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            m_model.highlightSelected(row);
    });
    // The first click of the pair has already moved the current row, so add() finds the clicked
    // item highlighted.
    connect(m_all, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_model.add())
            fillSelected();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_model.add())
            fillSelected();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_model.deleteHighlighted())
            fillSelected();
    });
    connect(selectAll, &QPushButton::clicked, this, [this] {
        m_model.selectAll();
        fillSelected();
    });
    connect(unselectAll, &QPushButton::clicked, this, [this] {
        m_model.unselectAll();
        fillSelected();
    });
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help->open(QByteArrayView(HelpTexts::kFiltersHelp), this);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_model.accept();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first check is set under m_filling, so its toggled signal does nothing and the boxes are
    // loaded by the one fill() below.
    m_filling = true;
    m_radios[size_t(listIndex(m_model.shownList()))]->setChecked(true);
    m_filling = false;
    fill();
    m_all->setFocus();
}

QPushButton* FiltersDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

// The flag is lowered before fillSelected(), which raises and lowers it itself; nested inside, it
// would end the guard early.
void FiltersDialog::fill() {
    m_filling = true;
    fillBox(m_all, m_model.allItems(), m_model.allHighlight());
    m_filling = false;
    fillSelected();
}

// Rebuilds the right box alone, so that the left one keeps its row and scroll position after an
// add or delete.
void FiltersDialog::fillSelected() {
    m_filling = true;
    fillBox(m_selected, m_model.selectedItems(), m_model.selectedHighlight());
    m_filling = false;
}

} // namespace vb
