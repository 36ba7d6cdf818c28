#pragma once
// What the Configure Modem dialog shows and stores: the modem chosen from
// modems.inf ("Custom" first) or typed in by hand, its three command strings
// and the dial delay. A listed modem fills the strings from its section and
// locks them; "Custom" lets the user type them.

#include "dial/ModemList.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace vb {

class ProgramOptions;

class ModemDialogModel {
public:
    static const QByteArray kCustom; // Custom
    static constexpr int kMaxDelayChars = 5;

    // modems is empty when modems.inf could not be opened.
    ModemDialogModel(const ProgramOptions& options, std::optional<ModemList> modems);

    // "Custom" and the listed names; empty without modems.inf.
    const QList<QByteArray>& items() const { return m_items; }
    // -1 when the list is empty.
    int selected() const { return m_selected; }
    // The name OK stores: the selected entry's, or the stored one when there
    // is no list to choose from.
    QByteArray modemName() const;
    bool stringsEditable() const { return m_editable; }

    // The drop-down list closed on this entry.
    void choose(int index);

    ModemCommands strings;
    QByteArray delayText;

    // The dial delay the text gives: a whole number within 0..32767.
    static std::optional<int16_t> parseDelay(const QByteArray& text);
    // OK.
    void apply(ProgramOptions& options) const;

private:
    std::optional<ModemList> m_modems;
    QList<QByteArray> m_items;
    QByteArray m_storedName;
    int m_selected = -1;
    bool m_editable = true;
};

} // namespace vb
