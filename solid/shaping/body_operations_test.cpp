// Rounding, moving, normalizing, redundancy checks and extrusion of bodies
// and groups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Builds small bodies and groups, runs one shaping operation on each and compares vertices,
// planes, face counts or volume with figures worked out by hand. Operations called on a group must
// reach bodies in groups nested below it, so several tests put the body one level down. Node
// pointers and vertex arrays taken before an operation are read again after it, which relies on
// the operation changing those nodes in place.
TEST(BodyRounding, VerticesGoToTheGridAndFrameAxesToTheirs) {
    struct Case {
        double x;
        double want;
    };
    // On a grid of 0.001 the first case lies just under half a step above 1 and falls back, the
    // second lies over half a step and rises, and the third comes to 0 from below.
    for (const Case c : {Case{1.00049, 1.0}, Case{1.0006, 1.001}, Case{-0.0004, 0.0}}) {
        SCOPED_TRACE(c.x);
        CWNGBody body;
        const CVector p[] = {CVector(c.x, 0, 0), CVector(3, 0, 0), CVector(3, 1, 0)};
        CWNGFace* face = body.makePolygon(3, p);
        // The face's frame starts at the first vertex.
        CPlane plane = face->GetPlane();
        // The y of 0.00051 belongs to the frame alone, as the vertex stays at y = 0. It must round
        // up to 0.001, which shows that the origin is rounded itself and not taken from the
        // vertex.
        plane.setOrigin(CVector(c.x, 0.00051, 0));
        face->SetPlane(plane);
        body.RoundBy(0.001, 1e-9);
        EXPECT_NEAR(body.getChldFace()->getChldLoop()->getChldEdge()->getSttVrtx()->GetPosition().x, c.want, 1e-12);
        engine_test::ExpectVec(face->GetPlane().GetOrigin(), c.want, 0.001, 0, 1e-12);
    }
}

TEST(BodyMoves, BoxRisesAndNormalsStay) {
    auto body = wng_test::MakeBody(wng_test::Box(0, 0, 0, 1, 2, 3));
    std::vector<CVector> normals;
    // Copies of the normals are kept, because the planes they come from are replaced by the move.
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) normals.push_back(f->GetPlane().GetNormal());
    body->moveBody(CVector(0, 0, 5));
    EXPECT_NEAR(body->GetVolume().GetMin().z, 5.0, 1e-12);
    EXPECT_NEAR(body->GetVolume().GetMax().z, 8.0, 1e-12);
    EXPECT_NEAR(body->GetDirection().GetOrigin().z, 5.0, 1e-12);
    std::size_t i = 0;
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) {
        EXPECT_EQ(f->GetPlane().GetNormal() == normals[i], 1);
        // Every face plane still passes through its vertices.
        EXPECT_EQ(f->GetPlane().CheckPosition(f->getChldLoop()->getChldEdge()->getSttVrtx()->GetPosition(), nullptr), 1);
        ++i;
    }
}

TEST(GroupRounding, ReachesBodiesOfNestedGroups) {
    CWNGShiki outer;
    CWNGShiki* inner = new CWNGShiki();
    outer.SetAsChild(inner);
    CWNGBody* body = inner->AddObject();
    const CVector p[] = {CVector(0.12345, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0)};
    body->makePolygon(3, p);
    outer.RoundBy(0.01, 1e-9);
    EXPECT_NEAR(body->getChldFace()->getChldLoop()->getChldEdge()->getSttVrtx()->GetPosition().x, 0.12, 1e-12);
}

TEST(Normalization, DisplacedVerticesReturnToTheCornersOfTheirPlanes) {
    auto cube = wng_test::MakeBody(wng_test::Box(0, 0, 0, 2, 2, 2));
    // The array keeps the same vertex pointers throughout, so entry i can be compared with corner
    // i after the operation.
    const CWNGArray<CWNGVertex> vertices(cube->getpVertex(), 0x100);
    std::vector<CVector> corners;
    for (int i = 0; i < vertices.count; ++i) {
        CWNGVertex* v = vertices.items[i];
        corners.push_back(v->GetPosition());
        // The sign alternates, so the vertices do not all shift alike. The face planes are left
        // untouched and are what the corners are recovered from.
        v->SetPosition(v->GetPosition() + CVector(1e-5, -1e-5, 1e-5) * (i % 2 ? 1.0 : -1.0));
    }
    cube->Normalization();
    for (int i = 0; i < vertices.count; ++i) {
        SCOPED_TRACE(i);
        const CVector& p = vertices.items[i]->GetPosition();
        // The comparison is exact: a corner is computed anew from its planes and keeps nothing of
        // the 1e-5 shift.
        EXPECT_EQ(p.x, corners[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(p.y, corners[static_cast<std::size_t>(i)].y);
        EXPECT_EQ(p.z, corners[static_cast<std::size_t>(i)].z);
    }
}

TEST(Normalization, VertexWhosePlanesMeetInNoPointStays) {
    // A split top: the two vertices in the middle of the long edges lie on
    // three faces, two of them in one plane, which meet in no point.
    auto body = wng_test::MakeBody(wng_test::SplitTopBox(), false);
    body->Condense();
    const CWNGArray<CWNGVertex> vertices(body->getpVertex(), 0x100);
    for (int i = 0; i < vertices.count; ++i) {
        CWNGVertex* v = vertices.items[i];
        // Every vertex is lifted, so those that stay can be told from those that return by their
        // z.
        v->SetPosition(v->GetPosition() + CVector(0, 0, 3e-5));
    }
    CWNGShiki group;
    // The unique_ptr must give the body up before it joins the group's tree; the vertices in the
    // array live on with it.
    CWNGBody* raw = body.release();
    group.SetAsChild(raw);
    group.Normalization();
    int stayed = 0;
    for (int i = 0; i < vertices.count; ++i) {
        const CVector& p = vertices.items[i]->GetPosition();
        // Only z was changed, so x still picks out the two middle vertices exactly.
        if (p.x == 1.0) {
            ++stayed;
            EXPECT_NEAR(p.z, 1.0 + 3e-5, 1e-12);
        } else {
            EXPECT_TRUE(p.z == 0.0 || p.z == 1.0) << i << ' ' << p.z;
        }
    }
    // Makes sure both middle vertices were met; without the count the loop could pass with none.
    EXPECT_EQ(stayed, 2);
}

TEST(RedundancyCheck, FusesSplitFacesAndDeletesEmptiedGroups) {
    CWNGShiki group;
    CWNGShiki* boxes = new CWNGShiki();
    group.SetAsChild(boxes);
    CWNGBody* split = boxes->AddObject();
    wng_test::Build(split, wng_test::SplitTopBox(), false);
    split->Condense();
    // Six faces of a box with the top in two parts make 7; fusing the top brings them to 6.
    ASSERT_EQ(wng_test::Faces(split), 7);
    // A group holding a group holding a body without faces.
    CWNGShiki* empty_outer = new CWNGShiki();
    group.SetAsChild(empty_outer);
    CWNGShiki* empty_inner = new CWNGShiki();
    empty_outer->SetAsChild(empty_inner);
    // The faceless body is deleted first, which empties the inner group, and deleting that empties
    // the outer one. The removal must therefore go from the deepest group up.
    empty_inner->AddObject();

    group.CheckRedundantBody();
    EXPECT_EQ(group.CountChildren(nullptr), 1);
    EXPECT_EQ(group.getChld(), boxes);
    EXPECT_EQ(wng_test::Faces(split), 6);
    EXPECT_TRUE(wng_test::PartnersConsistent(split));
    // The group the check runs on stays even when it ends up empty.
    CWNGShiki lonely;
    lonely.AddObject();
    lonely.CheckRedundantBody();
    EXPECT_EQ(lonely.getChld(), nullptr);
}

TEST(GroupExtrusion, EveryOpenBodyBecomesAPrismToThePlane) {
    CWNGShiki group;
    CWNGShiki* inner = new CWNGShiki();
    group.SetAsChild(inner);
    for (double x0 : {0.0, 5.0}) {
        CWNGBody* b = inner->AddObject();
        // Sheets facing down at z = 0: 2 x 1 and 2 x 1.
        const CVector p[] = {CVector(x0, 0, 0), CVector(x0, 1, 0), CVector(x0 + 2, 1, 0), CVector(x0 + 2, 0, 0)};
        // The corners run clockwise seen from above, which turns the sheet's normal down, away
        // from the plane it is extruded to.
        b->makePolygon(4, p);
    }
    const CCoodinate top(CVector(0, 0, 3), CVector(1, 0, 0), CVector(0, 1, 0), CVector());
    group.ExtrudeFace(top);
    double volume = 0.0;
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(inner)) {
        EXPECT_EQ(b->GetCondition(), 3);
        // The sheet, its counterpart at z = 3 and one side for each of the 4 edges.
        EXPECT_EQ(wng_test::Faces(b), 6);
        volume += b->GetCapacity();
    }
    // Two prisms with a base of 2 x 1 and a height of 3 make 12.
    EXPECT_NEAR(volume, 2.0 * 2.0 * 3.0, 1e-9);
}

}  // namespace
