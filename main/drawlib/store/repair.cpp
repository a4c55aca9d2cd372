// Repairing the primitive list and renumbering link numbers.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_words.h"

namespace {

constexpr size_t kLinkTable = 66000;

int type16(const ZumenRecord* z, int i) { return zumen_type16(z, i); }
bool is_continuation(const ZumenRecord* z, int i) { return (z->slot_array[0][i] & 0xFFFF) == SLOT_CONTINUATION; }
unsigned link_of(const ZumenRecord* z, int i) { return pw::link_of(z, i); }
void clear_link(ZumenRecord* z, int i) { z->slot_array[2][i] &= 0xFFFF; }
bool is_text_kind(int kind) { return kind == KIND_TEXT_SB || kind == KIND_TEXT_DB; }

// Colour 0..15 (else 5) and style 1..8 (else 1); not counted.
void repair_attributes(ZumenRecord* z, int i)
{
    int32_t& w = z->slot_array[2][i];
    const int color = (w >> 8) & 0xFF, style = w & 0xFF;
    if (color > 15) w = (w & ~0xFF00) | (5 << 8);
    if (style < 1 || style > 8) w = (w & ~0xFF) | 1;
}

double into_turn(double a)
{
    if (a > 3600.0 || a < -3600.0) a = std::fmod(a, 360.0);
    while (a < 0.0) a += 360.0;
    while (a > 360.0) a -= 360.0;
    return a;
}

void delete_slots(ZumenRecord* z, int first, int count)
{
    for (int k = 0; k < count; ++k) z->slot_array[0][first + k] = SLOT_FREE;
}

// A primitive of n slots at i must be followed by n - 1 continuation slots;
// at the first missing one the slots before it are deleted.  Returns the
// next index to visit; *survived tells whether the primitive stays.
int check_continuations(ZumenRecord* z, int i, long long n, int* counter, bool* survived)
{
    *survived = false;
    if (n < 1) {
        z->slot_array[0][i] = SLOT_FREE;  // not counted
        return i + 1;
    }
    // The guard end marker at `max` ends the run of continuation slots.
    for (long long j = 1; j < n; ++j) {
        if (!is_continuation(z, i + static_cast<int>(j))) {
            delete_slots(z, i, static_cast<int>(j));
            *counter += static_cast<int>(j);
            return i + static_cast<int>(j);
        }
    }
    *survived = true;
    return i + static_cast<int>(n);
}

// The repair; with `pair_across_start` the linked primitives before start
// still pair with those from start.
int repair(ZumenRecord* z, int start, bool pair_across_start)
{
    xtov_set_guards(z);
    if (start < 0) start = 0;
    std::vector<unsigned char> line_links(kLinkTable, 0), text_links(kLinkTable, 0);
    int counter = 0;

    int i = start;
    while (i < z->max && type16(z, i) != -1) {
        z->slot_array[0][i] &= 0xFFFF;
        const int kind = static_cast<int8_t>((z->slot_array[0][i] >> 8) & 0xFF);
        switch (kind) {
        case 0:
            ++i;
            break;
        case KIND_LINE: {
            const unsigned link = link_of(z, i);
            bool marked_here = false;
            if (link != 0) {
                if (line_links[link]) {
                    clear_link(z, i);
                    ++counter;
                } else {
                    line_links[link] = 1;
                    marked_here = true;
                }
            }
            const int32_t* const* w = z->slot_array;
            if ((z->baketu_mode & 1) && w[3][i] == w[5][i] && w[4][i] == w[6][i]) {
                z->slot_array[0][i] = SLOT_FREE;
                ++counter;
                // A deleted line pairs nothing.
                if (marked_here) line_links[link] = 0;
            } else {
                repair_attributes(z, i);
            }
            ++i;
            break;
        }
        case KIND_ARC: {
            repair_attributes(z, i);
            const int c = i + 1;
            if (!is_continuation(z, c)) {
                if (type16(z, c) == -1) {
                    // The end marker is never deleted with a broken head.
                    z->slot_array[0][i] = SLOT_FREE;
                    ++counter;
                    ++i;
                } else {
                    delete_slots(z, i, 2);
                    counter += 2;
                    i += 2;
                }
                break;
            }
            const double a1 = z->slot_array[5][c] / 1000000.0, a2 = z->slot_array[6][c] / 1000000.0;
            if (a1 < 0.0 || a1 > 360.0 || a2 < 0.0 || a2 > 360.0) {
                z->slot_array[5][c] = pw::angle_word(into_turn(a1));
                z->slot_array[6][c] = pw::angle_word(into_turn(a2));
            }
            i += 2;
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
        case KIND_TEXT_LIKE: {
            repair_attributes(z, i);
            const long long count = z->slot_array[5][i] & 0xFFFF;
            bool survived;
            const unsigned link = link_of(z, i);
            i = check_continuations(z, i, 3 + (count - 1) / 6, &counter, &survived);
            // A deleted text pairs nothing.
            if (survived && is_text_kind(kind) && link != 0) text_links[link] = 1;
            break;
        }
        case KIND_MULTI: {
            repair_attributes(z, i);
            bool survived;
            i = check_continuations(z, i, z->slot_array[1][i + 1], &counter, &survived);
            break;
        }
        default:
            // Unknown kinds, orphan continuation slots and delimit codes.
            z->slot_array[0][i] = SLOT_FREE;
            ++counter;
            ++i;
            break;
        }
    }

    // Primitives before the start are left as they are, but a link they
    // share with one from the start still pairs.
    for (int k = 0; pair_across_start && k < start && k < z->max; ++k) {
        const int t = type16(z, k);
        if (t == -1) break;
        if (t <= 0 || link_of(z, k) == 0) continue;
        const int kind = zumen_kind(z, k);
        if (kind == KIND_LINE) line_links[link_of(z, k)] = 1;
        if (is_text_kind(kind)) text_links[link_of(z, k)] = 1;
    }

    for (int k = start; k < z->max && type16(z, k) != -1; ++k) {
        if (type16(z, k) <= 0) continue;
        const unsigned link = link_of(z, k);
        if (link == 0) continue;
        const int kind = zumen_kind(z, k);
        if ((kind == KIND_LINE && !text_links[link]) || (is_text_kind(kind) && !line_links[link])) {
            clear_link(z, k);
            ++counter;
        }
    }
    return counter;
}

}  // namespace

int xtov_gbaketu(ZumenRecord* z, int start) { return repair(z, start, true); }

int xtov_change_new_link_code(ZumenRecord* z, int start)
{
    // The part from start gets numbers of its own, so it is repaired as a
    // set of its own: a link shared only with a primitive before start is
    // a coincidence of numbers and is cleared, not carried over.
    repair(z, start, false);
    if (start < 0) start = 0;
    std::vector<unsigned char> used(kLinkTable, 0);
    xtov_set_guards(z);
    for (int i = 0; i <= z->mat && type16(z, i) != -1; ++i)
        if (type16(z, i) > 0) used[link_of(z, i)] = 1;

    // The texts from start by their old link number.  A new number is never
    // one in use, so no text is renumbered twice.
    std::unordered_map<unsigned, std::vector<int>> texts;
    for (int i = start; i <= z->mat && type16(z, i) != -1; ++i)
        if (type16(z, i) > 0 && is_text_kind(zumen_kind(z, i)) && link_of(z, i) != 0)
            texts[link_of(z, i)].push_back(i);

    unsigned candidate = 1;
    for (int i = start; i <= z->mat && type16(z, i) != -1; ++i) {
        if (type16(z, i) <= 0 || zumen_kind(z, i) != KIND_LINE) continue;
        const unsigned old = link_of(z, i);
        if (old == 0) continue;
        while (candidate <= 65534 && used[candidate]) ++candidate;
        if (candidate > 65534) break;
        used[candidate] = 1;
        const int32_t fresh = static_cast<int32_t>(candidate << 16);
        z->slot_array[2][i] = (z->slot_array[2][i] & 0xFFFF) | fresh;
        const auto found = texts.find(old);
        if (found != texts.end())
            for (const int t : found->second) z->slot_array[2][t] = (z->slot_array[2][t] & 0xFFFF) | fresh;
    }
    return 1;
}
