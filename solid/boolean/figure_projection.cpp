// Silhouettes of bodies and groups of bodies seen along the z axis of a
// frame (as figures and as faces), and the side of a line on which the
// points of a figure lie.
#include <memory>

#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_shiki.h"

using namespace planar;

// Builds the outline of a body by cutting its silhouette tubes with a plane and uniting the
// sections, and tells on which side of a line a figure lies. The group and face forms rest on the
// body's MakeSilhouette, uniting the members' outlines or turning an outline into a face. The
// caller owns what is returned: the figure forms give null for an empty outline, while the face
// forms still give an object. For the side of a line, checkDrawing goes down to the points, marks
// them 1 for on the line, 2 for right or 4 for left, and combines the marks upwards through the
// flags.
CWNGDrawing* CWNGBody::MakeSilhouette(const CCoodinate& frame, int near_cut) {
    std::unique_ptr<CWNGDrawing> result(MakeDrawing(WNGKind::kFigureGroup));
    CPlane ground(frame);
    const double d = volume.GetDiameter();
    // The height of the box centre along the view decides how deep the ground goes. With d = 2, a
    // centre at 5 puts it at -4, and a centre at -10 puts it at -14.
    const double z = frame.translateIntoThis(volume.GetCenter()).GetZ();
    const CVector& axis = frame.GetZ_Axis();
    // The ground lies well behind the body, measured from the frame's
    // origin: 2 d behind the frame, or 2 d behind the box centre when the
    // centre itself is behind the frame.
    const double depth = getSign(z, 1e-6) == -1 ? z - 2.0 * d : -2.0 * d;
    // Ground and near cut both start from this rounded point, so the rounding does not change the
    // distance between them.
    const CVector base = (frame.GetOrigin() + axis * depth).RoundBy(CVector::Tolerance.Get(0));
    ground.setOrigin(base);
    const std::unique_ptr<CWNGShiki> tube(MakeSilhouetteTube(ground));
    CPlane cut = ground;
    // A cut at the frame's origin leaves out what lies wholly behind the frame. The other cut runs
    // 0.1 d in front of the ground, between it and the body, and so takes in the body wherever it
    // lies.
    cut.setOrigin(near_cut == 0 ? frame.GetOrigin() : base + ground.GetNormal() * (0.1 * d));
    const CWNGArray<CWNGBody> bodies(tube.get(), WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        if (!bodies.items[i]) continue;
        CWNGDrawing* section = bodies.items[i]->MakeCrossSection(cut, 2, 1);
        if (section) result->DoBoolean(&section, BooleanUnion, 1);
    }
    return result->getChld() ? result.release() : nullptr;
}

CWNGDrawing* CWNGShiki::MakeSilhouette(const CCoodinate& frame, int near_cut) {
    std::unique_ptr<CWNGDrawing> result(MakeDrawing(WNGKind::kFigureGroup));
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        if (!bodies.items[i]) continue;
        CWNGDrawing* s = bodies.items[i]->MakeSilhouette(frame, near_cut);
        // Uniting counts overlapping members once, so the area can be less than the sum of the
        // members' areas.
        if (s) result->DoBoolean(&s, BooleanUnion, 0);
    }
    return result->getChld() ? result.release() : nullptr;
}

CWNGBody* CWNGBody::MakeSilhouetteFace(const CCoodinate& frame, int near_cut) {
    std::unique_ptr<CWNGBody> made(NewObject(frame));
    made->SetName(GetName());
    const std::unique_ptr<CWNGDrawing> outline(MakeSilhouette(frame, near_cut));
    // Without an outline the named body is returned with nothing put into it.
    if (outline) outline->TranslateIntoFace(made.get(), frame);
    return made.release();
}

CWNGShiki* CWNGShiki::MakeSilhouetteFace(const CCoodinate& frame, int near_cut) {
    std::unique_ptr<CWNGShiki> made(NewObject(frame));
    const std::vector<CWNGBody*> members = wng_walk::Children<CWNGBody>(this);
    // An empty group leaves before AddObject, so its result holds no body at all.
    if (members.empty()) return made.release();
    const std::unique_ptr<CWNGDrawing> united(MakeDrawing(WNGKind::kFigureGroup));
    for (CWNGBody* b : members) {
        CWNGDrawing* s = b->MakeSilhouette(frame, near_cut);
        if (s) united->DoBoolean(&s, BooleanUnion, 1);
    }
    // The body is added once, after the union is complete, so the members' outlines share one body
    // instead of having one each.
    CWNGBody* body = made->AddObject(frame);
    united->TranslateIntoFace(body, frame);
    made->Condense();
    return made.release();
}

// Side of a line.

void CWNGDrawing::checkPoint(const CVector& point, const CVector& direction) {
    // The sign is that of the z part of direction x (here - point). For a line through the origin
    // along (1, 0), the point (0, 2) gives 2 and flag 4, and (0, -2) gives -2 and flag 2. The
    // tolerance applies to this product, so it scales with the length of direction.
    const CVector here(GetX(), GetY(), 0.0);
    switch (getSign((direction * (here - point)).GetZ(), 1e-6)) {
    case -1: flag = 2; break;
    case 0: flag = 1; break;
    default: flag = 4; break;
    }
}

void CWNGDrawing::checkPoints(const CVector& point, const CVector& direction) {
    CWNGDrawing* n = this;
    // The points form a ring, so the walk may start at any of them and ends when it comes back;
    // the test comes last because the start must be visited too.
    do {
        n->checkPoint(point, direction);
        n = n->getForeDraw();
    } while (n != this);
}

int CWNGDrawing::checkJudges() {
    // Starting from 1, on the line, lets any side found later decide: marks 1 and 4 give 4, while
    // 2 and 4 give 6.
    int r = 1;
    const CWNGDrawing* n = this;
    do {
        r = CombinePosition(r, n->getFlag());
        n = n->getForeDraw();
    } while (n != this);
    return r;
}

int CWNGDrawing::checkDrawing(const CVector& point, const CVector& direction) {
    CWNGDrawing* first = getChldDraw();
    switch (getFoundation()) {
    case WNGKind::kPointFigure:
        // A figure without children keeps the flag it had, and that old value is the answer.
        if (!first) return flag;
        first->checkPoint(point, direction);
        flag = first->getFlag();
        return flag;
    case WNGKind::kPolyline:
    case WNGKind::kPolygon:
        if (!first) return flag;
        first->checkPoints(point, direction);
        flag = first->checkJudges();
        return flag;
    case WNGKind::kAnnulus:
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        if (!first) return flag;
        // The children's flags must be set before checkJudges, which reads only the flags and does
        // not go down itself.
        for (CWNGDrawing* c : Children(this)) c->setFlag(c->checkDrawing(point, direction));
        flag = first->checkJudges();
        return flag;
    default: return flag;
    }
}
