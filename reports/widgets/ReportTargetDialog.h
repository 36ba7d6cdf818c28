#pragma once
// "REPORT TARGET" (PRT_TARGET): the printer or a text file. OK with the
// file chosen asks for the file's name in a save dialog.

#include "reports/ReportTarget.h"

#include <QDialog>
#include <functional>

class QRadioButton;

namespace vb {

class ReportTargetDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRT_TARGET";
    static constexpr int kPrinterId = 101;
    static constexpr int kFileId = 102;

    explicit ReportTargetDialog(QWidget* owner = nullptr);

    QRadioButton* printerButton() const { return m_printer; }
    QRadioButton* fileButton() const { return m_file; }

    // The dialog's answer after it closed; nameAsker runs for OK with the file.
    ReportTarget target(int result, const std::function<QString(QWidget*)>& nameAsker) const;

    // Runs the dialog and, for a file, the save dialog.
    static ReportTarget ask(QWidget* owner);
    // The save dialog for a report's text file.
    static QString askFileName(QWidget* owner);

private:
    QRadioButton* m_printer;
    QRadioButton* m_file;
};

} // namespace vb
