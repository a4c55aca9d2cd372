// Clipping bodies: convex regions bounded by bare planes (faces with a
// plane frame and no loops, z axis outwards), built from the viewing volume
// of an eye or as a prism behind a polygon, and used to classify and cut
// faces and to clip segments and points.
//
// Plane flags say where a plane comes from (2 left, 3 right, 4 lower,
// 5 upper, 8 far or back, 9 near or front, 64 prism side).  Bit 0x10 takes
// a plane out of every test; bit 0x20 is the mark by which the face check
// tells the cut which planes cross the face.
#include <vector>

#include "solid/geometry/line3.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/view/view_eye.h"

namespace {

constexpr int kClippingBodyFlag = 0x1011;
constexpr int kIgnored = 0x10;
constexpr int kNotCrossing = 0x20;
constexpr int kSidePlane = 64;
constexpr int kOutside = 20;

bool Active(const CWNGFace* plane) { return (plane->getFlag() & kIgnored) == 0; }

// The planes of the body in ring order (a list taken now).
std::vector<CWNGFace*> Planes(const CWNGBody* body) { return wng_walk::Children<CWNGFace>(body); }

}  // namespace

void CWNGBody::createClippingBody(const CEye* eye) {
    DeleteChildren();
    setFlag(kClippingBodyFlag);
    if (!eye) return;
    std::vector<int> codes;
    if (eye->getProjectionType() == CEye::kSphere)
        codes = {CEye::kFarPlane};
    else
        codes = {CEye::kLeftPlane, CEye::kRightPlane, CEye::kLowerPlane, CEye::kUpperPlane, CEye::kNearPlane};
    for (int code : codes) AddObject(eye->getClippingCone(code, 0))->setFlag(code);
}

void CWNGBody::createClippingBody(double depth) {
    setFlag(kClippingBodyFlag);
    CWNGFace* front = getChldFace();
    if (!front) return;
    const CVector r = front->GetPlane().GetNormal().GetReverse();
    if (CWNGLoop* rim = front->getChldLoop()) {
        for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(rim)) {
            const CWNGVertex* start = e->getSttVrtx();
            const CWNGVertex* end = e->getEndVrtx();
            if (!start || !end) continue;
            const CVector along = end->GetPosition() - start->GetPosition();
            if (along.IsZeroVector()) continue;
            AddObject(CCoodinate(start->GetPosition(), r, along, CVector()))->setFlag(kSidePlane);
        }
    }
    front->setFlag(CEye::kNearPlane);
    CCoodinate back = front->GetPlane();
    back.Rotate(1, -1.0, 0.0);
    back.setOrigin(back.GetOrigin() + r * depth);
    AddObject(back)->setFlag(CEye::kFarPlane);
    front->DeleteChildren();
    // Only the vertices no edge uses any more: faces the body held beside
    // the polygon keep theirs.
    DeleteVertex();
}

CWNGBody* CWNGBody::makeClippingTube() const {
    const CWNGFace* first = getChldFace();
    if (!first) return nullptr;
    CCoodinate frame = first->GetPlane();
    CVector min(1.7e300, 1.7e300, 1.7e300);
    CVector max(-1.7e300, -1.7e300, -1.7e300);
    GetMinMaxBoxOf(frame, &min, &max);
    if (min.x > max.x) return nullptr;  // no vertices
    // Parts of the body before the first face's plane (a face that is not
    // on the outside of the body) would stick out of the prism: its front
    // moves to the foremost point.
    if (max.z > CVector::Tolerance.Get(2) || max.z < -CVector::Tolerance.Get(2)) {
        frame.setOrigin(frame.translateIntoWorld(CVector(0.0, 0.0, max.z)));
    }
    const CVector size = max - min;
    const CVector centre = (max + min) / 2.0;
    CWNGBody* tube = NewObject(frame);
    CWNGFace* face = tube->AddObject(frame);
    face->makeSquereLoop(size.x, size.y, centre.x, centre.y);
    tube->createClippingBody(size.z);
    return tube;
}

int CWNGBody::ClippingBoxCheckOn(CWNGFace* face) {
    const std::vector<CWNGFace*> planes = Planes(this);
    for (CWNGFace* plane : planes)
        if (Active(plane)) plane->setFlag(plane->getFlag() | kNotCrossing);
    if (!face) return CPlane::kBehind;
    face->setFlag(CPlane::kBehind);
    int result = CPlane::kBehind;
    bool crossing = false;
    for (CWNGFace* plane : planes) {
        if (!Active(plane)) continue;
        result = plane->CheckFace(face);
        if (result == CPlane::kOnPlane || result == CPlane::kFront) return result;
        if (result == CPlane::kBothSides) {
            plane->setFlag(plane->getFlag() & ~kNotCrossing);
            crossing = true;
        } else if (result == CPlane::kBehind && crossing) {
            result = CPlane::kBothSides;
        }
    }
    return result;
}

void CWNGBody::ClippingBoxCutBack(CWNGFace* face) {
    if (!face) return;
    for (CWNGFace* plane : Planes(this)) {
        if (plane->getFlag() & (kIgnored | kNotCrossing)) continue;
        // The ring from face on, taken before the cut adds pieces to it.
        std::vector<CWNGFace*> ring;
        CWNGFace* f = face;
        do {
            ring.push_back(f);
            f = f->getForeFace();
        } while (f && f != face);
        for (CWNGFace* target : ring)
            if (target->getFlag() != CPlane::kFront) plane->CutFaceOf(target, CPlane::kBehind);
    }
}

int CWNGBody::ClippingBoxCutBack(CVector* a, CVector* b) const {
    if (!a || !b) return kOutside;
    int result = 0;
    for (const CWNGFace* face : Planes(this)) {
        if (!Active(face)) continue;
        const CPlane& plane = face->GetPlane();
        const int pa = plane.CheckPosition(*a, nullptr);
        const int pb = plane.CheckPosition(*b, nullptr);
        if (pa != CPlane::kBehind && pb != CPlane::kBehind) return kOutside;
        if (pa == CPlane::kFront) {
            *a = plane.GetCrossingPoint(CLine(*a, *b));
            result |= 0x11;
        } else if (pb == CPlane::kFront) {
            *b = plane.GetCrossingPoint(CLine(*a, *b));
            result |= 0x12;
        }
    }
    return result;
}

int CWNGBody::ClippingBoxCutBack(const CVector& p) const {
    for (const CWNGFace* face : Planes(this)) {
        if (!Active(face)) continue;
        if (face->GetPlane().CheckPosition(p, nullptr) != CPlane::kBehind) return kOutside;
    }
    return 0;
}
