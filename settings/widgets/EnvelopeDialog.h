#pragma once
// PRTENV_DLG: the return address with the stored senders, the position and
// font of each block, what goes on the envelope, the orientation and which
// records. A view over EnvelopeDialogModel; exec() is Accepted once OK has
// stored everything and sender.lst is written (or the user closed anyway).
//
// With a LabelDialogModel it also prints on label sheets: "Print on:"
// chooses envelopes or a label sheet, and for a sheet the product list, its
// text field and the start label; what labels do not carry (the return
// address, the positions, the orientation) is greyed meanwhile.

#include "settings/EnvelopeDialogModel.h"
#include "settings/LabelDialogModel.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStringListModel;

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
        EnvelopesRadio = 301,
        LabelSheetRadio = 302,
        LabelFindEdit = 303,
        LabelList = 304,
        StartAtSpin = 305,
    };

    // Edits a font in place; true when the user confirmed.
    using FontChooser = std::function<bool(QWidget* owner, FontRecord& font)>;
    // ADD_ADDRESS_DLG: the lines after its OK, nothing after Cancel.
    using AddressAsker = std::function<std::optional<SenderLines>(QWidget* owner)>;

    // labels: nullptr for a dialog of envelopes only.
    EnvelopeDialog(EnvelopeDialogModel& model, LabelDialogModel* labels, bool canSetOrientation,
                   FontChooser chooseFont, QWidget* owner = nullptr);
    void setAddressAsker(AddressAsker ask) { m_askAddress = std::move(ask); }

    // What OK would store.
    EnvelopeDialogModel::Choices choices() const;

    QWidget* control(int id) const;
    QLineEdit* edit(int id) const;
    QListWidget* senderList() const { return m_list; }
    QListView* labelList() const { return m_labelList; }
    // The note beside a greyed "Label sheet"; nullptr when labels can be printed.
    QLabel* missingCatalogNote() const { return m_missingNote; }
    bool printsOnLabels() const;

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
    QWidget* makeLabelChoice(QWidget* parent);
    void showLabels();
    void chooseLabel(int row);
    void setPrintOn(bool labels);

    EnvelopeDialogModel& m_model;
    FontChooser m_chooseFont;
    AddressAsker m_askAddress;
    QListWidget* m_list = nullptr;
    LabelDialogModel* m_labels = nullptr;
    QListView* m_labelList = nullptr;
    QStringListModel* m_labelNames = nullptr;
    QSpinBox* m_startAt = nullptr;
    QLabel* m_missingNote = nullptr;
    // What labels do not carry, greyed while "Label sheet" is chosen.
    QList<QWidget*> m_envelopeOnly;
    QWidget* m_labelChoice = nullptr;
};

} // namespace vb
