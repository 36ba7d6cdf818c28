/*
 * Asks for the lines of a new return address and hands them back encoded for storage. The
 * constructor makes one edit per line under consecutive control ids, edit finds them by those ids,
 * and lines collects their text in order. ask wraps the whole run for callers that need only the
 * result.
 */
#include "settings/widgets/SenderAddressDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "platform/Codec.h"
#include "settings/SenderAddress.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

SenderAddressDialog::SenderAddressDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Add Sender"));
    setFont(PageFonts::pageFont());
    auto* form = new QFormLayout;
    for (int i = 0; i < SenderAddress::kLineCount; ++i) {
        auto* e = new QLineEdit(this);
        setControlId(e, 101 + i);
        e->setMaxLength(SenderAddress::kMaxLine);
        e->setValidator(new Cp1252Validator(e));
        e->setMinimumWidth(260);
        form->addRow(QStringLiteral("Line %1:").arg(i + 1), e);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    setControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    setControlId(cancel, 2);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

QLineEdit* SenderAddressDialog::edit(int line) const {
    return findControl<QLineEdit>(this, 101 + line);
}

// Keeps blank lines in their places, and a line the codec cannot encode comes back empty.
SenderLines SenderAddressDialog::lines() const {
    SenderLines out;
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        out[size_t(i)] = Codec::fromUnicode(edit(i)->text()).value_or(QByteArray());
    return out;
}

std::optional<SenderLines> SenderAddressDialog::ask(QWidget* owner) {
    SenderAddressDialog d(owner);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read before d goes out of scope, because the edits are destroyed with it.
    return d.lines();
}

} // namespace vb
