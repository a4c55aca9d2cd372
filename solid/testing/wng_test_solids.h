// Test and benchmark helper (not part of the engine): builds winged-edge
// bodies by hand through the factory slots from vertex lists and loops of
// vertex indices, and counts their parts.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"

namespace wng_test {

// A face is a list of loops (outer first), a loop a list of vertex indices
// running counter-clockwise seen from outside (holes the other way).
struct Shape {
    std::vector<CVector> points;
    std::vector<std::vector<std::vector<int>>> faces;
};

// Makes every edge the partner of the edge running between the same two
// vertex objects the other way.
inline void PairByVertices(CWNGBody* body) {
    const CWNGArray<CWNGEdge> edges(body, 0x200);
    std::map<std::pair<const CWNGVertex*, const CWNGVertex*>, CWNGEdge*> by_ends;
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        by_ends[{e->getSttVrtx(), e->getEndVrtx()}] = e;
    }
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        if (e->GetHalf()) continue;
        const auto it = by_ends.find({e->getEndVrtx(), e->getSttVrtx()});
        if (it != by_ends.end() && it->second != e && !it->second->GetHalf()) e->SetHalf(it->second);
    }
}

// Refreshes loop normals, counts and boxes, face frames, boxes and areas
// and the body's box.
inline void Refresh(CWNGBody* body) {
    const CWNGArray<CWNGLoop> loops(body, 0x400);
    for (int i = 0; i < loops.count; ++i) {
        loops.items[i]->CheckVertexSize();
        loops.items[i]->setNormal();
        loops.items[i]->SetMinMaxBox();
    }
    const CWNGArray<CWNGFace> faces(body, 0x800);
    for (int i = 0; i < faces.count; ++i) {
        faces.items[i]->setCoodinate();
        faces.items[i]->SetMinMaxBox(0);
        faces.items[i]->SetArea();
    }
    body->SetMinMaxBox(0);
}

// Fills body (through its factory slots) with the shape; vertices come from
// make_vertex(position).  Edges are paired by their vertices when pair is set.
template <class MakeVertex>
std::vector<CWNGVertex*> Build(CWNGBody* body, const Shape& s, MakeVertex make_vertex, bool pair = true) {
    std::vector<CWNGVertex*> vertices;
    for (const CVector& p : s.points) {
        CWNGVertex* v = make_vertex(p);
        body->getpVertex()->SetAsChild(v);
        vertices.push_back(v);
    }
    for (const auto& face : s.faces) {
        CWNGFace* f = body->AddObject();
        for (const auto& loop : face) {
            CWNGLoop* l = f->AddObject();
            for (int i : loop) l->AddObject(vertices[static_cast<std::size_t>(i)]);
        }
    }
    if (pair) PairByVertices(body);
    Refresh(body);
    return vertices;
}

inline std::vector<CWNGVertex*> Build(CWNGBody* body, const Shape& s, bool pair = true) {
    return Build(body, s, [](const CVector& p) { return new CWNGVertex(p); }, pair);
}

// A new body holding the shape (condition not yet computed).
inline std::unique_ptr<CWNGBody> MakeBody(const Shape& s, bool pair = true) {
    auto body = std::make_unique<CWNGBody>();
    Build(body.get(), s, pair);
    return body;
}

// A new body holding the shape, its condition word computed.
inline std::unique_ptr<CWNGBody> ClosedBody(const Shape& s) {
    auto body = MakeBody(s);
    body->SetCondition();
    return body;
}

// A prism over a polygon in the x-y plane (outer rim counter-clockwise,
// holes clockwise) from z0 to z1.
inline Shape Prism(const std::vector<std::vector<XY>>& rims, double z0, double z1) {
    Shape s;
    std::vector<std::vector<int>> bottom_rims;
    std::vector<std::vector<int>> top_rims;
    for (const auto& rim : rims) {
        const int base = static_cast<int>(s.points.size());
        const int n = static_cast<int>(rim.size());
        for (const XY& p : rim) s.points.push_back(CVector(p.x, p.y, z0));
        for (const XY& p : rim) s.points.push_back(CVector(p.x, p.y, z1));
        std::vector<int> bottom;
        std::vector<int> top;
        for (int i = 0; i < n; ++i) {
            top.push_back(base + n + i);
            bottom.push_back(base + (n - i) % n);
            const int j = (i + 1) % n;
            s.faces.push_back({{base + i, base + j, base + n + j, base + n + i}});
        }
        bottom_rims.push_back(bottom);
        top_rims.push_back(top);
    }
    s.faces.push_back(bottom_rims);
    s.faces.push_back(top_rims);
    return s;
}

inline Shape Box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return Prism({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, z0, z1);
}

inline Shape UnitCube() { return Box(0, 0, 0, 1, 1, 1); }

inline Shape CornerTetrahedron() {
    Shape s;
    s.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
    s.faces = {{{0, 2, 1}}, {{0, 1, 3}}, {{0, 3, 2}}, {{1, 2, 3}}};
    return s;
}

// An L in the x-y plane (area 3) raised to height 1.
inline Shape LPrism() { return Prism({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 0, 1); }

// A 3 x 3 x 1 block with a 1 x 1 square hole through it.
inline Shape BlockWithHole() {
    return Prism({{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, 0, 1);
}

// A 2 x 1 x 1 box whose top is two unit squares; the front and back faces
// are single rectangles, so their top edges span both squares' edges.
inline Shape SplitTopBox() {
    Shape s;
    s.points = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(0, 1, 0), CVector(0, 0, 1),
                CVector(2, 0, 1), CVector(2, 1, 1), CVector(0, 1, 1), CVector(1, 0, 1), CVector(1, 1, 1)};
    s.faces = {{{0, 3, 2, 1}}, {{0, 1, 5, 4}}, {{1, 2, 6, 5}}, {{2, 3, 7, 6}},
               {{3, 0, 4, 7}}, {{4, 8, 9, 7}}, {{8, 5, 6, 9}}};
    return s;
}

// Counts.
inline int Edges(CTree* root) { return CWNGArray<CWNGEdge>(root, 0x200).count; }
inline int Loops(CTree* root) { return CWNGArray<CWNGLoop>(root, 0x400).count; }
inline int Faces(CTree* root) { return CWNGArray<CWNGFace>(root, 0x800).count; }
inline int Vertices(const CWNGBody* body) { return body->getpVertex()->getChld() ? body->getpVertex()->countPosterity() : 0; }
inline int OpenEdges(CTree* root) {
    const CWNGArray<CWNGEdge> edges(root, 0x200);
    int n = 0;
    for (int i = 0; i < edges.count; ++i)
        if (!edges.items[i]->GetHalf()) ++n;
    return n;
}
// Every edge has a partner whose partner is the edge, running the other way.
inline bool PartnersConsistent(CTree* root) {
    const CWNGArray<CWNGEdge> edges(root, 0x200);
    for (int i = 0; i < edges.count; ++i) {
        const CWNGEdge* e = edges.items[i];
        const CWNGEdge* h = e->GetHalf();
        if (!h || h->GetHalf() != e) return false;
        if (h->getSttVrtx() != e->getEndVrtx() || h->getEndVrtx() != e->getSttVrtx()) return false;
    }
    return true;
}

}  // namespace wng_test
