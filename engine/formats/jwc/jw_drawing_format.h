// The JW-CAD drawing formats (jwc and jww) as entries of the drawing
// formats (jw_drawing_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// Reads or writes a jww drawing (jww 1) or a jwc one: 1, or 0 with the
// document's last error.
int OpenJwDrawing(CTovwinDoc& doc, const char* path, int jww);
int SaveJwDrawing(CTovwinDoc& doc, const char* path, int jww);

// Adds the jwc and jww entries.
void RegisterJwDrawingFormats(DrawingFormatTable& table);
