// The SXF pre-defined tables.
#include "engine/formats/sxf_file/sxf_predefined.h"

// Maps SXF colour and line type names to integer codes, where a code is simply the entry's index
// in its table. Both lookups scan from index 1 and keep 0 for "no match", so reordering or
// inserting entries changes the codes callers get.
const SxfPredefinedColour kSxfPredefinedColours[17] = {
    {"", 0, 0, 0},
    {"black", 0, 0, 0},
    {"red", 255, 0, 0},
    {"green", 0, 255, 0},
    {"blue", 0, 0, 255},
    {"yellow", 255, 252, 0},
    {"magenta", 255, 0, 255},
    {"cyan", 0, 255, 255},
    {"white", 255, 255, 255},
    {"deeppink", 192, 0, 128},
    {"brown", 192, 128, 64},
    {"orange", 255, 128, 0},
    {"lightgreen", 128, 192, 128},
    {"lightblue", 0, 128, 255},
    {"lavender", 128, 64, 255},
    {"lightgray", 192, 192, 192},
    {"darkgray", 128, 128, 128},
};

const char* const kSxfPredefinedLineTypeNames[16] = {
    "",
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted",
};

const double kSxfPredefinedWidths[10] = {0.0, 0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

// Comparison is exact and case-sensitive: "red" gives 2, "Red" gives 0.
int SxfPredefinedColourCode(std::string_view name)
{
    // The bound is the last valid index, so it must change along with the table size.
    for (int c = 1; c <= 16; ++c)
        if (name == kSxfPredefinedColours[c].name) return c;
    return 0;
}

int SxfPredefinedLineTypeCode(std::string_view name)
{
    // Slot 0 is skipped because its index would read as "not found"; "dashed" returns 2.
    for (int c = 1; c <= 15; ++c)
        if (name == kSxfPredefinedLineTypeNames[c]) return c;
    return 0;
}
