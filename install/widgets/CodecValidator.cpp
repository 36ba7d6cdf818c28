/*
 * Accepts input only while Codec::fromUnicode() can encode all of it, empty text included.
 */
#include "install/widgets/CodecValidator.h"

#include "platform/Codec.h"

namespace vb {

QValidator::State CodecValidator::validate(QString& input, int&) const {
    return Codec::fromUnicode(input) ? Acceptable : Invalid;
}

} // namespace vb
