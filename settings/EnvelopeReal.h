#pragma once
// The 6-byte floating-point numbers that env.opt holds its positions in:
// byte 0 the power of two biased by 129 (0 for the value 0), bytes 1-5 a
// 39-bit fraction below an implicit leading 1, least significant byte first,
// and the top bit of byte 5 the sign.

#include <array>
#include <cstdint>

namespace vb {

using EnvelopeReal = std::array<uint8_t, 6>;

double fromEnvelopeReal(const EnvelopeReal& bytes);
// Rounded to the nearest representable value, so that 0.2 reads back as 0.2.
// Values too small for the format become 0; too large ones its largest value.
EnvelopeReal toEnvelopeReal(double value);

} // namespace vb
