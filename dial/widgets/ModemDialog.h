#pragma once
// "Configure Modem": the modem from modems.inf or "Custom", its three
// command strings and the dial delay. A view over ModemDialogModel; OK
// stores into the options at once.

#include "dial/ModemDialogModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vb {

class ModemDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "MODEMS";
    enum Control : int {
        ModemBox = 103,
        ConfigEdit = 105,
        InitEdit = 101,
        HangUpEdit = 102,
        DelayEdit = 104,
    };

    // modemsPath: modems.inf.
    ModemDialog(ProgramOptions& options, const QString& modemsPath, QWidget* owner = nullptr);

    const ModemDialogModel& model() const { return m_model; }
    QComboBox* modemBox() const { return m_box; }
    QLineEdit* edit(int id) const;

    void accept() override;

private:
    void showModel();
    void take();

    ProgramOptions& m_options;
    ModemDialogModel m_model;
    QComboBox* m_box = nullptr;
    QLineEdit* m_config = nullptr;
    QLineEdit* m_init = nullptr;
    QLineEdit* m_hangUp = nullptr;
    QLineEdit* m_delay = nullptr;
};

} // namespace vb
