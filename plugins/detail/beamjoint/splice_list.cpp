/*
 * Keeps the record list in a fixed array and passes values between its slots and the current
 * record. Reading a file fills the slots in file order, and sorting then brings the names into
 * order and picks the selection by name. Registering chains the steps: it names a slot, stores the
 * current values into it and sorts. Name and note follow the slot, while the numbers live in its
 * text line, so a slot's line has to move together with its name.
 */
#include "plugins/detail/beamjoint/splice_list.h"

#include <cstring>
#include <utility>

namespace beamjoint {

namespace {

// Byte order with unsigned bytes: ASCII names before Shift-JIS ones.
bool splice_name_greater(const std::string& a, const std::string& b)
{
    // The ranges are passed in reverse, so this asks whether b comes before a. Equal names give
    // false and are therefore not swapped.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

void clear_splice_slots(SpliceList& list)
{
    for (SpliceSlot& s : list.slots) s = SpliceSlot{};
}

void fill_splice_slots(SpliceList& list, const std::vector<std::string>& lines, const SpliceTextKit& kit)
{
    clear_splice_slots(list);
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kSpliceSlots); ++i) {
        SpliceSlot& s = list.slots[i];
        const SpliceRecord r = parse_splice_line(lines[i], kit);
        if (r.name.empty()) continue;
        s.line = lines[i];
        s.name = r.name;
        s.note = r.note;
    }
}

std::vector<std::string> splice_file_lines(const SpliceList& list)
{
    std::vector<std::string> lines;
    for (const SpliceSlot& s : list.slots) lines.push_back(s.line);
    return lines;
}

void sort_and_select(SpliceList& list, SpliceRecord& current)
{
    list.selected = 0;
    SpliceSlot* s = list.slots;
    for (int i = 0; i < kSpliceSlots - 1; ++i) {
        for (int j = i + 1; j < kSpliceSlots; ++j) {
            if (!s[j].name.empty() && (s[i].name.empty() || splice_name_greater(s[i].name, s[j].name)))
                std::swap(s[i], s[j]);
        }
        // After the inner loop slot i holds its final record, so the name can be compared here. A
        // later duplicate overrides an earlier match.
        if (s[i].name == current.name) list.selected = i;
    }
    current.name = s[list.selected].name;
    current.note = s[list.selected].note;
}

void load_splice_record(SpliceList& list, SpliceRecord& current, const SpliceTextKit& kit)
{
    if (list.selected < 0 || list.selected >= kSpliceSlots) list.selected = 0;
    current = parse_splice_line(list.slots[list.selected].line, kit);
}

void store_splice_record(SpliceList& list, SpliceRecord& current, const SpliceTextKit& kit)
{
    if (list.selected < 0 || list.selected >= kSpliceSlots) return;
    SpliceSlot& s = list.slots[list.selected];
    current.name = s.name;
    current.note = s.note;
    s.line = s.name.empty() ? std::string() : splice_record_line(current, kit);
}

int search_splice_slot(const SpliceList& list, const std::string& text)
{
    for (int i = 0; i < kSpliceSlots; ++i) {
        const std::string& name = list.slots[i].name;
        if (name.empty()) continue;
        bool less = false;
        for (size_t k = 0; k < text.size(); ++k) {
            // A name that ends before the text is less: "A" does not match a search for "A-1", but
            // "A-1" matches "A".
            if (k >= name.size()) {
                less = true;
                break;
            }
            const signed char a = static_cast<signed char>(name[k]), b = static_cast<signed char>(text[k]);
            if (a != b) {
                less = a < b;
                break;
            }
        }
        if (!less) return i;
    }
    return 0;
}

int find_splice_name(const SpliceList& list, const std::string& text)
{
    for (int i = 0; i < kSpliceSlots - 1; ++i)
        if (list.slots[i].name == text) return i;
    return -1;
}

int free_splice_slot(const SpliceList& list)
{
    for (int i = 0; i < kSpliceSlots; ++i)
        if (list.slots[i].name.empty()) return i;
    return -1;
}

void register_splice_record(SpliceList& list, SpliceRecord& current, int slot, const std::string& name,
                            const SpliceTextKit& kit)
{
    if (slot < 0 || slot >= kSpliceSlots) return;
    list.selected = slot;
    // Clearing the slot first also empties its note, which the store step then copies into the
    // current record.
    list.slots[slot] = SpliceSlot{};
    list.slots[slot].name = name;
    store_splice_record(list, current, kit);
    sort_and_select(list, current);
}

}  // namespace beamjoint
