// The document's own drawing files, the compound archives Gyz, Gys
// (protected) and Gyx, as entries of the drawing formats.
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// The archive read (Gyz, Gys or Gyx by the request's kind), its end marker
// and layouts, the old-version conversions and the material companion
// (open_dispatch.cpp): 1, or 0 with the last error.
int OpenArchiveDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
// The archive save with its preparation and the records put back after it
// (save_dispatch.cpp): 1, or 0 with the last error.
int SaveArchiveDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// Adds the Gyz, Gys and Gyx entries.
void RegisterArchiveDrawingFormats(DrawingFormatTable& table);
