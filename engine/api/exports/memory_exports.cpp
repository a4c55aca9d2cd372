// The memory exports: the engine's own movable blocks.  Every block the
// engine hands to a caller is one of these, and the caller frees it here:
// the caller's copy of any allocator never sees the engine's blocks.
#include "engine/api/exports/export_guard.h"
#include "platform/files/memory_blocks.h"

namespace {

platform::MemHandle GyzMemoryOf(GyzHandle h) { return reinterpret_cast<platform::MemHandle>(h); }
GyzHandle GyzMemoryHandle(platform::MemHandle h) { return reinterpret_cast<GyzHandle>(h); }

}  // namespace

extern "C" {

GyzHandle GyzGlobalAlloc(uint32_t /*flags*/, uint64_t bytes)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&] {
        return GyzMemoryHandle(platform::mem_alloc(static_cast<std::size_t>(bytes)));
    });
}

GyzHandle GyzGlobalReAlloc(GyzHandle block, uint64_t bytes, uint32_t /*flags*/)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&] {
        return GyzMemoryHandle(platform::mem_realloc(GyzMemoryOf(block), static_cast<std::size_t>(bytes)));
    });
}

void* GyzGlobalLock(GyzHandle block)
{
    return GyzGuarded<void*>(nullptr, 0, [&] { return platform::mem_lock(GyzMemoryOf(block)); });
}

int32_t GyzGlobalUnlock(GyzHandle block)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return platform::mem_unlock(GyzMemoryOf(block)); });
}

uint64_t GyzGlobalSize(GyzHandle block)
{
    return GyzGuarded<uint64_t>(0, 0, [&] { return static_cast<uint64_t>(platform::mem_size(GyzMemoryOf(block))); });
}

GyzHandle GyzGlobalFree(GyzHandle block)
{
    return GyzGuarded<GyzHandle>(block, 0, [&] { return GyzMemoryHandle(platform::mem_free(GyzMemoryOf(block))); });
}

}  // extern "C"

// ---- The handle of a locked address (the record exports hand out
// addresses of locked blocks) ----

extern "C" GyzHandle GyzGlobalHandle(const void* address)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&] { return GyzMemoryHandle(platform::mem_handle_of(address)); });
}
