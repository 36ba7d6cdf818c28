/*
 * Shows the program options in four lists and three groups of radio buttons, and reads them back
 * on request. The constructor goes through an OptionsDialogState to turn stored options into list
 * rows and button marks, and state makes the same trip in reverse. Nothing is written while the
 * dialog is open: applyTo hands the state to the options it is given, so the caller runs it after
 * an accepted dialog. The modem and share dialogs are functions set from outside and called with
 * this dialog as their owner.
 */
#include "settings/widgets/OptionsDialog.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "settings/OptionsChoices.h"

#include <QButtonGroup>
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

QComboBox* makeCombo(int id, QWidget* parent) {
    auto* c = new QComboBox(parent);
    setControlId(c, id);
    c->setMinimumWidth(170);
    return c;
}

// The number serves twice: radioId turns it into the control id, and the property keeps the number
// itself on the button.
QRadioButton* makeRadio(int radio, const char* text, QWidget* parent) {
    auto* r = new QRadioButton(QString::fromLatin1(text), parent);
    setControlId(r, OptionsChoices::radioId(radio));
    r->setProperty("radioWord", radio);
    return r;
}

} // namespace

// options is kept by reference and read again in state, so it must outlive the dialog.
OptionsDialog::OptionsDialog(const ProgramOptions& options, QWidget* owner)
    : QDialog(owner), m_options(options) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Options"));
    setFont(PageFonts::pageFont());
    const OptionsDialogState start(options);

    // The four lists, filled in their fixed order.
    QComboBox* sort = makeCombo(OptionsChoices::kSortCombo, this);
    for (const NamedField& f : OptionsChoices::sortChoices())
        sort->addItem(QString::fromLatin1(f.name));
    QComboBox* first = makeCombo(OptionsChoices::kFirstColumnCombo, this);
    for (const char* name : OptionsChoices::firstColumnChoices())
        first->addItem(QString::fromLatin1(name));
    QComboBox* second = makeCombo(OptionsChoices::kSecondColumnCombo, this);
    QComboBox* third = makeCombo(OptionsChoices::kThirdColumnCombo, this);
    // The second and third columns share one list of choices, so a row number means the same field
    // in both.
    for (const NamedField& f : OptionsChoices::columnChoices()) {
        second->addItem(QString::fromLatin1(f.name));
        third->addItem(QString::fromLatin1(f.name));
    }
    // Rows can be selected only once the lists are filled, since an index beyond the items of a
    // combo box selects nothing.
    sort->setCurrentIndex(start.sortRow());
    first->setCurrentIndex(start.firstColumnRow());
    second->setCurrentIndex(start.secondColumnRow());
    third->setCurrentIndex(start.thirdColumnRow());

    auto* lists = new QGridLayout;
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Sort Records By", sort},
        {"Display in 1st column", first},
        {"Display in 2nd column", second},
        {"Display in 3rd column", third},
    };
    int r = 0;
    for (const auto& [text, combo] : rows) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        // A screen reader names each list by the text beside it.
        label->setBuddy(combo);
        lists->addWidget(label, r, 0);
        lists->addWidget(combo, r, 1);
        ++r;
    }

    // Nine radio buttons in three groups; a group may start with none set.
    struct RadioRow {
        int radio;
        const char* text;
    };
    // Builds one titled box with its buttons. The button group belongs to the box and is exclusive
    // by default, so a choice in one box leaves the others alone. start is captured by reference,
    // which holds because the lambda is used only inside the constructor.
    const auto group = [this, &start](const char* title, std::initializer_list<RadioRow> rows) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* lay = new QVBoxLayout(box);
        auto* buttons = new QButtonGroup(box);
        for (const RadioRow& row : rows) {
            QRadioButton* b = makeRadio(row.radio, row.text, box);
            b->setChecked(start.isChecked(row.radio));
            buttons->addButton(b);
            lay->addWidget(b);
        }
        return box;
    };
    QGroupBox* dates = group("Date Format", {{ProgramOptions::DateYyMmDd, "YY/MM/DD"},
                                             {ProgramOptions::DateMmDdYy, "MM/DD/YY"},
                                             {ProgramOptions::DateDdMmYy, "DD/MM/YY"}});
    QGroupBox* ports = group("Modem Port", {{ProgramOptions::Com1, "COM1"},
                                            {ProgramOptions::Com2, "COM2"},
                                            {ProgramOptions::Com3, "COM3"},
                                            {ProgramOptions::Com4, "COM4"}});
    QGroupBox* dial = group(
        "Dialing", {{ProgramOptions::DialTone, "Tone"}, {ProgramOptions::DialPulse, "Pulse"}});
    auto* groups = new QHBoxLayout;
    groups->addWidget(dates);
    groups->addWidget(ports);
    groups->addWidget(dial);

    auto* modem = new QPushButton(QStringLiteral("Configure Modem"), this);
    setControlId(modem, OptionsChoices::kConfigureModemButton);
    // Push buttons in a QDialog are auto-default and would take Enter while focused; switching
    // that off keeps Enter with OK.
    modem->setAutoDefault(false);
    // The function is looked up at the click, so it can be set after construction; without one the
    // click does nothing.
    connect(modem, &QPushButton::clicked, this, [this] {
        if (m_configureModem)
            m_configureModem(this);
    });
    // The only mnemonic of the dialog: Alt+S.
    m_shareButton = new QPushButton(QStringLiteral("&Share\u2026"), this);
    setControlId(m_shareButton, OptionsChoices::kShareButton);
    m_shareButton->setAutoDefault(false);
    // Stays disabled until setShare brings a function to call.
    m_shareButton->setEnabled(false);
    connect(m_shareButton, &QPushButton::clicked, this, [this] {
        if (m_share)
            m_share(this);
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    setControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    setControlId(cancel, 2);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(modem);
    buttons->addWidget(m_shareButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // Fixes the size last, when the layout holds its rows and the size hint covers them.
    setFixedSize(sizeHint());
}

// Passing an empty function disables the button again.
void OptionsDialog::setShare(std::function<void(QWidget*)> open) {
    m_share = std::move(open);
    m_shareButton->setEnabled(bool(m_share));
}

QComboBox* OptionsDialog::combo(int id) const {
    return findControl<QComboBox>(this, id);
}

QRadioButton* OptionsDialog::radio(int id) const {
    return findControl<QRadioButton>(this, id);
}

// Starts from the stored options and then lays the controls over them. A radio group with no
// button checked gets no check call, so it keeps what the stored options gave it.
OptionsDialogState OptionsDialog::state() const {
    OptionsDialogState s(m_options);
    s.setSortRow(combo(OptionsChoices::kSortCombo)->currentIndex());
    s.setFirstColumnRow(combo(OptionsChoices::kFirstColumnCombo)->currentIndex());
    s.setSecondColumnRow(combo(OptionsChoices::kSecondColumnCombo)->currentIndex());
    s.setThirdColumnRow(combo(OptionsChoices::kThirdColumnCombo)->currentIndex());
    // Each number below RadioCount must have its button in the dialog, because the lookup result
    // is used without a test.
    for (int w = 0; w < ProgramOptions::RadioCount; ++w) {
        if (radio(OptionsChoices::radioId(w))->isChecked())
            s.check(w);
    }
    return s;
}

// Takes a fresh state from the controls, so it has to run while the dialog still exists; the
// result tells the caller what changed.
OptionsDialogState::Changes OptionsDialog::applyTo(ProgramOptions& options) const {
    return state().accept(options);
}

} // namespace vb
