// The boxes of a body's faces in a grid of space.
#include "solid/boolean/boolean_face_boxes.h"

#include <algorithm>
#include <cmath>

#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace solid_boolean {

namespace {

// About one face per cell along a surface: the cells per side grow with
// the square root of the faces, never past this.
constexpr int kFaceBoxMostCellsPerSide = 64;

double FaceBoxCoordinate(const CVector& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

}  // namespace

// The first point sets both corners, since the corners of an empty box stand for no point and must
// not enter the minimum and maximum below.
void SpaceBox::Add(const CVector& p) {
    if (empty) {
        lo = hi = p;
        empty = false;
        return;
    }
    lo.SelectMin(p);
    hi.SelectMax(p);
}

SpaceBox SpaceBox::Grown(double d) const {
    SpaceBox b = *this;
    if (b.empty) return b;
    b.lo = CVector(lo.x - d, lo.y - d, lo.z - d);
    b.hi = CVector(hi.x + d, hi.y + d, hi.z + d);
    return b;
}

bool SpaceBox::Meets(const SpaceBox& o) const {
    if (empty || o.empty) return false;
    // The comparisons are strict, so boxes that only touch still meet: hi.x of 1 against o.lo.x of
    // 1 does not part them. A coordinate that is not a number parts nothing either, as a
    // comparison with it is false.
    return !(o.lo.x > hi.x || o.hi.x < lo.x || o.lo.y > hi.y || o.hi.y < lo.y || o.lo.z > hi.z || o.hi.z < lo.z);
}

SpaceBox FaceVertexBox(const CWNGFace* face) {
    SpaceBox box;
    wng_walk::ForEachChild<CWNGLoop>(face, [&](const CWNGLoop* loop) {
        wng_walk::ForEachChild<CWNGEdge>(loop, [&](const CWNGEdge* e) {
            // Taking only the start vertex of an edge is enough in a closed loop, where the end of
            // one edge is the start of the next. An edge without a start vertex is passed over.
            if (const CWNGVertex* v = e->getSttVrtx()) box.Add(v->GetPosition());
        });
    });
    return box;
}

double FarthestOffPlane(const CWNGBody* body) {
    // A body with no vertices to measure gives 0. The value is a true distance only while the face
    // planes have unit normals.
    double far = 0.0;
    wng_walk::ForEachChild<CWNGFace>(body, [&](const CWNGFace* f) {
        const CVector& n = f->GetPlane().GetNormal();
        const CVector& o = f->GetPlane().GetOrigin();
        wng_walk::ForEachChild<CWNGLoop>(f, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](const CWNGEdge* e) {
                if (const CWNGVertex* v = e->getSttVrtx()) {
                    const double d = std::fabs(n.GetInnerProduct(v->GetPosition() - o));
                    // Not a number counts as everywhere.
                    if (!(d <= far)) far = std::isnan(d) ? HUGE_VAL : d;
                }
            });
        });
    });
    return far;
}

FaceBoxes::FaceBoxes(const CWNGBody* body, double margin) : margin_(margin) {
    // The leading 0 gives first_corner_ one entry more than boxes_, so that the last face also has
    // an end to read at i + 1.
    first_corner_.push_back(0);
    wng_walk::ForEachChild<CWNGFace>(body, [&](const CWNGFace* f) {
        const SpaceBox b = FaceVertexBox(f).Grown(margin);
        // A face without vertices must leave before anything is pushed, or boxes_ and
        // first_corner_ would fall out of step. Indices therefore count the kept faces, not the
        // children of the body.
        if (b.empty) return;
        boxes_.push_back(b);
        // all_ takes in the grown boxes, so the early refusal in AnyMeeting cannot lose a face
        // that is met only within its margin.
        all_.Add(b.lo);
        all_.Add(b.hi);
        wng_walk::ForEachChild<CWNGLoop>(f, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](const CWNGEdge* e) {
                if (const CWNGVertex* v = e->getSttVrtx()) corners_.push_back(v->GetPosition());
            });
        });
        first_corner_.push_back(corners_.size());
    });
    // Leaving here keeps first_ empty, which is why AnyMeeting must look at boxes_ before it reads
    // a cell.
    if (boxes_.empty()) return;
    // With 500 faces the root is 22.4, so there are 23 cells a side and 12167 in the grid; from
    // 4096 faces on the limit of 64 holds.
    const double root = std::ceil(std::sqrt(static_cast<double>(boxes_.size())));
    side_ = static_cast<int>(std::clamp(root, 1.0, static_cast<double>(kFaceBoxMostCellsPerSide)));
    for (int k = 0; k < 3; ++k) {
        origin_[k] = FaceBoxCoordinate(all_.lo, k);
        const double w = FaceBoxCoordinate(all_.hi, k) - origin_[k];
        // A grid with no extent along an axis gets a cell of width 1, so that Cell does not divide
        // by zero.
        cell_[k] = w > 0.0 && std::isfinite(w) ? w / side_ : 1.0;
    }
    // Counted, then filed: each face in every cell its box spans.
    const std::size_t cells = static_cast<std::size_t>(side_) * side_ * side_;
    // Counts are kept one place up, at c + 1, so that the running sum turns count[c] into the
    // start of cell c. Three cells with 2, 0 and 3 faces give 0, 2, 0, 3 and then 0, 2, 2, 5.
    std::vector<std::size_t> count(cells + 1, 0);
    auto each_cell = [&](const SpaceBox& b, auto f) {
        const int x0 = Cell(b.lo.x, 0), x1 = Cell(b.hi.x, 0);
        const int y0 = Cell(b.lo.y, 1), y1 = Cell(b.hi.y, 1);
        const int z0 = Cell(b.lo.z, 2), z1 = Cell(b.hi.z, 2);
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z)
                    f((static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y)) * side_ +
                      static_cast<std::size_t>(z));
    };
    for (const SpaceBox& b : boxes_) each_cell(b, [&](std::size_t c) { ++count[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c) count[c + 1] += count[c];
    // The starts must be copied before the filing, which moves count[c] on to the end of its cell.
    first_ = count;
    filed_.assign(count[cells], 0);
    for (std::size_t i = 0; i < boxes_.size(); ++i) each_cell(boxes_[i], [&](std::size_t c) { filed_[count[c]++] = i; });
}

int FaceBoxes::Cell(double v, int axis) const {
    const double c = std::floor((v - origin_[axis]) / cell_[axis]);
    // Values outside the grid go to its border cells, and the range is tested before the cast, so
    // no value too large for an int is converted. With origin 0, cells of 2 and side_ 4, 5 falls
    // in cell 2, 9 in cell 3 and -1 in cell 0. The cell never falls as v grows, so two boxes that
    // meet share at least one cell.
    return !(c > 0.0) ? 0 : (c >= side_ ? side_ - 1 : static_cast<int>(c));
}

template <class F>
bool FaceBoxes::AnyMeeting(const SpaceBox& box, F take) const {
    if (boxes_.empty() || !box.Meets(all_)) return false;
    const int x0 = Cell(box.lo.x, 0), x1 = Cell(box.hi.x, 0);
    const int y0 = Cell(box.lo.y, 1), y1 = Cell(box.hi.y, 1);
    const int z0 = Cell(box.lo.z, 2), z1 = Cell(box.hi.z, 2);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                // The index must be formed just as in the constructor, or the wrong cell's faces
                // are read.
                const std::size_t c =
                    (static_cast<std::size_t>(x) * side_ + static_cast<std::size_t>(y)) * side_ + static_cast<std::size_t>(z);
                // Sharing a cell does not mean meeting, so the boxes are compared again. A face
                // filed in several cells may be offered to take more than once, which does not
                // change a yes or no answer.
                for (std::size_t k = first_[c]; k < first_[c + 1]; ++k)
                    if (boxes_[filed_[k]].Meets(box) && take(filed_[k])) return true;
            }
    return false;
}

bool FaceBoxes::Near(const SpaceBox& box) const {
    return AnyMeeting(box, [](std::size_t) { return true; });
}

bool FaceBoxes::Near(const SpaceBox& box, const CVector& normal, const CVector& origin) const {
    return AnyMeeting(box, [&](std::size_t i) {
        // With a margin of 0.1, corners at 0.5 and 0.3 are all in front and the face is passed
        // over; corners at 0.5 and -0.2 lie on both sides and it counts; one corner at 0.05 is
        // enough by itself.
        bool front = false, behind = false;
        for (std::size_t k = first_corner_[i]; k < first_corner_[i + 1]; ++k) {
            const double d = normal.GetInnerProduct(corners_[k] - origin);
            if (d > margin_)
                front = true;
            else if (d < -margin_)
                behind = true;
            else
                return true;  // within the band, or not a number
            if (front && behind) return true;
        }
        return false;
    });
}

}  // namespace solid_boolean
