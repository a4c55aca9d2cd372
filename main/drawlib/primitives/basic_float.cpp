// The four-byte single format of old BASIC programs (least significant byte
// first: 23 mantissa bits in bytes 0, 1 and bits 0-6 of byte 2, the sign in
// bit 7 of byte 2, the exponent with bias 129 in byte 3; exponent 0 is
// zero), as the older drawing format keeps its header values.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "main/drawlib/geometry/intersections.h"

float xtov_basic_float(const unsigned char* bytes)
{
    const unsigned exponent = bytes[3];
    if (exponent == 0) return 0.0f;
    if (exponent < 3) {
        // Below the machine format's normal range: the value itself (tiny).
        const uint32_t mantissa = bytes[0] | (bytes[1] << 8) | ((bytes[2] & 0x7Fu) << 16);
        const double v = std::ldexp(1.0 + mantissa / 8388608.0, static_cast<int>(exponent) - 129);
        return static_cast<float>((bytes[2] & 0x80) ? -v : v);
    }
    unsigned char m[4];
    m[0] = bytes[0];
    m[1] = bytes[1];
    m[2] = static_cast<unsigned char>(((exponent << 7) | (bytes[2] & 0x7Fu)) & 0xFF);
    m[3] = static_cast<unsigned char>((((exponent >> 1) - 1) & 0x7Fu) | (bytes[2] & 0x80u));
    const uint32_t bits = m[0] | (m[1] << 8) | (m[2] << 16) | (static_cast<uint32_t>(m[3]) << 24);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

int xtov_basic_float_to_double(double* out, const unsigned char* bytes)
{
    *out = xtov_basic_float(bytes);
    return 1;
}

int xtov_double_to_basic_float(const double* value, unsigned char* out)
{
    double v = *value;
    if (!(v == v)) v = 0.0;
    // Values beyond the single range keep their sign at the largest size.
    if (v > FLT_MAX) v = FLT_MAX;
    if (v < -FLT_MAX) v = -FLT_MAX;
    const float f = static_cast<float>(v);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const unsigned char b2 = (bits >> 16) & 0xFF, b3 = (bits >> 24) & 0xFF;
    const unsigned machine_exponent = ((b3 & 0x7Fu) << 1) | (b2 >> 7);
    if (machine_exponent == 0) {
        // Zero (either sign) and values too small for the BASIC format.
        std::memset(out, 0, 4);
        return 1;
    }
    const unsigned exponent = machine_exponent + 2;
    if (exponent > 255) {
        out[0] = out[1] = 0xFF;
        out[2] = static_cast<unsigned char>((b3 & 0x80u) | 0x7Fu);
        out[3] = 0xFF;
        return 1;
    }
    out[0] = bits & 0xFF;
    out[1] = (bits >> 8) & 0xFF;
    out[2] = static_cast<unsigned char>((b3 & 0x80u) | (b2 & 0x7Fu));
    out[3] = static_cast<unsigned char>(exponent);
    return 1;
}
