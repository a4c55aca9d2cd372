// CWNGBody: construction and copying (vertex links and canvases rebuilt),
// factory slots, navigation and the vertex tree.
#include "solid/nodes/wng_body.h"

#include <unordered_map>

#include "solid/base/engine_exception.h"
#include "solid/nodes/node_array.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Implements a body that owns two structures: its faces, held as tree children, and a separate
// vertex tree under pVertex. Copying runs in stages, because copied edges need links to the copied
// vertices: the base part comes first, then ConstructVertex duplicates the vertex tree and
// connects the edges, then CopyDrawing duplicates the drawings of the faces. Source and copy are
// matched by position, so both must list their nodes in the same order. The virtual-style
// factories let callers get bodies, faces and drawings without naming a constructor.
unsigned short CWNGBody::GetIdentifyCode() { return WNGKind::kBody; }

CWNGBody::CWNGBody() : frame(), volume(), condition(0), type(0), group(0), pVertex(nullptr) {
    foundation = WNGKind::kBody;
    pVertex = new CWNGVertex(*this);
}

CWNGBody::CWNGBody(const CCoodinate& f) : CWNGBody() { frame = f; }

// A negative mode leaves the new body with a bare vertex root, 0 also copies the vertices and
// links the edges to them, and a positive mode adds the drawings.
CWNGBody::CWNGBody(const CWNGBody& other, int mode)
    : CWNGFoundation(other),
      frame(other.frame),
      volume(other.volume),
      condition(other.condition),
      type(other.type),
      group(other.group),
      pVertex(nullptr) {
    try {
        pVertex = new CWNGVertex(*this);
        if (mode >= 0) ConstructVertex(other);
        if (mode > 0) CopyDrawing(other);
    } catch (...) {
        // The faces go with the base part; the vertex tree is this body's.
        delete pVertex;
        pVertex = nullptr;
        throw;
    }
}

CWNGBody::~CWNGBody() {
    delete pVertex;
    pVertex = nullptr;
}

CWNGBody* CWNGBody::copy() const { return DupObject(1); }

// Neither corner gets a start value here, so without vertices both stay as the caller passed them.
// Either pointer may be null.
void CWNGBody::GetMinMaxBoxOf(const CCoodinate& f, CVector* min, CVector* max) const {
    if (!pVertex) return;
    wng_walk::ForEachChild<const CWNGVertex>(pVertex, [&](const CWNGVertex* v) {
        const CVector p = f.translateIntoThis(v->GetPosition());
        if (min) min->SelectMin(p);
        if (max) max->SelectMax(p);
    });
}

CWNGBody* CWNGBody::NewObject(const CCoodinate& f) const { return new CWNGBody(f); }
CWNGBody* CWNGBody::NewObject() const { return new CWNGBody(); }
CWNGBody* CWNGBody::DupObject(int mode) const { return new CWNGBody(*this, mode); }
CWNGShiki* CWNGBody::MakeShiki(const CCoodinate& f) const { return new CWNGShiki(f); }
CWNGShiki* CWNGBody::MakeShiki() const { return new CWNGShiki(); }

CWNGFace* CWNGBody::AddObject(const CCoodinate& f) {
    CWNGFace* face = new CWNGFace(f);
    // The face becomes the last child and belongs to the body; the returned pointer does not pass
    // ownership on.
    SetAsChild(face);
    return face;
}

CWNGFace* CWNGBody::AddObject() {
    CWNGFace* face = new CWNGFace();
    SetAsChild(face);
    return face;
}

CWNGDrawing* CWNGBody::MakeDrawing(unsigned short kind) const { return new CWNGDrawing(kind); }

CWNGFace* CWNGBody::getChldFace() const { return WNGCast<CWNGFace>(getChld()); }
CWNGShiki* CWNGBody::getPrntShiki() const { return WNGCast<CWNGShiki>(getPrnt()); }
// The sisters of a body are bodies of the same group.
CWNGBody* CWNGBody::getForeBody() const { return static_cast<CWNGBody*>(getNext(kForward)); }
CWNGBody* CWNGBody::getBackBody() const { return static_cast<CWNGBody*>(getNext(kBackward)); }
CWNGBody* CWNGBody::getEldrBody() const { return static_cast<CWNGBody*>(getEldr()); }

// The caller owns the returned root and has to delete it. Null comes back when the root did not
// change, and a null argument installs a new root, so pVertex is never left null here.
CWNGVertex* CWNGBody::setpVertex(CWNGVertex* root) {
    CWNGVertex* old = pVertex;
    pVertex = root ? root : new CWNGVertex(*this);
    pVertex->setBody(this);
    if (old && old != pVertex && old->getBody() == this) old->setBody(nullptr);
    return old == pVertex ? nullptr : old;
}

void CWNGBody::translateVertexIntoWorld() {
    if (pVertex && pVertex->getChld()) pVertex->translateVertex(frame, 1);
}

void CWNGBody::translateVertexIntoThis() {
    if (pVertex && pVertex->getChld()) pVertex->translateVertex(frame, 0);
}

void CWNGBody::ConstructVertex(const CWNGBody& source) {
    CTree* made = source.pVertex->copy();
    CWNGVertex* root = dynamic_cast<CWNGVertex*>(made);
    if (!root) {
        delete made;
        ThrowBadArgument();
    }
    // This deletes the bare root that the constructor installed before the copy.
    delete setpVertex(root);

    const CWNGArray<CWNGVertex> vertices(pVertex, WNGKind::kVertex);
    const CWNGArray<CWNGVertex> source_vertices(source.pVertex, WNGKind::kVertex);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    const CWNGArray<CWNGEdge> source_edges(const_cast<CWNGBody*>(&source), WNGKind::kEdge);

    // The maps turn a source pointer into its position, which saves a search through the array for
    // each edge.
    std::unordered_map<const CWNGVertex*, int> vertex_index;
    for (int j = 0; j < source_vertices.count; ++j)
        if (source_vertices.items[j]) vertex_index.emplace(source_vertices.items[j], j);
    std::unordered_map<const CWNGEdge*, int> edge_index;
    for (int k = 0; k < source_edges.count; ++k)
        if (source_edges.items[k]) edge_index.emplace(source_edges.items[k], k);

    for (int i = 0; i < edges.count; ++i) {
        const CWNGEdge* s = source_edges[i];
        CWNGEdge* e = edges[i];
        if (!s || !e) ThrowBadArgument();
        const auto vi = vertex_index.find(s->getSttVrtx());
        if (vi == vertex_index.end()) ThrowBadArgument();
        // If the source edge starts at the source vertex with index 3, the copied edge gets the
        // vertex with index 3 of the new tree.
        e->SetVrtx(vertices[vi->second]);
        // An edge that already has its half is left alone. Otherwise the partner is found by its
        // position among the source edges.
        if (!e->GetHalf() && s->GetHalf()) {
            const auto ki = edge_index.find(s->GetHalf());
            if (ki == edge_index.end()) ThrowBadArgument();
            e->SetHalf(edges[ki->second]);
        }
    }
}

void CWNGBody::CopyDrawing(const CWNGBody& source) {
    const CWNGArray<CWNGFace> faces(this, WNGKind::kFace);
    const CWNGArray<CWNGFace> source_faces(const_cast<CWNGBody*>(&source), WNGKind::kFace);
    for (int i = 0; i < faces.count && i < source_faces.count; ++i) {
        const CWNGFace* s = source_faces.items[i];
        CWNGFace* f = faces.items[i];
        // A face without a drawing in the source leaves the copied face as it is.
        if (!s || !f || !s->GetDrawing()) continue;
        // What SetDrawing hands back is deleted at once, so nobody else may hold it.
        delete f->SetDrawing(s->GetDrawing()->DupObject());
    }
}
