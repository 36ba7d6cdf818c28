/*
 * Asks whether a report goes to the printer or to a text file and turns the answer into a
 * ReportTarget. ask() runs the dialog modally, then hands its result to target(), which reads the
 * radio buttons. The file name is asked for after the dialog has closed, through a function passed
 * in, so target() does not depend on a real save dialog.
 */
#include "reports/widgets/ReportTargetDialog.h"

#include "controls/ControlId.h"
#include "controls/PageFonts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

ReportTargetDialog::ReportTargetDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("REPORT TARGET"));
    setFont(PageFonts::pageFont());
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Please select Report Target:"), this);
    auto* inner = new QVBoxLayout(frame);
    m_printer = new QRadioButton(QStringLiteral("Send report to the &Printer"), frame);
    m_file = new QRadioButton(QStringLiteral("Send report to the &File"), frame);
    setControlId(m_printer, kPrinterId);
    setControlId(m_file, kFileId);
    // The buttons share a parent and so exclude each other; with one checked from the start, OK
    // has an answer.
    m_printer->setChecked(true);
    inner->addWidget(m_printer);
    inner->addWidget(m_file);
    layout->addWidget(frame);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    setControlId(ok, 1);
    setControlId(cancel, 2);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

ReportTarget ReportTargetDialog::target(int result,
                                        const std::function<QString(QWidget*)>& nameAsker) const {
    // Cancel gives a file target with an empty name, the same value as OK followed by a cancelled
    // save dialog, because getSaveFileName then returns an empty string.
    if (result != QDialog::Accepted)
        return {ReportTarget::File, {}};
    if (m_printer->isChecked())
        return {ReportTarget::Printer, {}};
    // The save dialog belongs to this dialog's owner, as this dialog is already hidden.
    return {ReportTarget::File, nameAsker(parentWidget())};
}

ReportTarget ReportTargetDialog::ask(QWidget* owner) {
    ReportTargetDialog dialog(owner);
    const int result = dialog.exec();
    return dialog.target(result, &ReportTargetDialog::askFileName);
}

QString ReportTargetDialog::askFileName(QWidget* owner) {
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Save Report"), QString(),
                                        QStringLiteral("Text files (*.txt);;All files (*)"));
}

} // namespace vb
