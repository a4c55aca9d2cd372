// The condition word of bodies and their regularisation.
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

TEST(BodyCondition, ClosedFormShapes) {
    struct Case {
        const char* name;
        wng_test::Shape shape;
        unsigned short condition;
    };
    const Case cases[] = {
        {"unit cube", wng_test::UnitCube(), 3},
        {"corner tetrahedron", wng_test::CornerTetrahedron(), 3},
        {"L prism (one concave edge)", wng_test::LPrism(), 7},
        {"block with a hole (faces with two loops)", wng_test::BlockWithHole(), 7},
    };
    for (const Case& c : cases) {
        auto body = wng_test::MakeBody(c.shape);
        EXPECT_EQ(body->GetCondition(), 0) << c.name;
        EXPECT_EQ(body->SetCondition(), c.condition) << c.name;
        EXPECT_EQ(body->GetCondition(), c.condition) << c.name;
    }
}

TEST(BodyCondition, CubeIsClosedAndEveryEdgeEndsConvex) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    ASSERT_EQ(body->SetCondition(), 3);
    const CWNGArray<CWNGEdge> edges(body.get(), 0x200);
    ASSERT_EQ(edges.count, 24);
    for (int i = 0; i < edges.count; ++i) EXPECT_EQ(edges.items[i]->getFlag(), 2);
    // Euler: V - E + F = 2, counting each edge pair once.
    EXPECT_EQ(wng_test::Vertices(body.get()) - edges.count / 2 + wng_test::Faces(body.get()), 2);
    EXPECT_TRUE(wng_test::PartnersConsistent(body.get()));
}

TEST(BodyCondition, EulerPoincareWithThroughHole) {
    auto body = wng_test::MakeBody(wng_test::BlockWithHole());
    const int v = wng_test::Vertices(body.get());
    const int e = wng_test::Edges(body.get()) / 2;
    const int f = wng_test::Faces(body.get());
    const int r = wng_test::Loops(body.get()) - f;  // inner rings
    const int shells = 1, holes = 1;
    EXPECT_EQ(v, 16);
    EXPECT_EQ(e, 24);
    EXPECT_EQ(f, 10);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(v - e + f - r, 2 * (shells - holes));
    EXPECT_TRUE(wng_test::PartnersConsistent(body.get()));
}

TEST(BodyCondition, OpenBodyAndEmptyBody) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    // The first face goes: its neighbours' edges along it lose their partners.
    delete body->getChldFace();
    EXPECT_EQ(body->SetCondition(), 1);
    // Edges visited before the first open edge carry flag 0.
    CWNGEdge* first = body->getChldFace()->getChldLoop()->getChldEdge();
    if (first->GetHalf()) {
        EXPECT_EQ(first->getFlag(), 0);
    }

    CWNGBody empty;
    EXPECT_EQ(empty.SetCondition(), 1);

    CWNGBody with_empty_face;
    with_empty_face.AddObject();
    EXPECT_EQ(with_empty_face.SetCondition(), 1);
}

TEST(BodyCondition, DirectWordAccess) {
    CWNGBody b;
    b.SetCondition(static_cast<unsigned short>(5));
    EXPECT_EQ(b.GetCondition(), 5);
    b.ResetCondition();
    EXPECT_EQ(b.GetCondition(), 0);
}

TEST(BodyRegularize, CleanClosedBodyIsUnchanged) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    EXPECT_EQ(body->RegularizeBody(), 0);
    EXPECT_EQ(wng_test::Edges(body.get()), 24);
    EXPECT_EQ(wng_test::Faces(body.get()), 6);
    EXPECT_EQ(wng_test::Vertices(body.get()), 8);
}

TEST(BodyRegularize, CoincidentVerticesMergeAndZeroEdgesGo) {
    // A cube whose vertex 5 has a twin a hair away; the top face's edge from
    // vertex 5 and its partner are split at the twin.
    auto body = std::make_unique<CWNGBody>();
    std::vector<CWNGVertex*> v = Build(body.get(), wng_test::UnitCube());
    CWNGVertex* twin = new CWNGVertex(CVector(1, 0, 1));
    twin->SetPosition(CVector(1.00004, 0.00003, 0.99996));
    body->getpVertex()->SetAsChild(twin);
    // Split the top face's edge that starts at vertex 5 (index 5 = (1,0,1)).
    CWNGEdge* top_edge = nullptr;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get()))
        if (f->GetPlane().GetNormal().z > 0.5)
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(f->getChldLoop()))
                if (e->getSttVrtx() == v[5]) top_edge = e;
    ASSERT_NE(top_edge, nullptr);
    CWNGEdge* rest = top_edge->MakeNewEdge(twin, 1);  // v5 -> twin, twin -> v6
    ASSERT_EQ(rest->getSttVrtx(), twin);
    EXPECT_EQ(wng_test::Edges(body.get()), 26);

    EXPECT_EQ(body->RegularizeVertex(), 1);
    EXPECT_EQ(rest->getSttVrtx(), v[5]);  // the twin's edges start at the kept vertex
    EXPECT_EQ(wng_test::Vertices(body.get()), 8);
    EXPECT_EQ(body->RegularizeEdge(), 1);  // the two edges v5 -> v5 go
    EXPECT_EQ(wng_test::Edges(body.get()), 24);
    EXPECT_EQ(body->SetCondition(), 3);
}

TEST(BodyRegularize, EdgeWithoutPartnerAndItsPartnerGo) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    CWNGEdge* e = body->getChldFace()->getChldLoop()->getChldEdge();
    CWNGEdge* h = e->GetHalf();
    e->SetHalf(nullptr);  // e open; h still points at e
    h->SetHalf(nullptr);
    EXPECT_EQ(body->RegularizeEdge(), 1);
    EXPECT_EQ(wng_test::Edges(body.get()), 22);
}

TEST(BodyRegularize, SliverLoopStitchesItsNeighbours) {
    // Triangles A and B meet at a sliver face whose only loop has two edges.
    CWNGBody body;
    CWNGVertex* p = new CWNGVertex(0, 0, 0);
    CWNGVertex* q = new CWNGVertex(1, 0, 0);
    CWNGVertex* r = new CWNGVertex(0.5, 1, 0);
    CWNGVertex* s = new CWNGVertex(0.5, -1, 0);
    for (CWNGVertex* v : {p, q, r, s}) body.getpVertex()->SetAsChild(v);
    CWNGLoop* a = body.AddObject()->AddObject();
    CWNGEdge* ea = a->AddObject(p);  // p -> q
    a->AddObject(q);
    a->AddObject(r);
    CWNGLoop* b = body.AddObject()->AddObject();
    CWNGEdge* eb = b->AddObject(q);  // q -> p
    b->AddObject(p);
    b->AddObject(s);
    CWNGFace* sliver_face = body.AddObject();
    CWNGLoop* sliver = sliver_face->AddObject();
    CWNGEdge* s1 = sliver->AddObject(q);  // q -> p
    CWNGEdge* s2 = sliver->AddObject(p);  // p -> q
    ea->SetHalf(s1);
    eb->SetHalf(s2);

    EXPECT_EQ(body.RegularizeLoop(), 1);
    EXPECT_EQ(ea->GetHalf(), eb);
    EXPECT_EQ(eb->GetHalf(), ea);
    EXPECT_EQ(sliver_face->getChld(), nullptr);
    EXPECT_EQ(body.RegularizeFace(), 0);
    EXPECT_EQ(wng_test::Faces(&body), 2);
}

TEST(BodyRegularize, OneEdgeLoopTakesItsPartnerAlong) {
    CWNGBody body;
    CWNGVertex* p = new CWNGVertex(0, 0, 0);
    CWNGVertex* q = new CWNGVertex(1, 0, 0);
    CWNGVertex* r = new CWNGVertex(0, 1, 0);
    for (CWNGVertex* v : {p, q, r}) body.getpVertex()->SetAsChild(v);
    CWNGLoop* tri = body.AddObject()->AddObject();
    CWNGEdge* t1 = tri->AddObject(p);
    tri->AddObject(q);
    tri->AddObject(r);
    CWNGLoop* single = body.AddObject()->AddObject();
    CWNGEdge* s = single->AddObject(q);
    s->SetHalf(t1);
    EXPECT_EQ(body.RegularizeLoop(), 1);
    // The triangle lost its edge and, now of two edges, went on the rescan.
    EXPECT_EQ(wng_test::Loops(&body), 0);
    EXPECT_EQ(wng_test::Edges(&body), 0);
}

TEST(BodyRegularize, TwoEdgeLoopWithOneSidedPartner) {
    CWNGBody body;
    CWNGVertex* p = new CWNGVertex(0, 0, 0);
    CWNGVertex* q = new CWNGVertex(1, 0, 0);
    body.getpVertex()->SetAsChild(p);
    body.getpVertex()->SetAsChild(q);
    CWNGLoop* a = body.AddObject()->AddObject();
    CWNGEdge* ea = a->AddObject(p);
    a->AddObject(q);
    a->AddObject(p);  // keeps a at three edges
    CWNGLoop* sliver = body.AddObject()->AddObject();
    sliver->AddObject(q);
    CWNGEdge* s2 = sliver->AddObject(p);
    s2->SetHalf(ea);  // only the second edge has a partner
    EXPECT_EQ(body.RegularizeLoop(), 1);
    EXPECT_EQ(ea->GetHalf(), nullptr);
}

}  // namespace
