// Internal helper of the visibility tree: a face divided by the plane of
// another face, its pieces listed with their positions against that plane
// and each given its part of the face's canvas.
#pragma once

#include <vector>

class CWNGFace;

namespace visibility_tree {

struct Piece {
    CWNGFace* face;
    int code;  // 2 in front of (or on) the plane, 4 behind it
};

// Divides face by cutter's plane (the pieces replace it in its body, face
// itself stays one of them) and returns the pieces in the order they stand
// before face in its ring, face first.  Every piece's flag is 0 afterwards.
std::vector<Piece> DivideByPlaneOf(CWNGFace* cutter, CWNGFace* face);

}  // namespace visibility_tree
