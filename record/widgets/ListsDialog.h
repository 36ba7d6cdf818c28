#pragma once
// The Lists dialog (CATEGORIES_DLG): add and delete the items of the six pick
// lists. It shows ListsDialogModel, which keeps the working copies and the
// rules; OK hands them to the pick lists, CANCEL drops them.

#include "record/ListsDialogModel.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vb {

class HelpService;

class ListsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "CATEGORIES_DLG";
    static constexpr int kList = 101;
    static constexpr int kDelete = 235;
    static constexpr int kNewItem = 236;
    static constexpr int kAdd = 237;
    static constexpr int kHelp = 998;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    // records are the shown records of the book; the dialog edits lists and
    // the filter selections through selections.
    ListsDialog(PickLists& lists, PickListSelections selections, const RecordList& records,
                MessageService& messages, HelpService* help, QWidget* parent = nullptr);

    ListsDialogModel& model() { return m_model; }
    QLineEdit* newItemEdit() const { return m_edit; }
    QListWidget* listBox() const { return m_listBox; }
    QRadioButton* listButton(ListKind kind) const { return m_radios[size_t(listIndex(kind))]; }
    QPushButton* button(int id) const;

private:
    void fillListBox();
    void add();
    void deleteItem();

    ListsDialogModel m_model;
    HelpService* m_help;
    QLineEdit* m_edit;
    QListWidget* m_listBox;
    std::array<QRadioButton*, kListKindCount> m_radios{};
    bool m_filling = false;
};

} // namespace vb
