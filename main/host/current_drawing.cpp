#include "main/host/current_drawing.h"

#include "main/files/group_renumber.h"

namespace {
ZumenHandle g_handle = nullptr;
ZumenRecord* g_locked = nullptr;
}  // namespace

ZumenRecord* host_current_drawing() { return g_locked; }
ZumenHandle host_current_drawing_handle() { return g_handle; }

void host_set_current_drawing(ZumenHandle handle, ZumenRecord* locked)
{
    g_handle = handle;
    g_locked = locked;
}

int host_renumber_new_groups(int first)
{
    if (!g_locked) return 1;
    return drawing_renumber_groups(g_locked, first, 1);
}
