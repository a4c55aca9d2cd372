// The six direction codes of the engine: 1 +X, 2 +Y, 3 -X, 4 -Y, 5 +Z,
// 6 -Z; 0 stands for none.
#pragma once

#include "solid/geometry/plane_point.h"
#include "solid/base/solid_export.h"

namespace Direction {

enum Code : int {
    None = 0,
    PlusX = 1,
    PlusY = 2,
    MinusX = 3,
    MinusY = 4,
    PlusZ = 5,
    MinusZ = 6,
};

// A quarter turn counter-clockwise about Z (1->2->3->4->1); 5 and 6 stay;
// anything else gives 0.
SOLIDCORE_API Code CCW(Code code);
// A quarter turn clockwise (1->4->3->2->1); 5 and 6 stay; else 0.
SOLIDCORE_API Code CW(Code code);
// The code's component along X, Y or Z: 1, -1 or 0.
SOLIDCORE_API int GetX(Code code);
SOLIDCORE_API int GetY(Code code);
SOLIDCORE_API int GetZ(Code code);
// (GetX, GetY).
SOLIDCORE_API XY GetXY(Code code);

}  // namespace Direction
