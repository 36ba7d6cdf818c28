#pragma once
// The Options dialog: the sort key and the three table-of-contents columns
// in four lists, the date format, modem port and dial type in nine radio
// buttons. A view over OptionsDialogState; OK hands back what changed.

#include "settings/OptionsDialogState.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vb {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "OPTIONS_DLG";

    explicit OptionsDialog(const ProgramOptions& options, QWidget* owner = nullptr);

    // The modem dialog that "Configure Modem" opens; it keeps what it stores
    // whatever becomes of this dialog.
    void setConfigureModem(std::function<void(QWidget*)> open) {
        m_configureModem = std::move(open);
    }
    // The dialog "Share..." opens (a layer above this one brings it); the
    // button is disabled without one.
    void setShare(std::function<void(QWidget*)> open);

    // The controls' state as OK would take it.
    OptionsDialogState state() const;
    // OK: the choices go into options; what the table of contents must redo.
    OptionsDialogState::Changes applyTo(ProgramOptions& options) const;

    QComboBox* combo(int id) const;
    QRadioButton* radio(int id) const;

private:
    const ProgramOptions& m_options;
    std::function<void(QWidget*)> m_configureModem;
    std::function<void(QWidget*)> m_share;
    QPushButton* m_shareButton = nullptr;
};

} // namespace vb
