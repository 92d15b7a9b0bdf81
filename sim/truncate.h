// Conversion of a double to a 16-bit value (a node value, a screen coordinate): truncated
// toward zero, low 16 bits kept.
#pragma once

#include <cmath>
#include <cstdint>

// Valid for any double. Values beyond 64 bits are integers already, so their remainder
// modulo 65536 is exact; NaN and the infinities have no low bits and give 0.
inline int16_t TruncLow16(double x) {
    if (std::fabs(x) < 9223372036854775808.0) return int16_t(int64_t(x));
    if (!std::isfinite(x)) return 0;
    return int16_t(int64_t(std::fmod(x, 65536.0)));
}

// Cheaper form for values known to lie strictly inside the 32-bit range.
inline int16_t TruncLow16InRange(double x) { return int16_t(int32_t(x)); }
