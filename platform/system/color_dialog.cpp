/*
 * Forwards colour requests to one installed backend, which is not owned here and must stay alive
 * while installed.
 */
#include "platform/system/color_dialog.h"

namespace platform {

namespace {
ColorDialogBackend* g_backend = nullptr;
}

void set_color_dialog_backend(ColorDialogBackend* backend) { g_backend = backend; }

unsigned choose_color(unsigned start)
{
    unsigned chosen = start;
    if (g_backend == nullptr || !g_backend->choose(start, nullptr, chosen)) return start;
    return chosen & 0xFFFFFF;
}

bool choose_color(unsigned start, const unsigned* custom, unsigned& chosen)
{
    unsigned picked = start;
    // The backend writes to a local, so chosen keeps its value on cancel.
    if (g_backend == nullptr || !g_backend->choose(start, custom, picked)) return false;
    chosen = picked & 0xFFFFFF;
    return true;
}

}  // namespace platform
