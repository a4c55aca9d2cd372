// The JW-CAD drawing formats (jwc and jww): the readers and writers of
// their entries in the registry of drawing formats (jw_drawing_format.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// Reads or writes a jww drawing (jww 1) or a jwc one: 1, or 0 with the
// document's last error.
int OpenJwDrawing(CTovwinDoc& doc, const char* path, int jww);
int SaveJwDrawing(CTovwinDoc& doc, const char* path, int jww);

// The entries' readers (over the default template) and writers (what the
// files cannot hold exploded first): 1, or 0 with the last error.
int OpenJwcDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int OpenJwwDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveJwcDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveJwwDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
// What a JW-CAD file cannot hold: paper-space layouts and hatch records
// (both), pictures and fills and layer names (jwc).
int JwcDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest& request);
int JwwDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest& request);
