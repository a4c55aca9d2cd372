// Restructuring bodies by the information records of their faces'
// canvases: edges whose records mirror each other become partners, faces
// joined that way are gathered into one body each, and each body's edges
// are made to share the vertices they meet at.
//
// A face made from a planar figure carries in its canvas one polygon per
// loop and one point node per edge, in the same order; the information node
// under a point node names the front face, the rear face and the original
// edge the point came from.
#include <memory>
#include <utility>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// The tolerance of one restructuring round: 5 times the base 0.0001.
constexpr double kRestructTolerance = 0.0005;

struct InfoEdge {
    const CWNGDrawing* info;
    CWNGEdge* edge;
};

// The information records of a face with the edges they belong to: the loop
// at the polygon's index, the edge at the point node's index.
std::vector<InfoEdge> InfoEdges(const CWNGFace* face) {
    std::vector<InfoEdge> out;
    const CWNGDrawing* canvas = face->GetDrawing();
    if (!canvas) return out;
    const std::unique_ptr<const CWNGFoundation*[]> polygons(
        canvas->MakeListOfPosterity(WNGKind::kPolygon, static_cast<const CWNGFoundation**>(nullptr)));
    const std::vector<CWNGLoop*> loops = wng_walk::Children<CWNGLoop>(face);
    for (std::size_t i = 0; polygons[i] && i < loops.size(); ++i) {
        const std::vector<CWNGDrawing*> points = wng_walk::Children<CWNGDrawing>(polygons[i]);
        const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(loops[i]);
        for (std::size_t j = 0; j < points.size() && j < edges.size(); ++j) {
            const CWNGDrawing* info = points[j]->getChldDraw();
            if (info && info->getFoundation() == WNGKind::kInformation) out.push_back(InfoEdge{info, edges[j]});
        }
    }
    return out;
}

// Whether the edge's vector rounded by the tolerance is zero.
bool Vanishes(const CWNGEdge* e, double tolerance) {
    const CVector v = e->MakeVector(CWNGEdge::kForward).RoundBy(tolerance);
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

bool Near(const CWNGVertex* a, const CWNGVertex* b, double tolerance) {
    if (!a || !b) return false;
    const CVector d = a->GetPosition() - b->GetPosition();
    return getSign(d.x, tolerance) == 0 && getSign(d.y, tolerance) == 0 && getSign(d.z, tolerance) == 0;
}

// b can be a's partner: the records mirror each other (front and rear
// faces exchanged) and b runs from a's end back to a's start.
bool Mirrors(const InfoEdge& a, const InfoEdge& b, double tolerance) {
    return a.info->GetFrontFaceOfInformation() == b.info->GetRearFaceOfInformation() &&
           a.info->GetRearFaceOfInformation() == b.info->GetFrontFaceOfInformation() &&
           Near(a.edge->getEndVrtx(), b.edge->getSttVrtx(), tolerance) &&
           Near(a.edge->getSttVrtx(), b.edge->getEndVrtx(), tolerance);
}

bool Open(const CWNGEdge* e, double tolerance) { return !e->GetHalf() && !Vanishes(e, tolerance); }

}  // namespace

void CWNGFace::Restruct(CWNGBody* body, double tolerance) {
    if (!body) return;
    const std::vector<InfoEdge> mine = InfoEdges(this);
    if (mine.empty()) return;
    CWNGBody* own = getPrntBody();
    for (CWNGFace* g : wng_walk::Children<CWNGFace>(body)) {
        if (g == this) continue;
        const std::vector<InfoEdge> theirs = InfoEdges(g);
        for (const InfoEdge& a : mine) {
            if (!Open(a.edge, tolerance)) continue;
            for (const InfoEdge& b : theirs) {
                if (!Open(b.edge, tolerance) || !Mirrors(a, b, tolerance)) continue;
                a.edge->SetHalf(b.edge);
                if (own && g->getPrnt() == body && body != own) g->IsTransferedTo(own);
                break;
            }
        }
    }
}

void CWNGBody::DeleteZeroEdge(double tolerance) {
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        if (e && (!e->GetHalf() || Vanishes(e, tolerance))) delete e;
    }
    const CWNGArray<CWNGLoop> loops(this, WNGKind::kLoop);
    for (int i = 0; i < loops.count; ++i) {
        CWNGLoop* loop = loops.items[i];
        if (!loop) continue;
        if (!loop->getChld())
            delete loop;
        else
            loop->CheckVertexSize();
    }
    DeleteFace();
}

void CWNGBody::Cohesion() {
    if (pVertex) pVertex->InitializeFlag(0);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        if (!e) continue;
        CWNGVertex* v = e->getSttVrtx();
        if (!v || v->getFlag() != 0) continue;
        // Around the start vertex: from an edge to its partner's successor.
        CWNGEdge* x = e;
        for (int steps = 0; steps <= edges.count; ++steps) {
            x->SetVrtx(v);
            const CWNGEdge* h = x->GetHalf();
            if (!h) break;
            x = h->getForeEdge();
            if (x == e) break;
        }
        v->setFlag(1);
    }
}

CWNGBody* CWNGBody::RestructRound() {
    if (!getChldFace() || !getPrnt()) return nullptr;
    // The group is gathered in a body of this one's class and attributes.
    CWNGBody* group = DupObject(1);
    group->DeleteChildren();
    delete group->setpVertex(nullptr);
    SetAsSister(group);

    getChldFace()->IsTransferedTo(group);
    CWNGFace* first = group->getChldFace();
    for (CWNGFace* x = first; x;) {
        x->Restruct(this, kRestructTolerance);
        x->Restruct(group, kRestructTolerance);
        CWNGFace* next = x->getForeFace();
        x = next == first ? nullptr : next;
    }
    group->DeleteZeroEdge(kRestructTolerance);
    group->Cohesion();
    group->DeleteVertex();

    if (!group->getChldFace()) {
        // Nothing of the group survived; this body goes on without it.
        delete group;
        return getChldFace() ? this : nullptr;
    }
    // This body keeps the group; the copy takes the remaining faces.
    SwapChildren(group);
    std::swap(pVertex, group->pVertex);
    pVertex->setBody(this);
    group->pVertex->setBody(group);
    group->DeleteVertex();
    SetCondition();
    if (group->getChldFace()) return group;
    delete group;
    return nullptr;
}

void CWNGBody::Restruct() {
    CWNGBody* b = this;
    while (b) b = b->RestructRound();
}
