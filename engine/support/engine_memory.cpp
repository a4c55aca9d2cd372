/*
 * Wraps the C allocator so that blocks come zero-filled and a failure shows as null or false.
 * Allocating and resizing first ask one shared counter, through which tests force failures;
 * ByteBlock builds on these functions.
 */
#include "engine/support/engine_memory.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

long g_fail_at = 0;         // 0: off; else the count at which to fail
bool g_fail_later = false;  // fail that one and every later one
long g_counted = 0;

}  // namespace

// Refused requests count too. After FailAllocation(2) the second request fails and the third
// succeeds, unless every_later is set.
bool AllocationAllowed()
{
    ++g_counted;
    if (g_fail_at == 0) return true;
    if (g_counted == g_fail_at) return false;
    return !(g_fail_later && g_counted > g_fail_at);
}

void FailAllocation(long nth, bool every_later)
{
    g_counted = 0;
    g_fail_at = nth > 0 ? nth : 0;
    g_fail_later = every_later;
}

long AllocationsCounted() { return g_counted; }

void* AllocZeroed(std::size_t bytes)
{
    if (!AllocationAllowed()) return nullptr;
    // Asks for at least one byte, so null means failure and not an empty request.
    return std::calloc(bytes == 0 ? 1 : bytes, 1);
}

void* ReallocZeroed(void* p, std::size_t old_bytes, std::size_t new_bytes)
{
    if (!p) return AllocZeroed(new_bytes);
    if (!AllocationAllowed()) return nullptr;
    void* q = std::realloc(p, new_bytes == 0 ? 1 : new_bytes);
    if (!q) return nullptr;
    if (new_bytes > old_bytes) std::memset(static_cast<unsigned char*>(q) + old_bytes, 0, new_bytes - old_bytes);
    return q;
}

void FreeBlock(void* p) { std::free(p); }

bool ByteBlock::Allocate(std::size_t bytes)
{
    Free();
    data_ = AllocZeroed(bytes);
    if (!data_) return false;
    size_ = bytes;
    return true;
}

bool ByteBlock::Resize(std::size_t bytes)
{
    // The result is kept apart until it is known to be good, so a failure leaves the block and its
    // size as they were.
    void* q = ReallocZeroed(data_, size_, bytes);
    if (!q) return false;
    data_ = q;
    size_ = bytes;
    return true;
}

void ByteBlock::Free()
{
    FreeBlock(data_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
