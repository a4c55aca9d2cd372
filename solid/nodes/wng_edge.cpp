// CWNGEdge: edges, their partner links, splitting and fan walks.
#include "solid/nodes/wng_edge.h"

#include <unordered_set>

#include "solid/geometry/coordinate_frame.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

// Keeps edges as nodes of a loop's ring that store only their start vertex, so an end, a vector or
// a split is worked out from the next edge in the ring. The partner link crosses to the
// neighbouring face's loop, and the constructors, the destructor and SetHalf keep it up.
// MakeNewEdge changes ring and partners together, so that both sides of a segment stay divided
// alike. The fan walks alternate ring steps and partner steps to go round a vertex, and end early
// where a partner is missing.
unsigned short CWNGEdge::GetIdentifyCode() { return WNGKind::kEdge; }

CWNGEdge::CWNGEdge(CWNGVertex* start) : sttVrtx(start), half(nullptr), visibility(0) {
    foundation = WNGKind::kEdge;
}

// The end vertex is read from e's ring, so e should already stand in its loop. A null e gives an
// unpaired edge without a vertex.
CWNGEdge::CWNGEdge(CWNGEdge* e) : CWNGEdge(e ? e->getEndVrtx() : static_cast<CWNGVertex*>(nullptr)) {
    if (e) SetHalf(e);
}

// Start and partner stay empty because a partner can point back to one edge only; MakeNewEdge
// fills them in for the copy it inserts.
CWNGEdge::CWNGEdge(const CWNGEdge& other) : CWNGFoundation(other), sttVrtx(nullptr), half(nullptr), visibility(0) {
    flag = 0;
}

CWNGEdge::~CWNGEdge() {
    // A partner that has since been paired elsewhere keeps its new link.
    if (half && half->half == this) half->half = nullptr;
    half = nullptr;
}

CWNGEdge* CWNGEdge::copy() const { return DupObject(); }

// Only the start vertex counts; the end is covered when the next edge of the loop is asked. The
// box is grown, not set, so the caller must give min and max starting values.
void CWNGEdge::GetMinMaxBoxOf(const CCoodinate& frame, CVector* min, CVector* max) const {
    if (!sttVrtx) return;
    const CVector p = frame.translateIntoThis(sttVrtx->GetPosition());
    if (min) min->SelectMin(p);
    if (max) max->SelectMax(p);
}

CWNGEdge* CWNGEdge::HalfObject() { return new CWNGEdge(this); }
CWNGEdge* CWNGEdge::NewObject(CWNGVertex* start) const { return new CWNGEdge(start); }
CWNGEdge* CWNGEdge::DupObject() const { return new CWNGEdge(*this); }
CWNGLoop* CWNGEdge::MakeLoop() const { return new CWNGLoop(); }
CWNGDrawing* CWNGEdge::MakeDrawing(unsigned short kind) const { return new CWNGDrawing(kind); }

// The sisters of an edge are edges of the same loop.
CWNGEdge* CWNGEdge::getForeEdge() const { return static_cast<CWNGEdge*>(getNext(kForward)); }
CWNGEdge* CWNGEdge::getBackEdge() const { return static_cast<CWNGEdge*>(getNext(kBackward)); }
CWNGEdge* CWNGEdge::getEldrEdge() const { return static_cast<CWNGEdge*>(getEldr()); }
CWNGLoop* CWNGEdge::getPrntLoop() const { return WNGCast<CWNGLoop>(getPrnt()); }

CWNGEdge* CWNGEdge::getNextEdge(int dir) const {
    switch (dir) {
    case kForward: return getForeEdge();
    case kBackward: return getBackEdge();
    case 0: return const_cast<CWNGEdge*>(this);
    default: return nullptr;
    }
}

CWNGEdge* CWNGEdge::getPreviousEdge(int dir) const {
    switch (dir) {
    case kBackward: return getForeEdge();
    case kForward: return getBackEdge();
    default: return nullptr;
    }
}

// A lone edge is its own next edge, so its end is its start and MakeVector gives zero.
CWNGVertex* CWNGEdge::getEndVrtx() const { return getForeEdge()->sttVrtx; }

CWNGVertex* CWNGEdge::GetVrtx(int dir) const {
    switch (dir) {
    case kForward: return getEndVrtx();
    case kBackward: return sttVrtx;
    default: return nullptr;
    }
}

CWNGVertex* CWNGEdge::SetVrtx(CWNGVertex* v) {
    CWNGVertex* old = sttVrtx;
    sttVrtx = v;
    return old;
}

CVector CWNGEdge::MakeVector(int dir) const {
    const CWNGVertex* s = sttVrtx;
    const CWNGVertex* e = getEndVrtx();
    if (!s || !e) return CVector();
    switch (dir) {
    case kForward: return e->GetPosition() - s->GetPosition();
    case kBackward: return s->GetPosition() - e->GetPosition();
    default: return CVector();
    }
}

// Neither earlier partner is told: if this was paired with q, q still points here until it is
// paired again or cleared. The destructor's check on half->half allows for such one-sided links.
CWNGEdge* CWNGEdge::SetHalf(CWNGEdge* p) {
    CWNGEdge* old = half;
    half = p;
    if (p) p->half = this;
    return old;
}

void CWNGEdge::setHalfForeData(CWNGEdge* e) { setForeData(e); }

void CWNGEdge::setHalfBackData(CWNGEdge* e) { setBackData(e); }

CWNGEdge* CWNGEdge::MakeNewEdge(CWNGVertex* v, int mode) {
    CWNGEdge* n = DupObject();
    n->sttVrtx = v;
    // Inserting before the next edge puts the new edge right after this one
    // (for a lone edge the two form the ring this, n).
    getForeEdge()->SetAsSister(n);
    if (CWNGLoop* loop = getPrntLoop()) loop->CheckVertexSize();
    // Take this as A to B and its partner as B to A. After the split at v, this is A to v, n is v
    // to B, partner is B to v and piece is v to A. So n pairs with partner and this with piece.
    // Mode 0 in the inner call keeps the partner from splitting this edge again.
    if (mode == 1 && half) {
        CWNGEdge* partner = half;
        CWNGEdge* piece = partner->MakeNewEdge(v, 0);
        n->SetHalf(partner);
        SetHalf(piece);
    }
    return n;
}

CWNGEdge* CWNGEdge::MakeNewEdge(const CVector& p, CWNGVertex& root, int mode) {
    CWNGVertex* v = sttVrtx ? sttVrtx->MakeSimilarVertex(p) : new CWNGVertex(p);
    // The vertex tree under root takes the new vertex; the edges only refer to it.
    root.SetAsChild(v);
    return MakeNewEdge(v, mode);
}

namespace {

// One step of the fan walk; null when a needed partner is missing.
CWNGEdge* FanStep(const CWNGEdge* e, int dir, unsigned char turn) {
    // Each of these four steps keeps to the same vertex: going forward, every edge reached ends
    // there; going backward, every edge starts there. Turn 2 undoes turn 1, so the two go round
    // the fan in opposite senses.
    if (turn == 1 && dir == CWNGEdge::kForward) return e->getForeEdge()->GetHalf();
    if (turn == 1 && dir == CWNGEdge::kBackward) return e->GetHalf() ? e->GetHalf()->getForeEdge() : nullptr;
    if (turn == 2 && dir == CWNGEdge::kForward) return e->GetHalf() ? e->GetHalf()->getBackEdge() : nullptr;
    if (turn == 2 && dir == CWNGEdge::kBackward) return e->getBackEdge()->GetHalf();
    return e->GetHalf();
}

}  // namespace

int CWNGEdge::SearechAroundVrtx(CWNGEdge* target, int dir, unsigned char turn) {
    if (target == this) return 1;
    std::unordered_set<const CWNGEdge*> seen;
    const CWNGEdge* cur = this;
    for (;;) {
        cur = FanStep(cur, dir, turn);
        // Tested before the target, so a null target is not taken as met at a gap; with one, the
        // walk just tells a closed fan (0) from an open one (-1).
        if (!cur) return -1;
        if (cur == target) return 1;
        if (cur == this) return 0;
        // A walk that circles without coming back to this edge (a malformed
        // fan) ends as one that came back.
        if (!seen.insert(cur).second) return 0;
    }
}

// In a closed fan one turn sees every edge, so 1 or 0 is final. In an open fan with edges a, this,
// b, one turn may run out after b, and only the other turn reaches a.
int CWNGEdge::SearechAroundVrtx(CWNGEdge* target, int dir) {
    const int r = SearechAroundVrtx(target, dir, 2);
    if (r != -1) return r;
    const int s = SearechAroundVrtx(target, dir, 1);
    return s == -1 ? 0 : s;
}
