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

// The farthest any vertex of the body's faces lies from its face's plane.
double FarthestOffPlane(const CWNGBody* body);

// The faces of a body, each by its vertex box grown by a margin and its
// vertices.  The body must not change while the faces are asked.
class FaceBoxes {
public:
    FaceBoxes(const CWNGBody* body, double margin);
    // Whether the grown box of any face meets box.
    bool Near(const SpaceBox& box) const;
    // Whether any face whose grown box meets box has a vertex within the
    // margin of the plane through origin with the unit normal, or vertices
    // on both sides of it: a face clear of that band meets neither the
    // plane nor any figure in it.
    bool Near(const SpaceBox& box, const CVector& normal, const CVector& origin) const;
    std::size_t Faces() const { return boxes_.size(); }

private:
    int Cell(double v, int axis) const;
    template <class F>
    bool AnyMeeting(const SpaceBox& box, F take) const;

    double margin_;
    std::vector<SpaceBox> boxes_;
    // The vertices of face i: corners_[first_corner_[i]] .. [first_corner_[i + 1]].
    std::vector<CVector> corners_;
    std::vector<std::size_t> first_corner_;
    SpaceBox all_;
    double origin_[3] = {0.0, 0.0, 0.0};
    double cell_[3] = {1.0, 1.0, 1.0};
    int side_ = 1;
    // The faces of each cell: first_[c] .. first_[c + 1] in filed_.
    std::vector<std::size_t> first_;
    std::vector<std::size_t> filed_;
};

}  // namespace solid_boolean
