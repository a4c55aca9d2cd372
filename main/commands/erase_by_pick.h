// Erasing primitives one by one: by picking (a right click takes the last
// erase back, the next one ends), and the line or arc drawn last while it
// is still as it was written.
#pragma once

#include "main/drawlib/store/zumen_record.h"

void cmd_erase_by_pick();
// 1 when it erased, 0 when it only sounded the warning.
int cmd_erase_last_line();

// Slots a primitive whose head is at the index occupies (lines 1, arcs 2,
// texts 3 + (n - 1) / 6, multi-slot figures the count of their second
// slot); 0 for any other kind.
int erase_slot_count(const ZumenRecord* z, int index);
