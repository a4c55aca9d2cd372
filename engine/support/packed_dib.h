// Packed device-independent bitmaps: one block holding a BITMAPINFOHEADER
// (its first field biSize gives its own length, 40 or more), the colour
// table of 4-byte entries and the pixel bits, in the standard layout.  The
// helpers take the address of the variable that holds the block's address,
// and the block's size: a header or colour table that runs past the block is
// refused.
#pragma once

#include <cstddef>
#include <cstdint>

// Entries of the colour table: biClrUsed when it is not 0, else 2 for 1 bit
// per pixel, 16 for 4, 256 for 8 and 0 for other bit counts.  -1 when the
// block is null, its header shorter than 40 bytes or the header or the
// colour table runs past the block.
long DibColorCount(const uint8_t* const* block, std::size_t blockSize);

// Address of the pixel bits: block + biSize + 4 x DibColorCount; null when
// DibColorCount refuses the block.
uint8_t* DibBits(uint8_t* const* block, std::size_t blockSize);
