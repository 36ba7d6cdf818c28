/*
 * Converts between double and the 6-byte form by arithmetic on exponent and fraction, so the
 * machine's own byte order does not matter. For example, 2.5 is 1.25 times 2 to the 1: byte 0 is
 * 130, byte 5 is 0x20 and the rest are 0.
 */
#include "settings/EnvelopeReal.h"

#include <cmath>

namespace vb {

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t(1) << kFractionBits) - 1;
} // namespace

double fromEnvelopeReal(const EnvelopeReal& b) {
    if (b[0] == 0)
        return 0.0;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | b[size_t(i)];
    // The sign sits just above the fraction and has to be masked off before scaling.
    const bool negative = fraction & (uint64_t(1) << kFractionBits);
    fraction &= kFractionMask;
    const double mantissa = 1.0 + std::ldexp(double(fraction), -kFractionBits);
    const double value = std::ldexp(mantissa, int(b[0]) - kBias);
    return negative ? -value : value;
}

EnvelopeReal toEnvelopeReal(double value) {
    EnvelopeReal out{};
    if (value == 0.0 || std::isnan(value))
        return out;
    const bool negative = std::signbit(value);
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1); the format's is in [1, 2).
    const double m = std::frexp(std::fabs(value), &exponent) * 2.0;
    --exponent;
    uint64_t fraction = uint64_t(std::llround(std::ldexp(m - 1.0, kFractionBits)));
    // Left alone, the carry would land in the sign bit.
    if (fraction > kFractionMask) { // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    int biased = exponent + kBias;
    // A byte 0 of 0 already means zero, so smaller exponents cannot be stored.
    if (biased < 1)
        return out;
    if (biased > 255 || std::isinf(value)) {
        biased = 255;
        fraction = kFractionMask;
    }
    out[0] = uint8_t(biased);
    if (negative)
        fraction |= uint64_t(1) << kFractionBits;
    for (size_t i = 1; i <= 5; ++i) {
        out[i] = uint8_t(fraction & 0xFF);
        fraction >>= 8;
    }
    return out;
}

} // namespace vb
