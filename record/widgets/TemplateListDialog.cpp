/*
 * Shows the names of a TemplateChoices in a list box and passes the user's actions on to it. The
 * choices hold the real state: a row change is sent to select() at once, and refill() reads names
 * and selection back after a deletion. The dialog keeps only a reference, so the choices must
 * outlive it.
 */
#include "record/widgets/TemplateListDialog.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"
#include "platform/Codec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

TemplateListDialog::TemplateListDialog(TemplateChoices& choices, QWidget* owner)
    : QDialog(owner), m_choices(choices) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("LOAD TEMPLATE"));
    setFont(PageFonts::pageFont());

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Template Names:"), this);
    m_list = new QListWidget(this);
    setControlId(m_list, 101);
    m_list->setMinimumSize(240, 160);
    label->setBuddy(m_list);
    layout->addWidget(label);
    layout->addWidget(m_list);

    auto* row = new QHBoxLayout;
    auto* del = new QPushButton(QStringLiteral("&Delete"), this);
    setControlId(del, kDeleteId);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    setControlId(ok, 1);
    // Without an explicit default, Qt would take the first push button in the focus order, which
    // is Delete, for the Enter key.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    setControlId(cancel, 2);
    row->addWidget(del);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    connect(del, &QPushButton::clicked, this, &TemplateListDialog::deleteSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel does not undo this: reject() only closes the dialog, and the choices keep the last
    // row selected.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) { m_choices.select(r); });
    // The first press of the double click has already made the row current, so the choices know it
    // by now.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    refill();
}

void TemplateListDialog::refill() {
    // clear() would otherwise report row -1 through currentRowChanged, and select(-1) would reach
    // the choices before their selection is read below.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const QByteArray& name : m_choices.names())
        m_list->addItem(Codec::toUnicode(name));
    m_list->setCurrentRow(m_choices.selected());
}

void TemplateListDialog::deleteSelected() {
    if (m_choices.selected() < 0)
        return;
    // False means that the row stayed, so the list on show is still right and is not rebuilt.
    if (m_choices.deleteSelected())
        refill();
}

} // namespace vb
