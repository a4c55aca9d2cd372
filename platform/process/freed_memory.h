// How the process keeps the memory it frees.
#pragma once

namespace platform {

// Keeps freed memory in the process for the next allocations instead of
// handing it back to the system at once: the planar booleans of a long union
// (thousands of outlines, one boolean after the other) free and take the
// same megabytes again and again, and memory handed back must be mapped and
// cleared afresh by the system each time.  Up to 64 MB of free memory at the
// top of the heap is kept; blocks of 32 MB or more are still mapped on their
// own and given back when freed.  Call once, early in main.
void keep_freed_memory();

}  // namespace platform
