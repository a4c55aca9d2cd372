// The header block of a drawing (the 4096-byte Gyw header, 512 doubles)
// and the live settings it mirrors: byte offsets of its fields, and the two
// copies between them that every reader and writer of drawings shares.
#pragma once

#include <cstdint>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/format/codec/header_block.h"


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
