// Capacity of the slot arrays: creation, resizing with the reserve area
// carried along, growth rules and the guard end markers.
#include <cstdlib>
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/base/basic_utils.h"

namespace {

int32_t* new_array(int words)
{
    return static_cast<int32_t*>(
        host_alloc_zeroed(nullptr, words * static_cast<int>(sizeof(int32_t))));
}

}  // namespace

int xtov_alloc_slots(ZumenRecord* z, int n)
{
    if (n < 0) return 0;
    const int words = n + ZUMEN_ARRAY_EXTRA;
    int32_t* arrays[ZUMEN_SLOT_WORDS] = {};
    for (auto& a : arrays) {
        a = new_array(words);
        if (!a) {
            for (auto& b : arrays) b = static_cast<int32_t*>(host_free(b));
            return 0;
        }
    }
    xtov_free_slots(z);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) z->slot_array[k] = arrays[k];
    z->max = n;
    z->mau = n + ZUMEN_RESERVE_OFFSET;
    z->mat = n + ZUMEN_RESERVE_END;
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    xtov_set_guards(z);
    return 1;
}

void xtov_free_slots(ZumenRecord* z)
{
    for (auto& a : z->slot_array) a = static_cast<int32_t*>(host_free_checked(a));
}

int xtov_set_end(ZumenRecord* z, int n2)
{
    if (!z || n2 < 0) return 0;
    const int n = z->max;
    if (n2 == n) return 1;
    const size_t reserve_words = ZUMEN_RESERVE_END - ZUMEN_RESERVE_OFFSET + 1;  // 1001
    const size_t new_words = static_cast<size_t>(n2) + ZUMEN_ARRAY_EXTRA;

    if (n2 > n) {
        // Grow every array first.  An array that grew while a later one
        // failed is only larger: capacity and reserve stay where they were,
        // so the drawing stays usable.
        for (auto& a : z->slot_array) {
            void* grown = std::realloc(a, new_words * sizeof(int32_t));
            if (!grown) return 0;
            a = static_cast<int32_t*>(grown);
        }
        for (auto* a : z->slot_array) {
            std::memmove(a + n2 + ZUMEN_RESERVE_OFFSET, a + n + ZUMEN_RESERVE_OFFSET,
                         reserve_words * sizeof(int32_t));
            // What lay between the old reserve and the new one is fresh.
            std::memset(a + n + ZUMEN_RESERVE_OFFSET, 0,
                        static_cast<size_t>(n2 - n) * sizeof(int32_t));
        }
    } else {
        for (auto* a : z->slot_array) {
            std::memmove(a + n2 + ZUMEN_RESERVE_OFFSET, a + n + ZUMEN_RESERVE_OFFSET,
                         reserve_words * sizeof(int32_t));
            // Positions between the guard and the reserve start empty.
            std::memset(a + n2 + 1, 0,
                        static_cast<size_t>(ZUMEN_RESERVE_OFFSET - 1) * sizeof(int32_t));
        }
        for (auto& a : z->slot_array) {
            void* shrunk = std::realloc(a, new_words * sizeof(int32_t));
            if (shrunk) a = static_cast<int32_t*>(shrunk);  // else the larger array stays
        }
    }
    z->max = n2;
    z->mau = n2 + ZUMEN_RESERVE_OFFSET;
    z->mat = n2 + ZUMEN_RESERVE_END;
    z->slot_array[0][n2] = SLOT_END;
    if (z->last_end > n2 && z->last_end < z->mau) z->last_end = n2;
    return 1;
}

int xtov_add_gyw_mem(ZumenRecord* z, int n) { return xtov_set_end(z, n); }

int zumen_ensure_capacity(ZumenRecord* z, int needed, int new_capacity)
{
    if (z->max >= needed) return 1;
    if (new_capacity < needed) new_capacity = needed;
    return xtov_set_end(z, new_capacity);
}

int extend_max(ZumenRecord* z, int index)
{
    if (index >= z->mau) return z->mat - index > 500 ? 1 : 0;
    if (z->max - index <= 500) {
        if (!xtov_set_end(z, z->max + ZUMEN_GROWTH_STEP)) return z->max - index > 500 ? 1 : 0;
    }
    return z->max - index > 500 ? 1 : 0;
}

void xtov_memory_kakuho(ZumenRecord* z, int index)
{
    const int n = z->max;
    if (index <= n && n < index + 500) xtov_set_end(z, n + ZUMEN_GROWTH_STEP);
}

void xtov_set_guards(ZumenRecord* z)
{
    z->slot_array[0][z->max] = SLOT_END;
    z->slot_array[0][z->mat] = SLOT_END;
}
