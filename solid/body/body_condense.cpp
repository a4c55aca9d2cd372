// Condensing bodies: merging near vertices, dropping degenerate edges,
// loops and faces, pairing edges into partners (dividing an edge where a
// shorter opposite edge ends inside it), and separating a body or a group
// into connected parts.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/base/tolerance.h"
#include "solid/body/vertex_merge.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar_boolean/planar_search.h"

namespace {

// Vertices closer than this in x, in y and in z are one vertex.
constexpr double kCondenseDistance = 0.001;

// Two faces can only condense where they share a vertex object: an edge
// pairs with, or is divided at, an edge whose end is its start or whose
// start is its end.  The faces of a pass by the vertices their edges start
// at, so that each face meets only the faces it touches; a division adds a
// vertex to one of its two faces, which is then added again.  Visiting the
// touching faces in index order gives the result of the plain pairwise
// scan, since a face pair sharing no vertex changes nothing.
class FacesByVertex {
public:
    void Add(int index, const CWNGFace* face) {
        wng_walk::ForEachChild<const CWNGLoop>(face, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<const CWNGEdge>(loop, [&](const CWNGEdge* e) {
                if (e->getSttVrtx()) faces_[e->getSttVrtx()].push_back(index);
            });
        });
    }
    // The faces of index above `after` sharing a vertex with face, ascending.
    std::vector<int> Touching(const CWNGFace* face, int after) const {
        std::vector<int> out;
        wng_walk::ForEachChild<const CWNGLoop>(face, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<const CWNGEdge>(loop, [&](const CWNGEdge* e) {
                const auto it = faces_.find(e->getSttVrtx());
                if (it == faces_.end()) return;
                for (int j : it->second)
                    if (j > after) out.push_back(j);
            });
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    std::unordered_map<const CWNGVertex*, std::vector<int>> faces_;
};

// Loops of this many edges or more are met through an index of their edges
// by start vertex; smaller pairs are scanned edge against edge.
constexpr int kCondenseIndexedLoop = 16;

// The edges of the large loops of a pass by the vertex they start at, with
// their places in the loop's ring (counted from its first edge), made when
// a loop is first met.  A large face touches many faces, and the plain scan
// walks its whole loop for each of them; with the index a pair costs the
// edges of the smaller loop.  A division changes the loops of the pair,
// whose entries are then made again.
class CondenseLoopIndex {
public:
    struct Place {
        int at = 0;
        CWNGEdge* edge = nullptr;
    };
    struct Entry {
        int size = 0;
        std::unordered_map<const CWNGVertex*, std::vector<Place>> starting;
    };

    const Entry& Of(const CWNGLoop* loop) {
        const auto found = loops_.find(loop);
        if (found != loops_.end()) return found->second;
        Entry& entry = loops_[loop];
        wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
            entry.starting[e->getSttVrtx()].push_back(Place{entry.size, e});
            ++entry.size;
        });
        return entry;
    }
    void Forget(const CWNGLoop* loop) { loops_.erase(loop); }

private:
    std::unordered_map<const CWNGLoop*, Entry> loops_;
};

// CWNGLoop::Condense(other) of the loops a and b: every edge of a in ring
// order against every edge of b in ring order until one divides.  A call
// changes anything only for edges where one ends at the other's start, so
// only those pairs are called, in the same order; they are found through
// the index when a loop is large (and not with the plain searches, which
// tests compare against).
int CondenseLoopPair(CWNGLoop* a, CWNGLoop* b, CondenseLoopIndex& index) {
    if (!b) return 1;
    if (planar::PlainSearch() || std::max(a->GetVertexSize(), b->GetVertexSize()) < kCondenseIndexedLoop)
        return a->Condense(b);
    struct Pair {
        int at_a, at_b;
        CWNGEdge* ea;
        CWNGEdge* eb;
    };
    std::vector<Pair> pairs;
    // The edges of the loop `other` meeting edge e: those starting where e
    // ends, and those ending where e starts (the edges before the ones
    // starting there).
    auto meeting = [](const CondenseLoopIndex::Entry& other, const CWNGEdge* e, auto&& f) {
        const auto from = other.starting.find(e->getEndVrtx());
        if (from != other.starting.end())
            for (const auto& place : from->second) f(place.at, place.edge);
        const auto to = other.starting.find(e->getSttVrtx());
        if (to != other.starting.end())
            for (const auto& place : to->second)
                f((place.at + other.size - 1) % other.size, place.edge->getBackEdge());
    };
    if (a->GetVertexSize() >= b->GetVertexSize()) {
        const CondenseLoopIndex::Entry& ia = index.Of(a);
        int at = 0;
        wng_walk::ForEachChild<CWNGEdge>(b, [&](CWNGEdge* eb) {
            meeting(ia, eb, [&](int at_a, CWNGEdge* ea) { pairs.push_back(Pair{at_a, at, ea, eb}); });
            ++at;
        });
    } else {
        const CondenseLoopIndex::Entry& ib = index.Of(b);
        int at = 0;
        wng_walk::ForEachChild<CWNGEdge>(a, [&](CWNGEdge* ea) {
            meeting(ib, ea, [&](int at_b, CWNGEdge* eb) { pairs.push_back(Pair{at, at_b, ea, eb}); });
            ++at;
        });
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.at_a != y.at_a ? x.at_a < y.at_a : x.at_b < y.at_b;
    });
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (k > 0 && pairs[k].at_a == pairs[k - 1].at_a && pairs[k].at_b == pairs[k - 1].at_b) continue;
        if (pairs[k].ea->Condense(pairs[k].eb) != 0) continue;
        index.Forget(a);
        index.Forget(b);
        return 0;
    }
    return 1;
}

// CWNGFace::Condense(other) through the index of the pass.
int CondenseFacePair(CWNGFace* f, CWNGFace* g, CondenseLoopIndex& index) {
    if (!g || !f->getChld() || !g->getChld()) return 1;
    for (CWNGLoop* a : wng_walk::Children<CWNGLoop>(f))
        for (CWNGLoop* b : wng_walk::Children<CWNGLoop>(g))
            if (CondenseLoopPair(a, b, index) == 0) return 0;
    return 1;
}

}  // namespace

void CWNGBody::Condense() {
    if (!getChldFace()) return;
    for (;;) {
        CondenseVertex();
        CondenseEdge();
        if (!getChldFace()) return;
        const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(this);
        const int n = static_cast<int>(faces.size());
        FacesByVertex touching;
        for (int i = 0; i < n; ++i) touching.Add(i, faces[static_cast<std::size_t>(i)]);
        CondenseLoopIndex loops;
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            CWNGFace* f = faces[static_cast<std::size_t>(i)];
            std::vector<int> next = touching.Touching(f, i);
            for (std::size_t k = 0; k < next.size(); ++k) {
                const int j = next[k];
                CWNGFace* g = faces[static_cast<std::size_t>(j)];
                if (CondenseFacePair(f, g, loops) != 0) continue;
                changed = true;
                touching.Add(i, f);
                touching.Add(j, g);
                // f may touch further faces now.
                std::vector<int> more = touching.Touching(f, j);
                next.resize(k + 1);
                next.insert(next.end(), more.begin(), more.end());
            }
        }
        if (!changed) break;
    }
    SetCondition();
}

int CWNGBody::CondenseVertex() {
    CWNGArray<CWNGVertex> list(this, WNGKind::kVertex);
    std::vector<CWNGVertex*> vertices(list.items, list.items + list.count);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    vertex_merge::EdgesByStart starts(edges.items, edges.count);
    return vertex_merge::MergeClose(
        vertices, kCondenseDistance,
        [](const CVector& a, const CVector& b) {
            return std::fabs(a.x - b.x) < kCondenseDistance && std::fabs(a.y - b.y) < kCondenseDistance &&
                   std::fabs(a.z - b.z) < kCondenseDistance;
        },
        [&](CWNGVertex* keep, CWNGVertex* drop) { starts.Move(drop, keep); });
}

void CWNGBody::CondenseEdge() {
    DeleteEdge();
    DeleteLoop();
    DeleteFace();
}

void CWNGBody::CondenseLoop() {
    DeleteEdge();
    const CWNGArray<CWNGLoop> loops(this, WNGKind::kLoop);
    for (int i = 0; i < loops.count; ++i) {
        CWNGLoop* loop = loops.items[i];
        if (!loop) continue;
        // Delete the middle edge of a spike (an edge whose successor's
        // successor starts where the edge starts) until a scan finds none.
        bool found = true;
        while (found && loop->getChld()) {
            found = false;
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                CWNGEdge* middle = e->getForeEdge();
                if (middle->getForeEdge()->getSttVrtx() == e->getSttVrtx()) {
                    delete middle;
                    found = true;
                    break;
                }
            }
        }
        loop->CheckVertexSize();
    }
    DeleteEdge();
    DeleteLoop();
    DeleteFace();
}

void CWNGBody::DeleteVertex() {
    if (!pVertex) return;
    pVertex->InitializeFlag(0);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    for (int i = 0; i < edges.count; ++i) {
        const CWNGEdge* e = edges.items[i];
        if (!e) continue;
        if (e->getSttVrtx()) e->getSttVrtx()->setFlag(2);
        if (e->getEndVrtx()) e->getEndVrtx()->setFlag(2);
    }
    const CWNGArray<CWNGVertex> vertices(this, WNGKind::kVertex);
    for (int i = 0; i < vertices.count; ++i) {
        CWNGVertex* v = vertices.items[i];
        // The root of an empty vertex tree counts as a leaf; it stays.
        if (v && v != pVertex && v->getFlag() == 0) delete v;
    }
}

int CWNGBody::DeleteEdge() {
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    int deleted = 0;
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        if (e && e->getSttVrtx() == e->getForeEdge()->getSttVrtx()) {
            CWNGLoop* loop = e->getPrntLoop();
            delete e;
            if (loop) loop->CheckVertexSize();
            ++deleted;
        }
    }
    return deleted;
}

int CWNGBody::DeleteLoop() {
    const CWNGArray<CWNGLoop> loops(this, WNGKind::kLoop);
    int deleted = 0;
    for (int i = 0; i < loops.count; ++i) {
        CWNGLoop* loop = loops.items[i];
        if (loop && wng_walk::ChildCount(loop) <= 2) {
            delete loop;
            ++deleted;
        }
    }
    return deleted;
}

int CWNGBody::DeleteFace() {
    int deleted = 0;
    for (CWNGFace* face : wng_walk::Children<CWNGFace>(this)) {
        if (!face->getChld()) {
            delete face;
            ++deleted;
        }
    }
    return deleted;
}

int CWNGFace::Condense(CWNGFace* other) {
    if (!other || !getChld() || !other->getChld()) return 1;
    for (CWNGLoop* a : wng_walk::Children<CWNGLoop>(this))
        for (CWNGLoop* b : wng_walk::Children<CWNGLoop>(other))
            if (a->Condense(b) == 0) return 0;
    return 1;
}

int CWNGLoop::Condense(CWNGLoop* other) {
    if (!other) return 1;
    for (CWNGEdge* a : wng_walk::Children<CWNGEdge>(this))
        for (CWNGEdge* b : wng_walk::Children<CWNGEdge>(other))
            if (a->Condense(b) == 0) return 0;
    return 1;
}

int CWNGEdge::Condense(CWNGEdge* p) {
    if (!p || p == this || half || p->half) return 1;
    int code = 0;
    if (sttVrtx && sttVrtx == p->getEndVrtx()) code += kBackward;
    if (p->sttVrtx && p->sttVrtx == getEndVrtx()) code += kForward;
    if (code == kForward + kBackward) {
        SetHalf(p);
        return 1;
    }
    if (code == 0) return 1;

    const CVector ve = MakeVector(kForward);
    const CVector vp = p->MakeVector(kForward);
    const double le = ve.GetAbsolute();
    const double lp = vp.GetAbsolute();
    // An edge without length has no direction to compare.
    const double zero = CVector::Tolerance.Get(2);
    if (!(le > zero) || !(lp > zero)) return 1;
    if (getSign((ve / le).GetInnerProduct(vp / lp) + 1.0, 1e-6) != 0) return 1;
    if (getSign(le - lp, 1e-6) == 0) return 1;
    if (le > lp)
        CondenseDivide(p, code);
    else
        p->CondenseDivide(this, code == kForward ? kBackward : kForward);
    return 0;
}

void CWNGEdge::CondenseDivide(CWNGEdge* p, int code) {
    CWNGVertex* v = code == kBackward ? p->sttVrtx : p->getEndVrtx();
    CWNGEdge* n = NewObject(v);
    getForeEdge()->SetAsSister(n);
    if (CWNGLoop* loop = getPrntLoop()) loop->CheckVertexSize();
    if (code == kBackward) {
        SetHalf(p);
        CWNGEdge* q = p->getBackEdge();
        if (q != p && !q->half && n->getForeEdge()->sttVrtx == q->sttVrtx) q->SetHalf(n);
    } else {
        n->SetHalf(p);
        CWNGEdge* q = p->getForeEdge();
        if (q != p && !q->half && q->getForeEdge()->sttVrtx == sttVrtx) q->SetHalf(this);
    }
}

CWNGBody* CWNGBody::SeparateUnconnectedFace() {
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(this);
    if (faces.empty()) return nullptr;
    for (CWNGFace* f : faces) f->setFlag(0);
    constexpr int kToVisit = 8;
    constexpr int kReached = 2;
    faces.front()->setFlag(kToVisit);
    std::vector<CWNGFace*> pending{faces.front()};
    while (!pending.empty()) {
        CWNGFace* f = pending.back();
        pending.pop_back();
        f->setFlag(kReached);
        for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(f)) {
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                const CWNGEdge* h = e->GetHalf();
                const CWNGLoop* hl = h ? h->getPrntLoop() : nullptr;
                CWNGFace* g = hl ? hl->getPrntFace() : nullptr;
                // Only faces of this body take part.
                if (g && g->getPrnt() == this && g->getFlag() == 0) {
                    g->setFlag(kToVisit);
                    pending.push_back(g);
                }
            }
        }
    }
    bool unreached = false;
    for (const CWNGFace* f : faces)
        if (f->getFlag() == 0) unreached = true;
    if (!unreached) return nullptr;

    CWNGBody* part = DupObject(1);
    const std::vector<CWNGFace*> copies = wng_walk::Children<CWNGFace>(part);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->getFlag() == kReached) {
            if (i < copies.size()) delete copies[i];
        } else {
            delete faces[i];
        }
    }
    DeleteVertex();
    part->DeleteVertex();
    return part;
}

void CWNGShiki::SeparateBody(CWNGBody* body) {
    if (!body) body = getChldBody();
    if (!body || body->getPrnt() != this) return;
    CWNGBody* current = body;
    while (current) {
        CWNGBody* part = current->SeparateUnconnectedFace();
        if (!current->getChldFace()) {
            // An empty body goes; a part with faces takes its place.
            if (part && part->getChldFace()) {
                current->SetAsSister(part);
                delete current;
                current = part;
                continue;
            }
            delete part;
            delete current;
            return;
        }
        current->SetCondition();
        current->SetMinMaxBox(0);
        if (!part) return;
        if (!part->getChldFace()) {
            delete part;
            return;
        }
        // The part follows the body in the ring and is processed in turn.
        current->getForeBody()->SetAsSister(part);
        current = part;
    }
}

void CWNGShiki::Condense() {
    if (CWNGBody* first = getChldBody()) first->Condense();
    // Each body is taken before the ones split off in front of it are added.
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(this)) SeparateBody(b);
}
