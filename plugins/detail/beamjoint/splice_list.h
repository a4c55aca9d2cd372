// The splice list in memory: 100 slots, each the text line of a record with
// its name and note, kept sorted by name (unsigned bytes, empty slots
// last), and the operations of the list commands that need no host.
#pragma once

#include <string>
#include <vector>

#include "plugins/detail/beamjoint/splice_record.h"

namespace beamjoint {

constexpr int kSpliceSlots = 100;

struct SpliceSlot {
    std::string line, name, note;
};

struct SpliceList {
    SpliceSlot slots[kSpliceSlots];
    int selected = 0;
};

void clear_splice_slots(SpliceList& list);
// The first 100 lines of a file into the slots (a line whose first field is
// empty is an empty slot); the rest stays empty.
void fill_splice_slots(SpliceList& list, const std::vector<std::string>& lines, const SpliceTextKit& kit);
// The 100 lines a list file holds.
std::vector<std::string> splice_file_lines(const SpliceList& list);
// Sorts the slots and selects the one named like the current values (the
// last such among slots 0..98, else 0); the current name and note then
// come from the selected slot.
void sort_and_select(SpliceList& list, SpliceRecord& current);
// The current values from the selected slot's line (a selection outside
// 0..99 becomes 0).
void load_splice_record(SpliceList& list, SpliceRecord& current, const SpliceTextKit& kit);
// The selected slot's line from the current values (its name and note
// taken from the slot; an empty name gives an empty line).
void store_splice_record(SpliceList& list, SpliceRecord& current, const SpliceTextKit& kit);
// The slot a search for `text` selects: the first whose name is not less
// than the text over the text's length (signed bytes; an empty name is
// less); 0 when there is none.
int search_splice_slot(const SpliceList& list, const std::string& text);
// The first slot of 0..98 named `text`, or -1.
int find_splice_name(const SpliceList& list, const std::string& text);
// The first empty slot, or -1 when all 100 are named.
int free_splice_slot(const SpliceList& list);
// Registers the current values under `name` into the empty slot `slot`,
// sorts and selects the new record.
void register_splice_record(SpliceList& list, SpliceRecord& current, int slot, const std::string& name,
                            const SpliceTextKit& kit);

}  // namespace beamjoint
