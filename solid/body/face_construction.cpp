// Geometry built from a face: a rectangular loop in its plane, a triangle
// closing an open edge of its body, its projection onto another plane, a
// segment across it along a line and a hatch of parallel segments.
#include <cmath>
#include <memory>

#include "solid/base/engine_messages.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// The rectangle is laid out in the face plane's own frame, centred on (cx, cy), starting at the
// (+, +) corner and going round through (-, +), (-, -) and (+, -). With w = 4, h = 2 and centre
// (2, 1) the corners are (4, 2), (0, 2), (0, 0), (4, 0). Null when the face is in no body or the
// body has no vertex holder.
CWNGLoop* CWNGFace::makeSquereLoop(double w, double h, double cx, double cy) {
    CWNGBody* body = dynamic_cast<CWNGBody*>(searchAncestor(WNGKind::kBody));
    if (!body || !body->getpVertex()) return nullptr;
    CWNGVertex* root = body->getpVertex();
    CWNGLoop* loop = AddObject();
    const double corners[4][2] = {
        {cx + w / 2.0, cy + h / 2.0}, {cx - w / 2.0, cy + h / 2.0}, {cx - w / 2.0, cy - h / 2.0}, {cx + w / 2.0, cy - h / 2.0}};
    for (const auto& c : corners) {
        CWNGVertex* v = new CWNGVertex(plane.translateIntoWorld(CVector(c[0], c[1], 0.0)));
        // The new vertex goes under the body's vertex holder before the loop takes it up, as for
        // the body's other vertices.
        root->SetAsChild(v);
        loop->AddObject(v);
    }
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    loop->setNormal(plane.GetNormal());
    return loop;
}

// Puts one corner at the frame's origin, so the rectangle spans 0..w by 0..h.
CWNGLoop* CWNGFace::makeSquereLoop(double w, double h) { return makeSquereLoop(w, h, w / 2.0, h / 2.0); }

// The apex must sit directly under the body's vertex holder, and the edge must belong to the same
// body and have no half yet; otherwise nothing is built and the result is null.
CWNGFace* CWNGFace::AddTriangle(CWNGVertex* apex, CWNGEdge* edge) {
    CWNGBody* body = getPrntBody();
    if (!body || !apex || !edge) return nullptr;
    const CWNGVertex* holder = apex->getPrntVertex();
    if (!holder || holder != body->getpVertex() || holder->getBody() != body) return nullptr;
    if (edge->searchAncestor(WNGKind::kBody) != body || edge->GetHalf()) return nullptr;
    CWNGVertex* start = edge->getSttVrtx();
    CWNGVertex* end = edge->getEndVrtx();
    if (!start || !end) return nullptr;

    CWNGFace* face = body->AddObject();
    CWNGLoop* loop = face->AddObject();
    // The order apex, end, start makes the middle edge run from end to start, against the given
    // edge, which is what lets the two be paired as halves.
    loop->AddObject(apex);
    CWNGEdge* back = loop->AddObject(end);
    loop->AddObject(start);
    back->SetHalf(edge);
    loop->setNormal();
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    face->setCoodinate(CVector());
    face->SetMinMaxBox(0);
    face->SetArea(loop->GetArea(face->GetPlane()));
    return face;
}

// Gives null unless the face's normal has a positive component (above 1e-6) along the frame's z
// axis, so edge-on and opposed faces are refused. The new vertices go under the caller's root,
// while the face itself is returned unattached for the caller to own.
CWNGFace* CWNGFace::MakeSilhouetteFace(const CCoodinate& frame, CWNGVertex& root, int mode) {
    const CVector& k = frame.GetZ_Axis();
    const CVector& o = frame.GetOrigin();
    const CVector& n = plane.GetNormal();
    const double s = k.GetInnerProduct(n);
    if (getSign(s, 1e-6) != 1) return nullptr;
    // Mode 4 projects along the face's own normal, other modes along the frame's z axis. Dividing
    // by s makes the step gain exactly 1 along k: for n = (0.6, 0, 0.8) and k = (0, 0, 1), d =
    // (0.75, 0, 1), so a point at height 2 shifts by -1.5 in x and lands at height 0.
    const CVector d = mode == 4 ? n / s : k;
    std::unique_ptr<CWNGFace> g(NewObject(frame));
    for (const CWNGLoop* loop : wng_walk::Children<CWNGLoop>(this)) {
        CWNGLoop* made = g->AddObject();
        for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
            const CWNGVertex* sv = e->getSttVrtx();
            if (!sv) continue;
            const CVector& p = sv->GetPosition();
            CWNGVertex* v = new CWNGVertex(p - d * k.GetInnerProduct(p - o));
            root.SetAsChild(v);
            made->AddObject(v);
        }
        made->CheckVertexSize();
    }
    g->SetMinMaxBox(1);
    const CWNGLoop* first = g->getChldLoop();
    // The area comes from the first loop alone, or is 0 without loops.
    g->SetArea(first ? first->GetArea(g->GetPlane()) : 0.0);
    return g.release();
}

CWNGDrawing* CWNGFace::MakeDrawingOfDiameter(const CLine& line, const CCoodinate& frame, double ratio) {
    const CWNGLoop* loop = getChldLoop();
    if (!loop || !loop->getChld()) return nullptr;
    double t0 = 0.0;
    double t1 = 0.0;
    loop->GetDiameter(line, &t0, &t1);
    // The ratio stretches the segment about its midpoint: parameters 2 and 6 with ratio 1.5 become
    // 1 and 7.
    if (getSign(ratio - 1.0, 1e-6) != 0) {
        const double m = (t0 + t1) / 2.0;
        t0 = m + ratio * (t0 - m);
        t1 = m + ratio * (t1 - m);
    }
    std::unique_ptr<CWNGDrawing> polyline(MakeDrawing(WNGKind::kPolyline));
    for (const double t : {t0, t1}) {
        const CVector p = frame.translateIntoThis(line.getOrigin() + line.getVector() * t);
        polyline->AddNode(XY{p.GetX(), p.GetY()}, 1);
    }
    return polyline.release();
}

// Origin and direction are coordinates in the face plane's frame. Line i lies i * pitch from the
// origin, measured across the direction, and is then clipped to the face.
CWNGDrawing* CWNGFace::makeHatch(const XY& origin, const XY& direction, double pitch, int mode) {
    const CWNGLoop* loop = getChldLoop();
    if (!loop || !loop->getChld()) return nullptr;
    // No spacing, or no direction, gives no hatch (rather than a division
    // by zero or an endless run of segments).
    if (!(pitch > 0.0) || !(XYGetAbsolute(direction) > 1e-12)) return nullptr;
    const XY u = XYGetUnitXY(direction);
    const XY v{-u.y, u.x};
    // The ranges start inverted, so if no edge has a start vertex, i1 < i0 below and the result is
    // null.
    double a0 = 1.7e300, a1 = -1.7e300, b0 = 1.7e300, b1 = -1.7e300;
    for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
        if (!e->getSttVrtx()) continue;
        const CVector p = plane.translateIntoThis(e->getSttVrtx()->GetPosition());
        const XY q = XYsubtract(XY{p.GetX(), p.GetY()}, origin);
        const double a = XYGetInnerProduct(v, q);
        const double b = XYGetInnerProduct(u, q);
        a0 = std::fmin(a0, a);
        a1 = std::fmax(a1, a);
        b0 = std::fmin(b0, b);
        b1 = std::fmax(b1, b);
    }
    // Only whole multiples of the pitch within the loop's extent are kept: from -2.5 to 7 with
    // pitch 2, i runs from -1 to 3, giving lines at -2, 0, 2, 4 and 6.
    const double i0 = std::ceil(a0 / pitch);
    const double i1 = std::floor(a1 / pitch);
    if (i1 < i0) return nullptr;
    const XY s0 = XYadd(origin, XYmultiplyScalar(u, b0));
    const XY s1 = XYadd(origin, XYmultiplyScalar(u, b1));
    if (XYGetAbsolute(XYsubtract(s1, s0)) < 0.001) return nullptr;

    std::unique_ptr<CWNGDrawing> group(MakeDrawing(WNGKind::kFigureGroup));
    for (double i = i0; i <= i1; i += 1.0) {
        const XY shift = XYmultiplyScalar(v, pitch * i);
        // A hatch line is an open segment: a polyline, so that the clip
        // keeps its pieces inside the face.
        const std::unique_ptr<CWNGDrawing> segment(MakeDrawing(WNGKind::kPolyline));
        segment->SetSegment(XYadd(s0, shift), XYadd(s1, shift));
        CWNGDrawing* clipped = SelectDrawing(segment.get(), 1, mode);
        if (!clipped) continue;
        // The exact comparison works because i starts at a whole number and steps by 1; the marked
        // line is the one through the origin.
        if (i == 0.0) clipped->SetText(CString(SolidText::kHatchCentre));
        group->SetAsChild(clipped);
    }
    return group->getChld() ? group.release() : nullptr;
}
