// Planar figures carried into the plane of another frame (as figures, faces
// or loops), traced onto faces, tied to the face they are drawn on, and the
// edge information of their points.
#include <cmath>

#include "solid/geometry/coordinate_frame.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

using namespace planar;

namespace {

// The point nodes of a figure that start an edge and carry information.
std::vector<CWNGDrawing*> InformedEdgeStarts(CWNGDrawing* figure) {
    std::vector<CWNGDrawing*> out;
    for (CWNGDrawing* n : Listed(figure, WNGKind::kPoint)) {
        const CWNGDrawing* parent = n->getPrntDraw();
        const unsigned short pk = parent ? parent->getFoundation() : 0;
        // Points of a point figure have no edges, so only the children of polylines and polygons
        // count.
        if (pk != WNGKind::kPolyline && pk != WNGKind::kPolygon) continue;
        // Siblings form a ring, so the point after the last is the first child. In a polyline the
        // last point starts no edge; in a polygon it starts the closing edge. Of three informed
        // points a polyline yields two and a polygon three.
        if (pk == WNGKind::kPolyline && Next(n) == parent->getChldDraw()) continue;
        if (InformationOf(n)) out.push_back(n);
    }
    return out;
}

}  // namespace

// Each point goes from the source frame to world coordinates and from there into the target frame,
// where its height is dropped. Only polygons yield points; collections gather what their children
// yield, and other kinds give null. The caller owns the new figure. Null also means that the
// figure is empty or seen edge-on.
CWNGDrawing* CWNGDrawing::MakeSilhouette(const CCoodinate& source, const CCoodinate& target, int mode) {
    if (!getChld()) return nullptr;
    CVector z = target.translateIntoThis(source.GetZ_Axis(), CVector());
    // The sign must be taken before the division below, which makes the z component 1 and so loses
    // the side from which the figure is seen.
    const short b = getSign(z.GetZ(), 1e-6);
    if (b == 0) return nullptr;
    // With a z component of 1, subtracting z times the height brings a point to height 0 along the
    // source normal. A normal of (0.6, 0, 0.8) becomes (0.75, 0, 1), and the point (1, 0, 2) lands
    // on (-0.5, 0, 0) in mode 4.
    z = z / z.GetZ();
    std::unique_ptr<CWNGDrawing> figure(NewObject(getFoundation()));
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPolygon) {
        for (CWNGDrawing* p : Children(this)) {
            const CVector w = source.translateIntoWorld(p->GetVector(0.0));
            CVector v = target.translateIntoThis(w);
            if (mode == 4) v = v - z * v.GetZ();
            figure->AddNode(XY{v.GetX(), v.GetY()});
        }
        // Seen from behind, the outline is mirrored. SetDirection has to measure first, because
        // Reverse merely flips the stored value, which is still the default 1 for a new figure. A
        // mirrored square measures -1, and Reverse then makes it 1 and turns the points round.
        if (figure->getChld() && b == -1) {
            figure->SetDirection();
            figure->Reverse();
        }
    } else if (IsCollection(k)) {
        for (CWNGDrawing* c : Children(this))
            if (CWNGDrawing* s = c->MakeSilhouette(source, target, mode)) figure->SetAsChild(s);
    }
    return figure->getChld() ? figure.release() : nullptr;
}

// Builds faces in the target plane. The loops come from the loop overload below, and their
// vertices are hung under holder, so holder must outlive the faces. A polygon or annulus gives one
// face, and a group or canvas gives a chain of sister faces. Null means nothing could be carried
// over.
CWNGFace* CWNGDrawing::MakeSilhouette(const CCoodinate& source, const CCoodinate& target, CWNGVertex* holder,
                                     int mode) {
    if (!getChld()) return nullptr;
    const double c = target.GetZ_Axis().GetInnerProduct(source.GetZ_Axis());
    const short b = getSign(c, 1e-6);
    if (b == 0) return nullptr;
    // Either choice of d has an inner product of 1 with the target normal, which the loop overload
    // needs to land exactly on the plane. With c = 0.5 the source normal is doubled.
    const CVector d = mode == 4 ? source.GetZ_Axis() / c : target.GetZ_Axis();
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPolygon || k == WNGKind::kAnnulus) {
        std::unique_ptr<CWNGFace> face;
        // A polygon is treated as an annulus with itself as the single rim, so both kinds share
        // the loop below.
        const std::vector<CWNGDrawing*> rims = k == WNGKind::kPolygon ? std::vector<CWNGDrawing*>{this} : Children(this);
        for (CWNGDrawing* rim : rims) {
            if (rim->getFoundation() != WNGKind::kPolygon) continue;
            CWNGLoop* loop = rim->MakeSilhouette(source, target.GetOrigin(), target.GetZ_Axis(), d, holder);
            if (!loop) continue;
            // A figure seen from behind gives a loop that runs the wrong way. Its normal was
            // computed for the old order, so it has to be set again after the reversal.
            if (b == -1) {
                loop->Reverse();
                loop->setNormal();
            }
            // The face is made with the first usable loop, so a figure without one leaves no empty
            // face behind.
            if (!face) face.reset(MakeFace(target));
            face->SetAsChild(loop);
        }
        if (!face) return nullptr;
        face->SetMinMaxBox(0);
        // The area is taken from the first loop, so the order of an annulus's rims matters here:
        // the outer one is expected first.
        face->SetArea(face->getChldLoop()->GetArea(face->GetPlane()));
        face->SetName(name);
        face->SetText(GetText());
        return face.release();
    }
    if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
        // Only the first face is returned. A caller must follow its sisters to reach the others.
        CWNGFace* first = nullptr;
        for (CWNGDrawing* child : Children(this)) {
            CWNGFace* f = child->MakeSilhouette(source, target, holder, mode);
            if (!f) continue;
            if (!first)
                first = f;
            else
                first->SetAsSister(f);  // the sisters follow the first face in order
        }
        return first;
    }
    return nullptr;
}

// Moves each point along direction until it meets the plane through point. This requires that
// normal and direction have an inner product of 1: then normal · (w + direction * t) equals normal
// · point. The caller owns the loop, while the new vertices belong to holder, which is why a
// missing holder is refused.
CWNGLoop* CWNGDrawing::MakeSilhouette(const CCoodinate& source, const CVector& point, const CVector& normal,
                                     const CVector& direction, CWNGVertex* holder) {
    if (!getChld() || !holder) return nullptr;
    if (getSign(normal.GetInnerProduct(source.GetZ_Axis()), 1e-6) == 0) return nullptr;
    std::unique_ptr<CWNGLoop> loop(MakeLoop());
    for (CWNGDrawing* p : Children(this)) {
        const CVector w = source.translateIntoWorld(p->GetVector(0.0));
        const double t = normal.GetInnerProduct(point - w);
        CWNGVertex* v = new CWNGVertex(w + direction * t);
        holder->SetAsChild(v);
        loop->AddObject(v);
    }
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    loop->setNormal();
    return loop.release();
}

// Unlike MakeSilhouette, this keeps the kind of the figure, its name, text and attributes, and
// copies of the edge information. Mode 4 moves points along the source normal; other modes drop
// them along the target normal, which still works for a figure seen edge-on.
CWNGDrawing* CWNGDrawing::ProjectTo(const CCoodinate& target, const CCoodinate& source, int mode) {
    const double k = target.GetZ_Axis().GetInnerProduct(source.GetZ_Axis());
    const bool edge_on = std::fabs(k) < 1e-6;
    CVector d = target.GetZ_Axis();
    if (mode == 4) {
        // Along its own normal, a figure standing upright on the target would not meet the plane,
        // and the division by k would run towards infinity.
        if (edge_on) return nullptr;
        d = source.GetZ_Axis() / k;
    }
    // This form of DupObject copies the node without its children, so the projected ones can be
    // added one by one.
    std::unique_ptr<CWNGDrawing> r(DupObject(this));
    unsigned short kind = getFoundation();
    // A canvas is tied to a face, which the projection is not, so it becomes a plain group. The
    // local kind changes with it to keep the tests below in step.
    if (kind == WNGKind::kCanvas) {
        r->setFoundation(WNGKind::kFigureGroup);
        kind = WNGKind::kFigureGroup;
    }
    if (IsCollection(kind)) {
        for (CWNGDrawing* c : Children(this))
            if (CWNGDrawing* p = c->ProjectTo(target, source, mode)) r->SetAsChild(p);
        return r.release();
    }
    if (kind != WNGKind::kPointFigure && kind != WNGKind::kPolyline && kind != WNGKind::kPolygon) return r.release();
    // A polygon seen edge-on collapses into a line and can no longer be closed. The change of kind
    // also resets direction, look, layer and group to their defaults.
    if (kind == WNGKind::kPolygon && edge_on) r->setFoundation(WNGKind::kPolyline);
    for (CWNGDrawing* n : Children(this)) {
        const CVector w = source.translateIntoWorld(n->GetVector(0.0));
        // t is the signed height above the target plane. Since d has an inner product of 1 with
        // the normal, w - d * t lies in that plane.
        const double t = target.GetZ_Axis().GetInnerProduct(w - target.GetOrigin());
        const CVector v = target.translateIntoThis(w - d * t);
        CWNGDrawing* made = r->AddNode(XY{v.GetX(), v.GetY()}, 1);
        // The information is copied, so the source figure keeps its own.
        if (const CWNGDrawing* info = InformationOf(n)) made->SetAsChild(info->copy());
    }
    r->CheckZeroAndFolding(nullptr);
    return r.release();
}

// Projects this figure along the source face's normal into the target's plane and lets the target
// select from the result. Null comes back if a face is missing, the planes stand at right angles,
// or nothing is selected.
CWNGDrawing* CWNGDrawing::MakeTraceDrawing(CWNGFace* source, CWNGFace* target, int store) {
    if (!source || !target) return nullptr;
    CWNGDrawing* projected = ProjectTo(target->GetPlane(), source->GetPlane(), 4);
    if (!projected) return nullptr;
    CWNGDrawing* r = nullptr;
    {
        const std::unique_ptr<CWNGDrawing> owned(projected);
        // The projected figure is deleted at the end of this block, so only the selected figure
        // may be used afterwards.
        r = target->SelectDrawing(projected, 1, 1);
    }
    if (!r) return nullptr;
    if (store == 1) target->SetNewDrawingGroup(r, CString());
    return r;
}

// Takes over f in either case. With more than one point it is hung here and returned; otherwise it
// is deleted, so the caller must not touch f after a null result.
CWNGDrawing* CWNGDrawing::SetNewDrawingWithCheck(CWNGDrawing* f) {
    if (!f) return nullptr;
    if (Count(f) > 1) {
        f->Reset();
        SetAsChild(f);
        return f;
    }
    delete f;
    return nullptr;
}

// A canvas returns itself, and f is then not looked at: its tie to a face stays as it is. Any
// other figure is wrapped in a new canvas that is tied to f.
CWNGDrawing* CWNGDrawing::SetTopDrawing(CWNGFace* f) {
    if (getFoundation() == WNGKind::kCanvas) return this;
    CWNGDrawing* canvas = NewObject(WNGKind::kCanvas);
    // The figure leaves any tree it hangs in, so that the canvas the face
    // gives up cannot take it along when it goes.
    Reset();
    canvas->SetAsChild(this);
    canvas->SetTopOfDrawing(f);
    return canvas;
}

void CWNGDrawing::SetTopOfDrawing(CWNGFace* f) {
    if (getFoundation() != WNGKind::kCanvas) return;
    if (f && payload.face == f && f->GetDrawing() == this) return;
    // A canvas belongs to one face: the face it leaves forgets it.
    LeaveFace();
    // From here the canvas has no face. SetDrawing is what writes f into it again, as
    // GetFaceOfCanvas later reads it.
    ClearPayload();
    if (!f) return;
    // The canvas the face held before is displaced and goes.
    delete f->SetDrawing(this);
}

// Returns the face the canvas was moved away from. Null means that nothing had to change, that the
// canvas had no face before, or that this figure was no canvas and got a new one. With a null f
// the canvas is just released.
CWNGFace* CWNGDrawing::SetFaceOfCanvas(CWNGFace* f) {
    CWNGDrawing* canvas = SetTopDrawing(f);
    if (canvas != this) return nullptr;  // the new canvas is already f's
    // This has to be read before LeaveFace, which clears it.
    CWNGFace* previous = payload.face;
    if (previous == f && (!f || f->GetDrawing() == this)) return nullptr;
    LeaveFace();
    if (f) delete f->SetDrawing(this);
    return previous;
}

// Applies op to the information nodes of the figure's edges, not to the points that carry them,
// passing f along. The end point of a polyline is left out even if it carries information.
void CWNGDrawing::SetFaceOfInformation(void (CWNGDrawing::*op)(CWNGFace*), CWNGFace* f) {
    if (!op) return;
    for (CWNGDrawing* n : InformedEdgeStarts(this)) (InformationOf(n)->*op)(f);
}

// The unused parameter gives this method the signature that SetFaceOfInformation expects of op.
void CWNGDrawing::SetFaceOfInformationByOriginalEdge(CWNGFace*) {
    if (getFoundation() != WNGKind::kInformation) return;
    // Both faces are cleared first, so information without an edge ends with none, and an edge
    // without a half edge leaves no rear face.
    payload.info.front = nullptr;
    payload.info.rear = nullptr;
    CWNGEdge* e = payload.info.edge;
    if (!e) return;
    payload.info.front = wng_walk::FaceOf(e);
    if (e->GetHalf()) payload.info.rear = wng_walk::FaceOf(e->GetHalf());
}

// The faces and the edge are only referred to; the information does not own them.
void CWNGDrawing::SetInformationPointer(CWNGFace* front, CWNGFace* rear, CWNGEdge* edge) {
    if (getFoundation() != WNGKind::kInformation) return;
    payload.info.front = front;
    payload.info.rear = rear;
    payload.info.edge = edge;
}

void CWNGDrawing::DeleteInformation() {
    for (CWNGDrawing* n : Listed(this, WNGKind::kInformation)) delete n;
}

// Both information nodes are detached before either is hung again, so neither point holds two at
// once. If just one point has information, it simply moves to the other.
void CWNGDrawing::SwapInformation(CWNGDrawing* other) {
    if (!other || other == this) return;
    CWNGDrawing* mine = InformationOf(this);
    CWNGDrawing* theirs = InformationOf(other);
    if (mine) mine->Reset();
    if (theirs) theirs->Reset();
    if (theirs) SetAsChild(theirs);
    if (mine) other->SetAsChild(mine);
}

// Compares the informed edges of both figures pair by pair and, where two coincide, gives one the
// rear face of the other. Decision 4 means this figure takes the other's rear face, and 3 the
// reverse. The last decision carries over to later pairs, so the order of the edges matters. The
// figure must lie in the frame of its front faces' planes, since edge directions are converted
// through them.
void CWNGDrawing::ImportRearFaceOfInformationFrom(CWNGDrawing* other, Boolean kind, int decision) {
    if (!other) return;
    constexpr double kSame = 0.0005;
    const std::vector<CWNGDrawing*> mine = InformedEdgeStarts(this);
    const std::vector<CWNGDrawing*> theirs = InformedEdgeStarts(other);
    for (CWNGDrawing* a : mine) {
        for (CWNGDrawing* g : theirs) {
            const XY as = a->getXY(), ae = Next(a)->getXY();
            const XY gs = g->getXY(), ge = Next(g)->getXY();
            // For a difference the coinciding edges run in opposite directions, so the start of
            // one is compared with the end of the other.
            const bool match = kind == BooleanDifference ? SamePoint(as, ge, kSame) && SamePoint(ae, gs, kSame)
                                                         : SamePoint(as, gs, kSame) && SamePoint(ae, ge, kSame);
            if (!match) continue;
            CWNGDrawing* ia = InformationOf(a);
            CWNGDrawing* ig = InformationOf(g);
            CWNGFace* Fa = ia->GetFrontFaceOfInformation();
            CWNGFace* Ra = ia->GetRearFaceOfInformation();
            CWNGFace* Rg = ig->GetRearFaceOfInformation();
            if (!Fa || !Ra || !Rg) continue;
            const CVector nF = Fa->GetPlane().GetNormal();
            const CVector nA = Ra->GetPlane().GetNormal();
            const CVector nG = Rg->GetPlane().GetNormal();
            // Rear faces with the same normal give no angle to judge by, so the last decision is
            // followed. If it is neither 3 nor 4, both edges stay as they are.
            if (getSign(nA.GetInnerProduct(nG) - 1.0, 1e-6) == 0) {
                if (decision == 3)
                    ig->SetRearFaceOfInformation(Ra);
                else if (decision == 4)
                    ia->SetRearFaceOfInformation(Rg);
                continue;
            }
            const XY dir = XYsubtract(ae, as);
            // The zero origin converts this as a direction, without the plane's position.
            const CVector e = Fa->GetPlane().translateIntoWorld(CVector(dir.x, dir.y, 0.0), CVector()).GetUnit();
            // Each sign tells which way two face normals turn about the edge. With the edge along
            // +x, a front normal +z and a rear normal -y, the cross product is +x and the sign is
            // 1, as on the edge of a cube.
            const short s1 = getSign(e.GetInnerProduct(nF * nA), 1e-6);
            short s2 = getSign(e.GetInnerProduct(nA * nG), 1e-6);
            short s3 = getSign(e.GetInnerProduct(nF * nG), 1e-6);
            // Both signs that involve the other figure's normal are flipped, because its edge runs
            // the opposite way.
            if (kind == BooleanDifference) {
                s2 = static_cast<short>(-s2);
                s3 = static_cast<short>(-s3);
            }
            // If the own rear face turns positively, both other signs must be positive to replace
            // it; otherwise one of them is enough.
            const bool take = s1 == 1 ? (s2 == 1 && s3 == 1) : (s2 == 1 || s3 == 1);
            if (take) {
                ia->SetRearFaceOfInformation(Rg);
                decision = 4;
            } else {
                ig->SetRearFaceOfInformation(Ra);
                decision = 3;
            }
        }
    }
}
