/*
 * Lets the user choose a modem and edit its command strings, with a ModemDialogModel holding the
 * state between the widgets and the options. Data moves in two directions: take() copies the edits
 * into the model, and showModel() copies the model over the edits. Whatever was typed is lost
 * unless take() runs before showModel(). The options are written through apply() when the dialog
 * is accepted.
 */
#include "dial/widgets/ModemDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "dial/widgets/DialogButtons.h"
#include "platform/Codec.h"
#include "settings/ProgramOptions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPalette>
#include <QVBoxLayout>

namespace vb {

namespace {
// Which modem list the dialog offers, for the whole-program tests.
Q_LOGGING_CATEGORY(lcModem, "vellbook.modem", QtWarningMsg)

QByteArray bytesOf(const QLineEdit* e) {
    return Codec::fromUnicode(e->text()).value_or(QByteArray());
}
} // namespace

ModemDialog::ModemDialog(ProgramOptions& options, const QString& modemsPath, QWidget* owner)
    : QDialog(owner), m_options(options), m_model(options, ModemList::load(modemsPath)) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Configure Modem"));
    setFont(PageFonts::pageFont());

    qCDebug(lcModem).noquote()
        << QStringLiteral("modem list %1 entries %2").arg(modemsPath).arg(m_model.items().size());
    m_box = new QComboBox(this);
    setControlId(m_box, ModemBox);
    for (const QByteArray& name : m_model.items())
        m_box->addItem(Codec::toUnicode(name));
    // The list has closed on a choice.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        // The typed texts go into the model before the choice, so that choose() works on what the
        // user sees and showModel() does not bring back older strings. activated comes only from
        // the user, so setCurrentIndex() in showModel() does not end up here again.
        take();
        m_model.choose(index);
        showModel();
    });
    const auto text = [this](int id, int limit) {
        auto* e = new QLineEdit(this);
        setControlId(e, id);
        e->setMaxLength(limit);
        e->setValidator(new Cp1252Validator(e));
        e->setMinimumWidth(260);
        return e;
    };
    m_config = text(ConfigEdit, ModemList::kMaxText);
    m_init = text(InitEdit, ModemList::kMaxText);
    m_hangUp = text(HangUpEdit, ModemList::kMaxText);
    m_delay = text(DelayEdit, ModemDialogModel::kMaxDelayChars);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Modem:"), m_box);
    form->addRow(QStringLiteral("Modem Configuration String:"), m_config);
    form->addRow(QStringLiteral("Modem Initialization String:"), m_init);
    form->addRow(QStringLiteral("Modem Hangup String:"), m_hangUp);
    form->addRow(QStringLiteral("Dial Delay:"), m_delay);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancelButtons(this));
    showModel();
    setFixedSize(sizeHint());
}

QLineEdit* ModemDialog::edit(int id) const {
    return findControl<QLineEdit>(this, id);
}

void ModemDialog::showModel() {
    m_box->setCurrentIndex(m_model.selected());
    m_config->setText(Codec::toUnicode(m_model.strings.config));
    m_init->setText(Codec::toUnicode(m_model.strings.init));
    m_hangUp->setText(Codec::toUnicode(m_model.strings.hangUp));
    m_delay->setText(Codec::toUnicode(m_model.delayText));
    // Locked strings look it: on the dialog's own colour.
    const bool locked = !m_model.stringsEditable();
    // The delay is not in this list and stays editable whichever modem is chosen.
    for (QLineEdit* e : {m_config, m_init, m_hangUp}) {
        e->setReadOnly(locked);
        // Starting from the dialog's palette each time gives an unlocked edit its normal
        // background back.
        QPalette p = palette();
        if (locked)
            p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
}

void ModemDialog::take() {
    // The braces fill the strings by position: initialization, hangup, configuration. This is not
    // the order of the form.
    m_model.strings = {bytesOf(m_init), bytesOf(m_hangUp), bytesOf(m_config)};
    m_model.delayText = bytesOf(m_delay);
}

void ModemDialog::accept() {
    // The edits are not followed while the user types, so they are collected here before apply()
    // stores them.
    take();
    m_model.apply(m_options);
    QDialog::accept();
}

} // namespace vb
