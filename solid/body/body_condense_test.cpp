// Condensing bodies: merging near vertices, pairing and dividing edges,
// dropping degenerate parts and separating unconnected parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "solid/planar_boolean/planar_search.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

// Opens the protected steps for the tests.
class OpenBody : public CWNGBody {
public:
    using CWNGBody::CondenseLoop;
    using CWNGBody::CondenseVertex;
};

// A face of body with one loop over new vertices at the points.
CWNGLoop* AddFace(CWNGBody* body, const std::vector<CVector>& points) {
    CWNGLoop* loop = body->AddObject()->AddObject();
    for (const CVector& p : points) {
        CWNGVertex* v = new CWNGVertex(p);
        body->getpVertex()->SetAsChild(v);
        loop->AddObject(v);
    }
    loop->setNormal();
    loop->getPrntFace()->setCoodinate();
    return loop;
}

TEST(BodyCondense, NearVerticesMergeAndTheirEdgesPair) {
    CWNGBody body;
    CWNGLoop* a = AddFace(&body, {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)});
    // The second face's copies of the shared corners lie 0.0005 away.
    CWNGLoop* b = AddFace(&body, {CVector(1.0005, 0, 0), CVector(0.0003, 0.0004, 0), CVector(0.5, -1, 0)});
    body.Condense();
    EXPECT_EQ(wng_test::Vertices(&body), 4);
    CWNGEdge* ab = a->getChldEdge();
    CWNGEdge* ba = b->getChldEdge();
    EXPECT_EQ(ab->GetHalf(), ba);
    EXPECT_EQ(ba->GetHalf(), ab);
    EXPECT_EQ(ab->getSttVrtx(), ba->getEndVrtx());
    EXPECT_EQ(body.GetCondition(), 1);  // the other edges are open
}

TEST(BodyCondense, MergeDistanceIsStrict) {
    struct Case {
        double offset;
        int vertices;
    };
    // 0.0015 apart stays two vertices; the vertex constructor rounds to
    // 0.0001, so 0.00099 arrives as 0.001, which is not below the distance.
    for (const Case& c : {Case{0.0005, 3}, Case{0.0009, 3}, Case{0.00099, 4}, Case{0.0015, 4}}) {
        OpenBody body;
        AddFace(&body, {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)});
        CWNGVertex* extra = new CWNGVertex(CVector(c.offset, 0, 0));
        body.getpVertex()->SetAsChild(extra);
        body.CondenseVertex();
        EXPECT_EQ(wng_test::Vertices(&body), c.vertices) << c.offset;
    }
}

TEST(BodyCondense, TJunctionIsSplitAndPartnered) {
    // A -> C in one face; C -> B -> A in another, B between A and C.
    CWNGBody body;
    const CVector A(0, 0, 0), B(1, 0, 0), C(2, 0, 0);
    CWNGVertex* va = new CWNGVertex(A);
    CWNGVertex* vb = new CWNGVertex(B);
    CWNGVertex* vc = new CWNGVertex(C);
    CWNGVertex* ve = new CWNGVertex(1, -1, 0);
    CWNGVertex* vd = new CWNGVertex(1, 1, 0);
    for (CWNGVertex* v : {va, vb, vc, ve, vd}) body.getpVertex()->SetAsChild(v);
    CWNGLoop* first = body.AddObject()->AddObject();
    CWNGEdge* ac = first->AddObject(va);
    first->AddObject(vc);
    first->AddObject(ve);
    CWNGLoop* second = body.AddObject()->AddObject();
    CWNGEdge* cb = second->AddObject(vc);
    CWNGEdge* ba = second->AddObject(vb);
    second->AddObject(va);
    second->AddObject(vd);

    body.Condense();
    EXPECT_EQ(first->GetVertexSize(), 4);
    EXPECT_EQ(ac->getEndVrtx(), vb);  // A -> B now
    CWNGEdge* bc = ac->getForeEdge();
    EXPECT_EQ(bc->getSttVrtx(), vb);
    EXPECT_EQ(bc->getEndVrtx(), vc);
    EXPECT_EQ(ac->GetHalf(), ba);
    EXPECT_EQ(bc->GetHalf(), cb);
    EXPECT_EQ(cb->GetHalf(), bc);
}

TEST(BodyCondense, SplitTopBoxCloses) {
    CWNGBody body;
    Build(&body, wng_test::SplitTopBox(), false);
    EXPECT_EQ(wng_test::OpenEdges(&body), 28);
    body.Condense();
    EXPECT_EQ(wng_test::OpenEdges(&body), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
    EXPECT_EQ(body.GetCondition(), 3);
    EXPECT_EQ(wng_test::Vertices(&body) - wng_test::Edges(&body) / 2 + wng_test::Faces(&body), 2);
}

TEST(BodyCondense, UnpairedCubeBecomesClosed) {
    // Every face with vertices of its own, a hair apart from the others.
    CWNGBody body;
    const wng_test::Shape cube = wng_test::UnitCube();
    int k = 0;
    for (const auto& face : cube.faces) {
        std::vector<CVector> points;
        for (int i : face[0]) {
            const CVector p = cube.points[static_cast<std::size_t>(i)];
            points.push_back(p + CVector(0.0001 * (k % 3), 0.0002 * (k % 2), 0.0));
        }
        AddFace(&body, points);
        ++k;
    }
    EXPECT_EQ(wng_test::Vertices(&body), 24);
    body.Condense();
    EXPECT_EQ(wng_test::Vertices(&body), 8);
    EXPECT_EQ(body.GetCondition(), 3);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
}

TEST(BodyCondense, DegenerateLoopsGo) {
    OpenBody body;
    const CVector A(0, 0, 0), B(1, 0, 0);
    CWNGVertex* va = new CWNGVertex(A);
    CWNGVertex* vb = new CWNGVertex(B);
    body.getpVertex()->SetAsChild(va);
    body.getpVertex()->SetAsChild(vb);
    // A spike loop A, B, A.
    CWNGLoop* spike = body.AddObject()->AddObject();
    spike->AddObject(va);
    spike->AddObject(vb);
    spike->AddObject(va);
    // A triangle P, Q, R with a spike R -> S -> R in its ring.
    CWNGVertex* p = new CWNGVertex(0, 0, 1);
    CWNGVertex* q = new CWNGVertex(1, 0, 1);
    CWNGVertex* r = new CWNGVertex(0, 1, 1);
    CWNGVertex* s = new CWNGVertex(0, 3, 1);
    for (CWNGVertex* v : {p, q, r, s}) body.getpVertex()->SetAsChild(v);
    CWNGLoop* tri = body.AddObject()->AddObject();
    for (CWNGVertex* v : {p, q, r, s, r}) tri->AddObject(v);

    body.CondenseLoop();
    EXPECT_EQ(wng_test::Faces(&body), 1);
    EXPECT_EQ(tri->GetVertexSize(), 3);
    EXPECT_EQ(wng_test::Edges(&body), 3);

    // A loop of two edges goes with DeleteLoop, its face with DeleteFace.
    CWNGLoop* two = body.AddObject()->AddObject();
    two->AddObject(va);
    two->AddObject(vb);
    EXPECT_EQ(body.DeleteLoop(), 1);
    EXPECT_EQ(body.DeleteFace(), 1);
    EXPECT_EQ(wng_test::Faces(&body), 1);
    // Vertices no edge uses go.
    body.DeleteVertex();
    EXPECT_EQ(wng_test::Vertices(&body), 3);
}

TEST(BodyCondense, EmptyBodyStaysEmpty) {
    CWNGBody body;
    body.Condense();
    EXPECT_EQ(body.GetCondition(), 0);
    EXPECT_EQ(body.SeparateUnconnectedFace(), nullptr);
}

TEST(BodySeparate, TwoCubesThatTouchNowhere) {
    CWNGBody body;
    Build(&body, wng_test::Box(0, 0, 0, 1, 1, 1));
    Build(&body, wng_test::Box(3, 0, 0, 4, 1, 1));
    std::unique_ptr<CWNGBody> part(body.SeparateUnconnectedFace());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(wng_test::Faces(&body), 6);
    EXPECT_EQ(wng_test::Faces(part.get()), 6);
    EXPECT_EQ(wng_test::Vertices(&body), 8);
    EXPECT_EQ(wng_test::Vertices(part.get()), 8);
    part->SetMinMaxBox(1);
    body.SetMinMaxBox(1);
    EXPECT_NEAR(part->GetVolume().GetMin().x, 3.0, 1e-12);
    EXPECT_NEAR(body.GetVolume().GetMax().x, 1.0, 1e-12);
    EXPECT_EQ(part->SetCondition(), 3);
    EXPECT_EQ(body.SetCondition(), 3);
    EXPECT_EQ(body.SeparateUnconnectedFace(), nullptr);
}

TEST(BodySeparate, GroupCondenseSeparatesIntoClosedBodies) {
    CWNGShiki group;
    CWNGBody* body = group.AddObject();
    Build(body, wng_test::Box(0, 0, 0, 1, 1, 1), false);
    Build(body, wng_test::Box(3, 0, 0, 4, 1, 1), false);
    Build(body, wng_test::Box(0, 5, 0, 1, 6, 1), false);
    CWNGBody* empty = group.AddObject();
    group.Condense();
    // Three closed bodies; the empty body is gone.
    const auto bodies = wng_walk::Children<CWNGBody>(&group);
    ASSERT_EQ(bodies.size(), 3u);
    for (CWNGBody* b : bodies) {
        EXPECT_NE(b, empty);
        EXPECT_EQ(b->GetCondition(), 3);
        EXPECT_EQ(wng_test::Faces(b), 6);
        EXPECT_EQ(b->GetVolume().GetMinF(), 1);
    }
    // The parts follow the body they came from, in ring order.
    EXPECT_EQ(bodies[0], body);
    EXPECT_NEAR(bodies[1]->GetVolume().GetMin().x + bodies[2]->GetVolume().GetMin().x, 3.0, 1e-12);
}

TEST(BodySeparate, SeparateBodyIgnoresForeignBodies) {
    CWNGShiki group;
    CWNGBody stranger;
    Build(&stranger, wng_test::Box(0, 0, 0, 1, 1, 1));
    Build(&stranger, wng_test::Box(3, 0, 0, 4, 1, 1));
    group.SeparateBody(&stranger);
    EXPECT_EQ(wng_test::Faces(&stranger), 12);
    EXPECT_EQ(group.getChld(), nullptr);
}

}  // namespace

namespace {

// A prism over a regular n-gon whose side faces have a corner in the middle
// of their top edge, which the top face lacks: condensing divides every top
// edge of the large top face there.
wng_test::Shape CondenseNotchedPrism(int n) {
    wng_test::Shape s;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * i / n;
        s.points.push_back(CVector(std::cos(t), std::sin(t), 0));
    }
    for (int i = 0; i < n; ++i) s.points.push_back(CVector(s.points[i].x, s.points[i].y, 1));
    for (int i = 0; i < n; ++i) {
        const CVector& a = s.points[n + i];
        const CVector& b = s.points[n + (i + 1) % n];
        s.points.push_back(CVector((a.x + b.x) / 2, (a.y + b.y) / 2, 1));
    }
    std::vector<int> bottom, top;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        s.faces.push_back({{i, j, n + j, 2 * n + i, n + i}});
        bottom.push_back((n - i) % n);
        top.push_back(n + i);
    }
    s.faces.push_back({bottom});
    s.faces.push_back({top});
    return s;
}

// Every edge as its start and the place of its partner in the same walk.
std::vector<double> CondensedEdges(CWNGBody* body) {
    std::vector<CWNGEdge*> edges;
    wng_walk::ForEachChild<CWNGFace>(body, [&](CWNGFace* f) {
        wng_walk::ForEachChild<CWNGLoop>(f, [&](CWNGLoop* l) {
            wng_walk::ForEachChild<CWNGEdge>(l, [&](CWNGEdge* e) { edges.push_back(e); });
            edges.push_back(nullptr);
        });
    });
    std::vector<double> out;
    for (CWNGEdge* e : edges) {
        if (!e) {
            out.push_back(-1);
            continue;
        }
        const CVector p = e->getSttVrtx()->GetPosition();
        const auto half = std::find(edges.begin(), edges.end(), e->GetHalf());
        out.insert(out.end(), {p.x, p.y, p.z, half == edges.end() ? -2.0 : double(half - edges.begin())});
    }
    return out;
}

}  // namespace

// A large face touching many faces is met through an index of its edges;
// the divisions and partners are those of the plain edge-against-edge scan.
TEST(BodyCondense, LargeFaceIsDividedAsByThePlainScan) {
    for (const int n : {12, 40}) {
        std::vector<double> edges[2];
        for (int plain = 0; plain < 2; ++plain) {
            CWNGBody body;
            Build(&body, CondenseNotchedPrism(n), false);
            planar::SetPlainSearch(plain == 1);
            body.Condense();
            planar::SetPlainSearch(false);
            EXPECT_EQ(wng_test::OpenEdges(&body), 0) << n;
            EXPECT_TRUE(wng_test::PartnersConsistent(&body)) << n;
            // The top face gained the n middle corners.
            EXPECT_EQ(body.getChldFace()->getBackFace()->getChldLoop()->GetVertexSize(), 2 * n) << n;
            edges[plain] = CondensedEdges(&body);
        }
        EXPECT_TRUE(edges[0] == edges[1]) << n;
    }
}
