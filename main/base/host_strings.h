// Host strings: heap texts the host makes for plug-ins, entered in a
// registry of block addresses (sorted ascending) so that a free request for a
// block the host did not make frees nothing and every block still registered
// is freed at shut-down.  The registry's fields live in the host state
// record; host start-up binds them here.  Until then tracking is off.
#pragma once

#include <cstdint>

struct HostStringRegistry {
    int32_t* tracking_on;  // alloc_tracking_on
    int32_t* count;        // alloc_table_count
    int32_t* capacity;     // alloc_table_capacity
    void*** table;         // alloc_table
};

// Binds the registry fields (all four pointers), or unbinds with null.
void host_bind_string_registry(const HostStringRegistry* registry);

// Replaces a host string with text + suffix (or a zeroed block of size bytes
// when text is null and size > 0; nothing when both are absent).  An old
// block that the registry does not hold is left untouched.
char* host_string_assign(char* old, const char* text, const char* suffix, int size);
void* host_string_free(void* block);
void host_track_block(void* block);
int host_untrack_block(void* block);
void host_grow_tracking_table();
void host_free_all_tracked();
