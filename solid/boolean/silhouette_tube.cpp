// The silhouette tube of a body (the part facing a direction, extruded down
// to a ground plane), with what it is made of: the cover of an open body,
// the splitting of a body into one body per face and the extrusion of a
// face onto a plane.
#include <memory>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Builds a closed-off tube from a closed body along the frame's Z axis, and yields an empty group
// when the body has no faces or is not closed. A copy loses the faces that don't look along Z, and
// the open sheet left over goes through CoverTornBody, whose new face ExtrudeFace then flattens
// onto the ground plane while raising side walls. The steps rely on edge partners: a missing
// partner marks a hole's rim, and each step pairs the edges it adds.
CWNGShiki* CWNGBody::MakeSilhouetteTube(const CCoodinate& frame) {
    if (!getChldFace() || !(condition & kClosed)) return MakeShiki();
    const CVector& z = frame.GetZ_Axis();
    std::unique_ptr<CWNGBody> copy(DupObject(0));
    // Edge-on faces go too: a normal square to Z gives 0, which is below 0.0001.
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(copy.get()))
        if (f->GetPlane().GetNormal().GetInnerProduct(z) < 0.0001) delete f;
    std::unique_ptr<CWNGShiki> group;
    // A convex body keeps its facing faces as one sheet with one tube; otherwise each face becomes
    // a body with its own tube.
    if (condition & kNotConvex) {
        group.reset(copy->DeconstructBody());
        if (group) copy.release();  // the copy is the group's last member now
    }
    if (!group) {
        group.reset(MakeShiki());
        group->SetAsChild(copy.release());
    }
    CCoodinate ground = frame;
    ground.Rotate(2, -1.0, 0.0);
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(group.get())) {
        CWNGFace* cover = b->CoverTornBody();
        if (!cover) continue;
        cover->ExtrudeFace(ground);
        b->SetMinMaxBox(1);
        b->ChangeElder(cover);
        b->SetDirection(frame);
    }
    return group.release();
}

// Returns null, leaving no empty face behind, when there is no open edge. Several holes become
// several loops of one cover face. The edge list is taken first, so the cover's own edges are not
// visited.
CWNGFace* CWNGBody::CoverTornBody() {
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    CWNGFace* cover = AddObject();
    const int limit = 4 * edges.count + 8;
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* x = edges.items[i];
        // Edges partnered while tracing an earlier hole are skipped here, so a hole is not traced
        // twice.
        if (!x || x->GetHalf() || !x->getPrntLoop()) continue;
        CWNGLoop* loop = cover->AddObject();
        CWNGEdge* current = x;
        for (int steps = 0; steps < limit; ++steps) {
            loop->SetAsChild(current->HalfObject());
            // The open edge ending where the current one starts, found by
            // turning around that vertex through partnered edges.
            CWNGEdge* y = current->getBackEdge();
            // For a lone triangle e0, e1, e2 the trace takes e0, e2, e1. The next back edge, e0,
            // now has a partner, whose back edge is the partner of e1, the current edge, so the
            // turning stops.
            for (int turns = 0; y->GetHalf() && y->GetHalf() != current && turns < limit; ++turns)
                y = y->GetHalf()->getBackEdge();
            if (y->GetHalf()) break;  // back at the start: the hole is closed
            current = y;
        }
        loop->setNormal();
        loop->CheckVertexSize();
        loop->SetMinMaxBox();
    }
    if (!cover->getChld()) {
        delete cover;
        return nullptr;
    }
    cover->setCoodinate();
    cover->SetMinMaxBox(0);
    cover->SetArea();
    return cover;
}

// Returns null and leaves the body untouched when it has at most one face. Otherwise the group
// takes over this body as its last member, so the caller must give up ownership.
CWNGShiki* CWNGBody::DeconstructBody() {
    if (wng_walk::ChildCount(this) <= 1) return nullptr;
    std::unique_ptr<CWNGShiki> group(MakeShiki());
    while (wng_walk::ChildCount(this) > 1) {
        // The copy must precede the deletion below: with faces A, B, C the first copy keeps A and
        // this body goes on with B, C.
        CWNGBody* copy = DupObject(0);
        group->SetAsChild(copy);
        delete getChldFace();
        const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(copy);
        for (std::size_t i = 1; i < faces.size(); ++i) delete faces[i];
    }
    Reset();
    group->SetAsChild(this);
    return group.release();
}

void CWNGFace::ExtrudeFace(const CCoodinate& target) {
    CWNGBody* body = getPrntBody();
    CWNGVertex* list = body ? body->getpVertex() : nullptr;
    if (!list) return;
    const CVector& o = target.GetOrigin();
    const CVector& z = target.GetZ_Axis();
    plane = CPlane(target);
    bool first_loop = true;
    for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(this)) {
        loop->setNormal(first_loop ? z : z.GetReverse());
        first_loop = false;
        const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(loop);
        const std::size_t n = edges.size();
        if (n == 0) continue;
        // Starts and partners are saved first, because the edges are about to get new vertices and
        // new partners.
        std::vector<CWNGVertex*> old_start(n);
        std::vector<CWNGEdge*> partner(n);
        for (std::size_t i = 0; i < n; ++i) {
            old_start[i] = edges[i]->getSttVrtx();
            partner[i] = edges[i]->GetHalf();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const CVector p = old_start[i] ? old_start[i]->GetPosition() : CVector();
            // Drops p squarely onto the plane: with o at zero and z = (0, 0, 1), (2, 3, 5) becomes
            // (2, 3, 0).
            CWNGVertex* v = new CWNGVertex(p - z * (p - o).GetInnerProduct(z));
            list->SetAsChild(v);
            edges[i]->SetVrtx(v);
        }
        std::vector<CWNGEdge*> up(n);    // S' -> S of each side face
        std::vector<CWNGEdge*> down(n);  // E -> E' of each side face
        for (std::size_t i = 0; i < n; ++i) {
            CWNGEdge* e = edges[i];
            CWNGVertex* S = old_start[i];
            CWNGVertex* E = old_start[(i + 1) % n];
            CWNGVertex* Sn = e->getSttVrtx();
            const CVector along = e->getEndVrtx()->GetPosition() - Sn->GetPosition();
            const CCoodinate side_frame(Sn->GetPosition(), along, z, CVector());
            CWNGFace* side = NewObject(side_frame);
            SetAsSister(side);
            CWNGLoop* l = side->AddObject();
            // The side's loop runs S, E, E', S'. Its top edge pairs with the old neighbour, or
            // stays open if there was none.
            l->SetAsChild(partner[i] ? partner[i]->HalfObject() : e->NewObject(S));
            down[i] = l->AddObject(E);
            l->SetAsChild(e->HalfObject());
            up[i] = l->AddObject(Sn);
            l->setNormal(side->GetPlane().GetNormal());
            l->CheckVertexSize();
            l->SetMinMaxBox();
            side->SetMinMaxBox(0);
            side->SetArea(l->GetArea(side->GetPlane()));
        }
        // Waits until all sides exist, since the last wraps round: with n = 4, down[3] pairs with
        // up[0].
        for (std::size_t i = 0; i < n; ++i) down[i]->SetHalf(up[(i + 1) % n]);
        loop->SetMinMaxBox();
    }
    SetMinMaxBox(0);
    SetArea();
}
