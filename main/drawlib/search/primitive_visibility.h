// Whether a primitive is displayed: the test the search filter applies to
// primitives on hidden layers.  The display code may install its own test;
// without one a primitive is displayed when its layer is shown in
// `disp_layer` and neither `hide_style8_sw` (style 8 hidden) nor
// `only_style8_sw` (only style 8 shown) hides it.
#pragma once

#include "main/drawlib/store/zumen_record.h"

using DrawlibVisibilityTest = int (*)(ZumenRecord* z, int index);
void drawlib_set_visibility_test(DrawlibVisibilityTest test);
// 1 when the primitive whose head is at index is displayed, else 0.
int drawlib_primitive_displayed(ZumenRecord* z, int index);
