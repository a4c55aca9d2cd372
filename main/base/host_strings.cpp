// The registry of host strings: a table of block addresses in ascending
// order, so that only blocks the host made are ever freed on request and
// every block still registered is freed at shut-down.
#include "main/base/host_strings.h"

#include <cstdlib>
#include <cstring>
#include <functional>

#include "main/base/basic_utils.h"

namespace {

HostStringRegistry g_registry{};
bool g_bound = false;

constexpr int32_t GROWTH_FREE = 100;   // fewer free entries than this: grow
constexpr int32_t GROWTH_STEP = 1000;  // entries added per growth

bool tracking_on() { return g_bound && *g_registry.tracking_on != 0; }

bool less(const void* a, const void* b) { return std::less<const void*>{}(a, b); }

// Index of the first entry not below the block (binary search).
int32_t lower_bound(void** table, int32_t n, const void* block)
{
    int32_t lo = 0;
    int32_t hi = n;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (less(table[mid], block))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

void host_bind_string_registry(const HostStringRegistry* registry)
{
    if (registry == nullptr || registry->tracking_on == nullptr || registry->count == nullptr ||
        registry->capacity == nullptr || registry->table == nullptr) {
        g_registry = HostStringRegistry{};
        g_bound = false;
        return;
    }
    g_registry = *registry;
    g_bound = true;
}

void host_grow_tracking_table()
{
    if (!g_bound) return;
    int32_t count = *g_registry.count;
    int32_t capacity = *g_registry.capacity;
    if (capacity >= count + GROWTH_FREE) return;
    size_t grown_capacity = static_cast<size_t>(capacity) + GROWTH_STEP;
    void** grown = static_cast<void**>(std::realloc(*g_registry.table, grown_capacity * sizeof(void*)));
    if (grown == nullptr) return;  // out of memory: the table stays as it was
    std::memset(grown + capacity, 0, GROWTH_STEP * sizeof(void*));
    *g_registry.table = grown;
    *g_registry.capacity = static_cast<int32_t>(grown_capacity);
}

void host_track_block(void* block)
{
    if (block == nullptr || !tracking_on()) return;
    host_grow_tracking_table();
    void** table = *g_registry.table;
    int32_t n = *g_registry.count;
    if (table == nullptr || n >= *g_registry.capacity) return;  // no room: stays untracked
    int32_t at = lower_bound(table, n, block);
    if (at < n && table[at] == block) return;  // already registered
    std::memmove(table + at + 1, table + at, static_cast<size_t>(n - at) * sizeof(void*));
    table[at] = block;
    *g_registry.count = n + 1;
}

int host_untrack_block(void* block)
{
    if (block == nullptr) return 1;
    if (!g_bound) return 0;
    host_grow_tracking_table();
    void** table = *g_registry.table;
    int32_t n = *g_registry.count;
    if (table == nullptr || n <= 0) return 0;
    int32_t at = lower_bound(table, n, block);
    if (at >= n || table[at] != block) return 0;
    std::memmove(table + at, table + at + 1, static_cast<size_t>(n - at - 1) * sizeof(void*));
    table[n - 1] = nullptr;
    *g_registry.count = n - 1;
    return 1;
}

char* host_string_assign(char* old, const char* text, const char* suffix, int size)
{
    // While the registry holds a table, a block it does not hold (a plug-in's
    // buffer, a result-ring text, a block already freed) is never resized or
    // freed here, just as host_string_free never frees it: the result is a
    // fresh block built from the texts and the old block is left alone.
    if (old != nullptr && tracking_on() && *g_registry.table != nullptr &&
        host_untrack_block(old) == 0)
        old = nullptr;
    else
        host_untrack_block(old);
    char* made = host_string_build(old, text, suffix, size);
    host_track_block(made);
    return made;
}

void* host_string_free(void* block)
{
    if (!tracking_on() || *g_registry.table == nullptr) {
        host_free(block);
        return nullptr;
    }
    if (block != nullptr && host_untrack_block(block) == 1) std::free(block);
    return nullptr;
}

void host_free_all_tracked()
{
    if (!g_bound) return;
    void** table = *g_registry.table;
    if (table != nullptr) {
        for (int32_t i = 0; i < *g_registry.count; ++i) std::free(table[i]);
        std::free(table);
    }
    *g_registry.table = nullptr;
    *g_registry.count = 0;
    *g_registry.capacity = 0;
}
