/*
 * Translates between the codes kept in the options and the rows and control ids of a dialog. Sort
 * and column codes are looked up in their choice lists, while a first-column code is itself the
 * row number. Unknown codes and rows fall back to a usable choice; unknown radios and ids give -1.
 */
#include "settings/OptionsChoices.h"

#include "settings/ProgramOptions.h"

namespace vb {

namespace {

// Indexed by radio number. The first three ids run downwards (radio 0 is 113, radio 2 is 111), so
// the id cannot be computed from the number.
constexpr std::array<int, 9> kRadioIds = {113, 112, 111, 120, 121, 122, 123, 124, 125};

int rowOf(std::span<const NamedField> list, int code) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].field == code)
            return int(i);
    }
    return 0;
}

int16_t codeAt(std::span<const NamedField> list, int row, int16_t none) {
    if (row < 0 || row >= int(list.size()))
        return none;
    return int16_t(list[size_t(row)].field);
}

} // namespace

int OptionsChoices::sortRow(int code) {
    return rowOf(sortChoices(), code);
}

int OptionsChoices::firstColumnRow(int code) {
    return code >= 0 && code < int(firstColumnChoices().size()) ? code : 0;
}

int OptionsChoices::columnRow(int code) {
    return rowOf(columnChoices(), code);
}

int16_t OptionsChoices::sortCode(int row) {
    // Falls back to the first row's code, matching sortRow, which shows row 0 for an unknown code.
    return codeAt(sortChoices(), row, int16_t(sortChoices()[0].field));
}

int16_t OptionsChoices::firstColumnCode(int row) {
    return row >= 0 && row < int(firstColumnChoices().size()) ? int16_t(row) : int16_t(0);
}

int16_t OptionsChoices::columnCode(int row) {
    return codeAt(columnChoices(), row, FieldId::FirstName);
}

int OptionsChoices::radioId(int radio) {
    return radio >= 0 && radio < int(kRadioIds.size()) ? kRadioIds[size_t(radio)] : -1;
}

int OptionsChoices::radioOfId(int id) {
    for (size_t i = 0; i < kRadioIds.size(); ++i) {
        if (kRadioIds[i] == id)
            return int(i);
    }
    return -1;
}

int OptionsChoices::radioGroup(int radio) {
    // Relies on the numbering in ProgramOptions: the groups must stay consecutive, with DateYyMmDd
    // and Com4 last in theirs.
    if (radio <= ProgramOptions::DateYyMmDd)
        return 0;
    return radio <= ProgramOptions::Com4 ? 1 : 2;
}

} // namespace vb
