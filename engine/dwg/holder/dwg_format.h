// The DWG and DXF drawing formats: the reader and writer of their entries
// in the registry of drawing formats (dwg_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// Reads a DWG or DXF file into the document through the import (layout
// documents saved beside it when the import made them), or writes the
// document through the export (DXF unless the path ends in ".dwg"): 1, or 0
// with the last error.
int OpenDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

