// Solids of revolution: a profile of (distance from the axis, height)
// points swept about the z axis of the body's frame, a closed turn or an
// open sweep.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/construction/construction_guard.h"
#include "solid/construction/face_finishing.h"
#include "solid/geometry/plane.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

using construction::BodyAdditionGuard;

namespace {

// Flag of an axis vertex at a flat end of the profile, and of the cap faces.
constexpr int kFlat = 16;

// One ring of vertices for a profile point; a point on the axis is a
// single vertex.  The vertices go straight into the body's vertex list,
// ring after ring (no ring nodes): the whole-body operations (copying,
// scaling, rounding, merging) read only its direct children.
struct Ring {
    std::vector<CWNGVertex*> v;
    bool on_axis = false;
    CWNGVertex* at(int k) const { return on_axis ? v.front() : v[static_cast<std::size_t>(k)]; }
};

// Partners every edge of the faces with the edge running between the same
// two vertices the other way (each pair once).
void PairEdges(const std::vector<CWNGFace*>& faces) {
    std::map<std::pair<const CWNGVertex*, const CWNGVertex*>, CWNGEdge*> open;
    for (CWNGFace* f : faces) {
        for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(f->getChldLoop())) {
            const auto back = open.find({e->getEndVrtx(), e->getSttVrtx()});
            if (back != open.end()) {
                e->SetHalf(back->second);
                open.erase(back);
            } else {
                open.emplace(std::make_pair(e->getSttVrtx(), e->getEndVrtx()), e);
            }
        }
    }
}

}  // namespace

int CWNGBody::MakeRevolution(int count, const XY* profile, int divisions, double step) {
    if (count < 2 || !profile) return 0;
    const bool closed = step == 0.0;
    // A closed turn needs three steps to enclose anything, a sweep one.
    if (divisions < (closed ? 3 : 1)) return 0;
    const int per_ring = closed ? divisions : divisions + 1;
    const double angle = closed ? SolidTwoPi / divisions : TranslateRadian(step);

    // Refusals first: nothing is built for a profile the sweep cannot take.
    bool off_axis = false;
    for (int i = 0; i < count; ++i) {
        const double r = profile[i].x;
        if (r < -1e-6) return 0;
        if (std::fabs(r) <= 1e-6) {
            if (i != 0 && i != count - 1) return 0;
        } else {
            off_axis = true;
        }
    }
    if (!off_axis) return 0;

    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) {
        const CCoodinate& frame = GetDirection();
        std::vector<Ring> rings(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Ring& ring = rings[static_cast<std::size_t>(i)];
            const double r = profile[i].x;
            const double h = profile[i].y;
            if (std::fabs(r) <= 1e-6) {
                ring.on_axis = true;
                CWNGVertex* v = construction::AddVertex(this, frame.translateIntoWorld(CVector(0.0, 0.0, h)));
                const int neighbour = i == 0 ? 1 : count - 2;
                if (std::fabs(profile[neighbour].y - h) <= 1e-6) v->setFlag(kFlat);
                ring.v.push_back(v);
            } else {
                for (int k = 0; k < per_ring; ++k) {
                    const double a = k * angle;
                    const CVector p(r * std::cos(a), r * std::sin(a), h);
                    ring.v.push_back(construction::AddVertex(this, frame.translateIntoWorld(p)));
                }
            }
        }

        std::vector<CWNGFace*> faces;
        for (int i = 0; i + 1 < count; ++i) {
            const Ring& c = rings[static_cast<std::size_t>(i)];
            const Ring& d = rings[static_cast<std::size_t>(i + 1)];
            if (c.on_axis && c.v.front()->getFlag() == kFlat) {
                // A flat start: one cap over the next ring, facing down.
                std::vector<CWNGVertex*> corners(d.v.rbegin(), d.v.rend());
                if (!closed) corners.push_back(c.v.front());
                CWNGFace* cap = construction::AddFaceOver(this, corners.data(), static_cast<int>(corners.size()));
                CCoodinate down = frame;
                down.Rotate(1, -1.0, 0.0);
                down.setOrigin(c.v.front()->GetPosition());
                cap->SetPlane(CPlane(down));
                cap->SetArea(cap->getChldLoop()->GetArea(cap->GetPlane()));
                cap->setFlag(kFlat);
                faces.push_back(cap);
            } else if (d.on_axis && d.v.front()->getFlag() == kFlat) {
                // A flat end: one cap over this ring, facing up.
                std::vector<CWNGVertex*> corners(c.v.begin(), c.v.end());
                if (!closed) corners.push_back(d.v.front());
                CWNGFace* cap = construction::AddFaceOver(this, corners.data(), static_cast<int>(corners.size()));
                CCoodinate up = frame;
                up.setOrigin(d.v.front()->GetPosition());
                cap->SetPlane(CPlane(up));
                cap->SetArea(cap->getChldLoop()->GetArea(cap->GetPlane()));
                cap->setFlag(kFlat);
                faces.push_back(cap);
            } else {
                // A band of quadrilaterals (triangles at an axis vertex).
                for (int k = 0; k < divisions; ++k) {
                    const int next = (k + 1) % per_ring;
                    CWNGVertex* corners[4] = {c.at(k), c.at(next), d.at(next), d.at(k)};
                    faces.push_back(construction::AddFaceOver(this, corners, 4));
                }
            }
        }
        PairEdges(faces);
        // A closed cap does not reach its axis vertex: no vertex is left
        // that no edge uses.
        if (closed) {
            for (const Ring& ring : rings)
                if (ring.on_axis && ring.v.front()->getFlag() == kFlat) delete ring.v.front();
        }

        SetMinMaxBox(0);
        guard.Commit();
        return 1;
    });
}
