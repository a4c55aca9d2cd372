/*
 * Owns the single Xval and Xproc as zero-filled heap blocks, and binds the host-string registry to
 * counters and a table pointer inside Xval, so the registry cannot outlive that record.
 */
#include "main/host/state/host_state.h"

#include <cstdlib>

#include "main/base/host_strings.h"

namespace {
Xval* g_xval = nullptr;
Xproc* g_xproc = nullptr;
}  // namespace

Xval* host_xval() { return g_xval; }
Xproc* host_xproc() { return g_xproc; }

void host_allocate_state()
{
    host_release_state();
    g_xval = static_cast<Xval*>(std::calloc(1, sizeof(Xval)));
    g_xproc = static_cast<Xproc*>(std::calloc(1, sizeof(Xproc)));
    if (g_xval != nullptr) {
        HostStringRegistry registry{&g_xval->alloc_tracking_on, &g_xval->alloc_table_count,
                                    &g_xval->alloc_table_capacity, &g_xval->alloc_table};
        host_bind_string_registry(&registry);
    }
}

void host_release_state()
{
    // Must come before the frees below, because the registry's bookkeeping lies inside Xval.
    host_free_all_tracked();  // blocks still registered (nothing when already freed)
    host_bind_string_registry(nullptr);
    std::free(g_xproc);
    std::free(g_xval);
    g_xproc = nullptr;
    g_xval = nullptr;
}
