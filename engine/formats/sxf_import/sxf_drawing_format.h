// The SXF drawing formats (SFC and P21) as entries of the drawing formats
// (sxf_drawing_format.cpp): read by this room, written by sxf_export/.
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// The SXF import (sxf_import_driver.cpp) and the SXF writer
// (engine/formats/sxf_export/sxf_write_driver.cpp) of sfc drawings, or
// p21 ones (p21 1): 1, or 0 with the document's last error.
int OpenSxfDrawing(CTovwinDoc& doc, const char* path, int p21);
int SaveSxfDrawing(CTovwinDoc& doc, const char* path, int p21);

// Adds the SXF entry (both extensions).
void RegisterSxfDrawingFormats(DrawingFormatTable& table);
