// Position of vertices, edges, loops and faces against a plane, and the
// division of a face along the line where another face's plane meets it.
//
// Position codes: 1 on the plane, 2 in front, 4 behind, 6 on both sides.
// They live in the flag words while an operation runs.
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/geometry/line3.h"
#include "solid/geometry/plane.h"
#include "solid/base/tolerance.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// A first loop whose code must be worked out again.
constexpr int kToClassify = 8;

CVector PositionOf(const CWNGVertex* v) { return v ? v->GetPosition() : CVector(); }

// The faces of the ring from the one after `before` up to last (all of the
// ring when before is null), in ring order.
std::vector<CWNGFace*> RunUpTo(CWNGFace* before, CWNGFace* last) {
    // The walk ends on reaching last, so last must stand in the same ring as before. A face alone
    // in its ring gives a run of just itself.
    std::vector<CWNGFace*> run;
    CWNGFace* f = before ? before->getForeFace() : last->getForeFace();
    for (;;) {
        run.push_back(f);
        if (f == last) break;
        f = f->getForeFace();
    }
    return run;
}

// The face standing before f in its ring, null when f is alone.
CWNGFace* FaceBefore(CWNGFace* f) {
    CWNGFace* b = f->getBackFace();
    return b == f ? nullptr : b;
}

}  // namespace

// Codes.

void CWNGFace::checkVertexIn(CWNGLoop* loop) {
    // The plane is this face's, while the loop may belong to another face. The code of a vertex is
    // kept on the edge that starts there, so this flag speaks of one end, not of the whole edge.
    // An edge without a start vertex counts as on the plane.
    if (!loop) return;
    wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
        e->setFlag(e->getSttVrtx() ? plane.CheckPosition(e->getSttVrtx()->GetPosition(), nullptr) : CPlane::kOnPlane);
    });
}

int CWNGLoop::checkLoop() {
    int r = CPlane::kOnPlane;
    wng_walk::ForEachChild<CWNGEdge>(this, [&](CWNGEdge* e) { r = CombinePosition(r, e->getFlag()); });
    flag = r;
    return r;
}

int CWNGFace::CheckFace(CWNGFace* other) {
    if (!other) return CPlane::kOnPlane;
    const std::vector<CWNGLoop*> loops = wng_walk::Children<CWNGLoop>(other);
    if (loops.empty()) return CPlane::kOnPlane;
    checkVertexIn(loops.front());
    const int r = loops.front()->checkLoop();
    // The first loop is the outline and the holes lie inside it, so an outline on one side settles
    // the code of the holes without measuring them. Holes are measured when the outline reaches
    // both sides.
    for (std::size_t i = 1; i < loops.size(); ++i) {
        if (r == CPlane::kBothSides) {
            checkVertexIn(loops[i]);
        } else {
            wng_walk::ForEachChild<CWNGEdge>(loops[i], [&](CWNGEdge* e) { e->setFlag(r); });
        }
    }
    return r;
}

int CWNGBody::CheckVrtxInBody(const CPlane& p) {
    if (!pVertex || !pVertex->getChld()) return CPlane::kOnPlane;
    return pVertex->checkVrtx(p);
}

int CWNGEdge::CheckEdgeInBody() {
    // Reads the codes stored on the two vertices, so CheckVrtxInBody must have run for the same
    // plane first. The flag covers both ends, unlike the one checkVertexIn sets: an edge from z =
    // 0 to z = 1 against an upward plane at z = 0.5 combines 4 and 2 into 6.
    const int s = sttVrtx ? sttVrtx->getFlag() : CPlane::kOnPlane;
    const CWNGVertex* end = getEndVrtx();
    const int e = end ? end->getFlag() : CPlane::kOnPlane;
    flag = CombinePosition(CombinePosition(CPlane::kOnPlane, s), e);
    return flag;
}

int CWNGLoop::CheckLoopInBody() {
    int r = CPlane::kOnPlane;
    wng_walk::ForEachChild<CWNGEdge>(this, [&](CWNGEdge* e) { r = CombinePosition(r, e->CheckEdgeInBody()); });
    flag = r;
    return r;
}

int CWNGFace::CheckFaceInBody() {
    // Every face of a body is classified for every cutting plane: the loops
    // are walked in place.
    bool outer = true;
    int c = CPlane::kOnPlane;
    wng_walk::ForEachChild<CWNGLoop>(this, [&](CWNGLoop* loop) {
        if (outer) {
            outer = false;
            c = loop->CheckLoopInBody();
        } else if (c == CPlane::kBothSides) {
            loop->CheckLoopInBody();
        } else {
            loop->setFlag(c);
        }
    });
    flag = c;
    return c;
}

CWNGBody* CWNGBody::divideBody(const CCoodinate&) { return nullptr; }

// Division.

void CWNGFace::CutFaceOf(CWNGFace* other, int keep) {
    if (!other) return;
    // This face supplies the cutting plane and other is the face cut. A face that does not reach
    // both sides keeps its shape and its drawing and just gets its code.
    const int c = CheckFace(other);
    other->setFlag(c);
    if (CWNGLoop* first = other->getChldLoop()) first->setFlag(c);
    if (c != CPlane::kBothSides) return;
    // The drawing is taken off before the cut, so the faces duplicated in DivideLoop start without
    // it. It is owned here and released on return, after the pieces have received their parts.
    const std::unique_ptr<CWNGDrawing> canvas(other->SetDrawing(nullptr));
    CWNGFace* before = FaceBefore(other);
    DivideFace(other);
    for (CWNGFace* piece : RunUpTo(before, other)) {
        const CWNGLoop* first = piece->getChldLoop();
        const int code = first ? first->getFlag() : CPlane::kOnPlane;
        piece->setFlag(code);
        // The argument limits which pieces get their part of the drawing, not which pieces exist:
        // with keep 2, a piece behind the plane stays in the body but has no drawing.
        if (!canvas || (keep != CPlane::kBothSides && keep != code)) continue;
        const std::unique_ptr<CWNGDrawing> part(piece->SelectDrawing(canvas.get(), 1, 1));
        if (!part) continue;
        CWNGDrawing* target = piece->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
        target->IncludeAsChild(part.get());
    }
}

void CWNGFace::DivideFace(CWNGFace* other) {
    if (!other) return;
    CWNGFace* before = FaceBefore(other);
    other->setFlag(1);
    Divide(other);

    // Walk back from the divided face through the pieces put before it.
    CWNGFace* f = other;
    // Every division adds a piece; this bounds a walk on a malformed face.
    int budget = 4 * (wng_walk::ChildCount(other->getChldLoop()) + 8);
    for (;;) {
        CWNGFace* back = f->getBackFace();
        // Worked out before f can be deleted. When other was alone in its ring at the start, the
        // walk is over once it has come round to other again.
        const bool last = before ? back == before : back == other;
        if (!f->getChld()) {
            if (f == other) break;  // cannot happen: the divided face keeps a loop
            delete f;
            if (last) break;
            f = back;
            continue;
        }
        CWNGLoop* first = f->getChldLoop();
        if (first->getFlag() == kToClassify) first->checkLoop();
        // A piece may still reach both sides after one pass, so it is divided again until it does
        // not or the budget runs out. New pieces are put before f, where the walk meets them next.
        if (first->getFlag() == CPlane::kBothSides && --budget > 0) {
            Divide(f);
            continue;  // the same piece again
        }
        if (last) break;
        f = back;
    }

    // Holes that were not cut go to the piece that holds them.
    const std::vector<CWNGLoop*> loops = wng_walk::Children<CWNGLoop>(other);
    if (loops.size() < 2) return;
    std::vector<CWNGLoop*> holes(loops.begin() + 1, loops.end());
    const std::vector<CWNGFace*> pieces = RunUpTo(before, other);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        CWNGFace* piece = *it;
        const std::unique_ptr<CWNGDrawing> rim(piece->getChldLoop()->MakeSilhouette(piece->GetPlane(), 0));
        if (!rim) continue;
        for (CWNGLoop*& hole : holes) {
            if (!hole || hole->getPrnt() != other) continue;
            for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(hole)) {
                const CVector p = piece->GetPlane().translateIntoThis(PositionOf(e->getSttVrtx()));
                const int at = rim->PolygonIncludePointOf(XY{p.GetX(), p.GetY()}, 255);
                // Result 1 gives the hole to this piece and 2 rules the piece out. Another result
                // decides nothing, so the next vertex is tried. A hole that no piece claims stays
                // with other.
                if (at == 2) break;
                if (at != 1) continue;
                if (piece != other) {
                    hole->Reset();
                    piece->SetAsChild(hole);
                }
                hole = nullptr;
                break;
            }
        }
    }
    // Moving a hole changes the area of the face it leaves and of the one it joins.
    for (CWNGFace* piece : pieces) {
        piece->SetMinMaxBox(0);
        piece->SetArea();
    }
}

void CWNGFace::Divide(CWNGFace* other) {
    if (!other || !other->getChldLoop()) return;
    CWNGBody* body = other->getPrntBody();
    CWNGVertex* list = body ? body->getpVertex() : nullptr;
    if (!list) return;
    // The codes of the start vertices, fresh for this plane.
    for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(other)) checkVertexIn(loop);

    // A temporary vertex under list whose children are the points on the cutting line, sorted
    // along it. They are out of the list proper until Restore puts them back.
    CWNGVertex* root = MakeCuttingPointArrey(other, list);
    // The points go back to the vertex list whatever happens.
    struct Restore {
        CWNGVertex* list;
        CWNGVertex* root;
        ~Restore() {
            for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(root)) v->DeleteChildren();
            list->IncludeAsChild(root);
            delete root;
        }
    } restore{list, root};

    other->setTempoEdge();
    // A pass that makes no cut leaves this code, so DivideFace does not divide the same piece
    // again. A cut replaces it with kToClassify.
    other->getChldLoop()->setFlag(CPlane::kOnPlane);
    const std::vector<CWNGVertex*> points = wng_walk::Children<CWNGVertex>(root);
    const std::size_t n = points.size();
    if (n < 2) return;

    bool inside = false;
    CWNGEdge* from = nullptr;
    std::size_t i = 0;
    // A point is visited at most twice (once more after a cut).
    for (std::size_t steps = 0; i < n && steps < 4 * n; ++steps) {
        CWNGEdge* E = points[i]->getEdge();
        if (!E || !E->getPrntLoop()) {
            ++i;
            continue;
        }
        CWNGEdge* succ = E->getForeEdge();
        CWNGEdge* pred = E->getBackEdge();
        // An edge carries the code of its start vertex, so c is the code of the vertex after this
        // point and d that of the vertex before it.
        const int c = succ->getFlag();
        const int d = pred->getFlag();
        if (!inside) {
            if (c != d) {
                if (c != CPlane::kOnPlane && d != CPlane::kOnPlane) {
                    inside = true;
                } else {
                    const CVector here = PositionOf(E->getSttVrtx());
                    const CVector a = PositionOf(pred->getSttVrtx()) - here;
                    const CVector b = PositionOf(succ->getSttVrtx()) - here;
                    const double zero = CVector::Tolerance.Get(2);
                    if (a.GetAbsolute() > zero && b.GetAbsolute() > zero) {
                        const CVector& normal = other->GetPlane().GetNormal();
                        // One neighbour lies on the line, so the corner decides: a x b points
                        // along the normal at a reflex corner, where the face opens up. In an L
                        // cut along y = 1, the inner corner (1, 1) has a = (1, 0) and b = (0, 1),
                        // giving +1, inside. The convex corner (2, 1) has a = (0, -1) and b = (-1,
                        // 0), giving -1, outside.
                        inside = normal.GetInnerProduct(a.GetUnit() * b.GetUnit()) > 1e-6;
                    }
                }
            }
            from = E;
            ++i;
            continue;
        }
        // Neighbouring points are already joined by an edge, so there is nothing to cut between
        // them.
        if (E != from->getForeEdge() && E != from->getBackEdge()) {
            CWNGLoop* loop = E->getPrntLoop();
            CWNGFace* owner = loop->getPrntFace();
            // Two points of one loop split it into two faces. Points on two loops of one face,
            // such as outline and hole, join the loops instead, and a later pair can then divide
            // the joined loop. The owner is looked up afresh because an earlier cut may have moved
            // the edge to a new piece.
            if (loop == from->getPrntLoop()) {
                CWNGFace* made = owner->DivideLoop(from, E);
                if (CWNGLoop* l = owner->getChldLoop()) l->setFlag(kToClassify);
                if (CWNGLoop* l = made ? made->getChldLoop() : nullptr) l->setFlag(kToClassify);
            } else if (wng_walk::FaceOf(from) == owner) {
                owner->FusionLoop(from, E);
                if (CWNGLoop* l = owner->getChldLoop()) l->setFlag(kToClassify);
            }
        }
        inside = false;
        // Equal codes mean the outline only touches the line here, as the tip of a notch does, so
        // the face may go on beyond the point.
        if (c != d) ++i;  // else the same point once more, from outside
    }
}

void CWNGFace::MakeCuttingEdge(CWNGEdge** p, CWNGEdge** q) {
    if (!p || !q || !*p || !*q) return;
    CWNGEdge* P = *p;
    CWNGEdge* Q = *q;
    // s1 goes in before P and s2 before Q. With their successors exchanged, s1 runs from the start
    // of P into Q and s2 from the start of Q into P. On one loop this leaves two rings, on two
    // loops a single ring. The flags copied below keep the rule that an edge has the code of its
    // start vertex.
    CWNGEdge* s1 = P->NewObject(P->getSttVrtx());
    P->SetAsSister(s1);
    CWNGEdge* s2 = Q->NewObject(Q->getSttVrtx());
    Q->SetAsSister(s2);
    s1->setVisibility(2);
    s2->setVisibility(2);
    s1->SwitchForeConnection(s2);
    s1->setFlag(P->getFlag());
    s2->setFlag(Q->getFlag());
    s1->SetHalf(s2);
    *p = s2;
    *q = s1;
}

CWNGFace* CWNGFace::DivideLoop(CWNGEdge* f, CWNGEdge* e) {
    if (!f || !e) return nullptr;
    CWNGLoop* loop = e->getPrntLoop();
    if (!loop || loop != f->getPrntLoop() || loop->getPrntFace() != this) return nullptr;
    MakeCuttingEdge(&f, &e);  // f: the edge into the kept part, e: into the new one
    CWNGFace* made = DupObject();
    made->DeleteChildren();
    made->setFlag(1);
    SetAsSister(made);
    CWNGLoop* other = made->AddObject();
    // The loop's first edge may be among those about to leave, so f, which stays, is made the
    // first before e's ring moves to the new loop.
    loop->ChangeElder(f);
    e->ChangeParentFor(other);
    other->ChangeElder(e);
    other->setNormal(loop->GetNormal());
    for (CWNGLoop* l : {loop, other}) {
        l->CheckVertexSize();
        l->SetMinMaxBox();
    }
    for (CWNGFace* face : {this, made}) {
        face->SetMinMaxBox(0);
        face->SetArea();
    }
    return made;
}

void CWNGFace::FusionLoop(CWNGEdge* f, CWNGEdge* e) {
    if (!f || !e) return;
    CWNGLoop* lf = f->getPrntLoop();
    CWNGLoop* le = e->getPrntLoop();
    if (!lf || !le || lf == le) return;
    CWNGLoop* first = getChldLoop();
    // A face's first loop is taken as its outline, so when it is one of the two it must be the one
    // that survives.
    CWNGLoop* target = (first == lf || first == le) ? first : lf;
    CWNGLoop* gone = target == lf ? le : lf;
    MakeCuttingEdge(&f, &e);
    e->ChangeParentFor(target);
    target->ChangeElder(e);
    // The edges of gone now run in target's ring, so gone lets go of them before it is deleted.
    gone->ReleaseIrregularChild();
    delete gone;
    target->CheckVertexSize();
    target->SetMinMaxBox();
}

CWNGVertex* CWNGFace::MakeCuttingPointArrey(CWNGFace* other, CWNGVertex* list) {
    if (!other || !list) return nullptr;
    CLine line = plane.getIntersection(other->GetPlane());
    CWNGVertex* root = new CWNGVertex();
    list->SetAsChild(root);
    try {
        for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(other)) {
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                const int s = e->getFlag();
                const int t = e->getForeEdge()->getFlag();
                if (s == CPlane::kOnPlane) {
                    root->ArrangeCuttingPointArrey(line, e->getSttVrtx());
                } else if (t != CPlane::kOnPlane && t != s && e->getSttVrtx() && e->getEndVrtx()) {
                    // The ends lie strictly on opposite sides, so the crossing is between them:
                    // (0, 0, 0) to (2, 0, 0) against x = 1 gives (1, 0, 0). A vertex on the plane
                    // itself is taken by the branch above and needs no split.
                    const CLine through(e->getSttVrtx()->GetPosition(), e->getEndVrtx()->GetPosition());
                    const CVector x = plane.GetCrossingPoint(through);
                    CWNGEdge* made = e->MakeNewEdge(x, *list, 1);
                    made->setFlag(CPlane::kOnPlane);
                    root->ArrangeCuttingPointArrey(line, made->getSttVrtx());
                }
            }
            loop->CheckVertexSize();
        }
    } catch (...) {
        // The points go back to the vertex list.
        for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(root)) v->DeleteChildren();
        list->IncludeAsChild(root);
        delete root;
        throw;
    }
    for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(root)) v->DeleteChildren();
    return root;
}

void CWNGVertex::ArrangeCuttingPointArrey(CLine& line, CWNGVertex* point) {
    if (!point || point == this || point->getPrnt() == this) return;
    point->Reset();
    CWNGVertex* parameter = new CWNGVertex();
    point->SetAsChild(parameter);
    if (!getChld()) {
        // Moves the origin of the caller's line to the first point, and later parameters are
        // measured from there. With direction (0, 1, 0) and first point (1, 0, 0), the point (1,
        // 2, 0) gets t = 2 and goes to the end, while (1, -1, 0) gets t = -1 and goes to the
        // front.
        line.setOrigin(point->GetPosition());
        SetAsChild(point);
        return;
    }
    const double t = (point->GetPosition() - line.getOrigin()).GetInnerProduct(line.getVector());
    // The parameter is kept as the z of a child vertex, which the search below reads back.
    // MakeCuttingPointArrey deletes these children once the points are sorted.
    parameter->SetPosition(CVector(0.0, 0.0, t));
    for (CWNGVertex* p : wng_walk::Children<CWNGVertex>(this)) {
        const CWNGVertex* pt = p->getChldVertex();
        if (!pt || !(pt->GetPosition().GetZ() > t)) continue;
        const bool first = p == getChld();
        p->SetAsSister(point);
        // The point now stands before p, but the parent still names p as its first child.
        if (first) ChangeElder(point);
        return;
    }
    SetAsChild(point);
}
