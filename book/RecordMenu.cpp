/*
 * Supplies the data behind the record menu: a fixed table of entries in display order, and small
 * lookups that turn a command number into a sort field or a phone field, and a record into its
 * preview lines.
 */
#include "book/RecordMenu.h"

#include "core/FieldCatalog.h"

namespace vb {

namespace {

constexpr RecordMenuItem kItems[] = {
    {RecordMenuItem::Command, "Call Phone 1", RecordMenu::kCallPhone1},
    {RecordMenuItem::Command, "Call Phone 2", RecordMenu::kCallPhone2},
    {RecordMenuItem::Command, "Call Cellular", RecordMenu::kCallCellular},
    {RecordMenuItem::Command, "Print Envelope", RecordMenu::kPrintEnvelope},
    {RecordMenuItem::Command, "Delete Record", RecordMenu::kDelete},
    {RecordMenuItem::Command, "Help", RecordMenu::kHelp},
    {RecordMenuItem::QuickView, RecordMenu::kQuickViewTitle, 0},
    {RecordMenuItem::SortBy, RecordMenu::kSortTitle, 0},
    {RecordMenuItem::Command, "Find Duplicates\x85", RecordMenu::kFindDuplicates},
};

} // namespace

std::span<const RecordMenuItem> RecordMenu::items() {
    return kItems;
}

bool RecordMenu::isSortCommand(int command) {
    // The lower bound is tested first, so the catalog is never asked about a negative field.
    // Command 204 asks about field 0, command 207 about field 3.
    return command >= kSortBase && FieldCatalog::isSortKeyField(command - kSortBase);
}

int RecordMenu::callField(int command) {
    switch (command) {
    case kCallPhone1:
        return FieldId::Phone1;
    case kCallPhone2:
        return FieldId::Phone2;
    case kCallCellular:
        return FieldId::Cellular;
    default:
        return -1;
    }
}

std::vector<QByteArray> RecordMenu::quickView(const AddressRecord& rec) {
    std::vector<QByteArray> lines;
    lines.reserve(kQuickViewLines);
    // k is used directly as the field number, so the preview relies on Company Name to Category 2
    // being fields 0 to 16.
    for (int k = 0; k < kQuickViewLines; ++k)
        lines.push_back(rec.isEmpty(k) ? QByteArray(" ") : rec.text(k));
    return lines;
}

} // namespace vb
