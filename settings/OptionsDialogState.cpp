/*
 * Turns the stored option codes into list rows for the dialog, and rows back into codes on OK. The
 * constructor copies the radio words, so edits stay here until accept() writes them out and
 * compares the options before and after.
 */
#include "settings/OptionsDialogState.h"

#include "settings/OptionsChoices.h"

namespace vb {

OptionsDialogState::OptionsDialogState(const ProgramOptions& options)
    : m_sortRow(OptionsChoices::sortRow(options.sortKey())),
      m_firstRow(OptionsChoices::firstColumnRow(options.firstColumn())),
      m_secondRow(OptionsChoices::columnRow(options.secondColumn())),
      m_thirdRow(OptionsChoices::columnRow(options.thirdColumn())), m_radio(options.radioWords()) {}

void OptionsDialogState::check(int radio) {
    const int group = OptionsChoices::radioGroup(radio);
    // The whole group is cleared before the one word is set: check(5) zeroes words 3 to 6, then
    // sets 5, and leaves the date and dial words alone.
    for (int i = 0; i < ProgramOptions::RadioCount; ++i) {
        if (OptionsChoices::radioGroup(i) == group)
            m_radio[size_t(i)] = 0;
    }
    m_radio[size_t(radio)] = 1;
}

OptionsDialogState::Changes OptionsDialogState::accept(ProgramOptions& options) const {
    // Taken before the setters overwrite them. Codes are compared, not rows, so an empty selection
    // that maps to the code already stored counts as no change.
    const int16_t oldSort = options.sortKey();
    const int16_t oldFirst = options.firstColumn();
    const int16_t oldSecond = options.secondColumn();
    const int16_t oldThird = options.thirdColumn();

    options.setSortKey(OptionsChoices::sortCode(m_sortRow));
    options.setFirstColumn(OptionsChoices::firstColumnCode(m_firstRow));
    options.setSecondColumn(OptionsChoices::columnCode(m_secondRow));
    options.setThirdColumn(OptionsChoices::columnCode(m_thirdRow));

    // The buttons hand back their states, so every word becomes 0 or 1.
    ProgramOptions::RadioWords words{};
    for (int i = 0; i < ProgramOptions::RadioCount; ++i)
        words[size_t(i)] = isChecked(i) ? 1 : 0;
    options.setRadioWords(words);

    Changes c;
    c.firstColumn = options.firstColumn() != oldFirst;
    c.otherColumns = options.secondColumn() != oldSecond || options.thirdColumn() != oldThird;
    c.sortKey = options.sortKey() != oldSort;
    // Has to follow setRadioWords(), since it picks the format from the words now in options.
    c.dateFormat = options.updateDateFormat();
    return c;
}

} // namespace vb
