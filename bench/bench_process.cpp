// The benchmark program runs with the allocator set as the program sets it
// (freed memory kept for reuse), so that the figures are those a user sees.
#include "platform/process/freed_memory.h"

namespace {

const bool kAllocatorSet = (platform::keep_freed_memory(), true);

}  // namespace
