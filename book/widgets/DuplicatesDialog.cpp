/*
 * Shows one group of duplicate records at a time, to be merged, dismissed or passed over, with a
 * choice of the record to keep. The decisions lie in the model: each action calls one model method
 * and then showGroup(), which reads title, message, members and permitted actions back into the
 * widgets. m_filling marks that refill, because it changes the same combo box whose signal
 * otherwise writes to the model. The caller of run() learns only whether the book changed.
 */
#include "book/widgets/DuplicatesDialog.h"

#include "book/widgets/DuplicatesTable.h"
#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "controls/ScreenReader.h"
#include "platform/Codec.h"
#include "record/HelpTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// Debug messages are off by default at this level, so the line at the end of showGroup() appears
// only when logging rules turn the category on.
Q_LOGGING_CATEGORY(lcDuplicates, "vellbook.duplicates", QtWarningMsg)

namespace vb {

namespace {

// The help of a control whose id other dialogs use too (Help, Close).
constexpr int kHelpButtonHelp = 318;
constexpr int kCloseHelp = 319;
constexpr int kColumnWidth = 200;
constexpr int kTableWidth = 760;

} // namespace

// Qt's Tab key follows the order in which widgets are created, so moving a block here also changes
// the keyboard order.
DuplicatesDialog::DuplicatesDialog(AppState& state, HelpService* help, const AddressRecord* start,
                                   QWidget* parent)
    : QDialog(parent), m_model(state, start), m_help(help) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QString::fromLatin1(DuplicatesModel::kCaption));

    auto* layout = new QVBoxLayout(this);
    m_group = new QLabel(this);
    setControlId(m_group, kGroup);
    QFont bold = m_group->font();
    bold.setBold(true);
    m_group->setFont(bold);
    layout->addWidget(m_group);

    auto* keepRow = new QHBoxLayout;
    auto* keepLabel = new QLabel(QStringLiteral("&Keep:"), this);
    setControlId(keepLabel, kKeepLabel);
    m_keep = new QComboBox(this);
    setControlId(m_keep, kKeep);
    setHelpId(m_keep, kKeep);
    m_keep->setMinimumWidth(320);
    // Gives the label's Alt+K to the combo box. The records label has to wait for its buddy until
    // the view exists.
    keepLabel->setBuddy(m_keep);
    keepRow->addWidget(keepLabel);
    keepRow->addWidget(m_keep);
    keepRow->addStretch();
    layout->addLayout(keepRow);

    auto* recordsRow = new QHBoxLayout;
    auto* recordsLabel = new QLabel(QStringLiteral("&Records:"), this);
    setControlId(recordsLabel, kRecordsLabel);
    recordsRow->addWidget(recordsLabel);
    recordsRow->addStretch();
    recordsRow->addWidget(new QLabel(QStringLiteral("Fields whose values differ are marked %1")
                                         .arg(QChar(DuplicatesTable::kDiffersMark)),
                                     this));
    layout->addLayout(recordsRow);
    m_table = new DuplicatesTable(m_model, this);
    m_view = new QTableView(this);
    setControlId(m_view, kRecords);
    setHelpId(m_view, kRecords);
    m_view->setModel(m_table);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    // Each record is a column. At the minimum width three of them take 600 of 760 pixels, leaving
    // 160 for the row headings and the frame; four would need 800 and have to scroll.
    m_view->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // Every field in sight at once, each row one line high.
    QHeaderView* rows = m_view->verticalHeader();
    // Fixed, so that neither the user nor the contents can alter the height the minimum size below
    // is reckoned from.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The 6 pixels are added to the font's height: a font 16 high gives rows of 22.
    rows->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // Adds up the column header, one row for each field, both frame edges and the horizontal
    // scroll bar. The bar is counted even when it is hidden, so that its appearance does not cover
    // the last row.
    m_view->setMinimumSize(kTableWidth, m_view->horizontalHeader()->sizeHint().height() +
                                            FieldCatalog::kFieldCount * rows->defaultSectionSize() +
                                            2 * m_view->frameWidth() +
                                            m_view->horizontalScrollBar()->sizeHint().height());
    recordsLabel->setBuddy(m_view);
    m_view->setAccessibleName(QStringLiteral("Records"));
    layout->addWidget(m_view, 1);

    m_message = new QLabel(this);
    setControlId(m_message, kMessage);
    m_message->setWordWrap(true);
    // What a merge did, and the group now on show, are spoken as they change.
    ScreenReader::setLive(m_message);
    ScreenReader::setLive(m_group);
    layout->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    const auto makeButton = [this, buttons](const char* text, int id, int helpId) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        // showGroup() finds the buttons again through these ids, so the dialog keeps no members
        // for them.
        setControlId(b, id);
        setHelpId(b, helpId);
        // Enter never merges by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* merge = makeButton("&Merge", kMerge, kMerge);
    QPushButton* notDuplicates = makeButton("Not &Duplicates", kNotDuplicates, kNotDuplicates);
    QPushButton* previous = makeButton("&Previous", kPrevious, kPrevious);
    QPushButton* next = makeButton("&Next", kNext, kNext);
    buttons->addStretch();
    QPushButton* helpButton = makeButton("&Help", kHelp, kHelpButtonHelp);
    QPushButton* close = makeButton("&Close", kClose, kCloseHelp);
    layout->addLayout(buttons);

    connect(m_keep, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Only a choice by the user may reach the model; the changes showGroup() makes while
        // refilling must not.
        if (m_filling)
            return;
        m_model.setKept(i);
        showGroup();
    });
    // The announcement comes after showGroup(), since the label holds the new text only then.
    // Merge and Not Duplicates announce the message, the two moves the group they arrive at.
    connect(merge, &QPushButton::clicked, this, [this] {
        m_model.merge();
        showGroup();
        ScreenReader::announce(m_message);
    });
    connect(notDuplicates, &QPushButton::clicked, this, [this] {
        m_model.notDuplicates();
        showGroup();
        ScreenReader::announce(m_message);
    });
    connect(previous, &QPushButton::clicked, this, [this] {
        m_model.previous();
        showGroup();
        ScreenReader::announce(m_group);
    });
    connect(next, &QPushButton::clicked, this, [this] {
        m_model.next();
        showGroup();
        ScreenReader::announce(m_group);
    });
    connect(helpButton, &QPushButton::clicked, this, [this] {
        // The dialog may be run without a help service; the button then does nothing.
        if (m_help)
            m_help->open(QByteArrayView(HelpTexts::kDuplicatesHelp), this);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Must come after all controls have their ids, because it looks buttons up by id.
    showGroup();
    // A disabled widget does not take the focus, so when there is nothing to act on, the focus
    // showGroup() gave to Close stays there.
    m_keep->setFocus();
}

DuplicatesDialog::~DuplicatesDialog() = default;

bool DuplicatesDialog::run(AppState& state, HelpService* help, const AddressRecord* start,
                           QWidget* parent) {
    DuplicatesDialog dialog(state, help, start, parent);
    // The dialog's own result is dropped: Close accepts and Escape rejects, but a book changed
    // before either must be reported alike.
    dialog.exec();
    return dialog.model().bookChanged();
}

QPushButton* DuplicatesDialog::button(int id) const {
    return findControl<QPushButton>(this, id);
}

// Run after every model change and once at construction. It rebuilds the whole display from the
// model, so no handler needs to know which parts its action touched.
void DuplicatesDialog::showGroup() {
    m_group->setText(Codec::toUnicode(m_model.title()));
    m_message->setText(Codec::toUnicode(m_model.message()));

    // Clearing and refilling makes the combo box signal index changes of its own. With record 2
    // kept, they would be -1, 0 and then 2, and the first two would overwrite the kept record
    // before kept() is read below.
    m_filling = true;
    m_keep->clear();
    for (int i = 0; i < m_model.memberCount(); ++i)
        m_keep->addItem(Codec::toUnicode(m_model.memberName(i)));
    m_keep->setCurrentIndex(m_model.kept());
    m_filling = false;
    m_table->refresh();

    // One answer governs choosing, the table, Merge and Not Duplicates. The two moves ask the
    // model separately, so they can stay available when this is false.
    const bool any = m_model.canAct();
    m_keep->setEnabled(any);
    m_view->setEnabled(any);
    button(kMerge)->setEnabled(any);
    button(kNotDuplicates)->setEnabled(any);
    button(kPrevious)->setEnabled(m_model.canPrevious());
    button(kNext)->setEnabled(m_model.canNext());
    // A button that went grey would leave the keyboard nowhere.
    if (!focusWidget() || !focusWidget()->isEnabled())
        (any ? static_cast<QWidget*>(m_keep) : button(kClose))->setFocus();

    qCDebug(lcDuplicates).noquote() << QStringLiteral("duplicates shown \"%1\" records=%2 kept=%3 "
                                                      "message=\"%4\"")
                                           .arg(m_group->text())
                                           .arg(m_view->model()->columnCount())
                                           .arg(m_keep->currentIndex())
                                           .arg(m_message->text());
}

} // namespace vb
