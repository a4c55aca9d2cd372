#include "platform/system/color_dialog.h"

namespace platform {

namespace {
ColorDialogBackend* g_backend = nullptr;
}

void set_color_dialog_backend(ColorDialogBackend* backend) { g_backend = backend; }

unsigned choose_color(unsigned start)
{
    unsigned chosen = start;
    if (g_backend == nullptr || !g_backend->choose(start, chosen)) return start;
    return chosen & 0xFFFFFF;
}

}  // namespace platform
