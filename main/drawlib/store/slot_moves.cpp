// Moving slots: inserting space, copying, moving one primitive, compacting
// deleted slots away, copying between drawings and moving blocks of slots.
#include <cstring>

#include "main/drawlib/store/drawing_store.h"

namespace {

// Copies n slots (all seven words) from one position to another of the same
// drawing; overlapping ranges are allowed.
void move_slots(ZumenRecord* z, int from, int to, int n)
{
    if (n <= 0 || from == to) return;
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        std::memmove(z->slot_array[k] + to, z->slot_array[k] + from,
                     static_cast<size_t>(n) * sizeof(int32_t));
}

bool slot_moves_range_ok(const ZumenRecord* z, int first, int n)
{
    return first >= 0 && n >= 0 && first + n - 1 <= z->mat;
}

}  // namespace

int xtov_copy_slots(ZumenRecord* z, int source, int target, int n)
{
    if (n <= 0) return target;
    if (!slot_moves_range_ok(z, source, n) || !slot_moves_range_ok(z, target, n)) return target;
    move_slots(z, source, target, n);
    return target + n;
}

void xtov_move_words(ZumenRecord* z, int first, int last, int to)
{
    const int n = last - first + 1;
    if (first < 0 || n <= 0 || !slot_moves_range_ok(z, first, n) || !slot_moves_range_ok(z, to, n)) return;
    move_slots(z, first, to, n);
}

int xtov_insert_space(ZumenRecord* z, int start, int end, int count)
{
    if (start < 0) return 0;
    if (end <= 0) end = xtov_find_end(z, -end);
    if (end < 0 || end < start) return 0;
    if (count <= 0) return 1;
    if (start < z->mau) {
        // The shifted list must stay inside the main area with the usual
        // margin; grow in steps as the other writers do.
        if (end + count + 500 > z->max &&
            !zumen_ensure_capacity(z, end + count + 500, z->max + ZUMEN_GROWTH_STEP))
            return 0;
    } else if (end + count + 10 > z->mat) {
        return 0;
    }
    move_slots(z, start, start + count, end - start + 1);
    for (int i = start; i < start + count; ++i) z->slot_array[0][i] = SLOT_FREE;
    return 1;
}

int xtov_move_primitive(ZumenRecord* z, int from, int to)
{
    const int a = from;
    int b = to;
    if (a == b) return a;
    if (b < 0) b = xtov_find_end(z, a);
    if (b < 0) return a;
    const int k = xtov_slot_count(z, a);
    if (k <= 0) return a;

    int e;
    if (a < z->max) {
        e = xtov_find_end(z, a);
        if (e < 0 || b > e) return a;
        if (z->max < e + k + 100 && !xtov_set_end(z, e + k + 100)) return a;
    } else {
        if (a < z->mau || b < z->mau) return a;
        e = xtov_find_end(z, z->mau);
        if (e < 0 || b > e || e + k + 100 > z->mat) return a;
    }

    // Land on the head of a primitive, never inside one.
    while (b > 0 && (z->slot_array[0][b] & 0xFFFF) == SLOT_CONTINUATION) --b;
    if (a == b) return a;

    move_slots(z, b, b + k, e - b + 1);
    const int src = a > b ? a + k : a;
    move_slots(z, src, b, k);
    xtov_delete_primitive(z, src);
    z->last_end = e + k;
    return b;
}

int xtov_gpack(ZumenRecord* z, int start, int end, int tracked)
{
    if (start < 0) start = 0;
    if (start >= z->max) return -1;
    xtov_set_guards(z);
    int t = tracked;
    auto type = [z](int i) { return zumen_type16(z, i); };

    if (end < start) {
        // End mode: compact everything from start to the end marker.
        int w = start;
        while (type(w) != 0 && type(w) != -1) ++w;
        if (type(w) == -1) {
            z->last_end = w;
            return t >= 0 ? t : w;
        }
        int r = w;
        for (;;) {
            int p = r;
            while (type(p) == 0) ++p;
            int q = p;
            while (type(q) != 0 && type(q) != -1) ++q;
            move_slots(z, p, w, q - p + 1);
            if (p <= t && t <= q) t -= p - w;
            w += q - p;
            if (type(w) == -1) break;
            r = q;
        }
        z->last_end = w;
        return t >= 0 ? t : w;
    }

    // Range mode: compact start .. end and clear what is freed behind.
    if (end > z->mat) end = z->mat;
    int w = -1;
    for (int i = start; i < end; ++i)
        if (type(i) == 0) {
            w = i;
            break;
        }
    if (w < 0) return t >= 0 ? t : end;
    int r = w;
    for (;;) {
        int p = r;
        while (p <= end && type(p) == 0) ++p;
        int q = p;
        while (q <= end && type(q) != 0) ++q;
        if (q == p) break;
        move_slots(z, p, w, q - p);
        if (p <= t && t < q) t -= p - w;
        w += q - p;
        r = q;
    }
    for (int i = w; i <= end; ++i)
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) z->slot_array[k][i] = 0;
    return t >= 0 ? t : w - 1;
}

int xtov_bridge(ZumenRecord* source, int first, int last, ZumenRecord* target, int at)
{
    int a = first, b = last, c = at;
    bool append = false;
    if (a < 0 || a > source->mat) return -1;
    if (c < 0) {
        c = xtov_find_mark(target, 0, c);
        append = true;
        if (c < 0) return -1;
    }
    if (b < 0) b = xtov_find_mark(source, a, b);
    if (b < a || b > source->mat) return -1;

    const int n = b - a + 1;
    const int first_target = append ? c + 1 : c;
    if (c < target->max) {
        if (c + (b - a) + 500 > target->max &&
            !xtov_set_end(target, c + (b - a) + 5500))
            return -1;
    } else if (first_target + n - 1 >= target->mat) {
        // The reserve list never grows: the copy must fit before its guard.
        return -1;
    }
    if (append) target->slot_array[0][c] = SLOT_FREE;
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        std::memmove(target->slot_array[k] + first_target, source->slot_array[k] + a,
                     static_cast<size_t>(n) * sizeof(int32_t));
    return c;
}

int xtov_gntrn(ZumenRecord* z, int first, int last, int to)
{
    const int a = first, b = last, c = to;
    if (b < a || a < 0 || b >= z->mat || c < 0) return 0;
    if (a < z->max && z->max < b) return 0;
    if (c > z->max) {
        if (b - a > 1200) return 0;
        // The block must stay inside the arrays.
        if (c + (b - a) > z->mat) return 0;
    } else if (b + c - a + 500 >= z->max) {
        if (!xtov_set_end(z, b + c - a + ZUMEN_GROWTH_STEP)) return 0;
    }
    move_slots(z, a, c, b - a + 1);
    return 1;
}
