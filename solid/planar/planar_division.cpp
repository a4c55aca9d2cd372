// Division of polygons by polylines and lines, crossings of half lines with
// a figure and the side of a line on which a figure lies.
#include <cmath>

#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

namespace {

// A piece of a division that holds no area: the dividing line only touched
// the polygon at a corner or along an edge.
bool Degenerate(const CWNGDrawing* piece) {
    // Fewer than three points or an area of at most one squared unit counts as nothing. The
    // negated comparison also rejects an area that is not a number.
    const double unit = CWNGDrawing::GetUnit();
    return Count(piece) < 3 || !(piece->GetArea() > unit * unit);
}

// The point nodes of a figure that start an edge.
std::vector<CWNGDrawing*> EdgeStarts(CWNGDrawing* figure) {
    std::vector<CWNGDrawing*> out;
    for (CWNGDrawing* n : Listed(figure, WNGKind::kPoint)) {
        const CWNGDrawing* parent = n->getPrntDraw();
        // A point without a parent gets kind 0 and drops out at the last test.
        const unsigned short pk = parent ? parent->getFoundation() : 0;
        if (pk == WNGKind::kPointFigure) continue;
        // The last point of an open polyline wraps round to the first and starts no edge, while
        // that of a polygon starts the closing one. Three points thus give two edges in a polyline
        // and three in a polygon.
        if (pk == WNGKind::kPolyline && Next(n) == parent->getChldDraw()) continue;
        if (pk != WNGKind::kPolyline && pk != WNGKind::kPolygon) continue;
        out.push_back(n);
    }
    return out;
}

}  // namespace

// Finds the crossing nearest to origin among all edges and returns a node there, adding one if
// needed. The figure can therefore change, so DividePolygonByPolyline calls this on a copy.
CWNGDrawing* CWNGDrawing::GetNodeOnHalfLine(XY origin, XY through) {
    double best = 1.7e300;
    CWNGDrawing* kept = nullptr;
    unsigned short kept_code = 0;
    XY kept_point{0.0, 0.0};
    for (CWNGDrawing* n : EdgeStarts(this)) {
        XY x{0.0, 0.0};
        const unsigned short c = XYgetCrossXY(origin, through, n->getXY(), Next(n)->getXY(), &x);
        if (c & (0x04 | 0x08 | 0x10 | 0x80)) continue;
        const double d = XYGetAbsolute(XYsubtract(x, origin));
        // The strict comparison keeps the first edge listed when two are equally near, as at a
        // corner they share.
        if (d < best) {
            best = d;
            kept = n;
            kept_code = c;
            kept_point = x;
        }
    }
    if (!kept) return nullptr;
    // A crossing at an existing corner reuses its node, which avoids an edge of length zero.
    if (kept_code & 0x01) return kept;
    if (kept_code & 0x02) return Next(kept);
    return kept->AddNode(kept_point);
}

short CWNGDrawing::CheckPosition(XY a, XY b) {
    XY d = XYsubtract(b, a);
    const double len = XYGetAbsolute(d);
    if (getSign(len, 1e-6) != 1) return -2;
    // With d at unit length the outer product is a distance from the line. For the line (0,0) to
    // (2,0) and the point (5,3) its size is 3 instead of 6, so the 1e-6 tolerance does not depend
    // on how far apart a and b are.
    d = XYdivideScalar(d, len);
    short reference = 0;
    bool any = false;
    for (CWNGDrawing* n : Listed(this, WNGKind::kPoint)) {
        any = true;
        const short s = getSign(XYGetOuterProduct(d, XYsubtract(n->getXY(), a)), 1e-6);
        // Points on the line decide nothing; if all of them lie on it, the result stays 0.
        if (s == 0) continue;
        if (reference == 0)
            reference = s;
        else if (s != reference)
            return 2;
    }
    return any ? reference : -2;
}

CWNGDrawing* CWNGDrawing::DividePolygonByPolyline(CWNGDrawing* l) {
    if (getFoundation() != WNGKind::kPolygon || !l || Count(l) < 2) return nullptr;
    const std::vector<CWNGDrawing*> line = Children(l);
    const std::size_t k = line.size() - 1;
    // Owns the copy and both pieces from the start, so each early return frees them.
    std::unique_ptr<CWNGDrawing> group(NewObject(WNGKind::kFigureGroup));
    CWNGDrawing* c = DupObject();
    group->SetAsChild(c);
    // The first and last segments are extended outwards to the boundary, so the polyline's own
    // ends need not lie on it.
    CWNGDrawing* q = c->GetNodeOnHalfLine(line[1]->getXY(), line[0]->getXY());
    CWNGDrawing* s = q ? c->GetNodeOnHalfLine(line[k - 1]->getXY(), line[k]->getXY()) : nullptr;
    if (!q || !s) return nullptr;
    CWNGDrawing* q2 = q->AddNode(q->getXY());
    CWNGDrawing* s2 = s->DupObject();
    s->SetAsSister(s2);  // directly before s
    c->ChangeElder(q);
    // Swapping the forward links cuts the ring in two. For the square (0,0), (2,0), (2,2), (0,2)
    // and the line (1,0.5) to (1,1.5), q is at (1,0) and s at (1,2): c becomes q, s, (0,2), (0,0),
    // and the other ring is q2, (2,0), (2,2), s2.
    q->SwitchForeConnection(s2);
    CWNGDrawing* second = NewObject(WNGKind::kPolygon);
    group->SetAsChild(second);
    second->SetAsChild(q2);
    if (k > 1) {
        CWNGDrawing* at = q;
        // Inner points of the polyline go between q and s in one piece and in reverse order
        // between s2 and q2 in the other, so both share the same cut.
        for (std::size_t i = 1; i < k; ++i) at = at->AddNode(line[i]->getXY());
        at = s2;
        for (std::size_t i = k - 1; i >= 1; --i) at = at->AddNode(line[i]->getXY());
    }
    // A line that only touches the polygon divides nothing.
    if (Degenerate(c) || Degenerate(second)) return nullptr;
    return group.release();
}

CWNGDrawing* CWNGDrawing::DividePolygonByPolylines(CWNGDrawing* f) {
    std::vector<CWNGDrawing*> lines = f ? Listed(f, WNGKind::kPolyline) : std::vector<CWNGDrawing*>{};
    if (lines.empty()) {
        CWNGDrawing* group = NewObject(WNGKind::kFigureGroup);
        group->SetAsChild(DupObject());
        return group;
    }
    if (f->getFoundation() == WNGKind::kPolyline) return DividePolygonByPolyline(f);
    CWNGDrawing* result = DividePolygonByPolyline(lines.front());
    if (!result) return nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The pieces are listed before the loop, so r can be replaced by its parts without
        // disturbing the walk; the new parts are met by the next line.
        for (CWNGDrawing* r : Children(result)) {
            const std::unique_ptr<CWNGDrawing> classes(r->ClassifyPolyLineByPosition(lines[i], 4));
            CWNGDrawing* inside = classes ? classes->getChldDraw() : nullptr;
            CWNGDrawing* piece_line = inside ? inside->getChldDraw() : nullptr;
            if (!piece_line) continue;
            CWNGDrawing* pieces = r->DividePolygonByPolyline(piece_line);
            if (!pieces) continue;
            // The parts are placed next to r, so r has to stay linked until this is done.
            r->IncludeAsSister(pieces);
            delete r;
            delete pieces;
        }
    }
    return result;
}

int CWNGDrawing::DividePolygonByLine(XY a, XY b, CWNGDrawing** first, CWNGDrawing** second) {
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    CWNGDrawing* pieces = nullptr;
    {
        const std::unique_ptr<CWNGDrawing> line(NewObject(WNGKind::kPolyline));
        line->SetSegment(a, b);
        pieces = DividePolygonByPolyline(line.get());
    }
    if (pieces) {
        const std::unique_ptr<CWNGDrawing> group(pieces);
        CWNGDrawing* p1 = group->getChldDraw();
        // Read before p1 is reset, while the two are still neighbours.
        CWNGDrawing* p2 = Next(p1);
        // The pieces leave the group first, because its destruction at the end of the block would
        // otherwise take them along.
        p1->Reset();
        p2->Reset();
        if (first)
            *first = p1;
        else
            delete p1;
        if (second)
            *second = p2;
        else
            delete p2;
        return 1;
    }
    // With no division, the whole polygon is copied to the output for its side and the other stays
    // null. A result of 0 means neither output was set.
    switch (CheckPosition(a, b)) {
    case 1:
        if (first) *first = DupObject();
        return 1;
    case -1:
        if (second) *second = DupObject();
        return 1;
    default: return 0;
    }
}
