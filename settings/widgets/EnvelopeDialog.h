#pragma once
// PRTENV_DLG: the return address with the stored senders, the position and
// font of each block, what goes on the envelope, the orientation and which
// records. A view over EnvelopeDialogModel; exec() is Accepted once OK has
// stored everything and sender.lst is written (or the user closed anyway).

#include "settings/EnvelopeDialogModel.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace vb {

class EnvelopeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTENV_DLG";
    enum Id {
        LineEdit = 101, // to 105
        AllRecordsRadio = 111,
        AllFollowingRadio = 112,
        CurrentRecordRadio = 113,
        CompanyCheck = 114,
        PersonCheck = 115,
        SenderListBox = 117,
        PortraitRadio = 128,
        LandscapeRadio = 129,
        ReturnFontButton = 149,
        AddresseeFontButton = 150,
        ReturnXEdit = 151,
        ReturnYEdit = 152,
        AddresseeXEdit = 160,
        AddresseeYEdit = 161,
        UseButton = 186,
        DeleteButton = 235,
        AddButton = 237,
    };

    // Edits a font in place; true when the user confirmed.
    using FontChooser = std::function<bool(QWidget* owner, FontRecord& font)>;
    // ADD_ADDRESS_DLG: the lines after its OK, nothing after Cancel.
    using AddressAsker = std::function<std::optional<SenderLines>(QWidget* owner)>;

    EnvelopeDialog(EnvelopeDialogModel& model, bool canSetOrientation, FontChooser chooseFont,
                   QWidget* owner = nullptr);
    void setAddressAsker(AddressAsker ask) { m_askAddress = std::move(ask); }

    // What OK would store.
    EnvelopeDialogModel::Choices choices() const;

    QWidget* control(int id) const;
    QLineEdit* edit(int id) const;
    QListWidget* senderList() const { return m_list; }

    // The buttons' actions, by control id (OK 1, Cancel 2).
    void command(int id);

public Q_SLOTS:
    void reject() override;

private:
    void fillSenders(int select);
    void use();
    void add();
    void remove();
    void ok();
    void chooseFont(FontRecord& font);

    EnvelopeDialogModel& m_model;
    FontChooser m_chooseFont;
    AddressAsker m_askAddress;
    QListWidget* m_list = nullptr;
};

} // namespace vb
