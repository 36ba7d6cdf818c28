#pragma once
// The lists of the Options dialog and how their rows map to the codes kept
// in the options: a code the list does not offer shows as row 0; an empty
// selection gives row 0's code, except for the second and third columns,
// where it gives First Name.

#include "core/FieldCatalog.h"

#include <array>
#include <cstdint>
#include <span>

namespace vb {

class OptionsChoices {
public:
    // Control ids of the Options dialog.
    static constexpr int kSortCombo = 126;
    static constexpr int kSecondColumnCombo = 127;
    static constexpr int kThirdColumnCombo = 128;
    static constexpr int kFirstColumnCombo = 129;
    static constexpr int kConfigureModemButton = 114;
    // Beyond the dialog's own controls: sharing the book.
    static constexpr int kShareButton = 130;

    // "Company Name" … "Date" with their field codes.
    static std::span<const NamedField> sortChoices() { return FieldCatalog::sortKeys(); }
    // "Company Name", "First, Last Name", "Last, First Name" for choices 0..2.
    static std::span<const char* const> firstColumnChoices() {
        return FieldCatalog::firstColumnChoices();
    }
    // "First Name" … "Date" with their field codes; the 2nd and 3rd columns share it.
    static std::span<const NamedField> columnChoices() { return FieldCatalog::columnChoices(); }

    // Code -> row; 0 for a code the list does not hold.
    static int sortRow(int code);
    static int firstColumnRow(int code);
    static int columnRow(int code);
    // Row -> code; a row of -1 (nothing selected) or outside the list gives
    // the empty-selection code.
    static int16_t sortCode(int row);
    static int16_t firstColumnCode(int row);
    static int16_t columnCode(int row);

    // The radio button of each radio word, in ProgramOptions::Radio order:
    // 113 DD/MM/YY, 112 MM/DD/YY, 111 YY/MM/DD, 120-123 COM1-COM4, 124 Tone, 125 Pulse.
    static int radioId(int radio);
    // The radio word of a button id, or -1.
    static int radioOfId(int id);
    // 0 date, 1 port, 2 dial type.
    static int radioGroup(int radio);
};

} // namespace vb
