// Where a plane cuts faces: the inside pieces of a face's intersection
// line, segments along edges lying in the plane, the knitting of segments
// into polygons and annuli, the intersection of two faces, and canvas
// groups of faces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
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

// A face of one loop cut cleanly by the line of a segment in the face's
// own frame: every corner (rounded to the figure unit, as an outline holds
// it) lies clear of the line, and exactly two edges cross it, inside both
// the segment and the edge.  `sum` is the outline's direction summed as a
// polygon sums it.
struct CutCrossing {
    XY s0, s1;
    int count = 0;
    double sum = 0.0;
    CutOutlineCorner edge[2][2];
    // Not clean only for a corner near the line (the face and the segment
    // otherwise fit).
    bool near = false;
};

bool FindCutCrossing(const CWNGFace* face, const CCoodinate& frame, const CWNGDrawing* segment, CutCrossing& out) {
    if (planar::PlainSearch()) return false;
    const CWNGLoop* loop = face->getChldLoop();
    int loops = 0;
    wng_walk::ForEachChild<const CWNGLoop>(face, [&](const CWNGLoop*) { ++loops; });
    if (!loop || loops != 1) return false;
    if (getSign(face->GetPlane().GetNormal().GetInnerProduct(frame.GetZ_Axis()), 1e-6) != 1) return false;
    const CWNGDrawing* s = segment->getChldDraw();
    if (!s) return false;
    const CWNGDrawing* e = Next(s);
    if (e == s || Next(e) != s) return false;
    out.s0 = s->getXY();
    out.s1 = e->getXY();
    const double length = XYGetAbsolute(XYsubtract(out.s1, out.s0));
    if (!(length > 1e-6)) return false;
    const XY u = XYmultiplyScalar(XYsubtract(out.s1, out.s0), 1.0 / length);
    // One walk round the loop: the corners, their sides of the line and
    // the edges where the side changes.
    const double unit = CWNGDrawing::GetUnit();
    CutOutlineCorner first, previous;
    int changes = 0;
    bool first_left = false, previous_left = false, usable = true;
    auto step = [&](const CutOutlineCorner& from, bool from_left, const CutOutlineCorner& to, bool to_left) {
        out.sum += XYGetOuterProduct(from.at, to.at);
        if (from_left == to_left) return;
        if (changes == 2) {
            usable = false;
            return;
        }
        out.edge[changes][0] = from;
        out.edge[changes][1] = to;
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
        const CutOutlineCorner c{out.count, XY{marume(p.GetX(), unit), marume(p.GetY(), unit)}, edge};
        const double side = XYGetOuterProduct(u, XYsubtract(c.at, out.s0));
        if (!(std::fabs(side) > kCutOutlineClearance)) {
            usable = false;
            out.near = true;
            return;
        }
        if (out.count == 0) {
            first = c;
            first_left = side > 0.0;
        } else {
            step(previous, previous_left, c, side > 0.0);
        }
        previous = c;
        previous_left = side > 0.0;
        ++out.count;
    });
    if (!usable || out.count < 3) return false;
    step(previous, previous_left, first, first_left);
    if (!usable || changes != 2) return false;
    for (const auto& edge : out.edge)
        if (XYgetCrossXY(out.s0, out.s1, edge[0].at, edge[1].at, nullptr) != 0) return false;
    return true;
}

// The outline of a face cut cleanly by the segment's line, cut down to the
// two crossed edges and the corners at their ends; null for faces of few
// corners or not cut cleanly.  Selecting the segment by this outline gives
// the very pieces, with the same crossing points, edge information and
// classification, that the whole outline gives: the other edges lie clear
// of the line and the segment's ends lie beyond the face, so that they
// meet nothing, and the piece between the two crossings lies inside both
// outlines, the pieces beyond it outside both.  Crossing a face of n
// corners then makes four outline nodes instead of n, which is what many
// cutting planes through one large face ask.
CWNGDrawing* CutOutline(const CWNGFace* face, const CutCrossing& cut) {
    if (cut.count < kCutOutlineFewest) return nullptr;
    std::vector<CutOutlineCorner> corners{cut.edge[0][0], cut.edge[0][1], cut.edge[1][0], cut.edge[1][1]};
    std::sort(corners.begin(), corners.end(),
              [](const CutOutlineCorner& a, const CutOutlineCorner& b) { return a.index < b.index; });
    corners.erase(std::unique(corners.begin(), corners.end(),
                              [](const CutOutlineCorner& a, const CutOutlineCorner& b) { return a.index == b.index; }),
                  corners.end());
    std::unique_ptr<CWNGDrawing> annulus(face->MakeDrawing(WNGKind::kAnnulus));
    CWNGDrawing* rim = face->getChldLoop()->MakeDrawing(WNGKind::kPolygon);
    for (const CutOutlineCorner& c : corners) {
        CWNGDrawing* node = rim->AddNode(c.at, 1);
        node->SetInformation(c.edge, 0.0);
        if (c.edge->getVisibility() == 2) node->SetFlgP(0);
    }
    annulus->SetAsChild(rim);
    rim->SetDirection();
    // The cut outline turns the way the whole one does; anything else is
    // left to the whole outline.
    if (rim->GetDirection() != getSign(cut.sum, 1e-6) || rim->GetDirection() == 0) return nullptr;
    return annulus.release();
}

// The outline of a large face of one loop whose corners come near the
// segment's line, cut down to the edges that cross the line or have an end
// near it, joined in ring order by chords between the corners clear of the
// line; null for faces of few corners, or when most edges stay.  The edges
// left out and the chords lie clear of the line on one side, so that the
// kept edges meet the segment as they do in the whole outline, in the same
// order, and along the line both outlines wind the same (they cross it at
// the same places and neither reaches beyond the segment's ends): the
// selection of the segment gives the same pieces.
CWNGDrawing* NearCutOutline(const CWNGFace* face, const CCoodinate& frame, const CutCrossing& cut) {
    const CWNGLoop* loop = face->getChldLoop();
    if (!loop || loop->GetVertexSize() < kCutOutlineFewest) return nullptr;
    const XY u = XYGetUnitXY(XYsubtract(cut.s1, cut.s0));
    const double unit = CWNGDrawing::GetUnit();
    std::vector<CutOutlineCorner> corners;
    std::vector<double> sides;
    bool usable = true;
    wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* edge) {
        const CWNGVertex* v = edge->getSttVrtx();
        if (!v) {
            usable = false;
            return;
        }
        const CVector p = frame.translateIntoThis(v->GetPosition());
        const XY at{marume(p.GetX(), unit), marume(p.GetY(), unit)};
        corners.push_back(CutOutlineCorner{static_cast<int>(corners.size()), at, edge});
        sides.push_back(XYGetOuterProduct(u, XYsubtract(at, cut.s0)));
    });
    const std::size_t n = corners.size();
    if (!usable || n < static_cast<std::size_t>(kCutOutlineFewest)) return nullptr;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += XYGetOuterProduct(corners[i].at, corners[(i + 1) % n].at);
    auto near = [&](std::size_t i) { return !(std::fabs(sides[i]) > kCutOutlineClearance); };
    std::vector<char> kept(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        kept[i] = near(i) || near(j) || (sides[i] > 0.0) != (sides[j] > 0.0);
    }
    std::vector<const CutOutlineCorner*> chosen;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i] || kept[(i + n - 1) % n]) chosen.push_back(&corners[i]);
    if (chosen.size() * 2 > n) return nullptr;
    std::unique_ptr<CWNGDrawing> annulus(face->MakeDrawing(WNGKind::kAnnulus));
    CWNGDrawing* rim = loop->MakeDrawing(WNGKind::kPolygon);
    for (const CutOutlineCorner* c : chosen) {
        CWNGDrawing* node = rim->AddNode(c->at, 1);
        node->SetInformation(c->edge, 0.0);
        if (c->edge->getVisibility() == 2) node->SetFlgP(0);
    }
    annulus->SetAsChild(rim);
    rim->SetDirection();
    if (rim->GetDirection() != getSign(sum, 1e-6) || rim->GetDirection() == 0) return nullptr;
    return annulus.release();
}

// The distance of p from the segment a-b.
double CutDistance(const XY& p, const XY& a, const XY& b) {
    const XY d = XYsubtract(b, a);
    const double l2 = XYGetInnerProduct(d, d);
    double t = l2 > 0.0 ? XYGetInnerProduct(XYsubtract(p, a), d) / l2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return XYGetAbsolute(XYsubtract(p, XYadd(a, XYmultiplyScalar(d, t))));
}

// The piece of the segment inside a face cut cleanly by it, made as the
// selection of the segment by the face's whole outline makes it (see
// CWNGDrawing::SelectDrawing and MakeNodeOnLine): the first crossed edge of
// the outline's ring crosses the whole segment, the second one the part
// before or after that crossing; the piece runs from the first crossing
// along the segment to the second, each a corner rounded to the figure
// unit with the information of its edge at the middle.  Null where the
// classification of the three parts of the segment (outside, inside,
// outside) could be in doubt: a middle of a part near a crossed edge.
CWNGDrawing* CutPiece(const CutCrossing& cut, const CWNGDrawing* segment) {
    const double unit = CWNGDrawing::GetUnit();
    auto rounded = [unit](const XY& p) { return XY{marume(p.x, unit), marume(p.y, unit)}; };
    const XY& a0 = cut.edge[0][0].at;
    const XY& a1 = cut.edge[0][1].at;
    const XY& b0 = cut.edge[1][0].at;
    const XY& b1 = cut.edge[1][1].at;
    XY x{0.0, 0.0};
    if (XYgetCrossXY(cut.s0, cut.s1, a0, a1, &x) != 0) return nullptr;
    const XY xa = rounded(x);
    XY y{0.0, 0.0};
    XY first, second;
    CWNGEdge* first_edge = nullptr;
    CWNGEdge* second_edge = nullptr;
    const unsigned short before = XYgetCrossXY(cut.s0, xa, b0, b1, &y);
    if (before == 0) {
        first = rounded(y);
        first_edge = cut.edge[1][0].edge;
        second = xa;
        second_edge = cut.edge[0][0].edge;
    } else if (before & 0xc4) {
        if (XYgetCrossXY(xa, cut.s1, b0, b1, &y) != 0) return nullptr;
        first = xa;
        first_edge = cut.edge[0][0].edge;
        second = rounded(y);
        second_edge = cut.edge[1][0].edge;
    } else {
        return nullptr;
    }
    auto middle = [](const XY& p, const XY& q) { return XY{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0}; };
    // The other edges lie clear of the line, so that the middles are on
    // none of them; on or near a crossed edge (as the test of where a point
    // lies takes it, planar::OnEdge) the whole outline decides.
    for (const XY& m : {middle(cut.s0, first), middle(first, second), middle(second, cut.s1)})
        if (!(CutDistance(m, a0, a1) > kCutOutlineClearance) || !(CutDistance(m, b0, b1) > kCutOutlineClearance) ||
            planar::OnEdge(a0, a1, m) || planar::OnEdge(b0, b1, m))
            return nullptr;
    std::unique_ptr<CWNGDrawing> group(segment->DupObject(segment));
    group->setFoundation(WNGKind::kFigureGroup);
    CWNGDrawing* line = segment->NewObject(WNGKind::kPolyline);
    group->SetAsChild(line);
    line->AddNode(first, 1)->SetInformation(first_edge, 0.5);
    line->AddNode(second, 1)->SetInformation(second_edge, 0.5);
    return group.release();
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
    CutCrossing cut;
    const bool clean = FindCutCrossing(this, plane, segment.get(), cut);
    if (clean) pieces.reset(CutPiece(cut, segment.get()));
    if (!pieces) {
        std::unique_ptr<CWNGDrawing> outline(clean      ? CutOutline(this, cut)
                                             : cut.near ? NearCutOutline(this, plane, cut)
                                                        : nullptr);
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

namespace {

// The chains of a knitting still to be knitted, by the edge their first
// point lies on, each list in the order of the chains: the chain that
// continues a polygon across the inside of an edge is the first one
// starting on that edge, found without walking every chain.
class KnitChains {
public:
    explicit KnitChains(CWNGDrawing* rest) {
        for (CWNGDrawing* s : Children(rest)) starting_[StartEdge(s)].push_back(s);
    }
    // The first chain left starting on edge e.
    CWNGDrawing* First(const CWNGEdge* e) const {
        const auto it = starting_.find(e);
        return it == starting_.end() || it->second.empty() ? nullptr : it->second.front();
    }
    // The chain s leaves the chains (before its points move).
    void Drop(CWNGDrawing* s) {
        const auto it = starting_.find(StartEdge(s));
        if (it == starting_.end()) return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    }

private:
    static const CWNGEdge* StartEdge(const CWNGDrawing* s) {
        const CWNGDrawing* first = s->getChldDraw();
        return first ? EdgeOf(first) : nullptr;
    }
    std::unordered_map<const CWNGEdge*, std::vector<CWNGDrawing*>> starting_;
};

// A polygon ends inside edge E and no chain continues across E: the face
// across E gave no piece of its own, being cut by the plane only in a
// sliver narrower than a figure point (near a corner just beyond the
// distance at which it counts as lying in the plane, or along an edge whose
// two ends lie just beyond it on either side), whose piece counts as lying
// on the face's outline.  The trace runs on through that face and leaves it
// through its one other edge crossing the plane (edge codes of the cut, 6);
// the chain starting on the partner of that edge continues the polygon, or
// the polygon closes when it started there, or, when that face gave no
// piece either, the walk goes on through it.  Null, and no closing, when a
// face on the way has other than one such edge (a corner in the plane, a
// face of several crossings) or the walk comes back to a face.  The
// polygon's end and that start are the two ends of the missing pieces,
// which lie within the distance at which a point counts as lying on an
// outline of the straight join.
CWNGDrawing* KnitThroughLostFaces(const CWNGDrawing* polygon, const CWNGEdge* E, CWNGDrawing* rest,
                                  bool* closes) {
    *closes = false;
    const CWNGEdge* first_edge = EdgeOf(polygon->getChldDraw());
    std::vector<const CWNGFace*> visited;
    for (const CWNGEdge* entry = E->GetHalf(); entry;) {
        const CWNGFace* face = wng_walk::FaceOf(entry);
        if (!face || std::find(visited.begin(), visited.end(), face) != visited.end()) return nullptr;
        visited.push_back(face);
        const CWNGEdge* exit = nullptr;
        int exits = 0;
        wng_walk::ForEachChild<const CWNGLoop>(face, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<const CWNGEdge>(loop, [&](const CWNGEdge* x) {
                if (x == entry || x->getFlag() != CPlane::kBothSides) return;
                exit = x;
                ++exits;
            });
        });
        if (exits != 1 || !exit->GetHalf()) return nullptr;
        const CWNGEdge* across = exit->GetHalf();
        if (first_edge == across) {
            *closes = true;
            return nullptr;
        }
        for (CWNGDrawing* s : Children(rest))
            if (EdgeOf(s->getChldDraw()) == across) return s;
        entry = across;
    }
    return nullptr;
}

// CWNGDrawing::MakeIntersectionKnitSub, with the chains of rest indexed
// (null: every chain is walked).
int KnitPolygon(CWNGDrawing* polygon, CWNGDrawing* rest, KnitChains* chains) {
    if (!rest) return 0;
    for (;;) {
        CWNGDrawing* f = polygon->getChldDraw();
        if (!f) return 0;
        CWNGDrawing* z = f->getBackDraw();
        const CWNGDrawing* zi = InformationOf(z);
        CWNGEdge* fe = EdgeOf(f);
        CWNGEdge* E = zi ? zi->GetOriginalEdgeOfInformation() : nullptr;
        CWNGEdge* H = E ? E->GetHalf() : nullptr;
        if (z == f || !fe || !H) return 0;
        const bool inside = zi->getWork() == CWNGDrawing::kInsideEdge;
        // Whether a chain starting at an edge continues from z.
        std::function<bool(CWNGEdge*)> continues;
        if (inside) {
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
        if (inside && chains) {
            next = chains->First(H);
        } else {
            for (CWNGDrawing* s : Children(rest)) {
                if (continues(EdgeOf(s->getChldDraw()))) {
                    next = s;
                    break;
                }
            }
        }
        // Across lost pieces the polygon's end and the next start are the
        // two ends of those pieces, and both stay.
        bool lost = false;
        if (!next && inside) {
            bool closes = false;
            next = KnitThroughLostFaces(polygon, E, rest, &closes);
            // A polygon of fewer than three corners closed this way has no
            // inside.
            if (closes) return wng_walk::ChildCount(polygon) >= 3 ? 1 : 0;
            lost = next != nullptr;
        }
        if (!next) return 0;
        if (!lost) delete z;
        if (chains) chains->Drop(next);
        next->Reset();
        const std::unique_ptr<CWNGDrawing> owned(next);
        for (CWNGDrawing* n : Children(next)) {
            n->Reset();
            polygon->SetAsChild(n);
        }
    }
}

}  // namespace

void CWNGDrawing::MakeIntersectionKnit() {
    std::unique_ptr<CWNGDrawing> closed(NewObject(WNGKind::kFigureGroup));
    std::unique_ptr<KnitChains> chains(planar::PlainSearch() ? nullptr : new KnitChains(this));
    while (CWNGDrawing* c = getChldDraw()) {
        if (chains) chains->Drop(c);
        c->Reset();
        std::unique_ptr<CWNGDrawing> polygon(c);
        polygon->setFoundation(WNGKind::kPolygon);
        if (KnitPolygon(polygon.get(), this, chains.get()) != 1) continue;
        polygon->SetDirection();
        closed->SetAsChild(polygon.release());
    }
    if (!closed->getChld()) return;
    closed->MakeAnnulusIfItNeed();
    IncludeAsChild(closed.get());
}

int CWNGDrawing::MakeIntersectionKnitSub(CWNGDrawing* rest) { return KnitPolygon(this, rest, nullptr); }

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
