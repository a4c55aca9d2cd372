// Single erase DEL1 (one primitive a pick; a right click restores the last
// erase) and MATTA (erases the line the line input drew last, while it is
// as it was written).  Both do nothing while the icon-page editor runs.
#pragma once

#include <cstdint>

namespace kitpage_a {

// The restore record of DEL1: the primitive it erased last.
struct EraseRecord {
    int index = -1;
    int slots = 0;
    int32_t words[7] = {};
};

// Slots a primitive takes by its kind (lines 1, arcs 2, texts by their
// character count, kind 15 by the word after it); 0 for a kind DEL1 does
// not erase.
int erase_slot_count(int index);
// Puts the recorded primitive back; false (nothing changed) when there is
// none or its slots were reused.
bool restore_erase(EraseRecord& record);

void single_erase();
void take_back_last_line();

}  // namespace kitpage_a
