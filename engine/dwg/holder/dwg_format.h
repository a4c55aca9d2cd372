// The DWG and DXF drawing formats as entries of the drawing formats
// (dwg_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// Reads a DWG or DXF file into the document through the registered reader
// (layout documents saved beside it when the reader made them), or writes
// the document through the registered writer (DXF unless the path ends in
// ".dwg"): 1, or 0 with the last error.
int OpenDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// Adds the DWG and DXF entries.
void RegisterDwgDrawingFormats(DrawingFormatTable& table);
