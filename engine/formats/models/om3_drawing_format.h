// The OM3 models as an entry of the drawing formats, read only
// (om3_drawing_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

// Adds the OM3 entry.
void RegisterOm3DrawingFormats(DrawingFormatTable& table);
