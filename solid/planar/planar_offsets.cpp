// Offsets of planar figures (bounding rectangles grown by margins, offset
// outlines with one width or a width per edge) and the conversions between
// polygons, polylines and annuli.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

namespace {

// Builds grown rectangles and offset outlines, and converts figures between polygon, polyline and
// annulus in place. Both MakeOffsetLine versions walk the ring corner by corner, move the two
// edges at a point along their right normals and add the resulting points to one raw polygon,
// which is then cleaned and untied below a new group. Positive widths therefore go outward on a
// counterclockwise ring. The conversions recurse through groups and canvases, and rest on the rule
// that a closed polyline repeats its first point at the end while a polygon does not.
constexpr double kQuarterTurn = 1.57079632675;

// The right normal of a direction: turned a quarter clockwise, made unit.
XY RightNormal(const XY& v) { return XYGetUnitXY(XYrotate(v, -kQuarterTurn)); }

bool Coincide(const XY& a, const XY& b) { return getSign(XYGetAbsolute(XYsubtract(a, b)), 1e-6) == 0; }

// The result of the offsets: a group holding an annulus holding an empty
// polygon.
CWNGDrawing* MakeOffsetHolder(const CWNGDrawing* factory, CWNGDrawing** annulus, CWNGDrawing** polygon) {
    // The caller owns the group alone; the annulus and polygon hang below it and must not be
    // deleted separately.
    CWNGDrawing* group = factory->NewObject(WNGKind::kFigureGroup);
    *annulus = factory->NewObject(WNGKind::kAnnulus);
    group->SetAsChild(*annulus);
    *polygon = factory->NewObject(WNGKind::kPolygon);
    (*annulus)->SetAsChild(*polygon);
    return group;
}

}  // namespace

CWNGDrawing* CWNGDrawing::MakeOffsetSquere(double left, double bottom, double right, double top) {
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    // The box starts inverted. A childless figure makes SetMinMax return 0, but a group of empty
    // figures returns 1 with the box still inverted, which the comparisons catch.
    if (!SetMinMax(&lo, &hi) || lo.x > hi.x || lo.y > hi.y) return nullptr;
    CWNGDrawing* p = NewObject(WNGKind::kPolygon);
    p->SetSquere(lo.x - left, lo.y - bottom, hi.x + right, hi.y + top);
    return p;
}

CWNGDrawing* CWNGDrawing::MakeOffsetLine(double width, int delete_holes, unsigned char corner, double tolerance) {
    const std::vector<CWNGDrawing*> ring = Children(this);
    const double element = GetElementRadian(tolerance, std::fabs(width));
    CWNGDrawing* annulus = nullptr;
    CWNGDrawing* polygon = nullptr;
    std::unique_ptr<CWNGDrawing> group(MakeOffsetHolder(this, &annulus, &polygon));
    const std::size_t n = ring.size();
    const short width_sign = getSign(width, 1e-6);
    for (std::size_t i = 0; i < n; ++i) {
        const XY p = ring[i]->getXY();
        const XY a = ring[(i + n - 1) % n]->getXY();
        const XY b = ring[(i + 1) % n]->getXY();
        const XY o1 = XYmultiplyScalar(RightNormal(XYsubtract(p, a)), width);
        const XY o2 = XYmultiplyScalar(RightNormal(XYsubtract(b, p)), width);
        // The signed turn at the corner, from the moved incoming edge to the moved outgoing one.
        const double t = XYgetAngle(o1, o2);
        unsigned char mode = corner;
        // The corner mode matters only where the moved edges part, that is where the turn has the
        // sign of the width. Elsewhere both moved end points are added, and the crossing edges are
        // left to the untying below. A zero width takes this way at every corner.
        if (getSign(t, 1e-6) * width_sign != 1) mode = 1;
        switch (mode) {
        case 0: {
            // Meeting point of the two moved edges, reached from p + o1 along the incoming edge.
            // At (1,0) of the unit square with width 1, o1 = (0,-1) and o2 = (1,0) give k = 1 and
            // the point (2,-1).
            const double k = XYGetInnerProduct(XYsubtract(o2, o1), o2) / XYGetOuterProduct(o1, o2);
            polygon->AddNode(XYadd(XYadd(p, o1), XYmultiplyScalar(XY{-o1.y, o1.x}, k)));
            break;
        }
        case 1:
            polygon->AddNode(XYadd(p, o1));
            polygon->AddNode(XYadd(p, o2));
            break;
        case 2: {
            const int steps = static_cast<int>(std::fabs(std::ceil(t / element)));
            const double s = t / steps;
            // Both ends of the arc are included, so 4 steps add 5 points.
            for (int j = 0; j <= steps; ++j) polygon->AddNode(XYadd(p, XYrotate(o1, j * s)));
            break;
        }
        default: break;
        }
    }
    polygon->CheckZeroAndFolding(nullptr);
    if (width_sign != -1)
        annulus->UntieTangledPolygon();
    else
        group->UntieTangledPolygon();
    // The children are read again from the group, since untying may have changed what hangs there.
    if (delete_holes == 1)
        for (CWNGDrawing* c : Children(group.get())) c->DeleteHoleOfAnnulus();
    return group.release();
}

CWNGDrawing* CWNGDrawing::MakeOffsetLine(int delete_holes) {
    const std::vector<CWNGDrawing*> ring = Children(this);
    CWNGDrawing* annulus = nullptr;
    CWNGDrawing* polygon = nullptr;
    std::unique_ptr<CWNGDrawing> group(MakeOffsetHolder(this, &annulus, &polygon));
    short c = 0;
    for (const CWNGDrawing* n : ring) {
        // The first value that is not zero within 1e-6 decides the side for the whole ring.
        c = getSign(n->getValue(), 1e-6);
        if (c != 0) break;
    }
    // This writes to the source figure: values 2, -3, 0, 0 become 2, 3, 0, 0 and stay so after the
    // call.
    for (CWNGDrawing* n : ring) n->setValue(c * std::fabs(n->getValue()));
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const XY p = ring[i]->getXY();
        const XY a = ring[(i + n - 1) % n]->getXY();
        const XY b = ring[(i + 1) % n]->getXY();
        // A node's value is the width of the edge that leaves it, so the incoming edge takes its
        // width from the previous node.
        const double vp = ring[(i + n - 1) % n]->getValue();
        const double vc = ring[i]->getValue();
        if (c == 0 || (getSign(vp, 1e-6) == 0 && getSign(vc, 1e-6) == 0)) {
            polygon->AddNode(p);
            continue;
        }
        const XY u1 = XYGetUnitXY(XYsubtract(p, a));
        const XY u2 = XYGetUnitXY(XYsubtract(b, p));
        const XY o1 = XYmultiplyScalar(RightNormal(u1), vp);
        const XY o2 = XYmultiplyScalar(RightNormal(u2), vc);
        // Negative where the moved edges part, positive where they run into each other.
        const double q = -c * XYgetAngle(u1, u2);
        // Crossing of two edges moved by different widths. At (1,0) with u1 = (1,0), u2 = (0,1),
        // vp = 2 and vc = 3 it is (1,0) + (3,-2) = (4,-2). On a straight run the divisor is 0, and
        // the branch for q = 0 uses the two moved points instead.
        const XY crossing =
            XYadd(p, XYdivideScalar(XYsubtract(XYmultiplyScalar(u1, vc), XYmultiplyScalar(u2, vp)),
                                    XYGetOuterProduct(u1, u2)));
        if (getSign(q, 1e-6) == -1) {
            polygon->AddNode(crossing);
        } else if (getSign(q, 1e-6) == 0) {
            // Different widths on a straight run make a step, which needs both points.
            polygon->AddNode(XYadd(p, o1));
            polygon->AddNode(XYadd(p, o2));
        } else if (getSign(q - kQuarterTurn, 1e-6) == -1) {
            polygon->AddNode(crossing);
        } else {
            // From a quarter turn upward the two moved points are kept rather than the crossing.
            polygon->AddNode(XYadd(p, o1));
            polygon->AddNode(XYadd(p, o2));
        }
    }
    polygon->CheckZeroAndFolding(nullptr);
    polygon->InitializeFlag(WNGKind::kPoint, 255);
    if (c == -1)
        group->UntieTangledPolygon();
    else
        annulus->UntieTangledPolygon();
    if (delete_holes == 1)
        for (CWNGDrawing* child : Children(group.get())) child->DeleteHoleOfAnnulus();
    return group.release();
}

void CWNGDrawing::transformPolygonIntoPolyline() {
    if (!getChld()) return;
    switch (getFoundation()) {
    case WNGKind::kPolygon:
        // The copy of the first point goes to the end, so the closing edge survives: a square
        // becomes a polyline of 5 points.
        SetAsChild(getChldDraw()->DupObject());
        setFoundation(WNGKind::kPolyline);
        break;
    case WNGKind::kAnnulus:
        for (CWNGDrawing* c : Children(this)) c->transformPolygonIntoPolyline();
        setFoundation(WNGKind::kFigureGroup);
        break;
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        for (CWNGDrawing* c : Children(this)) c->transformPolygonIntoPolyline();
        break;
    default: break;
    }
}

void CWNGDrawing::transformPolylineIntoPolygon() {
    switch (getFoundation()) {
    case WNGKind::kPolyline:
        // With one point, first and last are the same node, and deleting it would empty the
        // figure. An open polyline loses no point and is closed by the change of kind.
        if (Count(this) >= 2) {
            CWNGDrawing* first = getChldDraw();
            CWNGDrawing* last = first->getBackDraw();
            if (Coincide(first->getXY(), last->getXY())) delete last;
        }
        setFoundation(WNGKind::kPolygon);
        break;
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        for (CWNGDrawing* c : Children(this)) c->transformPolylineIntoPolygon();
        break;
    default: break;
    }
}

void CWNGDrawing::JoinRelatedPolylines() {
    std::vector<CWNGDrawing*> list = Listed(this, WNGKind::kPolyline);
    auto first_of = [](const CWNGDrawing* p) { return p->getChldDraw(); };
    auto last_of = [](const CWNGDrawing* p) { return p->getChldDraw()->getBackDraw(); };
    for (std::size_t i = 0; i < list.size(); ++i) {
        CWNGDrawing* P = list[i];
        if (!P || !P->getChld()) continue;
        // A polyline that is already closed does not look for a partner.
        if (Coincide(first_of(P)->getXY(), last_of(P)->getXY())) continue;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            CWNGDrawing* Q = list[j];
            if (!Q || !Q->getChld()) continue;
            if (Coincide(last_of(Q)->getXY(), first_of(P)->getXY())) {
                // The end node is noted before the other points are appended, because last_of
                // would find a different node afterwards. Deleting it removes the doubled joint.
                CWNGDrawing* old_last = last_of(Q);
                Q->IncludeAsChild(P);
                delete old_last;
                delete P;
                list[i] = nullptr;
                break;
            }
            if (Coincide(last_of(P)->getXY(), first_of(Q)->getXY())) {
                CWNGDrawing* old_last = last_of(P);
                P->IncludeAsChild(Q);
                delete old_last;
                delete Q;
                // The joined line moves to the later slot, where the outer loop meets it again and
                // tries its new ends against the rest. Q is gone, so its pointer must not stay
                // there.
                list[j] = P;
                list[i] = nullptr;
                break;
            }
        }
    }
}

void CWNGDrawing::TransformAnnulusIntoPolygon() {
    switch (getFoundation()) {
    case WNGKind::kAnnulus:
        // An annulus with holes stays as it is, since a polygon has no place for them.
        if (Count(this) == 1 && getChldDraw()->getFoundation() == WNGKind::kPolygon) {
            // Deletes the emptied rim at the end of the block, after its points have moved into
            // this node.
            const std::unique_ptr<CWNGDrawing> rim(getChldDraw());
            rim->Reset();
            setFoundation(WNGKind::kPolygon);
            IncludeAsChild(rim.get());
        }
        break;
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        for (CWNGDrawing* c : Children(this)) c->TransformAnnulusIntoPolygon();
        break;
    default: break;
    }
}
