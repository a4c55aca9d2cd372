// The record array of one paper layout while it is not entered (and the
// model's while a layout is): the same values as the document's main record
// fields, so that entering a layout swaps them.
#pragma once

#include "engine/records/cell_array.h"

// Entries 0..127: 0 keeps the model's paper while a layout is entered,
// 1..126 are layouts, 127 is never used.
constexpr int kLayoutEntryCount = 128;
constexpr int kLastLayoutNo = 126;

struct LayoutCellSlot {
    CellArray cells;       // its capacity is the slot's capacity
    int recordCount = 0;   // cells of visible records
    int usedCells = 0;     // index of the end marker
    int selected = 0;
};
