// The 256 colour numbers of DXF and DWG files (the AutoCAD Color Index) as
// RGB: 1..9 the named colours, 10..249 24 hues 15 degrees apart in five
// levels of brightness, full and half saturation in turn, 250..255 greys.
#pragma once

#include <cstdint>

// 0x00RRGGBB of a colour number 1..255; 0 for any other number.
uint32_t dxf_palette_rgb(int index);
