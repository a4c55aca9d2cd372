// Restructuring bodies by the information records of their canvases.
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

// Gives target a clone of every face of source (vertices of its own, no
// partners) whose canvas holds one polygon per loop and one point per edge,
// each point recording the source edge with its face and its partner's face.
void CloneWithRecords(CWNGBody* source, CWNGBody* target) {
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(source)) {
        CWNGFace* clone = f->MakeClone(target->getpVertex(), 0);
        target->SetAsChild(clone);
        CWNGDrawing* canvas = clone->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
        for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(f)) {
            CWNGDrawing* polygon = canvas->NewObject(0x884);
            canvas->SetAsChild(polygon);
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                const CVector local = f->GetPlane().translateIntoThis(e->getSttVrtx()->GetPosition());
                polygon->AddNode(XY{local.x, local.y})->SetInformation(e, 0.0);
            }
        }
    }
}

TEST(BodyRestruct, RecordsRegroupFacesIntoClosedBodies) {
    CWNGBody first, second;
    Build(&first, wng_test::Box(0, 0, 0, 1, 1, 1));
    Build(&second, wng_test::Box(5, 0, 0, 6, 2, 1));
    CWNGShiki group;
    CWNGBody* mixed = group.AddObject();
    // The faces of both boxes, interleaved body by body.
    CloneWithRecords(&first, mixed);
    CloneWithRecords(&second, mixed);
    ASSERT_EQ(wng_test::Faces(mixed), 12);
    ASSERT_EQ(wng_test::Vertices(mixed), 48);
    EXPECT_EQ(wng_test::OpenEdges(mixed), 48);

    mixed->Restruct();
    const auto bodies = wng_walk::Children<CWNGBody>(&group);
    ASSERT_EQ(bodies.size(), 2u);
    for (CWNGBody* b : bodies) {
        EXPECT_EQ(wng_test::Faces(b), 6);
        EXPECT_EQ(wng_test::Vertices(b), 8);
        EXPECT_TRUE(wng_test::PartnersConsistent(b));
        EXPECT_EQ(b->SetCondition(), 3);
        b->SetMinMaxBox(1);
    }
    // The body it ran on keeps the first group; the copy placed before it in
    // the ring (behind the last member, as mixed is the first) the rest.
    EXPECT_EQ(bodies[0], mixed);
    EXPECT_NEAR(mixed->GetVolume().GetMin().x, 0.0, 1e-12);
    EXPECT_NEAR(mixed->GetCapacity(), 1.0, 1e-9);
    EXPECT_NEAR(bodies[1]->GetVolume().GetMin().x, 5.0, 1e-12);
    EXPECT_NEAR(bodies[1]->GetCapacity(), 2.0, 1e-9);
}

TEST(BodyRestruct, MirroredRecordsPairTwoFaces) {
    CWNGBody cube;
    Build(&cube, wng_test::UnitCube());
    CWNGBody target;
    CloneWithRecords(&cube, &target);
    CWNGFace* a = target.getChldFace();
    a->Restruct(&target, 0.0005);
    // Every edge of a found its mirror in a neighbouring face.
    for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(a->getChldLoop())) {
        ASSERT_NE(e->GetHalf(), nullptr);
        EXPECT_EQ(e->GetHalf()->GetHalf(), e);
        EXPECT_NE(e->GetHalf()->getPrntLoop()->getPrntFace(), a);
    }
}

TEST(BodyRestruct, MirroredRecordsElsewhereDoNotPair) {
    // Two triangles whose first edges carry mirrored records but lie apart.
    CWNGFace front_face, rear_face;  // the faces the records name
    CWNGBody body;
    auto triangle = [&](const std::vector<CVector>& points, CWNGFace* front, CWNGFace* rear) {
        CWNGFace* face = body.AddObject();
        CWNGLoop* loop = face->AddObject();
        for (const CVector& p : points) {
            CWNGVertex* v = new CWNGVertex(p);
            body.getpVertex()->SetAsChild(v);
            loop->AddObject(v);
        }
        CWNGDrawing* canvas = face->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
        CWNGDrawing* polygon = canvas->NewObject(0x884);
        canvas->SetAsChild(polygon);
        for (const CVector& p : points) polygon->AddNode(XY{p.x, p.y})->SetInformation(nullptr, 0.0, front, rear);
        return loop->getChldEdge();
    };
    CWNGEdge* a = triangle({CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)}, &front_face, &rear_face);
    CWNGEdge* b = triangle({CVector(6, 0, 0), CVector(5, 0, 0), CVector(5, -1, 0)}, &rear_face, &front_face);
    body.getChldFace()->Restruct(&body, 0.0005);
    EXPECT_EQ(a->GetHalf(), nullptr);
    EXPECT_EQ(b->GetHalf(), nullptr);
    // The same records on edges that do run between the same points pair.
    CWNGEdge* c = triangle({CVector(1, 0, 0), CVector(0, 0, 0), CVector(0.5, -1, 0)}, &rear_face, &front_face);
    body.getChldFace()->Restruct(&body, 0.0005);
    EXPECT_EQ(a->GetHalf(), c);
}

TEST(BodyRestruct, DeleteZeroEdgeAndCohesion) {
    CWNGBody cube;
    Build(&cube, wng_test::UnitCube());
    CWNGBody target;
    CloneWithRecords(&cube, &target);
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(&target)) f->Restruct(&target, 0.0005);
    EXPECT_EQ(wng_test::OpenEdges(&target), 0);
    // Partners run between the same positions but not yet the same vertices.
    EXPECT_FALSE(wng_test::PartnersConsistent(&target));
    target.Cohesion();
    target.DeleteVertex();
    EXPECT_TRUE(wng_test::PartnersConsistent(&target));
    EXPECT_EQ(wng_test::Vertices(&target), 8);

    // Unpaired edges go, then empty loops and faces.
    CWNGFace* top = target.getChldFace();
    for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(top->getChldLoop())) {
        e->GetHalf()->SetHalf(nullptr);
        e->SetHalf(nullptr);
    }
    target.DeleteZeroEdge(0.0005);
    EXPECT_EQ(wng_test::Faces(&target), 5);
    EXPECT_EQ(wng_test::Edges(&target), 16);  // the top's four and their former partners
}

TEST(BodyRestruct, BodyWithoutRecordsLosesItsOpenEdges) {
    // Without canvases nothing pairs: the face's edges, having no partner,
    // are dropped; no copy stays behind, the body it ran on stays empty.
    CWNGShiki group;
    CWNGBody* body = group.AddObject();
    CWNGBody cube;
    Build(&cube, wng_test::UnitCube());
    body->SetAsChild(cube.getChldFace()->MakeClone(body->getpVertex(), 0));
    body->Restruct();
    EXPECT_EQ(group.CountChildren(nullptr), 1);
    EXPECT_EQ(wng_test::Faces(body), 0);
}

}  // namespace
