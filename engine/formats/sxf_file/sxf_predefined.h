// The SXF pre-defined tables as files carry them: colour codes 1..16 with
// their names and RGB (yellow is 255, 252, 0 in files), line-type codes
// 1..15 with their names, width codes 1..9 with their widths; and the code
// ranges of the tables.
#pragma once

#include <string_view>

struct SxfPredefinedColour {
    const char* name;
    int red, green, blue;
};
// Index 0 unused; codes 1..16.
extern const SxfPredefinedColour kSxfPredefinedColours[17];
// Index 0 unused; codes 1..15.
extern const char* const kSxfPredefinedLineTypeNames[16];
// Index 0 unused; codes 1..9 (millimetres).
extern const double kSxfPredefinedWidths[10];

constexpr int kSxfMaxLayers = 256;
constexpr int kSxfFirstUserColour = 17;
constexpr int kSxfLastUserColour = 256;
constexpr int kSxfFirstUserLineType = 17;
constexpr int kSxfLastUserLineType = 32;
constexpr int kSxfFirstOtherWidth = 11;
constexpr int kSxfLastOtherWidth = 16;
constexpr int kSxfMaxFonts = 1024;

// The code of a pre-defined colour or line-type name (exact bytes), or 0.
int SxfPredefinedColourCode(std::string_view name);
int SxfPredefinedLineTypeCode(std::string_view name);
