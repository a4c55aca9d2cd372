// Record-array lookups and the placement of dimension texts: finding a
// dimension's text and element by their shared dimension id, extended
// polygons by property number, attributes inherited from blocks, heights
// and thicknesses, where a dimension text sits on a measured line or arc,
// and model points seen through a viewport.
#pragma once

#include <unordered_map>

#include "engine/records/record_cell.h"

// Lookups over count cells from start (the walk enters packages).
int FindDimText(int key, const Cgyz* cells, int count, int start);
int FindDimElement(int key, const Cgyz* cells, int count, int start);
int FindExtPolyByProperty(const Cgyz* cells, int count, int key);
// For every dimension id of the array, what FindDimText and FindDimElement
// from index 0 give, found in one walk each (ids without one are absent).
void IndexDimTexts(const Cgyz* cells, int count, std::unordered_map<int, int>& first);
void IndexDimElements(const Cgyz* cells, int count, std::unordered_map<int, int>& first);
// With flag set, colour 0 (by layer) and line type 0 become the given ones;
// with it clear, colour and line type 255 (by block).  Plain packages are
// entered, others stepped over; 0.
int PrimArrayResolveByBlock(Cgyz* cells, int count, int color, int ltype, int flag);
int CountInheritAttributes(const Cgyz* cells, int count, int flag);
void PrimGetHeightAndThickness(const Cgyz* rec, double* height, double* thickness);

// The text's alignment code for a dimension text position code.
int DimTextAlignCode(int code);
// Places a dimension text on the line from start to end; 1.
int DimTextOnLine(int code, int flags, double x1, double y1, double x2, double y2, double offset, double reference,
                  double* out_x, double* out_y, double* out_angle);
// Places a dimension text on the arc; 1.
int DimTextOnArc(int code, int flags, double cx, double cy, double r, double start, double end, double offset,
                 double reference, double* out_x, double* out_y, double* out_angle);
// The model point seen at a paper point of a viewport; 0.
int ViewportPaperToModel(double paper_x, double paper_y, double model_x, double model_y, double sx, double sy,
                         double rotation, double x, double y, double* out_x, double* out_y);
