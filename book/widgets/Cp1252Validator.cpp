/*
 * Rejects the input at the first character Codec::canEncode() turns down; empty input is
 * acceptable.
 */
#include "book/widgets/Cp1252Validator.h"

#include "platform/Codec.h"

namespace vb {

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
    for (const QChar ch : std::as_const(input)) {
        if (!Codec::canEncode(ch))
            return Invalid;
    }
    return Acceptable;
}

} // namespace vb
