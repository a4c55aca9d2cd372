// Inside the interface library: writing node trees as engine records, and
// the allocation of record areas.  Not exported.
#pragma once

#include "engine/records/record_cell.h"

class CWNGFoundation;

namespace tov_area {

// A zero-filled area of cells cells (at least one), the last the end cell;
// throws CExcept (line 339) when there is no memory.
Cgyz* Allocate(long cells);

}  // namespace tov_area

namespace tov_write {

// The number of cells the records of node take.
long CountCells(const CWNGFoundation* node);

// Appends the records of node at *index of *area and advances the index by
// the cells written (a null index stands for a local one from 0).  A null
// *area is allocated first, sized for the node as its first writer, and
// the index set to 0; a node that writes nothing allocates nothing.
// Records that do not fit the area throw CExcept (line 339); a record of
// more than 65535 cells throws CExcept.
void Translate(const CWNGFoundation* node, Cgyz** area, long* index);

}  // namespace tov_write
