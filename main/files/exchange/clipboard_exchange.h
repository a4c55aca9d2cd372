// Copying primitives to the system clipboard and pasting them back,
// between drawings and between running copies of the program.  A copy puts
// three forms on the clipboard: the private drawing block, a picture of the
// primitives for other programs, and the texts of the copied text
// primitives as plain text in rows and tab-separated columns.  A paste reads
// only the private block.
//
// Private block "TOVCAD-GYW" (little-endian, byte-exact):
//   0-4095           the drawing's header block (the Gyw header); bytes
//                    400-431 hold the shown-layer flags, header double 143
//                    (bytes 1144-1151) the slot count n
//   4096 ..          word 0 of the n slots, then words 1 to 6, array after
//                    array: 4096 + 28 n bytes in all
// The n slots run from the start index to the end marker, inclusive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "main/drawlib/store/drawing_store.h"

constexpr int CLIPBOARD_HEADER_BYTES = 4096;
constexpr int CLIPBOARD_COUNT_DOUBLE = 143;  // header double holding n
constexpr int CLIPBOARD_SLOT_BYTES = ZUMEN_SLOT_WORDS * 4;  // seven words a slot

// 1 when something was copied, 0 when no end marker follows the index.
int xtov_cboard_copy(ZumenRecord* z, int start);
// 1 when the private block was pasted at the index, else 0 (drawing
// unchanged).
int xtov_cboard_paste(ZumenRecord* z, int target);
// Builds the plain text of the copied texts; its length (0 when no text).
int xtov_cboard_copy_text(ZumenRecord* z, int start, std::string* text);
// Handle forms: lock, call, unlock; -1 when the lock fails.
int ymor_cboard_copy(ZumenHandle h, int start);
int ymor_cboard_paste(ZumenHandle h, int index);

// The private block of the slots from start to the end marker; false when
// there is no end marker.
bool clipboard_block_make(ZumenRecord* z, int start, std::string& block);
// Checks a private block: it holds the header and at least the slot count
// the header names (1 or more).  The count, or 0 for a block to refuse.
int clipboard_block_count(const uint8_t* data, size_t size);
// Pastes a private block at the index; 1 when pasted, 0 when refused.
int clipboard_block_paste(ZumenRecord* z, int target, const uint8_t* data, size_t size);
