// Bodies seen from a point, projected onto the unit sphere about it: the
// outlines in which the shadow charts look for the sun's path.
#include <new>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/sphere/spherical.h"

namespace {

// A missing edge, loop or face gives 0. Callers compare with 1, so such a side counts as not
// facing the eye.
int FaceFlagOf(const CWNGEdge* e) {
    const CWNGLoop* loop = e ? e->getPrntLoop() : nullptr;
    const CWNGFace* face = loop ? loop->getPrntFace() : nullptr;
    return face ? face->getFlag() : 0;
}

// An outline of n great arcs through the points in turn (the last one back
// to the first), closed by an empty figure.
CSpherical* MakeOutline(const std::vector<CVector>& points) {
    const std::size_t n = points.size();
    CSpherical* outline = new CSpherical[n + 1];
    const CVector zero;
    // With a zero axis the figure becomes the great arc between the two directions. For four
    // points the last arc runs from points[3] to points[0]; outline[n] stays empty as the end
    // mark.
    for (std::size_t i = 0; i < n; ++i) outline[i] = CSpherical(points[i], points[(i + 1) % n], zero);
    return outline;
}

int LoopCount(CWNGBody* body) { return body->countPosterity(WNGKind::kLoop); }

}  // namespace

// The caller releases each outline with delete[] and the list itself with ::operator delete. The
// list ends at its first null, so an open body gives just that null.
CSpherical** CWNGBody::ProjectOnSpherical(const CCoodinate& frame) {
    const int capacity = LoopCount(this);
    auto** list = static_cast<CSpherical**>(::operator new(sizeof(CSpherical*) * static_cast<std::size_t>(capacity + 1)));
    for (int i = 0; i <= capacity; ++i) list[i] = nullptr;
    if (!(GetCondition() & kClosed)) return list;

    const CVector& eye = frame.GetOrigin();
    const CWNGArray<CWNGFace> faces(this, WNGKind::kFace);
    for (int i = 0; i < faces.count; ++i) {
        CWNGFace* f = faces.items[i];
        const CPlane& plane = f->GetPlane();
        // The sign tells on which side of the face the eye lies, and both projections rely on it.
        // For an eye at x = 3, the cube face x = 1 with normal +x gives 3 - 1 = 2 and flag 1,
        // while x = 0 with normal -x gives -3 and flag -1.
        f->setFlag(getSign((eye - plane.GetOrigin()).GetInnerProduct(plane.GetNormal()), 1e-6));
    }
    const int n = (GetCondition() & kNotConvex) ? ProjectConcaveOnSpherical(frame, list)
                                                : ProjectConvexOnSpherical(frame, list);
    // Neither projection counts beyond capacity, so n is at most the last of the capacity + 1
    // slots.
    list[n] = nullptr;
    return list;
}

// Walks the border between facing and other faces. Flag 2 only bars an edge from starting another
// walk; a walk itself may pass flagged edges.
int CWNGBody::ProjectConvexOnSpherical(const CCoodinate& frame, CSpherical** list) {
    const int capacity = LoopCount(this);
    InitializeFlag(WNGKind::kEdge, 0);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    // A walk never takes more steps than there are edge sides to pass.
    const long limit = 2L * edges.count + 2;
    int count = 0;
    for (int i = 0; i < edges.count && count < capacity; ++i) {
        CWNGEdge* s = edges.items[i];
        if (s->getFlag() != 0 || FaceFlagOf(s) != 1) continue;
        std::vector<CVector> chain;
        CWNGEdge* e = s;
        for (long step = 0; step < limit; ++step) {
            CWNGEdge* partner = e->GetHalf();
            e->setFlag(2);
            if (partner) partner->setFlag(2);
            if (partner && FaceFlagOf(partner) == 1) {
                // An edge between two facing faces is not on the rim. The partner's next edge
                // leaves the same corner, so the walk turns about that corner until it meets a rim
                // edge.
                e = partner;
            } else if (CWNGVertex* v = e->getSttVrtx()) {
                chain.push_back(frame.translateIntoThis(v->GetPosition()));
            }
            e = e->getNextEdge(CWNGEdge::kForward);
            if (!e || e == s) break;
        }
        // A walk that starts at a corner whose faces all face the eye just circles it and collects
        // nothing, like corner (1, 1, 1) of the unit cube seen from (3, 3, 3).
        if (!chain.empty()) list[count++] = MakeOutline(chain);
    }
    return count;
}

// Gives one outline for each loop of each facing face, holes included. Outlines are neither merged
// nor tested for hiding one another, so they may overlap.
int CWNGBody::ProjectConcaveOnSpherical(const CCoodinate& frame, CSpherical** list) {
    const int capacity = LoopCount(this);
    int count = 0;
    CWNGFace* first = getChldFace();
    CWNGFace* f = first;
    while (f && count < capacity) {
        if (f->getFlag() == 1) {
            CWNGLoop* firstLoop = f->getChldLoop();
            CWNGLoop* loop = firstLoop;
            while (loop && count < capacity) {
                std::vector<CVector> chain;
                CWNGEdge* firstEdge = loop->getChldEdge();
                CWNGEdge* e = firstEdge;
                while (e) {
                    if (CWNGVertex* v = e->getSttVrtx()) chain.push_back(frame.translateIntoThis(v->GetPosition()));
                    e = e->getForeEdge();
                    // The edges form a ring, so coming back to the first one ends the loop; a null
                    // link ends it as well.
                    if (e == firstEdge) break;
                }
                if (!chain.empty()) list[count++] = MakeOutline(chain);
                loop = loop->getForeLoop();
                if (loop == firstLoop) break;
            }
        }
        f = f->getForeFace();
        if (f == first) break;
    }
    return count;
}
