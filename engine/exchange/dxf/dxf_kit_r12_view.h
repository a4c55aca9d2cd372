// The view of a paper space viewport in R12's form: R12 has no groups for
// it, so AutoCAD keeps it in the extended data "MVIEW" of the application
// ACAD, a fixed list of values after the data's version 16 (target,
// direction, twist, view height, view centre, lens, clip planes, view mode,
// circle zoom, fast zoom, UCS icon, snap, grid, snap style, isometric
// plane, snap angle, base and spacing, grid spacing, hidden in plot), then
// the frozen layers by name in braces of their own.  The R12 writer makes
// the list from the viewport's groups and the reader gives a viewport read
// from R12 the groups again, so either route keeps the view.
#pragma once

#include <vector>

#include "engine/exchange/kit_values.h"

class OdDbEntity;

// One value of the list: its extended data code (1010, 1020 and 1030 for
// the three values of a point) and the value.
struct KitR12ViewValue {
    int code;
    double value;
};

// The list of the viewport's view, from the version to hidden in plot.
std::vector<KitR12ViewValue> kitR12ViewData(const OdDbEntity& viewport);

// The viewport groups of a list read from a file (12, 22, 13 ... 72 and
// the status flags 90), or false when the list is not one of that form.
struct KitR12ViewGroup {
    int code;
    double value;  // 72 and 90 are whole numbers
};
bool kitR12ViewGroups(const std::vector<KitR12ViewValue>& data, std::vector<KitR12ViewGroup>* groups);

// A viewport group of the code: in the subclass AcDbViewport, or, for one
// read from R12 (no subclass markers), among its groups before the
// extended data.
const KitGroup* kitViewportGroup(const OdDbEntity& viewport, int code);
