// The information sheet's five sizes in cells of text style 2 (one table
// for start-up and the sheet itself).
#pragma once

struct InfoSheetSize {
    int columns, rows;
};

constexpr int INFO_SHEET_MODES = 5;
// Mode 0 coordinates, 1 file, 2 attributes, 3 short attributes, 4 icon.
constexpr InfoSheetSize kInfoSheetSizes[INFO_SHEET_MODES] = {{14, 6}, {14, 5}, {8, 4}, {6, 2}, {2, 1}};

// The size of a mode; a mode outside 0..4 gives one row of 14 cells.
inline InfoSheetSize info_sheet_size(int mode)
{
    return mode >= 0 && mode < INFO_SHEET_MODES ? kInfoSheetSizes[mode] : InfoSheetSize{14, 1};
}
