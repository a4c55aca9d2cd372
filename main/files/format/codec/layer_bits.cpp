// The 256-layer bit maps of the drawing header.
#include "main/files/format/codec/layer_bits.h"

// Returns 1, or 0 with nothing written when either pointer is null.
int pack_flag_bits256(const int32_t flags[256], uint8_t* map32)
{
    if (map32 == nullptr || flags == nullptr) return 0;
    for (int byte = 0; byte < 32; ++byte) {
        uint8_t bits = 0;
        // Any non-zero flag sets its bit: layer 9 is byte 1, bit 1, mask 0x40.
        for (int bit = 0; bit < 8; ++bit)
            if (flags[byte * 8 + bit] != 0) bits = static_cast<uint8_t>(bits | (0x80u >> bit));
        map32[byte] = bits;
    }
    return 1;
}

int unpack_flag_bits256(int32_t flags[256], const uint8_t* map32)
{
    if (map32 == nullptr || flags == nullptr) return 0;
    // Gives only 0 or 1, so packed values such as -5 come back as 1.
    for (int i = 0; i < 256; ++i) flags[i] = (map32[i / 8] >> (7 - i % 8)) & 1;
    return 1;
}
