#include "main/host/drawing/current_drawing.h"

#include "main/files/format/group_renumber.h"
#include "main/host/state/host_state.h"

namespace {
ZumenHandle g_handle = nullptr;
ZumenRecord* g_locked = nullptr;
}  // namespace

ZumenRecord* host_current_drawing()
{
    if (Xval* x = host_xval()) return x->current_drawing;
    return g_locked;
}

ZumenHandle host_current_drawing_handle()
{
    if (Xval* x = host_xval()) return x->current_drawing_handle;
    return g_handle;
}

void host_set_current_drawing(ZumenHandle handle, ZumenRecord* locked)
{
    if (Xval* x = host_xval()) {
        x->current_drawing_handle = handle;
        x->current_drawing = locked;
        return;
    }
    g_handle = handle;
    g_locked = locked;
}

int host_renumber_new_groups(int first)
{
    ZumenRecord* z = host_current_drawing();
    if (!z) return 1;
    return drawing_renumber_groups(z, first, 1);
}
