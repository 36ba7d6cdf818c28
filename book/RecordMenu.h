#pragma once
// The right-click menu of a record summary button: its items and commands in
// their fixed order, and the lines of its "Quick Record View" submenu.

#include "core/AddressRecord.h"

#include <QByteArray>
#include <span>
#include <vector>

namespace vb {

struct RecordMenuItem {
    enum Kind { Command, QuickView, SortBy };
    Kind kind;
    const char* text; // Windows-1252, as every text of the program
    int command;      // 0 for the submenus
};

class RecordMenu {
public:
    static constexpr int kCallPhone1 = 230;
    static constexpr int kCallPhone2 = 231;
    static constexpr int kCallCellular = 232;
    static constexpr int kPrintEnvelope = 351;
    static constexpr int kDelete = 148;
    static constexpr int kHelp = 146;
    // The whole book's duplicates, beginning with the remembered record's.
    static constexpr int kFindDuplicates = 153;
    // "Sort Records By" commands are this plus the field.
    static constexpr int kSortBase = 204;
    static constexpr int kQuickViewLines = 17; // Company Name … Category 2

    static std::span<const RecordMenuItem> items();
    static constexpr const char* kQuickViewTitle = "Quick Record View";
    static constexpr const char* kSortTitle = "Sort Records By";

    static bool isSortCommand(int command);
    // The field a call command dials: Phone 1, Phone 2 or Cellular; -1 otherwise.
    static int callField(int command);

    // One line per field from Company Name to Category 2: the text, or a
    // single blank for an empty field.
    static std::vector<QByteArray> quickView(const AddressRecord& rec);
};

} // namespace vb
