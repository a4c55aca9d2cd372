// Plain record builders: each fills caller cells with one record of a kind
// from values alone (no current attribute; callers stamp their own), and
// the copy of a block definition with its own record array.
#pragma once

#include <cstdint>

#include "engine/records/record_cell.h"

struct BlockDefinition;

// Arc (type 4, 2 cells); returns 2.
int PrimInitArcCells(Cgyz* cells, double cx, double cy, double radius, double start, double end, double height,
                     double thickness);
// Ellipse (type 7, 2 cells, angles 0 and 360); returns 2.
int PrimInitEllipseCells(Cgyz* cells, double cx, double cy, double rx, double ry, double rotation, double height,
                         double thickness);
// Elliptic arc (type 8, 2 cells); returns 2.
int PrimInitEllipticArcCells(Cgyz* cells, double cx, double cy, double rx, double ry, double rotation,
                             double start, double end, double height, double thickness);
// Polyline of n cells: the head and n - 1 line members between consecutive
// vertices (no closing member: a closed outline repeats its first vertex).
// Returns n, or -1 for no vertices.
int PrimInitPolylineCells(Cgyz* cells, int n, const double* xs, const double* ys, int polyid, int polyflag,
                          int fillByte, double height, double thickness);

// The values of an image record besides its paths.
struct ImageCellValues {
    int imageid = 0;
    int imageflag = 0;
    int tp = 0;
    int32_t maskrgb = 0;  // 0x00BBGGRR
    double baseX = 0, baseY = 0, baseZ = 0;
    double scaleX = 1, scaleY = 1;
    double width = 0, height = 0;  // picture size in drawing units
    double rotation = 0;
    float trim[4] = {};  // left, right, top, bottom
};
// Image (type 25): three cells and the path cells from the fourth.  Returns
// the cell count, or -1 for an empty absolute path.  The cells must have
// room for 3 + ReferencePathCellCount(absolutePath, relativePath).
int PrimInitImageCells(Cgyz* cells, const char* absolutePath, const char* relativePath, const ImageCellValues& v);

// The values of a viewport record.
struct ViewportCellValues {
    int viewflag = 0;
    double basePaperX = 0, basePaperY = 0;
    double baseModelX = 0, baseModelY = 0;
    double scaleModelX = 1, scaleModelY = 1;
    double rotateModel = 0;
    int fillCode = 0;
    int fillRgb = 0;
    int viewlayer = 0;
    const uint8_t* layerBits = nullptr;  // 48 bytes, or null for none
};
// Viewport (type 29, 3 cells); returns 3.
int PrimInitViewportCells(Cgyz* cells, const ViewportCellValues& v);
// Rectangle viewport: the same with kind 0 and a fourth cell (kind 82) of
// centre, half width, half height and rotation; returns 4.
int PrimInitRectViewportCells(Cgyz* cells, const ViewportCellValues& v, double cx, double cy, double halfWidth,
                              double halfHeight, double rotation);

// Copies the header and gives the target its own array of used + 2 cells
// (the records and the end marker, zero beyond).  1, or 0 with used and
// capacity 0 when memory is short.
int CopyBlockDefinition(BlockDefinition* target, const BlockDefinition* source);
