// Where a plane cuts faces: the inside pieces of a face's intersection
// line, segments along edges lying in the plane, the knitting of segments
// into polygons and annuli, the intersection of two faces, and canvas
// groups of faces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/plane.h"
#include "solid/base/tolerance_guard.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/planar_boolean/planar_search.h"

using namespace planar;

namespace {

// Corners of a face outline kept clear of a cutting line by this much (in
// the scaled space of the booleans, far above the figure tolerance), and
// outlines of fewer corners that are always traced whole.
constexpr double kCutOutlineClearance = 1e-3;
constexpr int kCutOutlineFewest = 8;

struct CutOutlineCorner {
    int index = 0;
    XY at;
    CWNGEdge* edge = nullptr;
};

// The outline of a face, in the face's own frame, cut down to the two edges
// that the segment crosses and the corners at their ends, for a face of one
// loop whose corners all lie clear of the segment's line with exactly two
// edges crossing it; null when the face is not such a face.  Selecting the
// segment by this outline gives the very pieces, with the same crossing
// points, edge information and classification, that the whole outline
// gives: the other edges lie clear of the line and the segment's ends lie
// beyond the face, so that they meet nothing, and the piece between the two
// crossings lies inside both outlines, the pieces beyond it outside both.
// Crossing a face of n corners then makes four outline nodes instead of n,
// which is what many cutting planes through one large face ask.
CWNGDrawing* CutOutline(const CWNGFace* face, const CCoodinate& frame, const CWNGDrawing* segment) {
    if (planar::PlainSearch()) return nullptr;
    const CWNGLoop* loop = face->getChldLoop();
    int loops = 0;
    wng_walk::ForEachChild<const CWNGLoop>(face, [&](const CWNGLoop*) { ++loops; });
    if (!loop || loops != 1) return nullptr;
    if (getSign(face->GetPlane().GetNormal().GetInnerProduct(frame.GetZ_Axis()), 1e-6) != 1) return nullptr;
    const CWNGDrawing* s = segment->getChldDraw();
    if (!s) return nullptr;
    const CWNGDrawing* e = Next(s);
    if (e == s || Next(e) != s) return nullptr;
    const XY s0 = s->getXY();
    const XY s1 = e->getXY();
    const double length = XYGetAbsolute(XYsubtract(s1, s0));
    if (!(length > 1e-6)) return nullptr;
    const XY u = XYmultiplyScalar(XYsubtract(s1, s0), 1.0 / length);
    // One walk round the loop: the corners as the outline would hold them
    // (rounded to the figure unit), their sides of the line, the edges where
    // the side changes, and the outline's direction summed as a polygon
    // sums it.
    const double unit = CWNGDrawing::GetUnit();
    CutOutlineCorner first, previous;
    CutOutlineCorner crossing[2][2];
    int count = 0;
    int changes = 0;
    bool first_left = false, previous_left = false, usable = true;
    double sum = 0.0;
    auto step = [&](const CutOutlineCorner& from, bool from_left, const CutOutlineCorner& to, bool to_left) {
        sum += XYGetOuterProduct(from.at, to.at);
        if (from_left == to_left) return;
        if (changes == 2) {
            usable = false;
            return;
        }
        crossing[changes][0] = from;
        crossing[changes][1] = to;
        ++changes;
    };
    wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* edge) {
        if (!usable) return;
        const CWNGVertex* v = edge->getSttVrtx();
        if (!v) {
            usable = false;
            return;
        }
        const CVector p = frame.translateIntoThis(v->GetPosition());
        const CutOutlineCorner c{count, XY{marume(p.GetX(), unit), marume(p.GetY(), unit)}, edge};
        const double side = XYGetOuterProduct(u, XYsubtract(c.at, s0));
        if (!(std::fabs(side) > kCutOutlineClearance)) {
            usable = false;
            return;
        }
        if (count == 0) {
            first = c;
            first_left = side > 0.0;
        } else {
            step(previous, previous_left, c, side > 0.0);
        }
        previous = c;
        previous_left = side > 0.0;
        ++count;
    });
    if (!usable || count < kCutOutlineFewest) return nullptr;
    step(previous, previous_left, first, first_left);
    if (!usable || changes != 2) return nullptr;
    for (const auto& edge : crossing)
        if (XYgetCrossXY(s0, s1, edge[0].at, edge[1].at, nullptr) != 0) return nullptr;

    std::vector<CutOutlineCorner> corners{crossing[0][0], crossing[0][1], crossing[1][0], crossing[1][1]};
    std::sort(corners.begin(), corners.end(),
              [](const CutOutlineCorner& a, const CutOutlineCorner& b) { return a.index < b.index; });
    corners.erase(std::unique(corners.begin(), corners.end(),
                              [](const CutOutlineCorner& a, const CutOutlineCorner& b) { return a.index == b.index; }),
                  corners.end());
    std::unique_ptr<CWNGDrawing> annulus(face->MakeDrawing(WNGKind::kAnnulus));
    CWNGDrawing* rim = loop->MakeDrawing(WNGKind::kPolygon);
    for (const CutOutlineCorner& c : corners) {
        CWNGDrawing* node = rim->AddNode(c.at, 1);
        node->SetInformation(c.edge, 0.0);
        if (c.edge->getVisibility() == 2) node->SetFlgP(0);
    }
    annulus->SetAsChild(rim);
    rim->SetDirection();
    // The cut outline turns the way the whole one does; anything else is
    // left to the whole outline.
    if (rim->GetDirection() != getSign(sum, 1e-6) || rim->GetDirection() == 0) return nullptr;
    return annulus.release();
}

}  // namespace

void CWNGFace::MakeIntersectionListSub(CWNGDrawing* list, const CPlane& p) {
    if (!list) return;
    // Finer figure points while the pieces are made; the exponent in effect
    // before comes back however this ends.
    const Dif::CErrorGuard fine(CWNGDrawing::Tolerance, 6);
    const CLine l = GetIntersection(p);
    const std::unique_ptr<CWNGDrawing> segment(MakeDrawingOfDiameter(l, plane, 1.1));
    if (!segment) return;
    std::unique_ptr<CWNGDrawing> pieces;
    {
        std::unique_ptr<CWNGDrawing> outline(CutOutline(this, plane, segment.get()));
        if (!outline) outline.reset(MakeSilhouette(plane, 1, 1));
        if (!outline) return;
        pieces.reset(outline->SelectDrawing(segment.get(), 1, 2));
    }
    if (!pieces || !pieces->getChld()) return;
    std::unique_ptr<CWNGDrawing> projected(pieces->ProjectTo(p, plane, 8));
    if (!projected) return;
    projected->SetFaceOfInformation(&CWNGDrawing::SetFrontFaceOfInformation, this);
    projected->SetFaceOfInformation(&CWNGDrawing::SetRearFaceOfInformation, this);
    if (IsCollection(projected->getFoundation()))
        list->IncludeAsChild(projected.get());
    else
        list->SetAsChild(projected.release());
}

void CWNGDrawing::MakeIntersectionListSub(CWNGEdge* e, CWNGEdge* e2, const CPlane& p, CWNGFace* face,
                                          CWNGFace* other) {
    if (!e || !e2 || !e->getSttVrtx() || !e2->getSttVrtx()) return;
    std::unique_ptr<CWNGDrawing> segment(NewObject(WNGKind::kPolyline));
    const CVector a = p.translateIntoThis(e->getSttVrtx()->GetPosition());
    const CVector b = p.translateIntoThis(e2->getSttVrtx()->GetPosition());
    CWNGDrawing* first = segment->AddNode(XY{a.GetX(), a.GetY()}, 1);
    CWNGDrawing* second = segment->AddNode(XY{b.GetX(), b.GetY()}, 1);
    first->SetInformation(e, 0.0, face, other);
    second->SetInformation(e2, 0.0, nullptr, nullptr);
    SetAsChild(segment.release());
}

CLine CWNGFace::GetIntersection(const CPlane& p) {
    const CLine l0 = p.getIntersection(plane);
    bool anchored = false;
    bool on_plane = false;
    double best = 1.7e300;
    CVector anchor;
    // The edges of every loop in turn, walked in place: a face crossed by
    // many planes is walked once per plane.
    auto visit = [&](const CWNGEdge* e) {
        if (!e->getSttVrtx()) return;
        const CVector s = e->getSttVrtx()->GetPosition();
        double distance = 0.0;
        const int c = p.CheckPosition(s, &distance);
        if (c == CPlane::kOnPlane) {
            if (distance < best - 1e-6) {
                best = distance;
                anchor = s;
                anchored = on_plane = true;
            }
            return;
        }
        if (on_plane || !e->getEndVrtx()) return;
        const CVector t = e->getEndVrtx()->GetPosition();
        if (p.CheckPosition(t, nullptr) == c) return;
        try {
            anchor = p.GetCrossingPoint(CLine(s, t));
            anchored = true;
        } catch (const CExcept&) {
            // An edge too short for a direction gives no anchor.
        }
    };
    wng_walk::ForEachChild<const CWNGLoop>(
        this, [&](const CWNGLoop* loop) { wng_walk::ForEachChild<const CWNGEdge>(loop, visit); });
    if (!anchored) return l0;
    return CLine(anchor, l0.getVector(), 0.0, CLine::kUnbounded);
}

void CWNGDrawing::MakeIntersectionKnit() {
    std::unique_ptr<CWNGDrawing> closed(NewObject(WNGKind::kFigureGroup));
    while (CWNGDrawing* c = getChldDraw()) {
        c->Reset();
        std::unique_ptr<CWNGDrawing> polygon(c);
        polygon->setFoundation(WNGKind::kPolygon);
        if (polygon->MakeIntersectionKnitSub(this) != 1) continue;
        polygon->SetDirection();
        closed->SetAsChild(polygon.release());
    }
    if (!closed->getChld()) return;
    closed->MakeAnnulusIfItNeed();
    IncludeAsChild(closed.get());
}

int CWNGDrawing::MakeIntersectionKnitSub(CWNGDrawing* rest) {
    if (!rest) return 0;
    for (;;) {
        CWNGDrawing* f = getChldDraw();
        if (!f) return 0;
        CWNGDrawing* z = f->getBackDraw();
        const CWNGDrawing* zi = InformationOf(z);
        CWNGEdge* fe = EdgeOf(f);
        CWNGEdge* E = zi ? zi->GetOriginalEdgeOfInformation() : nullptr;
        CWNGEdge* H = E ? E->GetHalf() : nullptr;
        if (z == f || !fe || !H) return 0;
        // Whether a chain starting at an edge continues from z.
        std::function<bool(CWNGEdge*)> continues;
        if (zi->getWork() == kInsideEdge) {
            continues = [H](CWNGEdge* x) { return x == H; };
        } else {
            CWNGEdge* K = H->getForeEdge();
            continues = [K](CWNGEdge* x) { return x && K->SearechAroundVrtx(x, CWNGEdge::kBackward, 1) == 1; };
        }
        if (continues(fe)) {
            delete z;
            return 1;
        }
        CWNGDrawing* next = nullptr;
        for (CWNGDrawing* s : Children(rest)) {
            if (continues(EdgeOf(s->getChldDraw()))) {
                next = s;
                break;
            }
        }
        if (!next) return 0;
        delete z;
        next->Reset();
        const std::unique_ptr<CWNGDrawing> owned(next);
        for (CWNGDrawing* n : Children(next)) {
            n->Reset();
            SetAsChild(n);
        }
    }
}

int CWNGDrawing::MakeAnnulusIfItNeed() {
    if (!ThereAreReversePolygon()) return 0;
    std::vector<CWNGDrawing*> list = Listed(this, WNGKind::kPolygon);
    for (CWNGDrawing*& p : list) {
        if (!p || p->GetDirection() != 1) continue;
        CWNGDrawing* annulus = nullptr;
        CWNGDrawing* rim = p;
        for (CWNGDrawing*& h : list) {
            if (!h || h == p || h->GetDirection() != -1) continue;
            if (rim->CheckPolygonPosition(*h, 255) != 1) continue;
            if (!annulus) {
                p->TransformPolygonIntoAnnulus();
                annulus = p;
                rim = p->getChldDraw();
            }
            h->Reset();
            annulus->SetAsChild(h);
            h = nullptr;
        }
        p = nullptr;
    }
    return 1;
}

int CWNGDrawing::ThereAreReversePolygon() {
    for (const CWNGDrawing* p : Listed(this, WNGKind::kPolygon))
        if (p->GetDirection() == -1) return 1;
    return 0;
}

CWNGDrawing* CWNGFace::MakeIntersection(CWNGFace* other) {
    if (!other || !volume.HaveCorrelationTo(other->GetVolume())) return nullptr;
    if (CheckFace(other) != 6) return nullptr;
    CLine l;
    try {
        l = other->GetPlane().getIntersection(plane);
    } catch (const CExcept&) {
        return nullptr;
    }
    const std::unique_ptr<CWNGDrawing> line(MakeDrawing(WNGKind::kFigureGroup));
    if (CWNGDrawing* d = MakeDrawingOfDiameter(l, plane, 1.0)) line->SetAsChild(d);
    std::unique_ptr<CWNGDrawing> inside;
    {
        const std::unique_ptr<CWNGDrawing> outline(MakeSilhouette(plane, 0, 1));
        if (!outline) return nullptr;
        inside.reset(outline->SelectDrawing(line.get(), 1, 2));
    }
    if (!inside) return nullptr;
    const std::unique_ptr<CWNGDrawing> carried(inside->ProjectTo(other->GetPlane(), plane, 8));
    const std::unique_ptr<CWNGDrawing> outline(other->MakeSilhouette(other->GetPlane(), 0, 1));
    if (!carried || !outline) return nullptr;
    return outline->SelectDrawing(carried.get(), 1, 2);
}

CWNGDrawing* CWNGFace::SearchStoreDrawingGroup(const CWNGFoundation* node, const CString& name) {
    if (!node) return nullptr;
    const CWNGFoundation* parent = WNGCast<CWNGFoundation>(node->getPrnt());
    CWNGDrawing* holder = nullptr;
    CString wanted = name;
    if (!parent) {
        holder = CanvasOrNew();
    } else {
        holder = SearchStoreDrawingGroup(parent, name);
        // Below the top level every group is named after its node, and is
        // looked up by that name too, so that the same path finds the same
        // group again.
        wanted = node->GetName();
    }
    if (!holder) return nullptr;
    return NamedGroupIn(holder, wanted);
}
