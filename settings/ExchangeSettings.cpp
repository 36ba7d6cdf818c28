#include "settings/ExchangeSettings.h"

#include <algorithm>

namespace vb {

char ExchangeSettings::separator() const {
    switch (separatorChoice) {
    case Separator::Tabs:
        return '\t';
    case Separator::Commas:
        return ',';
    case Separator::Other:
        break;
    }
    return otherSeparator.isEmpty() ? '\0' : otherSeparator.at(0);
}

std::optional<char> ExchangeSettings::delimiter() const {
    switch (delimiterChoice) {
    case Delimiter::Nothing:
        return std::nullopt;
    case Delimiter::Quotes:
        return '"';
    case Delimiter::Other:
        break;
    }
    if (otherDelimiter.isEmpty())
        return std::nullopt;
    return otherDelimiter.at(0);
}

std::vector<int> ExchangeSettings::columns() const {
    std::vector<int> out;
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
        if (included[size_t(k)])
            out.push_back(k);
    }
    return out;
}

QByteArray ExchangeSettings::problem() const {
    // A zero byte cannot be typed into a text file's editor, and a file
    // written with it would not read back in any program.
    if (separator() == '\0')
        return kNoSeparator;
    if (delimiter() == separator())
        return kSameCharacters;
    if (std::none_of(included.begin(), included.end(), [](bool b) { return b; }))
        return kNoField;
    return {};
}

} // namespace vb
