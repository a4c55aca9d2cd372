// The colour maps between host colours 0..15 and DWG colour numbers that the
// converter-settings writer puts into the converter's settings.
#pragma once

#include <cstdint>

extern int32_t dwg_color_of_pen[16];    // DWG colour number of host colour n
extern int32_t pen_of_dwg_color[256];   // host colour of DWG colour n (0: none)

// Fills both maps (start-up).
void host_fill_converter_colors();
