// Fusion of coplanar neighbouring faces into one face, and of runs of
// collinear edges into single edges.
#include <unordered_set>
#include <vector>

#include "solid/geometry/plane.h"
#include "solid/body/sliver_loops.h"
#include "solid/base/tolerance.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Same plane: equal normals (vector tolerance) and g's origin on f's plane.
bool Coplanar(const CWNGFace* f, const CWNGFace* g) {
    const CPlane& a = f->GetPlane();
    const CPlane& b = g->GetPlane();
    return (a.GetNormal() == b.GetNormal()) && a.CheckPosition(b.GetOrigin(), nullptr) == CPlane::kOnPlane;
}

bool Joined(int flag) { return flag != -1 && flag != 0; }

}  // namespace

// Coplanar fusion.

int CWNGFace::CheckSameCoodinateFace(int group) {
    if (flag != -1) return 0;
    // The walk of the recursive definition, kept on a stack of our own so
    // that a large coplanar region cannot exhaust the call stack.
    struct Frame {
        CWNGFace* face;
        std::vector<CWNGEdge*> edges;
        std::size_t next;
    };
    auto open = [](CWNGFace* face) {
        Frame fr{face, {}, 0};
        face->flag = 0;
        for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(face)) {
            loop->setFlag(0);
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) fr.edges.push_back(e);
        }
        return fr;
    };
    int result = 0;
    std::vector<Frame> stack;
    stack.push_back(open(this));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.edges.size()) {
            stack.pop_back();
            continue;
        }
        CWNGEdge* e = top.edges[top.next++];
        e->setFlag(0);
        CWNGEdge* h = e->GetHalf();
        if (!h) continue;
        CWNGFace* g = wng_walk::FaceOf(h);
        const bool joins = Joined(h->getFlag()) || (h->getFlag() == -1 && g && Coplanar(top.face, g));
        if (!joins) continue;
        e->setFlag(group);
        if (CWNGLoop* loop = e->getPrntLoop()) loop->setFlag(group);
        top.face->flag = group;
        if (stack.size() == 1) result = 1;
        if (g && g->flag == -1) stack.push_back(open(g));  // may move `top`
    }
    return result;
}

namespace {

// Cuts the run of edges of loop l whose partners lie in loop p (around e)
// out of both loops and gives l the rest of p's ring.  False when the run
// cannot be cut cleanly (nothing is changed then).
bool CutSharedRun(CWNGLoop* l, CWNGEdge* e, CWNGLoop* p) {
    auto in_p = [p](const CWNGEdge* x) { return x->GetHalf() && x->GetHalf()->getPrntLoop() == p; };
    bool open_end = false;  // some edge of l does not border p
    wng_walk::ForEachChild<CWNGEdge>(l, [&](CWNGEdge* x) {
        if (!in_p(x)) open_end = true;
    });
    if (!open_end) return false;
    CWNGEdge* b = e;
    while (in_p(b->getBackEdge())) b = b->getBackEdge();
    CWNGEdge* f = e;
    while (in_p(f->getForeEdge())) f = f->getForeEdge();
    CWNGEdge* before = b->getBackEdge();
    CWNGEdge* after = f->getForeEdge();
    if (before == after) return false;

    std::vector<CWNGEdge*> run;
    for (CWNGEdge* x = b;; x = x->getForeEdge()) {
        run.push_back(x);
        if (x == f) break;
    }
    std::vector<CWNGEdge*> partners;
    for (CWNGEdge* x : run) partners.push_back(x->GetHalf());
    // The partners run the other way round p, one after the other.
    for (std::size_t i = 0; i + 1 < partners.size(); ++i)
        if (partners[i + 1]->getForeEdge() != partners[i]) return false;
    std::vector<CWNGEdge*> rest;
    const int pn = wng_walk::ChildCount(p);
    if (static_cast<int>(partners.size()) < pn) {
        for (CWNGEdge* x = partners.front()->getForeEdge(); x != partners.back(); x = x->getForeEdge())
            rest.push_back(x);
    }
    if (static_cast<int>(rest.size() + partners.size()) != pn) return false;

    for (CWNGEdge* x : run) x->Reset();
    for (CWNGEdge* x : partners) x->Reset();
    for (CWNGEdge* x : rest) {
        x->Reset();
        after->SetAsSister(x);
    }
    for (CWNGEdge* x : run) delete x;
    for (CWNGEdge* x : partners) delete x;
    return true;
}

}  // namespace

void CWNGFace::FusionSameCoodinateFace() {
    if (flag == 0) return;
    CWNGLoop* loop = getChldLoop();
    while (loop) {
        bool restart = true;
        while (restart) {
            restart = false;
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                if (e->getFlag() == 0 || !e->GetHalf()) continue;
                CWNGLoop* p = e->GetHalf()->getPrntLoop();
                if (!p || p == loop) continue;
                CWNGFace* g = p->getPrntFace();
                if (!CutSharedRun(loop, e, p)) continue;
                if (g && g != this) {
                    // The other face's further loops (its holes) stay with
                    // the fused face.
                    for (CWNGLoop* m : wng_walk::Children<CWNGLoop>(g)) {
                        if (m == p) continue;
                        m->Reset();
                        SetAsChild(m);
                    }
                    delete g;
                } else {
                    delete p;
                }
                loop->CheckVertexSize();
                loop->SetMinMaxBox();
                loop->setNormal();
                SetMinMaxBox(0);
                SetArea();
                restart = true;
                break;
            }
        }
        CWNGLoop* next = loop->getForeLoop();
        loop = next == getChldLoop() ? nullptr : next;
    }
}

void CWNGBody::FusionSameCoodinateFace() {
    InitializeFlag(WNGKind::kEdge, -1);
    InitializeFlag(WNGKind::kLoop, -1);
    InitializeFlag(WNGKind::kFace, -1);
    int group = 1;
    bool any = false;
    for (CWNGFace* face : wng_walk::Children<CWNGFace>(this)) {
        if (face->CheckSameCoodinateFace(group) == 1) {
            ++group;
            any = true;
        }
    }
    if (!any) return;
    // Fusion deletes faces: each face of the list runs only while it is
    // still one of this body's faces.  No face is made meanwhile, so a
    // deleted face's address never names a live one.
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(this);
    for (CWNGFace* face : faces) {
        const std::vector<CWNGFace*> live = wng_walk::Children<CWNGFace>(this);
        bool alive = false;
        for (CWNGFace* f : live)
            if (f == face) alive = true;
        if (alive) face->FusionSameCoodinateFace();
    }
}

// Collinear fusion.

namespace {

// Whether the edges e and f (f following e) lie on one line.
bool Collinear(const CWNGEdge* e, const CWNGEdge* f) {
    const CVector a = e->MakeVector(CWNGEdge::kForward);
    const CVector b = f->MakeVector(CWNGEdge::kForward);
    const double la = a.GetAbsolute();
    const double lb = b.GetAbsolute();
    const double fine = CVector::Tolerance.Get(2);
    if (!(la > fine) || !(lb > fine)) return false;
    return ((a / la) * (b / lb)).GetAbsolute() <= fine;
}

// Deletes a loop of two edges, making the partners of the two partners of
// each other.
void DropTwoEdgeLoop(CWNGLoop* loop) {
    RejoinAroundTwoEdgeLoop(loop);
    delete loop;
}

}  // namespace

void CWNGLoop::FusionSameVectorEdge() {
    const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(this);
    std::unordered_set<const CWNGEdge*> gone;
    for (CWNGEdge* e : edges) {
        if (gone.count(e)) continue;
        while (wng_walk::ChildCount(this) >= 3) {
            CWNGEdge* f = e->getForeEdge();
            if (!Collinear(e, f)) break;
            CWNGEdge* he = e->GetHalf();
            CWNGEdge* hf = f->GetHalf();
            if (he || hf) {
                // Both partners, one after the other in one loop: the partner
                // chain shortens the same way.  Anything else keeps the
                // vertex between e and f.
                if (!he || !hf || he == f || hf == e) break;
                if (he->getPrntLoop() != hf->getPrntLoop() || hf->getForeEdge() != he) break;
                CWNGLoop* other = he->getPrntLoop();
                gone.insert(he);
                gone.insert(f);
                delete he;
                delete f;
                e->SetHalf(hf);
                if (other && other != this) other->CheckVertexSize();
            } else {
                gone.insert(f);
                delete f;
            }
        }
    }
    CheckVertexSize();
}

void CWNGFace::FusionSameVectorEdge() {
    for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(this)) {
        loop->FusionSameVectorEdge();
        loop->CheckVertexSize();
        const int n = loop->GetVertexSize();
        if (n < 2)
            delete loop;
        else if (n == 2)
            DropTwoEdgeLoop(loop);
    }
}

void CWNGBody::FusionSameVectorEdge() {
    for (CWNGFace* face : wng_walk::Children<CWNGFace>(this)) face->FusionSameVectorEdge();
    DeleteFace();
}
