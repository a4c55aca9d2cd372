// The 256-layer bit maps of the drawing header: byte j holds layers
// 8j .. 8j+7, most significant bit first (bit 7 of byte 0 is layer 0).
#pragma once

#include <cstdint>

int pack_flag_bits256(const int32_t flags[256], uint8_t* map32);
int unpack_flag_bits256(int32_t flags[256], const uint8_t* map32);
