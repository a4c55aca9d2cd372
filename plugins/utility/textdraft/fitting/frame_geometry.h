// The door and window frames of TATEGUI without a host: the member sizes of
// the five frame kinds, every line and arc of a frame in a local millimetre
// frame (the first wall face at y = 0, the second at y = wall thickness, the
// wall along x), the element each piece is drawn with, and the extents of
// the opening the frame needs in each wall face.
#pragma once

#include <vector>

namespace textdraft {

enum FrameKind : int {
    kFrameLarge = 0,       // 大枠: door frame with swing
    kFrameSmall = 1,       // 小枠: door frame with wall returns and swing
    kFrameAluminium = 2,   // アルミ窓: aluminium window
    kFrameThreeSided = 3,  // ３方枠: jambs only
    kFrameInspection = 4,  // 点検扉: inspection door with swing
};
constexpr int kFrameKinds = 5;

// The drawing elements (index into the element attribute tables); 0 is the
// working wall attributes.
enum FrameElement : int {
    kElemWall = 0,
    kElemOpenLeaf = 1,
    kElemSwing = 2,
    kElemLeaf = 3,
    kElemFrame = 4,
    kElemWallOpening = 5,  // no kind draws with it
    kElemAluminium = 6,
    kElemExteriorSection = 7,  // no kind draws with it
    kElemExteriorView = 8,
    kElemInteriorSection = 9,
    kElemInteriorView = 10,
    kElemTexts = 11,
};

// Member size of a kind by its letter 'A' .. 'Z' in millimetres (0 when
// the kind has none).
double frame_member(int kind, char letter);

// One piece of a frame in local millimetres (the centring already applied):
// a line (x1, y1) - (x2, y2), or an arc centred at (x1, y1) with radius r
// from a0 to a1 degrees.
struct FramePiece {
    bool arc = false;
    int element = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double r = 0, a0 = 0, a1 = 0;
};

// The opening on the face at y = 0 runs from e1 to e1 + W + 2 e2 in x, on
// the face at y = b from e3 to e3 + W + 2 e4.
struct FrameExtents {
    double e1 = 0, e2 = 0, e3 = 0, e4 = 0;
};

struct FrameDrawing {
    std::vector<FramePiece> pieces;
    FrameExtents extents;
};

// The frame of a kind of width w in a wall of thickness b, starting at the
// first point (centred == false) or centred on it; false and nothing for a
// kind outside 0 .. 4.  Sizes are not checked: a thin wall folds the jambs
// back and a narrow opening gives a negative leaf, as computed.
bool frame_drawing(int kind, double w, double b, bool centred, FrameDrawing& out);

}  // namespace textdraft
