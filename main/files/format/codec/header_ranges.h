// The ranges of the header block's numbers that a drawing can work with:
// the unit, the origins, the mesh, the window, the print scale and the
// saved views must be finite and within range (a unit of 0, NaN or 1e308
// would make every coordinate 0 or infinite).  Values a drawing only
// carries are not looked at.  Every reader of drawing files checks a
// header against them before taking it.
#pragma once

// Valid ranges.
constexpr double DRAWING_UNIT_MIN = 1e-9;   // length of one stored unit
constexpr double DRAWING_UNIT_MAX = 1e9;
constexpr double DRAWING_COORD_MAX = 1e15;  // origins and windows, in stored units
constexpr double DRAWING_PRINT_SCALE_MAX = 1e9;

// The first value of a header block (512 doubles) out of its range, as
// the reader of the format would take it (the window, print scale and
// third origin from format 4, the views from format 5).
struct HeaderRangeProblem {
    const char* field = nullptr;  // UTF-8 name of the field; null: all in range
    double value = 0;
    explicit operator bool() const { return field != nullptr; }
};
HeaderRangeProblem check_header_ranges(const double header[512]);

bool header_unit_in_range(double unit);
bool header_coordinate_in_range(double value);

// The header block of a new drawing: doubles 0..255 cleared, then format
// 5, unit 0.001, the mesh and block values, the window, all layers shown
// and none locked, print scale 1 and the maker's comment.  Doubles 256..511
// are left as they are.
void set_header_block_defaults(double header[512]);
