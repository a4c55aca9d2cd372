// Regular polygons, arcs and sectors: points on a circle of a frame, as a
// loop of a face or as a new face of a body.
#include <cmath>
#include <cstdlib>

#include "solid/base/angle_helpers.h"
#include "solid/construction/construction_guard.h"
#include "solid/construction/face_finishing.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

using construction::BodyAdditionGuard;

namespace {

// The mode that closes an arc through the centre into a sector, and the
// mode of the full polygon.
constexpr unsigned char kSector = 18;
constexpr unsigned char kFullPolygon = 16;

CWNGBody* BodyOf(CWNGFoundation* node) { return dynamic_cast<CWNGBody*>(node->searchAncestor(WNGKind::kBody)); }

}  // namespace

void CWNGLoop::setPointOnRound(const CCoodinate& frame, double radius, double step, int count) {
    if (count < 1 || step == 0.0) return;
    CWNGBody* body = BodyOf(this);
    if (!body) return;
    for (int i = 0; i < count; ++i) {
        const double a = i * step;
        const CVector p = frame.translateIntoWorld(CVector(radius * std::cos(a), radius * std::sin(a), 0.0));
        AddObject(construction::AddVertex(body, p));
    }
    if (step < 0.0) {
        // Clockwise points: the reversed ring runs counter-clockwise and
        // starts at the last point.
        CTree* old_first = getChld();
        Reverse();
        ChangeElder(old_first->getForeLink());
    }
    CheckVertexSize();
}

void CWNGFace::makeRegularPolygon(double radius, double step, int count, unsigned char mode) {
    CWNGBody* body = BodyOf(this);
    if (!body) return;
    CWNGLoop* loop = AddObject();
    loop->setNormal(plane.GetNormal());
    loop->setPointOnRound(plane, radius, step, count);
    if (mode == kSector) {
        CWNGEdge* centre = loop->AddObject(construction::AddVertex(body, plane.GetOrigin()));
        loop->ChangeElder(centre);
        loop->CheckVertexSize();
    }
    loop->SetMinMaxBox();
    SetArea();
    SetMinMaxBox(0);
}

CWNGFace* CWNGBody::makeRegularPolygonByA(const CCoodinate& frame, double radius, double step, int steps,
                                          unsigned char mode) {
    if (steps < 1 || step == 0.0) return nullptr;
    // An arc reaching round the full turn would overlap itself.
    if (!(SolidTwoPi - std::fabs(step) * (steps + 1) > 1e-6)) return nullptr;
    if (steps + 1 == 2 && mode != kSector) return nullptr;
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = AddObject(frame);
        face->makeRegularPolygon(radius, step, steps + 1, mode);
        SetMinMaxBox(0);
        guard.Commit();
        return face;
    });
}

CWNGFace* CWNGBody::makeRegularPolygonByF(const CCoodinate& frame, double radius, int divisions, int steps,
                                          unsigned char mode) {
    if (divisions < 3 || steps > divisions) return nullptr;
    int points = 0;
    double step = 0.0;
    if (mode == kFullPolygon) {
        points = divisions;
        step = SolidTwoPi / divisions;
    } else {
        // More points than the polygon has corners would run over itself.
        if (std::abs(steps) >= divisions) return nullptr;
        points = std::abs(steps) + 1;
        step = (steps < 0 ? -SolidTwoPi : SolidTwoPi) / divisions;
    }
    if (points == 1 || (points == 2 && mode != kSector) || (points == divisions && mode != kFullPolygon))
        return nullptr;
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = AddObject(frame);
        face->makeRegularPolygon(radius, step, points, mode);
        SetMinMaxBox(0);
        guard.Commit();
        return face;
    });
}
