// Little-endian numbers in byte buffers: the drawing files store every
// number little-endian whatever the machine, so they are read and written
// byte by byte, never by copying structs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

inline uint16_t le_get_u16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t le_get_u32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t le_get_u64(const uint8_t* p)
{
    return static_cast<uint64_t>(le_get_u32(p)) | (static_cast<uint64_t>(le_get_u32(p + 4)) << 32);
}

inline double le_get_f64(const uint8_t* p)
{
    const uint64_t bits = le_get_u64(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void le_put_u16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void le_put_u32(uint8_t* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

inline void le_put_f64(uint8_t* p, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int k = 0; k < 8; ++k) p[k] = static_cast<uint8_t>(bits >> (8 * k));
}

// The header block of a drawing as its file bytes and back.
inline void le_doubles_to_bytes(const double* values, int count, uint8_t* out)
{
    for (int i = 0; i < count; ++i) le_put_f64(out + 8 * i, values[i]);
}

inline void le_bytes_to_doubles(const uint8_t* bytes, int count, double* out)
{
    for (int i = 0; i < count; ++i) out[i] = le_get_f64(bytes + 8 * i);
}
