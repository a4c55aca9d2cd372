// The condition word of a body (closed, convex) and its regularisation:
// merging coincident vertices, dropping open and zero-length edges, loops of
// fewer than three edges and faces without loops.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/body/sliver_loops.h"
#include "solid/base/tolerance.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"
#include "solid/body/vertex_merge.h"

unsigned short CWNGBody::SetCondition() {
    condition = kEvaluated;
    const auto faces = wng_walk::Children<CWNGFace>(this);
    if (faces.empty()) return condition;

    // Closed: every face has a loop, every loop an edge, every edge a partner.
    for (CWNGFace* face : faces) {
        const auto loops = wng_walk::Children<CWNGLoop>(face);
        if (loops.empty()) return condition;
        for (CWNGLoop* loop : loops) {
            const auto edges = wng_walk::Children<CWNGEdge>(loop);
            if (edges.empty()) return condition;
            for (CWNGEdge* e : edges) {
                e->setFlag(0);
                if (!e->GetHalf()) return condition;
            }
        }
    }
    condition |= kClosed;

    // Convex: one loop per face and no concave edge.  With outward normals
    // and counter-clockwise loops the edge vector and n1 x n2 point the same
    // way at a convex edge.
    for (CWNGFace* face : faces) {
        if (wng_walk::ChildCount(face) > 1) {
            condition |= kNotConvex;
            return condition;
        }
        CWNGLoop* loop = face->getChldLoop();
        for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
            if (e->getFlag() == 2) continue;
            CWNGEdge* h = e->GetHalf();
            const CWNGLoop* other = h->getPrntLoop();
            const CVector n1 = loop->GetNormal();
            const CVector n2 = other ? other->GetNormal() : CVector();
            if (getSign(e->MakeVector(CWNGEdge::kForward).GetInnerProduct(n1 * n2), 1e-6) == -1) {
                condition |= kNotConvex;
                return condition;
            }
            e->setFlag(2);
            h->setFlag(2);
        }
    }
    return condition;
}

int CWNGBody::RegularizeBody() {
    RegularizeVertex();
    int result = -1;
    for (;;) {
        const int edges = RegularizeEdge();
        const int loops = RegularizeLoop();
        RegularizeFace();
        const int changed = (edges || loops) ? 1 : 0;
        if (result < 0) result = changed;
        if (!changed) break;
    }
    return result;
}

int CWNGBody::RegularizeVertex() {
    // Only the direct children of the vertex root take part.
    std::vector<CWNGVertex*> vertices = wng_walk::Children<CWNGVertex>(pVertex);
    const double t = CVector::Tolerance.Get(0);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    vertex_merge::EdgesByStart starts(edges.items, edges.count);
    const int merged = vertex_merge::MergeClose(
        vertices, t, [](const CVector& a, const CVector& b) { return a == b; },
        [&](CWNGVertex* keep, CWNGVertex* drop) { starts.Move(drop, keep); });
    return merged > 0 ? 1 : 0;
}

int CWNGBody::RegularizeEdge() {
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    int deleted = 0;
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        if (!e) continue;
        if (!e->GetHalf() || e->getSttVrtx() == e->getForeEdge()->getSttVrtx()) {
            delete e;
            ++deleted;
        }
    }
    return deleted ? 1 : 0;
}

int CWNGBody::RegularizeLoop() {
    CWNGArray<CWNGLoop> loops(this, WNGKind::kLoop);
    int removed = 0;
    for (int i = 0; i < loops.count; ++i) {
        CWNGLoop* loop = loops.items[i];
        if (!loop) continue;
        loop->CheckVertexSize();
        const int n = loop->GetVertexSize();
        if (n >= 3) continue;
        if (n == 1) {
            CWNGEdge* e = loop->getChldEdge();
            CWNGEdge* h = e->GetHalf();
            if (h && h != e) delete h;
        } else if (n == 2) {
            RejoinAroundTwoEdgeLoop(loop);
        }
        delete loop;
        loops.items[i] = nullptr;
        ++removed;
        if (n == 1) i = -1;  // start again from the first listed loop
    }
    return removed ? 1 : 0;
}

int CWNGBody::RegularizeFace() {
    for (CWNGFace* face : wng_walk::Children<CWNGFace>(this))
        if (!face->getChld()) delete face;
    return 0;
}
