// The general snap: one snap mode applied to one point of any drawing,
// without touching the host state (the pointer tracker's Shift preview and
// plug-ins use it).
#pragma once

#include "main/drawlib/store/zumen_record.h"

// The snap modes of the snap bar.
enum : int {
    SNAP_GRID = 0,
    SNAP_NEAREST_POINT = 1,
    SNAP_PERPENDICULAR_FROM_BASE = 2,
    SNAP_PERPENDICULAR_FROM_POINT = 3,
    SNAP_STEP_ANGLE = 4,
    SNAP_CROSS_LINES = 5,
    SNAP_MIDPOINT = 6,
    SNAP_ARC_CENTRE = 7,
    SNAP_CROSS_ARC_LINE = 8,
    SNAP_CROSS_ARCS = 9,
    SNAP_TANGENT = 10,
    SNAP_CROSS_ANY = 11,
    SNAP_CROSS_OR_POINT = 12,
    SNAP_MODES = 13,
};

// Slot 544: the point (x, y) snapped by the mode in the drawing from the
// start index within the search distance, (rx, ry) standing for the base or
// reference point, into (*out_x, *out_y); nothing found leaves (x, y).  The
// primitives used go to *first and *second when given (-1 none).  Returns
// 1, or 0 when out_x or out_y is null.
int snap_point_by_mode(ZumenRecord* z, int start, double x, double y, double rx, double ry,
                       int mode, double* out_x, double* out_y, double distance, int* first,
                       int* second);
