#pragma once
// "Add Prefix Item": a prefix's name and number, for a new entry or an
// entry being edited.

#include "dial/PrefixList.h"

#include <QDialog>

class QLineEdit;

namespace vb {

class AddPrefixDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "ADD_PREFIX_DLG";

    explicit AddPrefixDialog(const PrefixEntry& entry = {}, QWidget* owner = nullptr);
    PrefixEntry entry() const;
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* numberEdit() const { return m_number; }

    // Runs the dialog; empty when it was cancelled.
    static std::optional<PrefixEntry> ask(const PrefixEntry& entry, QWidget* owner);

private:
    QLineEdit* m_name;
    QLineEdit* m_number;
};

} // namespace vb
