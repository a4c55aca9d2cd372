// The paper a document is laid out on: the table of paper sizes by type and
// the set of paper settings the paper stack saves.
#pragma once

// Paper size types 0..16: long and short side in millimetres.  The sizes
// are those the drawings were made with (a millimetre or two off the
// standard sheets), so they stay as they are.
constexpr int kPaperTypeCount = 17;
struct PaperSize {
    double longSide;
    double shortSide;
};
inline constexpr PaperSize kPaperSizes[kPaperTypeCount] = {
    {0, 0},       {1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}, {210, 149}, {149, 105}, {1456, 1028},
    {1028, 728},  {728, 515},  {515, 364}, {364, 257}, {257, 182}, {182, 128}, {270, 208}, {343, 208},
};

// Width and height of a paper type for an orientation (0: width is the long
// side); false for a type outside the table.
inline bool PaperSizeOf(int type, int orientation, double* width, double* height)
{
    if (type < 0 || type >= kPaperTypeCount) return false;
    const PaperSize& p = kPaperSizes[type];
    *width = orientation ? p.shortSide : p.longSide;
    *height = orientation ? p.longSide : p.shortSide;
    return true;
}

// One saved set of paper settings.
struct PaperSettings {
    double scale = 0.01;
    double sizeFactor = 1.0;
    double textFactor = 1.0;
    int type = 3;
    int orientation = 0;
    double width = 594.0;
    double height = 420.0;
    double left = 0.0;
    double top = 42000.0;
    double extra[3] = {};
    int extraFlag = 0;
};

constexpr int kPaperStackDepth = 4;
