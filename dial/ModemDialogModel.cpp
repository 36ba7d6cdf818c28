/*
 * Holds the modem settings while they are edited and copies them back to the options only in
 * apply(). The constructor takes the stored strings and delay and looks for the stored name in the
 * list; after that, choose() replaces the strings from a modem's section. The strings and the
 * delay text are public and can be changed directly, so the delay is checked only when it is
 * applied.
 */
#include "dial/ModemDialogModel.h"

#include "settings/ProgramOptions.h"

namespace vb {

const QByteArray ModemDialogModel::kCustom = "Custom";

ModemDialogModel::ModemDialogModel(const ProgramOptions& options, std::optional<ModemList> modems)
    : m_modems(std::move(modems)), m_storedName(options.modemName()) {
    strings = {options.initString(), options.hangUpString(), options.configString()};
    delayText = QByteArray::number(options.dialDelay());
    if (!m_modems)
        return;
    m_items.append(kCustom);
    m_items.append(m_modems->names());
    m_selected = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        // The stored name matches any entry it begins, ignoring case, and the first match wins. An
        // empty name therefore selects "Custom", as does a name that matches nothing.
        if (m_items[i].toLower().startsWith(m_storedName.toLower())) {
            m_selected = i;
            break;
        }
    }
    // Opening follows the rule of choosing: only "Custom" may be typed in.
    m_editable = m_items[m_selected] == kCustom;
}

QByteArray ModemDialogModel::modemName() const {
    return m_selected >= 0 ? m_items[m_selected] : m_storedName;
}

void ModemDialogModel::choose(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    if (m_items[index] == kCustom) {
        m_editable = true;
        return;
    }
    // m_modems holds a value here, because m_items is filled only when it does and the index was
    // checked against m_items.
    if (const auto found = m_modems->commands(m_items[index])) {
        strings = *found;
        m_editable = false;
    }
}

std::optional<int16_t> ModemDialogModel::parseDelay(const QByteArray& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > INT16_MAX)
        return std::nullopt;
    return int16_t(value);
}

void ModemDialogModel::apply(ProgramOptions& options) const {
    options.setModemName(modemName());
    options.setConfigString(strings.config);
    options.setInitString(strings.init);
    options.setHangUpString(strings.hangUp);
    // Text that is no valid delay, such as "" or "32768", leaves the stored delay as it was.
    if (const auto delay = parseDelay(delayText))
        options.setDialDelay(*delay);
}

} // namespace vb
