#pragma once
// ADD_ADDRESS_DLG: five empty lines for a new stored return address.

#include "settings/EnvelopePreview.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace vb {

class SenderAddressDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "ADD_ADDRESS_DLG";

    explicit SenderAddressDialog(QWidget* owner = nullptr);

    SenderLines lines() const;
    QLineEdit* edit(int line) const;

    // Runs the dialog; the lines after OK, nothing after Cancel.
    static std::optional<SenderLines> ask(QWidget* owner);
};

} // namespace vb
