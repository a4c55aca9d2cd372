// The hook through which writers draw what they wrote at once.
#include "main/drawlib/primitives/primitive_write.h"

namespace {
DrawlibDrawOne g_draw_one = nullptr;
}

void drawlib_set_draw_one(DrawlibDrawOne draw_one) { g_draw_one = draw_one; }

int drawlib_draw_one(ZumenRecord* z, void* dc, int index, int mode)
{
    if (!dc || !g_draw_one || index < 0) return 0;
    return g_draw_one(z, dc, index, mode);
}
