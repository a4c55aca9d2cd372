// The OM3 models: the reader of their entry in the registry of drawing
// formats, read only (om3_drawing_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// The model read over the default template: 1, or 0 with the last error.
int Om3FormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
