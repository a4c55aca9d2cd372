// How much memory the process can still take.
#pragma once

#include <cstdint>

namespace platform {

// The bytes of memory available to new allocations without swapping (the
// system's estimate), or 0 when the system gives none.
std::uint64_t available_memory_bytes();

}  // namespace platform
