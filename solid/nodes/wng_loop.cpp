// CWNGLoop: construction, factory slots and navigation.
#include "solid/nodes/wng_loop.h"

#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_walk.h"

// Builds loops and gives typed access to their neighbours in the tree. The factory slots are
// virtual, so a derived loop can supply its own node classes. The edge count is a stored value,
// set from the children when CheckVertexSize runs.
unsigned short CWNGLoop::GetIdentifyCode() { return WNGKind::kLoop; }

CWNGLoop::CWNGLoop() : volume(), normal(0.0, 0.0, 1.0), vertexSize(0) { foundation = WNGKind::kLoop; }

CWNGLoop::CWNGLoop(const CWNGLoop& other)
    : CWNGFoundation(other), volume(other.volume), normal(other.normal), vertexSize(other.vertexSize) {}

CWNGLoop::~CWNGLoop() = default;

CWNGLoop* CWNGLoop::copy() const { return DupObject(); }

CWNGLoop* CWNGLoop::NewObject() const { return new CWNGLoop(); }
CWNGLoop* CWNGLoop::DupObject() const { return new CWNGLoop(*this); }

CWNGEdge* CWNGLoop::AddObject(CWNGVertex* v) {
    CWNGEdge* e = new CWNGEdge(v);
    // vertexSize is not touched here; CheckVertexSize brings it up to date once the edges are in
    // place.
    SetAsChild(e);
    return e;
}

CWNGDrawing* CWNGLoop::MakeDrawing(unsigned short kind) const { return new CWNGDrawing(kind); }

// The sisters of a loop are loops of the same face.
CWNGLoop* CWNGLoop::getForeLoop() const { return static_cast<CWNGLoop*>(getNext(kForward)); }
// The unchecked cast relies on the sister ring holding nothing but loops.
CWNGLoop* CWNGLoop::getBackLoop() const { return static_cast<CWNGLoop*>(getNext(kBackward)); }
CWNGLoop* CWNGLoop::getEldrLoop() const { return static_cast<CWNGLoop*>(getEldr()); }
CWNGEdge* CWNGLoop::getChldEdge() const { return WNGCast<CWNGEdge>(getChld()); }
CWNGFace* CWNGLoop::getPrntFace() const { return WNGCast<CWNGFace>(getPrnt()); }

void CWNGLoop::CheckVertexSize() { vertexSize = wng_walk::ChildCount(this); }
