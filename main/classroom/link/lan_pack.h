// The packed form of a block sent between copies: the image of a Gyw
// drawing file (the 4096-byte header block, then the seven word arrays of
// N + 1 words each, N the index of the end marker) whose header double at
// byte 1144 holds N + 1, the number of words per array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "main/drawlib/store/zumen_record.h"

constexpr size_t kLanPackCountByte = 1144;

// The packed bytes of the drawing (its settings copied into its header
// first); false when the drawing has no end marker.
bool lan_pack_drawing(ZumenRecord* z, std::string& out);

// The reasons a packed block is refused.
enum class LanUnpackError {
    kNone,
    kTooShort,     // under 4096 bytes, or no slot at all
    kBadSize,      // (size - 4096) not a multiple of 28
    kTooLarge,     // over the largest block
    kCountDiffers, // the header's word count is not (size - 4096) / 28
    kEndMisplaced, // the first end marker is not the last word (or there is none)
    kRefused,      // the drawing-file checks refused it
};

// Checks the bytes like a Gyw file and takes them into the drawing: its
// slots, header and settings.  On any refusal the drawing is untouched.
LanUnpackError lan_unpack_drawing(ZumenRecord* z, const uint8_t* data, size_t size, uint64_t largest);
