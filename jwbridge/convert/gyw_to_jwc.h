// A Gyw work file as a jwc drawing of the older JW-CAD program: lines and
// circles and arcs by the code tables (lines of line type 15 as auxiliary
// lines when asked), texts with their sizes ordered into the ten text
// types, placed on the drawing's lower-left reference point.
#pragma once

#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"

struct GywToJwcOptions {
    int auxiliaryLines = 1;  // "m_hojyo_line_sw"
    double paperSize = 841;  // millimetres, a width of the paper table
    int paperCode = 1;
};

// The paper code and width of a paper size: the first table width w with
// w - 5 < size <= w + 10 (1199 is still A0), else code 1 and 841.
void MatchJwcPaper(double size, int* code, double* width);

// The jwc code tables: Gyw colour to jwc colour (pen), Gyw line type to
// jwc line type (codes 0..15).
int GywJwcColor(int code);
int GywJwcLineType(int code);

// The jwc image of the Gyw drawing, with the converter library's header
// texts: 1, or 0 when its characters do not fit the string area (64 KB).
int gyw_to_jwc(const GywImage& gyw, const GywToJwcOptions& options, JwcImage& out);
