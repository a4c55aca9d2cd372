// The six direction codes.
#include "solid/base/direction_code.h"

namespace Direction {

// Turns and decomposes direction codes by comparing a code with the named constants, so an unknown
// value gives None or zero components instead of an error. For the six directions CCW and CW undo
// each other.
Code CCW(Code code) {
    switch (code) {
    case PlusX: return PlusY;
    case PlusY: return MinusX;
    case MinusX: return MinusY;
    case MinusY: return PlusX;
    case PlusZ:
    case MinusZ: return code;
    default: return None;
    }
}

Code CW(Code code) {
    switch (code) {
    case PlusX: return MinusY;
    case PlusY: return PlusX;
    case MinusX: return PlusY;
    case MinusY: return MinusX;
    case PlusZ:
    case MinusZ: return code;
    default: return None;
    }
}

int GetX(Code code) { return code == PlusX ? 1 : (code == MinusX ? -1 : 0); }
int GetY(Code code) { return code == PlusY ? 1 : (code == MinusY ? -1 : 0); }
int GetZ(Code code) { return code == PlusZ ? 1 : (code == MinusZ ? -1 : 0); }

// Both Z codes give (0, 0), the same as None.
XY GetXY(Code code) { return XY{static_cast<double>(GetX(code)), static_cast<double>(GetY(code))}; }

}  // namespace Direction
