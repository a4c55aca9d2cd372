// Outlines and boxes of text records (types 5 and 20) without a window:
// five points (lower-left, upper-left, upper-right, lower-right and the
// lower-left again, in the text's own frame) from the record's frame, its
// fit box or its characters measured by the record's sizes.  Sizes of texts
// with paper sizes (scaleflag) are divided by the drawing scale the caller
// passes.
//
// Texts with inline control codes are laid out run by run when the engine's
// text measurement is present (engine_neighbours.h); without it their
// outline is taken from their characters like any other text.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

void TextOutline(const Cgyz* text, double scale, double xs[5], double ys[5]);
void GetTextBounds(const Cgyz* text, double scale, double* x0, double* y0, double* z0, double* x1, double* y1,
                   double* z1);
// The frame of a rectangle text, hanging below and to the right of the base
// point, turned about it.
void TextRecordBoxCorners(const Cgyz* text, double xs[5], double ys[5]);
void FitModeBoxCorners(const Cgyz* text, double scale, double xs[5], double ys[5]);
// The outline of a cp932 string laid out from the sizes (CR breaks lines);
// 0 for an empty string (all five points at (x, y)), else 1.  z is not used.
int TextBoxCorners(const char* text, double x, double y, double z, double height, double width, double spacing,
                   double line_spacing, double angle, int code, double xs[5], double ys[5]);
// One text record per run of a text with inline control codes or line
// breaks, placed as the text shows them; the cell count (also in *count),
// 0 when there is nothing to lay out or the measurement is missing.
int ExpandCodedText(const Cgyz* text, int* count, RecordArea& area, double scale);
