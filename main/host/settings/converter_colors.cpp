/*
 * Fills both colour maps so that each of the 16 host colours comes back from DWG unchanged: host
 * colour 9 goes out as 172, and both 172 and 121 come back as 9.
 */
#include "main/host/settings/converter_colors.h"

int32_t dwg_color_of_pen[16];
int32_t pen_of_dwg_color[256];

void host_fill_converter_colors()
{
    static const int32_t kDwg[16] = {0, 5, 1, 6, 3, 4, 2, 7, 9, 172, 12, 212, 92, 132, 51, 8};
    for (int32_t& c : pen_of_dwg_color) c = 0;
    for (int pen = 0; pen < 16; ++pen) {
        dwg_color_of_pen[pen] = kDwg[pen];
        pen_of_dwg_color[kDwg[pen]] = pen;
    }
    // Further DWG colours that map onto host colours.
    pen_of_dwg_color[105] = 10;
    pen_of_dwg_color[109] = 14;
    pen_of_dwg_color[113] = 12;
    pen_of_dwg_color[117] = 13;
    pen_of_dwg_color[121] = 9;
    pen_of_dwg_color[125] = 11;
}
