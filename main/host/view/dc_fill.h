// Filling a rectangle of a device context with one colour, as a solid brush
// fill does: left and top included, right and bottom excluded, the pixels
// replaced whatever raster operation the context has.  The context's pen,
// brush and raster operation are put back afterwards.
#pragma once

#include "platform/gfx/device_context.h"

void dc_fill_rect(platform::DeviceContext* dc, int left, int top, int right, int bottom,
                  platform::ColorRef color);
