// Where the cells of a multi-cell record begin, counted in bytes from its
// head cell, and the kind byte each continuation cell carries there (254 for
// a plain continuation, record_cell.h lists the others).
#pragma once

#include "engine/records/record_cell.h"

namespace record_cells {
constexpr int kSecondCell = 1 * kCellBytes;  // uint8 kind of the second cell
constexpr int kThirdCell = 2 * kCellBytes;   // uint8 kind of the third cell
constexpr int kFourthCell = 3 * kCellBytes;  // uint8 kind of the fourth cell
constexpr int kFifthCell = 4 * kCellBytes;   // uint8 kind of the fifth cell
// Byte offset of cell n (0 the head) of a record.
constexpr int CellAt(int n) { return n * kCellBytes; }
static_assert(kSecondCell == 64 && kThirdCell == 128 && kFourthCell == 192 && kFifthCell == 256,
              "the cells of a record follow each other without gaps");
}  // namespace record_cells
