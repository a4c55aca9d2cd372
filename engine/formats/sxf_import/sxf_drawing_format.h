// The SXF drawing formats (SFC and P21): the reader and writer of their
// entry in the registry of drawing formats (sxf_drawing_format.cpp), read by
// this room, written by sxf_export/.
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// The SXF import (sxf_import_driver.cpp) and the SXF writer
// (engine/formats/sxf_export/sxf_write_driver.cpp) of sfc drawings, or
// p21 ones (p21 1): 1, or 0 with the document's last error.
int OpenSxfDrawing(CTovwinDoc& doc, const char* path, int p21);
int SaveSxfDrawing(CTovwinDoc& doc, const char* path, int p21);

// The entry's reader (over the default template) and writer, the P21 form
// when the request's extension holds "P21": 1, or 0 with the last error.
int SxfFormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SxfFormatSave(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
// What an SXF file cannot hold: records in three dimensions, pictures but
// one bilevel G4 TIFF, paper-space layouts.
int SxfFormatLeftOut(const CTovwinDoc& doc, const DrawingFileRequest& request);
