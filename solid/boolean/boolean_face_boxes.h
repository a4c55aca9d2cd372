// The boxes of a body's faces, filed in a grid of space, so that a boolean
// asks whether any face of the other body comes near a box without walking
// them all.
#pragma once

#include <cstddef>
#include <vector>

#include "solid/geometry/vector3.h"

class CWNGBody;
class CWNGFace;

namespace solid_boolean {

// An axis-aligned box of points in space; empty until a point is added.
struct SpaceBox {
    bool empty = true;
    CVector lo, hi;
    void Add(const CVector& p);
    // Grown by d on every side (an empty box stays empty).
    SpaceBox Grown(double d) const;
    bool Meets(const SpaceBox& o) const;
};

// The box of the face's loops' vertices where they are now (the stored box
// of a face keeps the size its body had before scaling).
SpaceBox FaceVertexBox(const CWNGFace* face);

// The faces of a body, each by its vertex box grown by a margin.  The body
// must not change while the boxes are asked.
class FaceBoxes {
public:
    FaceBoxes(const CWNGBody* body, double margin);
    // Whether the grown box of any face meets box.
    bool Near(const SpaceBox& box) const;
    std::size_t Faces() const { return boxes_.size(); }

private:
    int Cell(double v, int axis) const;

    std::vector<SpaceBox> boxes_;
    SpaceBox all_;
    double origin_[3] = {0.0, 0.0, 0.0};
    double cell_[3] = {1.0, 1.0, 1.0};
    int side_ = 1;
    // The faces of each cell: first_[c] .. first_[c + 1] in filed_.
    std::vector<std::size_t> first_;
    std::vector<std::size_t> filed_;
};

}  // namespace solid_boolean
