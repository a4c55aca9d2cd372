// The visibility test used by the searches, gathers and chain walks.
#include "main/drawlib/search/primitive_visibility.h"

namespace {

DrawlibVisibilityTest g_test = nullptr;

int layer_and_style_test(ZumenRecord* z, int index)
{
    const int layer = z->slot_array[0][index] & 0xFF;
    const int style = z->slot_array[2][index] & 0xFF;
    if (z->disp_layer[layer] == 0) return 0;
    if (z->hide_style8_sw == 1 && style == 8) return 0;
    if (z->only_style8_sw == 1 && style != 8) return 0;
    return 1;
}

}  // namespace

void drawlib_set_visibility_test(DrawlibVisibilityTest test) { g_test = test; }

int drawlib_primitive_displayed(ZumenRecord* z, int index)
{
    if (index < 0 || index > z->mat) return 0;
    return g_test ? g_test(z, index) : layer_and_style_test(z, index);
}
