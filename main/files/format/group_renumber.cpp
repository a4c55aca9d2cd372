/*
 * Gives the groups behind an index new numbers in three passes: mark the numbers used before the
 * index, choose a free number for each group at its first appearance, then write the choices back.
 * Choosing before writing matters, because a new number may equal the old number of another group
 * that has not been handled yet.
 */
#include "main/files/format/group_renumber.h"

#include <vector>

#include "main/drawlib/store/drawing_store.h"

namespace {
constexpr int kGroupLimit = 33000;  // group numbers 0..32999 take part
constexpr int kHighestNew = 29999;

// The low 16 bits are read as signed, so a stored 0x8000 or above comes out negative and the range
// checks leave that primitive alone.
int group_of(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF); }
}  // namespace

int drawing_renumber_groups(ZumenRecord* z, int first, int lowest)
{
    if (lowest < 1 || lowest > 31999) lowest = 1;
    if (first < 0) first = 0;
    const int end = xtov_find_end(z, 0);
    if (end < 0) return 1;
    // With first at or behind the end, the later passes have nothing to visit and the drawing
    // stays as it is.
    if (first > end) first = end;

    std::vector<char> taken(kGroupLimit, 0);
    for (int i = 0; i < first; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int g = group_of(z, i);
        if (g >= 0 && g < kGroupLimit) taken[static_cast<size_t>(g)] = 1;
    }

    // New numbers in the order the groups first appear.
    std::vector<int> mapping(kGroupLimit, -1);
    int cursor = lowest;
    for (int i = first; i < end; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int g = group_of(z, i);
        // A group already mapped is skipped, so its later primitives follow the first one. Group 0
        // is mapped like the others.
        if (g < 0 || g >= kGroupLimit || mapping[static_cast<size_t>(g)] >= 0) continue;
        int found = -1;
        for (int n = cursor; n <= kHighestNew; ++n)
            if (!taken[static_cast<size_t>(n)]) {
                found = n;
                break;
            }
        if (found < 0)
            for (int n = 1; n < lowest; ++n)
                if (!taken[static_cast<size_t>(n)]) {
                    found = n;
                    break;
                }
        if (found < 0) {
            // Mapping the group to itself also marks it as decided, which spares its later
            // primitives the same failed search.
            mapping[static_cast<size_t>(g)] = g;
            continue;
        }
        mapping[static_cast<size_t>(g)] = found;
        taken[static_cast<size_t>(found)] = 1;
        cursor = found + 1;
    }

    for (int i = first; i < end; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int g = group_of(z, i);
        if (g < 0 || g >= kGroupLimit) continue;
        const int n = mapping[static_cast<size_t>(g)];
        if (n >= 0)
            z->slot_array[1][i] =
                static_cast<int32_t>((static_cast<uint32_t>(z->slot_array[1][i]) & 0xFFFF0000u) |
                                     static_cast<uint32_t>(n));
    }
    return 1;
}
