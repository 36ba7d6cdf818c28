#pragma once
// The filters dialog (FILTERS_DLG): which values of the six pick lists show
// their records. A thin view over FiltersDialogModel; OK hands the working
// copies to the filter, Cancel drops them.

#include "record/widgets/ListRadios.h"
#include "reports/FiltersDialogModel.h"

#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace vb {

class HelpService;

class FiltersDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "FILTERS_DLG";
    static constexpr int kAllItems = 234;
    static constexpr int kSelectedItems = 262;
    static constexpr int kSelectAll = 238;
    static constexpr int kAdd = 237;
    static constexpr int kUnselectAll = 239;
    static constexpr int kDelete = 235;
    static constexpr int kHelp = 998;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    FiltersDialog(FilterSet& filters, const PickLists& lists, HelpService* help,
                  QWidget* parent = nullptr);

    FiltersDialogModel& model() { return m_model; }
    QListWidget* allItems() const { return m_all; }
    QListWidget* selectedItems() const { return m_selected; }
    QRadioButton* listButton(ListKind kind) const { return m_radios[size_t(listIndex(kind))]; }
    QPushButton* button(int id) const;

private:
    void fill();
    void fillSelected();

    FiltersDialogModel m_model;
    HelpService* m_help;
    QListWidget* m_all;
    QListWidget* m_selected;
    ListRadioButtons m_radios{};
    bool m_filling = false;
};

} // namespace vb
