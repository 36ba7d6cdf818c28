#pragma once
// The choices of the Export/Import Options dialog for one export or import:
// the separator that follows every value, the delimiter around values (or
// none), and which of the nineteen fields have a column. Nothing of it is kept
// between uses; every export and import starts from the defaults.

#include "core/FieldCatalog.h"

#include <QByteArray>
#include <array>
#include <optional>
#include <vector>

namespace vb {

struct ExchangeSettings {
    enum class Separator { Tabs, Commas, Other };
    enum class Delimiter { Nothing, Quotes, Other };

    Separator separatorChoice = Separator::Tabs;
    QByteArray otherSeparator; // the first character counts; empty gives a zero byte
    Delimiter delimiterChoice = Delimiter::Nothing;
    QByteArray otherDelimiter; // the first character counts; empty means none
    std::array<bool, FieldCatalog::kFieldCount> included;

    ExchangeSettings() { included.fill(true); }

    char separator() const;
    std::optional<char> delimiter() const;
    // The columns of the file: included fields in field order.
    std::vector<int> columns() const;

    // Why the dialog cannot close with these choices; empty when it can.
    QByteArray problem() const;
    static constexpr const char* kNoSeparator = "Please type the separator character.";
    static constexpr const char* kSameCharacters =
        "The separator and the delimiter must be different characters.";
    static constexpr const char* kNoField = "Please tick at least one field.";
};

} // namespace vb
