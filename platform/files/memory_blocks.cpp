/*
 * Keeps heap blocks behind small, separately allocated entries whose addresses serve as handles. A
 * set of live entries, guarded by one mutex, decides whether a handle is known before it is
 * dereferenced. Each entry counts its locks: while the count is above zero, resizing is refused
 * and the data address can be mapped back to its handle.
 */
#include "platform/files/memory_blocks.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace platform {

struct MemBlockEntry {
    void* data = nullptr;
    std::size_t size = 0;
    int locks = 0;
};

namespace {
// Live handles; a handle not in the set is refused by every call.  Like the
// Win32 heap it stands in for, the table may be used from any thread, so
// every call holds the table lock.
std::unordered_set<MemBlockEntry*>& live()
{
    static std::unordered_set<MemBlockEntry*> set;
    return set;
}

std::mutex& table_lock()
{
    static std::mutex m;
    return m;
}

// Call with the table lock held and keep it while using the result, or another thread could free
// the entry in between. The pointer is only looked up by value here.
MemBlockEntry* checked(MemHandle h)
{
    if (!h || live().count(h) == 0) return nullptr;
    return h;
}
}  // namespace

MemHandle mem_alloc(std::size_t size)
{
    // Never hand out a zero-sized block: a lock must return a valid pointer.
    void* data = std::calloc(size ? size : 1, 1);
    if (!data) return nullptr;
    auto* e = new (std::nothrow) MemBlockEntry;
    if (!e) {
        std::free(data);
        return nullptr;
    }
    e->data = data;
    e->size = size;
    std::lock_guard<std::mutex> guard(table_lock());
    // Inserting may throw when the set needs memory; nobody else has seen the entry yet, so both
    // allocations are simply released.
    try {
        live().insert(e);
    } catch (const std::bad_alloc&) {
        delete e;
        std::free(data);
        return nullptr;
    }
    return e;
}

MemHandle mem_free(MemHandle h)
{
    if (!h) return nullptr;
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    if (!e) return h;
    live().erase(e);
    std::free(e->data);
    delete e;
    return nullptr;
}

void* mem_lock(MemHandle h)
{
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    if (!e) return nullptr;
    ++e->locks;
    return e->data;
}

int mem_unlock(MemHandle h)
{
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    if (!e) return 0;
    // Surplus unlocks stop at 0; a negative count would let a later lock leave the block unpinned.
    if (e->locks > 0) --e->locks;
    return e->locks;
}

int mem_lock_count(MemHandle h)
{
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    return e ? e->locks : 0;
}

MemHandle mem_realloc(MemHandle h, std::size_t size)
{
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    if (!e || e->locks > 0) return nullptr;
    void* data = std::realloc(e->data, size ? size : 1);
    // A failed realloc leaves the old block intact, so the entry stays unchanged and h remains
    // usable.
    if (!data) return nullptr;
    // Growing from 4 to 10 clears bytes 4 to 9, which realloc leaves undefined.
    if (size > e->size) std::memset(static_cast<char*>(data) + e->size, 0, size - e->size);
    e->data = data;
    e->size = size;
    return h;
}

std::size_t mem_size(MemHandle h)
{
    std::lock_guard<std::mutex> guard(table_lock());
    MemBlockEntry* e = checked(h);
    return e ? e->size : 0;
}

bool mem_is_handle(MemHandle h)
{
    std::lock_guard<std::mutex> guard(table_lock());
    return checked(h) != nullptr;
}

MemHandle mem_handle_of(const void* data)
{
    if (!data) return nullptr;
    std::lock_guard<std::mutex> guard(table_lock());
    // Scans the whole table and matches only the exact start address, not one inside a block.
    for (MemBlockEntry* e : live())
        if (e->data == data && e->locks > 0) return e;
    return nullptr;
}

}  // namespace platform
