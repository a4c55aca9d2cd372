// Walking the slot list: slot counts and classes, finding the end and
// marks, reserving free slots and deleting primitives.
#include "main/drawlib/store/drawing_store.h"

namespace {

bool in_arrays(const ZumenRecord* z, int i) { return i >= 0 && i <= z->mat; }

}  // namespace

// Gives 0 for free, end, continuation and other negative type words, so only the head of a
// primitive has a size.
int xtov_slot_count(ZumenRecord* z, int index)
{
    if (!in_arrays(z, index) || zumen_type16(z, index) <= 0) return 0;
    switch (zumen_kind(z, index)) {
    case KIND_LINE:
        return 1;
    case KIND_ARC:
        return 2;
    case KIND_TEXT_SB:
    case KIND_TEXT_DB:
    case KIND_TEXT_LIKE: {
        const int n = z->slot_array[5][index] & 0xFFFF;
        // The low 16 bits of word 5 hold a length, with six units to each slot after the first
        // three: 1 to 6 give 3 slots, 7 gives 4. Zero also gives 3, since -1 / 6 truncates to 0.
        return 3 + (n - 1) / 6;
    }
    case KIND_MULTI: {
        if (index + 1 > z->mat) return 1;
        const int n = z->slot_array[1][index + 1];
        // A broken count still covers the head, so walks move on.
        if (n < 1) return 1;
        // Clipped so that a primitive never covers the guard at mat: a count of 50 found at mat -
        // 10 gives 10.
        return n <= z->mat - index ? n : z->mat - index;
    }
    default:
        return 0;
    }
}

int xtov_slot_class(ZumenRecord* z, int index)
{
    if (!in_arrays(z, index)) return -1;
    const int t = zumen_type16(z, index);
    if (t > 0) return 0;
    if (t == -1) return -1;
    return 1;
}

// The guards are rewritten first, so a walk that starts at or below max stops there at the latest,
// and one that starts above it stops at mat. The hit is also stored in last_end.
int xtov_find_end(ZumenRecord* z, int start)
{
    if (start < 0) start = 0;
    xtov_set_guards(z);
    for (int i = start; i <= z->mat; ++i) {
        if (zumen_type16(z, i) == -1) {
            z->last_end = i;
            return i;
        }
    }
    return -1;
}

int xtov_search_dend(ZumenRecord* z, int start) { return xtov_find_end(z, start); }

int xtov_find_type_word(ZumenRecord* z, int start, int value)
{
    if (start < 0) start = 0;
    xtov_set_guards(z);
    for (int i = start; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        // Tested before the end check, so a search for -1 returns the end marker itself.
        if (t == value) return i;
        if (t == -1) return -1;
    }
    return -1;
}

// Accepts negative types from threshold up to -1: -2 finds a -2 mark or an end marker, whichever
// comes first. The guard at mat is never returned.
int xtov_find_mark(ZumenRecord* z, int start, int threshold)
{
    if (start < 0) start = 0;
    xtov_set_guards(z);
    for (int i = start; i < z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t < 0 && t >= threshold) return i;
    }
    return -1;
}

int xtov_yoyaku(ZumenRecord* z, int start, int n)
{
    xtov_set_guards(z);
    if (n < 0) return -1;
    int s = start;
    if (s == -1)
        s = 0;
    else if (s < 0)
        s = -s;
    if (s >= z->mat) s = 0;
    if (n == 0) return s;

    int run_start = s, run_len = 0, e = -1;
    for (int i = s; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == 0) {
            // The run is handed out without being marked, so the caller must fill it before
            // reserving again or the same slots come back.
            if (++run_len == n) return run_start;
        } else if (t == -1) {
            e = i;
            break;
        } else {
            run_start = i + 1;
            run_len = 0;
        }
    }
    if (e < 0) return -1;

    // No run long enough: append at the end marker.
    if (s > z->max) {
        if (e + n + 10 > z->mat) return -1;
    } else if (e + n + 500 > z->max) {
        // Growing may move the arrays, so pointers into them must be fetched again; the index e
        // stays valid.
        if (!xtov_set_end(z, z->max + n + ZUMEN_GROWTH_STEP)) return -1;
    }
    // The old end marker becomes the first reserved slot. With e = 40 and n = 3, slots 40 to 42
    // are freed, the end moves to 43 and 40 is returned.
    for (int i = e; i < e + n; ++i) z->slot_array[0][i] = SLOT_FREE;
    z->slot_array[0][e + n] = SLOT_END;
    z->last_end = e + n;
    return e;
}

int xtov_delete_primitive(ZumenRecord* z, int index)
{
    // The size must be read before the head is freed, because it depends on the head's type word.
    const int k = xtov_slot_count(z, index);
    if (k <= 0) return 0;
    z->slot_array[0][index] = SLOT_FREE;
    int visited = 1;
    for (int i = 1; i < k && index + i <= z->mat; ++i) {
        // Stopping at the first slot that is not a continuation keeps a wrong count from freeing
        // the next primitive.
        if ((z->slot_array[0][index + i] & 0xFFFF) != SLOT_CONTINUATION) break;
        z->slot_array[0][index + i] = SLOT_FREE;
        ++visited;
    }
    return visited;
}

int drawing_zero_primitive_range(ZumenRecord* z, int first, int last)
{
    // A range that is empty or reaches outside the arrays writes nothing.
    if (z == nullptr || first < 0 || last < first || last > z->mat) return 0;
    for (int i = first; i <= last; ++i)
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) z->slot_array[k][i] = 0;
    return 1;
}
