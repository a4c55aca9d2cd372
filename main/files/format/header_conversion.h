// The header block of a drawing (the 4096-byte Gyw header, 512 doubles)
// and the live settings it mirrors: byte offsets of its fields, and the two
// copies between them that every reader and writer of drawings shares.
#pragma once

#include <cstdint>

#include "main/drawlib/store/zumen_record.h"

// Byte offsets of the fields in the header block (and in a Gyw file).
namespace gyw_header {
constexpr int kSize = 4096;
constexpr int kVersion = 0;          // double: format number
constexpr int kUnit = 8;             // double: plot_scale
constexpr int kOrigin = 16;          // 2 doubles: gentenx, genteny
constexpr int kTablet = 32;          // 7 doubles: tablet calibration
constexpr int kBlocks = 88;          // 30 doubles: three blocks of ten values
constexpr int kSecondOrigin = 328;   // 2 doubles
constexpr int kMeshOrigin = 344;     // 2 doubles
constexpr int kMeshPitch = 360;      // 2 doubles
constexpr int kWindow = 376;         // 3 doubles: dwxmin, dwymin, dwxmax
constexpr int kShownLayers = 400;    // 32 bytes, most significant bit first
constexpr int kLockedCopy = 432;     // 32 bytes: first copy of the locked layers
constexpr int kPrintScale = 472;     // double
constexpr int kThirdOrigin = 480;    // 2 doubles
constexpr int kLockedLayers = 496;   // 32 bytes
constexpr int kViews = 560;          // 27 doubles: nine views (x min, y min, x max)
constexpr int kComment = 776;        // 80 bytes of Shift-JIS text
constexpr int kCommentBytes = 80;
constexpr int kCommentGuard = 856;   // 8 bytes zeroed after every read
}  // namespace gyw_header

// The header block as bytes (the machine is little-endian, so the block is
// the file image byte for byte).
uint8_t* header_bytes(ZumenRecord* z);
const uint8_t* header_bytes(const ZumenRecord* z);

// Copies the header block into the live settings: all layers shown and
// unlocked and the comment emptied first; the window, shown layers, print
// scale and third origin only from format 4, locked layers, views and
// comment only from format 5.
void drawing_header_to_context(ZumenRecord* z);

// Copies the live settings into the header block and stamps format 5.0.
void drawing_context_to_header(ZumenRecord* z);
