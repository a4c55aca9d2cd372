/*
 * Converts the header of a Gyp file between its four-byte MBF numbers and the doubles of the Gyw
 * header block. Reading depends on the format number in word 0: higher formats fill further
 * fields, and fields not reached keep what the caller put there. Layer sets and the comment are
 * copied as raw bytes, since they are not numbers. Writing starts from a cleared buffer and fills
 * the known fields whatever the format number is.
 */
#include "main/files/format/codec/gyp_header.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "main/files/format/codec/header_block.h"
#include "main/files/format/codec/le_bytes.h"

namespace {

// File byte b of the header in the conversion buffer.
constexpr int at(int file_byte) { return file_byte + 4; }

// Header block as bytes (little-endian machine, checked in header_conversion).
const uint8_t* block_bytes(const double* h) { return reinterpret_cast<const uint8_t*>(h); }
uint8_t* block_bytes(double* h) { return reinterpret_cast<uint8_t*>(h); }

}  // namespace

// For example, the bytes 00 00 20 84 (hex) have exponent 132 and fraction 0x200000, so the
// mantissa is 1.25 and the value 1.25 * 2^3 = 10.
double mbf_single_to_double(const uint8_t b[4])
{
    const int exponent = b[3];
    if (exponent == 0) return 0.0;
    const uint32_t fraction = (static_cast<uint32_t>(b[2] & 0x7F) << 16) |
                              (static_cast<uint32_t>(b[1]) << 8) | b[0];
    const double mantissa = 1.0 + fraction / 8388608.0;
    const double value = std::ldexp(mantissa, exponent - 129);
    return (b[2] & 0x80) ? -value : value;
}

void double_to_mbf_single(double value, uint8_t out[4])
{
    std::memset(out, 0, 4);
    // The first comparison is false for NaN alone.
    if (!(value == value) || value == 0) return;
    // Limits are applied before the cast, because converting a double beyond the range of float is
    // undefined.
    constexpr double kLargest = 3.4028234663852886e38;  // largest IEEE single
    float f;
    if (value > kLargest)
        f = std::numeric_limits<float>::max();
    else if (value < -kLargest)
        f = -std::numeric_limits<float>::max();
    else
        f = static_cast<float>(value);
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    const int ieee_exponent = static_cast<int>((bits >> 23) & 0xFF);
    if (ieee_exponent == 0) return;  // zero or too small for the format
    // MBF has bias 129 and IEEE 127, so 10.0 with IEEE exponent 130 is stored with 132.
    int exponent = ieee_exponent + 2;
    uint32_t fraction = bits & 0x7FFFFF;
    // IEEE exponent 254, for values from 2^127 up, would become 256 and not fit the byte, so the
    // largest MBF number is used.
    if (exponent > 255) {
        exponent = 255;
        fraction = 0x7FFFFF;
    }
    out[0] = static_cast<uint8_t>(fraction);
    out[1] = static_cast<uint8_t>(fraction >> 8);
    out[2] = static_cast<uint8_t>(((fraction >> 16) & 0x7F) | ((bits >> 31) << 7));
    out[3] = static_cast<uint8_t>(exponent);
}

double round_to_6_digits(double value)
{
    if (!std::isfinite(value)) return value;
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // If reading back fails, from_chars leaves this untouched and the original value is returned.
    double back = value;
    std::from_chars(text, r.ptr, back);
    return back;
}

void gyp_header_to_doubles(double h[512], const uint8_t buffer[GYP_HEADER_BUFFER])
{
    using namespace gyw_header;
    auto word = [&](int k) { return mbf_single_to_double(buffer + at(4 * k)); };
    const double format = word(0);
    if (format >= 1) {
        // The unit alone is rounded to 6 digits, to drop the noise of its single precision.
        h[1] = round_to_6_digits(word(1));
        for (int k = 2; k <= 42; ++k) h[k] = word(k);
    }
    if (format >= 3)
        for (int k = 43; k <= 46; ++k) h[k] = word(k);
    if (format >= 4) {
        for (int k = 47; k <= 49; ++k) h[k] = word(k);
        std::memcpy(block_bytes(h) + kShownLayers, buffer + at(200), 32);
        for (int k = 59; k <= 61; ++k) h[k] = word(k);
        std::memcpy(block_bytes(h) + kLockedCopy, buffer + at(248), 32);
    }
    if (format >= 5) {
        std::memcpy(block_bytes(h) + kLockedLayers, buffer + at(248), 32);
        for (int k = 70; k <= 96; ++k) h[k] = word(k);
        std::memcpy(block_bytes(h) + kComment, buffer + at(388), kCommentBytes);
    }
}

void gyp_header_from_doubles(const double h[512], uint8_t buffer[GYP_HEADER_BUFFER])
{
    using namespace gyw_header;
    // Words that are not written below, such as word 58 and those from 117 on, stay 0.
    std::memset(buffer, 0, GYP_HEADER_BUFFER);
    auto put = [&](int k) { double_to_mbf_single(h[k], buffer + at(4 * k)); };
    for (int k = 0; k <= 49; ++k) put(k);
    std::memcpy(buffer + at(200), block_bytes(h) + kShownLayers, 32);
    for (int k = 59; k <= 61; ++k) put(k);
    std::memcpy(buffer + at(248), block_bytes(h) + kLockedLayers, 32);
    for (int k = 70; k <= 96; ++k) put(k);
    std::memcpy(buffer + at(388), block_bytes(h) + kComment, kCommentBytes);
}
