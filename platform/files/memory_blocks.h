// Movable memory blocks behind handles, as drawings and font stores keep
// them: a handle stays valid while its block may be resized; the block is
// reached by locking the handle and pinned until the matching unlock.
#pragma once

#include <cstddef>

namespace platform {

struct MemBlockEntry;
// Opaque handle of a block.  Never equal to the address of its own data.
using MemHandle = MemBlockEntry*;

// Allocates a zero-filled block; null when memory is exhausted.
MemHandle mem_alloc(std::size_t size);
// Frees the block (locked or not); returns null.  A null handle is ignored;
// an unknown handle is refused (returns the handle) and nothing is freed.
MemHandle mem_free(MemHandle h);
// Pins the block and returns its data; null for a null or unknown handle.
void* mem_lock(MemHandle h);
// Releases one lock; returns the number of locks that remain held (0 also
// for a null or unknown handle, as the Win32 call does).
int mem_unlock(MemHandle h);
// Number of locks currently held.
int mem_lock_count(MemHandle h);
// Resizes the block; new bytes are zero.  Refused (returns null) while the
// block is locked, as a movable block cannot move then; else returns h.
MemHandle mem_realloc(MemHandle h, std::size_t size);
// Size in bytes; 0 for a null or unknown handle.
std::size_t mem_size(MemHandle h);
// True when h is a live handle of this table.
bool mem_is_handle(MemHandle h);
// The handle of the locked block whose data starts at the address (as a
// pointer got from mem_lock); null for any other address.
MemHandle mem_handle_of(const void* data);

}  // namespace platform
