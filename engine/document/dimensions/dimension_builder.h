// The values a dimension is built from (what the API's dimension builder
// collects between GyzInitDim and GyzSetDim).
#pragma once

#include <string>

struct DimensionBuilderValues {
    int kind = 1;                 // 1, 2 linear; 3, 6 angular; 4, 5 radial
    int flags = 0;                // head byte 17
    int flags2 = 0;               // head byte 18, stored as given
    int arrow1 = 3, place1 = 1;   // first arrowhead shape and placement
    int arrow2 = 3, place2 = 1;   // second arrowhead
    int textCode = 51;            // side digit and place digit (hexadecimal)
    int id = 0;                   // 0: a fresh identifier, below 0: none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;        // measured points
    double ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;    // extension-line origins
    double cx = 0, cy = 0;                        // centre of an angle
    double over1 = 0, over2 = 0;                  // overshoots of the dimension line
    double gap1 = 0, gap2 = 0, ext1 = 0, ext2 = 0;  // extension-line gaps and extensions
    double arrowSizes[4] = {100, 300, 100, 300};  // width and length of each arrowhead
    double head40 = 0, head48 = 0, head56 = 0;    // text offset, upright reference, stored
    double textX = 0, textY = 0, textAngle = 0;   // used with flag bit 5
    int textAlign = 1;
    double value = 0;             // the measured value
    std::string text;             // CP932; empty: the formatted value
};

namespace dimension_flags {
constexpr int kNoLine = 0x02;
constexpr int kNoText = 0x04;
constexpr int kNoExt1 = 0x08;
constexpr int kNoExt2 = 0x10;
constexpr int kTextPlaced = 0x20;
constexpr int kPaperArrows = 0x80;
}  // namespace dimension_flags
