#pragma once
// The DUPLICATES dialog: one group of alike records at a time, side by side,
// the record to keep, and Merge, Not Duplicates, Previous, Next, Help and
// Close. A thin view over DuplicatesModel.

#include "book/DuplicatesModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace vb {

class DuplicatesTable;
class HelpService;

class DuplicatesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "DUPLICATES_DLG";
    static constexpr int kGroup = 310;
    static constexpr int kRecords = 311;
    static constexpr int kKeep = 312;
    static constexpr int kMerge = 313;
    static constexpr int kNotDuplicates = 314;
    static constexpr int kPrevious = 315;
    static constexpr int kNext = 316;
    static constexpr int kMessage = 317;
    static constexpr int kKeepLabel = 320;
    static constexpr int kRecordsLabel = 321;
    static constexpr int kHelp = 998;
    static constexpr int kClose = 2;

    DuplicatesDialog(AppState& state, HelpService* help, const AddressRecord* start = nullptr,
                     QWidget* parent = nullptr);
    ~DuplicatesDialog() override;

    // Runs the dialog; true when a merge changed the book.
    static bool run(AppState& state, HelpService* help, const AddressRecord* start,
                    QWidget* parent);

    DuplicatesModel& model() { return m_model; }
    QPushButton* button(int id) const;
    QLabel* groupLabel() const { return m_group; }
    QLabel* messageLabel() const { return m_message; }
    QComboBox* keepBox() const { return m_keep; }
    QTableView* table() const { return m_view; }

private:
    // Shows what the model now says.
    void showGroup();

    DuplicatesModel m_model;
    HelpService* m_help;
    DuplicatesTable* m_table;
    QLabel* m_group;
    QLabel* m_message;
    QComboBox* m_keep;
    QTableView* m_view;
    bool m_filling = false;
};

} // namespace vb
