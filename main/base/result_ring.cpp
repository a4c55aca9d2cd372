// The result ring: 256 host-owned text entries, of which 0..250 are used in
// turn.  The index steps before each store, so a text stays valid until 251
// further ring results have been produced.  The entries are untracked.
#include "main/base/result_ring.h"

#include "main/base/basic_utils.h"

namespace {

char* g_entries[HOST_RING_ENTRIES] = {};
int g_index = 0;

}  // namespace

char* host_ring_store(const char* text)
{
    g_index = host_step_index(g_index, 1.0, 0, HOST_RING_LAST_USED);
    // The entry is rebuilt from a copy, so the text may itself be a ring text.
    g_entries[g_index] = host_string_build(g_entries[g_index], text != nullptr ? text : "",
                                           nullptr, 0);
    if (g_entries[g_index] == nullptr) {
        static char empty[1] = "";
        empty[0] = '\0';
        return empty;  // heap exhausted
    }
    return g_entries[g_index];
}

void host_ring_free_all()
{
    for (char*& entry : g_entries) entry = static_cast<char*>(host_free(entry));
    g_index = 0;
}
