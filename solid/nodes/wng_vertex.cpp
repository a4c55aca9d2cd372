// CWNGVertex: points of bodies and their vertex trees.
#include "solid/nodes/wng_vertex.h"

#include <cstddef>

#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_walk.h"

namespace {

// The tolerance is read at each call, so a change made for a limited scope affects just the
// vertices built during it.
CVector Rounded(const CVector& p) { return p.RoundBy(CVector::Tolerance.Get(0)); }

}  // namespace

unsigned short CWNGVertex::GetIdentifyCode() { return WNGKind::kVertex; }

CWNGVertex::CWNGVertex() : position(), body(nullptr), edge(nullptr) {
    foundation = WNGKind::kVertex;
    flag = WNGKind::kVertex;
}

CWNGVertex::CWNGVertex(const CVector& p) : CWNGVertex() { position = Rounded(p); }

CWNGVertex::CWNGVertex(double x, double y, double z) : CWNGVertex(CVector(x, y, z)) {}

CWNGVertex::CWNGVertex(CWNGBody& owner) : CWNGVertex() { body = &owner; }

// The body and edge links would lead back into the source, so they start as null and whoever
// places the copy has to set them.
CWNGVertex::CWNGVertex(const CWNGVertex& other)
    : CWNGFoundation(other), position(other.position), body(nullptr), edge(nullptr) {
    // The source's flag may hold a number or a plane code left by a walk, so it is not carried
    // over.
    flag = WNGKind::kVertex;
}

CWNGVertex::~CWNGVertex() = default;

CWNGVertex* CWNGVertex::copy() const { return new CWNGVertex(*this); }

CWNGVertex* CWNGVertex::getForeVertex() const { return WNGCast<CWNGVertex>(getNext(kForward)); }
CWNGVertex* CWNGVertex::getBackVertex() const { return WNGCast<CWNGVertex>(getNext(kBackward)); }
CWNGVertex* CWNGVertex::getChldVertex() const { return WNGCast<CWNGVertex>(getChld()); }
CWNGVertex* CWNGVertex::getPrntVertex() const { return WNGCast<CWNGVertex>(getPrnt()); }
CWNGVertex* CWNGVertex::getEldrVertex() const { return WNGCast<CWNGVertex>(getEldr()); }

namespace {

template <class F>
void ForEachLeaf(CWNGVertex* v, F&& f) {
    // Being a leaf means having no children, so a vertex root that is still empty is visited
    // itself and countPosterity gives 1 for it.
    if (!v->getChld()) {
        f(v);
        return;
    }
    // Walks a list taken beforehand, whereas the const overload visits the children in place.
    for (CWNGVertex* c : wng_walk::Children<CWNGVertex>(v)) ForEachLeaf(c, f);
}

template <class F>
void ForEachLeaf(const CWNGVertex* v, F&& f) {
    if (!v->getChld()) {
        f(v);
        return;
    }
    wng_walk::ForEachChild<const CWNGVertex>(v, [&](const CWNGVertex* c) { ForEachLeaf(c, f); });
}

}  // namespace

void CWNGVertex::moveVertex(const CVector& d) {
    // The sum is not rounded again, so moved vertices can lie off the tolerance grid.
    ForEachLeaf(this, [&](CWNGVertex* v) { v->position += d; });
}

void CWNGVertex::translateVertex(const CCoodinate& frame, int dir) {
    ForEachLeaf(this, [&](CWNGVertex* v) {
        v->position = dir == 1 ? frame.translateIntoWorld(v->position) : frame.translateIntoThis(v->position);
    });
}

int CWNGVertex::checkVrtx(const CPlane& plane) {
    if (!getChld()) {
        flag = plane.CheckPosition(position, nullptr);
        return flag;
    }
    // Codes of the children are merged by OR and the on-plane bit is then masked out. Leaves with
    // 1 and 2 give 3 and so 2; leaves with 2 and 4 give 6; if all are 1 nothing remains and the
    // result is 1. Only leaves have their flag changed.
    int seen = 0;
    wng_walk::ForEachChild<CWNGVertex>(this, [&](CWNGVertex* c) { seen |= c->checkVrtx(plane); });
    const int sides = seen & (CPlane::kFront | CPlane::kBehind);
    if (sides == 0) return CPlane::kOnPlane;
    return sides;  // 2, 4, or 6 for both
}

void CWNGVertex::InitializeFlag(int value) {
    ForEachLeaf(this, [&](CWNGVertex* v) { v->flag = value; });
}

// Returns the first unused number, so several trees can be numbered in one run: 8 leaves from 10
// get 10 to 17, and 18 comes back.
int CWNGVertex::InitializeFlagNumbering(int first) {
    int next = first;
    ForEachLeaf(this, [&](CWNGVertex* v) { v->flag = next++; });
    return next;
}

int CWNGVertex::countPosterity() const {
    int n = 0;
    ForEachLeaf(this, [&](const CWNGVertex*) { ++n; });
    return n;
}

CWNGFoundation** CWNGVertex::MakeListOfPosterity(CWNGFoundation** out) {
    if (!out) {
        // One entry more than needed, zeroed by the trailing parentheses, ends the list with null.
        // The caller frees it with delete[].
        CWNGFoundation** list = new CWNGFoundation*[static_cast<std::size_t>(countPosterity()) + 1]();
        MakeListOfPosterity(list);
        return list;
    }
    ForEachLeaf(this, [&](CWNGVertex* v) { *out++ = v; });
    // With a buffer given, the result is the position after the last entry, ready for appending;
    // no null is written and the caller must provide the room.
    return out;
}

const CWNGFoundation** CWNGVertex::MakeListOfPosterity(const CWNGFoundation** out) const {
    if (!out) {
        const CWNGFoundation** list = new const CWNGFoundation*[static_cast<std::size_t>(countPosterity()) + 1]();
        MakeListOfPosterity(list);
        return list;
    }
    ForEachLeaf(this, [&](const CWNGVertex* v) { *out++ = v; });
    return out;
}

CWNGVertex* CWNGVertex::MakeSimilarVertex(const CVector& p) const {
    CWNGVertex* v = nullptr;
    // Only a leaf is copied, which keeps a derived class and its data. Copying a container would
    // duplicate all vertices below it.
    if (!getChld()) {
        CTree* made = copy();
        v = dynamic_cast<CWNGVertex*>(made);
        if (!v) delete made;
    }
    if (!v) v = new CWNGVertex();
    v->position = Rounded(p);
    return v;
}
