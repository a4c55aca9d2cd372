// The Gyw, Gyp and MDL drawing formats: the readers and writers of their
// entries in the registry of drawing formats (drawing_glue.cpp).
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// Reads the file into the document, or writes the document to it: 1, or
// 0 with the last error (the driver's read or write code, 0x10002/0x20002
// when memory ran out).
int OpenGywDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int OpenGypDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int OpenMdlDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveGywDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveGypDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveMdlDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// What a Gyw or a Gyp file cannot hold that the drawing holds (points and
// paper-space layouts; in a Gyp file pictures too): kSaveNoticeLeftOut or 0.
int GywDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest& request);
int GypDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest& request);
