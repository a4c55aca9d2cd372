// Slot 621: a block of another drawing fetched into a drawing.  The
// classroom link may deliver it from a running copy that edits the
// drawing; while no relay of the link is known the block is read from the
// drawing file (block_extract).
#pragma once

#include "main/host/table/xproc.h"

// 2 when a running copy delivered the block, 1 when it was read from the
// file, 0 when neither worked.  On 1 or 2 the drawing holds the block and
// its base point as the paste origin.
int lan_fetch_block(ZumenRecord* z, const char* path, const char* block);

// The slots of the classroom link in a table.
void link_fill_slots(Xproc* table);
