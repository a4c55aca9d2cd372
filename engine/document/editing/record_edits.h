// Free record functions behind the document's attribute edits: heights and
// thicknesses, fills and arc sweeps.
#pragma once

#include "engine/records/record_cell.h"

// Base height (set_height) and thickness (set_thickness) of flat records,
// passed on to the members of polylines, extended polygons and packages
// other than block packages; 3D records stay as they are.  1.
int PrimSetHeightThickness(Cgyz* rec, int set_height, int set_thickness, double height, double thickness);
// With apply set, the fill code and RGB; 1.
int PrimChangeFillColor(Cgyz* rec, int apply, int code, int rgb);
// end - start when start < end, else end + 360 - start.
double ArcSweepDegrees(double start, double end);
