/*
 * Shows the state of a PrintOptionsModel and passes the user's clicks to it. m_boxes holds the
 * field check boxes, the radio buttons and the other check boxes under one index, the option word,
 * which the model uses too. A click goes through clicked() to the model, and sync() then copies
 * the model's whole state back to the widgets, so a change to one option can show in others.
 * Templates and fonts go through dialogs of their own, and done() lets OK close this one only when
 * the model accepts.
 */
#include "reports/widgets/PrintOptionsDialog.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "core/FieldCatalog.h"
#include "record/HelpTexts.h"
#include "record/widgets/HelpDialogs.h"
#include "record/widgets/TemplateListDialog.h"
#include "record/widgets/TemplateNameDialog.h"
#include "reports/ReportTemplateLoad.h"
#include "reports/widgets/FontChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

namespace {

// The field boxes' texts, in field order.
constexpr const char* kFieldTexts[FieldCatalog::kFieldCount] = {
    "Company", "First Name", "Last Name",  "Address 1", "Address 2", "City", "State",
    "Zip",     "Country",    "Phone 1",    "Phone 2",   "Cellular",  "Fax",  "Email",
    "Type",    "Category 1", "Category 2", "Date",      "Notes"};

constexpr HelpParagraph kPrintOptionsHelp[] = {
    {"You can select individual fields for printing (the check mark means the field will be "
     "printed). You can quickly select (or unselect) all fields by clicking on the All Fields (or "
     "No Fields) button."},
    {"Check the Records On Separate Pages box if you want each record to be printed on a separate "
     "page  (otherwise uncheck this option)."},
    {"Check the option Print Field Names if you want the field names to be printed before the "
     "contents of the fields (otherwise uncheck this option)."},
    {"Select the page orientation as either Portrait (default setting) or Landscape."},
    {"You can select the Grouping and the Order Field from the Group By and Order By dropdown "
     "lists. For example, you can group the items by Type and have them sorted by Last Name within "
     "each Type."},
    {"You can select a Font for your report by clicking on the Font button."},
    {"If you want to omit some records use Filters before you select Print Options."},
};

constexpr HelpText kHelp{0, "ID_PRTOPT", "Print Options", kPrintOptionsHelp, true};

// Auto-default is off so that Enter on one of these buttons goes to the dialog's default button;
// the constructor turns it on again for OK.
QPushButton* pushButton(const char* text, int id, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    setControlId(b, id);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PrintOptionsDialog::PrintOptionsDialog(PrintOptionsModel& model, QWidget* owner)
    : QDialog(owner), m_model(model) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("PRINT OPTIONS"));
    // Child widgets inherit this font, and the fixed size taken at the end of the constructor is
    // measured with it.
    setFont(PageFonts::pageFont());
    auto* layout = new QHBoxLayout(this);

    auto* fields = new QGroupBox(QStringLiteral("Fields"), this);
    auto* grid = new QGridLayout(fields);
    // Fields run down columns of ten: Email, field 13, lands in row 13 % 10 = 3 of column 13 / 10
    // = 1. Rows 0 to 9 are used, which leaves row 10 for the two buttons below.
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        auto* box = new QCheckBox(QString::fromLatin1(kFieldTexts[f]), fields);
        m_boxes[size_t(f)] = box;
        grid->addWidget(box, f % 10, f / 10);
    }
    QPushButton* all = pushButton("&All Fields", kAllFieldsId, fields);
    QPushButton* none = pushButton("&No Fields", kNoFieldsId, fields);
    grid->addWidget(all, 10, 0);
    grid->addWidget(none, 10, 1);
    layout->addWidget(fields);

    auto* right = new QVBoxLayout;
    auto* layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    auto* layoutRow = new QVBoxLayout(layoutBox);
    auto* columns = new QRadioButton(QStringLiteral("In &Columns"), layoutBox);
    auto* rows = new QRadioButton(QStringLiteral("In &Rows"), layoutBox);
    layoutRow->addWidget(columns);
    layoutRow->addWidget(rows);
    // The loops over kWords, here and in sync(), use each slot of m_boxes without a check, so an
    // option word needs its button stored before they run.
    m_boxes[OptionWord::InColumns] = columns;
    m_boxes[OptionWord::InRows] = rows;
    right->addWidget(layoutBox);

    // Auto-exclusive radio buttons exclude those with the same parent, so the orientation pair
    // needs a group box apart from the layout pair.
    auto* pageBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* pageRow = new QVBoxLayout(pageBox);
    auto* portrait = new QRadioButton(QStringLiteral("&Portrait"), pageBox);
    auto* landscape = new QRadioButton(QStringLiteral("Lan&dscape"), pageBox);
    pageRow->addWidget(portrait);
    pageRow->addWidget(landscape);
    m_boxes[OptionWord::Portrait] = portrait;
    m_boxes[OptionWord::Landscape] = landscape;
    right->addWidget(pageBox);

    auto* lists = new QGridLayout;
    m_groupBy = new QComboBox(this);
    m_orderBy = new QComboBox(this);
    setControlId(m_groupBy, kGroupById);
    setControlId(m_orderBy, kOrderById);
    auto* groupLabel = new QLabel(QStringLiteral("&Group By"), this);
    auto* orderLabel = new QLabel(QStringLiteral("Order &By"), this);
    groupLabel->setBuddy(m_groupBy);
    orderLabel->setBuddy(m_orderBy);
    lists->addWidget(groupLabel, 0, 0);
    lists->addWidget(m_groupBy, 0, 1);
    lists->addWidget(orderLabel, 1, 0);
    lists->addWidget(m_orderBy, 1, 1);
    right->addLayout(lists);
    // Filled before the signals are connected: the first item added to an empty combo box becomes
    // current and emits currentIndexChanged, which would overwrite the model's position. The items
    // keep the order of ReportChoices, because the model is given the bare index. Without lists
    // the boxes stay empty.
    if (m_model.listsEnabled()) {
        for (const FieldChoice& c : ReportChoices::groupBy())
            m_groupBy->addItem(QString::fromLatin1(c.text));
        for (const FieldChoice& c : ReportChoices::orderBy())
            m_orderBy->addItem(QString::fromLatin1(c.text));
    }

    auto* separate = new QCheckBox(QStringLiteral("Records on Separate Pages"), this);
    auto* names = new QCheckBox(QStringLiteral("Print Field Na&mes"), this);
    m_boxes[OptionWord::SeparatePages] = separate;
    m_boxes[OptionWord::FieldNames] = names;
    right->addWidget(separate);
    right->addWidget(names);

    auto* tools = new QHBoxLayout;
    QPushButton* fonts = pushButton("&Fonts", kFontsId, this);
    QPushButton* save = pushButton("&Save", kSaveId, this);
    QPushButton* load = pushButton("&Load", kLoadId, this);
    tools->addWidget(fonts);
    tools->addWidget(save);
    tools->addWidget(load);
    right->addLayout(tools);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = pushButton("OK", 1, this);
    QPushButton* cancel = pushButton("Cancel", 2, this);
    QPushButton* help = pushButton("&Help", kHelpId, this);
    ok->setDefault(true);
    // As the default button, OK answers Enter from the fields and from the buttons that have
    // auto-default off.
    ok->setAutoDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    right->addLayout(buttons);
    layout->addLayout(right);

    for (int w = 0; w < OptionsBlock::kWords; ++w) {
        setControlId(m_boxes[size_t(w)], PrintOptionsModel::controlId(w));
        // clicked comes from the user's action and not from setChecked(), so sync() cannot come
        // back here through it. The word is captured by value, since w changes with the loop.
        connect(m_boxes[size_t(w)], &QAbstractButton::clicked, this, [this, w] { clicked(w); });
    }
    connect(all, &QPushButton::clicked, this, [this] {
        m_model.allFields();
        sync();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        m_model.noFields();
        sync();
    });
    // By mouse or by keys; sync() sets them with their signals blocked.
    connect(m_groupBy, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_model.setGroupPosition(i); });
    connect(m_orderBy, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_model.setOrderPosition(i); });
    connect(fonts, &QPushButton::clicked, this, &PrintOptionsDialog::chooseFont);
    connect(save, &QPushButton::clicked, this, &PrintOptionsDialog::saveTemplate);
    connect(load, &QPushButton::clicked, this, &PrintOptionsDialog::loadTemplate);
    connect(help, &QPushButton::clicked, this, &PrintOptionsDialog::showHelp);
    // accept() and reject() both end in done(), where the model still has its say on OK.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The widgets take the model's state before the dialog is shown; the size is fixed last, when
    // the layout is complete.
    sync();
    setFixedSize(sizeHint());
}

// A click on a radio button always means "this one", so each has its own call and the widget's
// state is not read. A check box has already flipped when the signal comes, so its new state is
// passed on. The closing sync() overrides whatever Qt did to the buttons with what the model
// decided.
void PrintOptionsDialog::clicked(int word) {
    switch (word) {
    case OptionWord::Portrait:
        m_model.clickPortrait();
        break;
    case OptionWord::Landscape:
        m_model.clickLandscape();
        break;
    case OptionWord::InColumns:
        m_model.clickInColumns();
        break;
    case OptionWord::InRows:
        m_model.clickInRows();
        break;
    default:
        m_model.setChecked(word, m_boxes[size_t(word)]->isChecked());
        break;
    }
    sync();
}

// Writes the model's state to the widgets and nothing back: the blockers keep the signals of these
// changes from reaching the model. It must follow whatever changes the model's options from
// outside the widgets.
void PrintOptionsDialog::sync() {
    for (int w = 0; w < OptionsBlock::kWords; ++w) {
        QAbstractButton* b = m_boxes[size_t(w)];
        const QSignalBlocker block(b);
        // Radio buttons of a group would keep one checked; the model says which.
        b->setAutoExclusive(false);
        b->setChecked(m_model.box(w).checked);
        // Rests on the numbering of OptionWord: words from Portrait up become exclusive again,
        // lower ones stay independent. A check box numbered above Portrait would be made exclusive
        // with its siblings.
        b->setAutoExclusive(w >= OptionWord::Portrait);
        b->setEnabled(m_model.box(w).enabled);
    }
    // Both blockers last to the end of the function, so they cover the setCurrentIndex() calls
    // below.
    const QSignalBlocker blockGroup(m_groupBy);
    const QSignalBlocker blockOrder(m_orderBy);
    m_groupBy->setEnabled(m_model.listsEnabled());
    m_orderBy->setEnabled(m_model.listsEnabled());
    // Index -1 leaves the box with no current item, which suits the empty list of a model without
    // lists.
    m_groupBy->setCurrentIndex(m_model.listsEnabled() ? m_model.groupPosition() : -1);
    m_orderBy->setCurrentIndex(m_model.listsEnabled() ? m_model.orderPosition() : -1);
}

// Works on a copy of the font's record, so Cancel leaves the model untouched. The vb:: is needed
// because this method hides the free function of the same name.
void PrintOptionsDialog::chooseFont() {
    FontRecord font = m_model.font().description();
    if (vb::chooseFont(this, m_model.printer(), font))
        m_model.chooseFont(font);
}

void PrintOptionsDialog::saveTemplate() {
    TemplateNameDialog names(this);
    if (names.exec() != QDialog::Accepted)
        return;
    m_model.saveTemplate(names.name());
}

void PrintOptionsDialog::loadTemplate() {
    // load and choices are declared before the dialog built on them, so that they outlive it.
    ReportTemplateLoad load(m_model.messages(), m_model.templateFile());
    TemplateChoicesOf<ReportTemplateLoad> choices(load);
    TemplateListDialog dialog(choices, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Accepting the list without a chosen template changes nothing. Otherwise the model's options
    // are replaced as a whole, and sync() has to show them.
    if (const auto chosen = load.chosen()) {
        m_model.applyTemplate(*chosen);
        sync();
    }
}

void PrintOptionsDialog::showHelp() {
    HelpDialogs::show(kHelp, this);
}

// OK, Cancel and Escape all come through here. Returning without the base call keeps the dialog
// open, which happens when the model refuses an OK; a rejection closes it without asking the
// model.
void PrintOptionsDialog::done(int result) {
    if (result == QDialog::Accepted && !m_model.accept())
        return;
    QDialog::done(result);
}

} // namespace vb
