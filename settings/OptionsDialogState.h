#pragma once
// What the Options dialog shows and edits: the selected row of its four lists
// and the state of its nine radio buttons. The dialog is a view over it;
// accept() is its OK.

#include "settings/ProgramOptions.h"

namespace vb {

class OptionsDialogState {
public:
    // What the table of contents must redo after OK.
    struct Changes {
        bool firstColumn = false;  // first-column header and texts
        bool otherColumns = false; // second or third column
        bool sortKey = false;      // re-sort the book by the new key
        bool dateFormat = false;   // the format in force was replaced
        bool any() const { return firstColumn || otherColumns || sortKey || dateFormat; }
        bool operator==(const Changes&) const = default;
    };

    // Rows selected for the options' current codes, radio states from its words.
    explicit OptionsDialogState(const ProgramOptions& options);

    // -1 for no selection.
    int sortRow() const { return m_sortRow; }
    void setSortRow(int row) { m_sortRow = row; }
    int firstColumnRow() const { return m_firstRow; }
    void setFirstColumnRow(int row) { m_firstRow = row; }
    int secondColumnRow() const { return m_secondRow; }
    void setSecondColumnRow(int row) { m_secondRow = row; }
    int thirdColumnRow() const { return m_thirdRow; }
    void setThirdColumnRow(int row) { m_thirdRow = row; }

    bool isChecked(int radio) const { return m_radio[size_t(radio)] != 0; }
    // Checks one button and clears the others of its group, as a click does.
    void check(int radio);
    const ProgramOptions::RadioWords& radioWords() const { return m_radio; }

    // OK: the four codes and the radio words go into options, and the date
    // format in force follows the chosen one; returns what changed.
    Changes accept(ProgramOptions& options) const;

private:
    int m_sortRow;
    int m_firstRow;
    int m_secondRow;
    int m_thirdRow;
    ProgramOptions::RadioWords m_radio;
};

} // namespace vb
