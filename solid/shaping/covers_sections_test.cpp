// Covers of open bodies, sections of groups at several heights and edges
// as line figures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// A square tube bent at right angles: along x from the opening at x = 0,
// then up to the opening at y = 3 (an L in the x-y plane, 1 thick in z,
// without its two end faces).
std::unique_ptr<CWNGBody> BentTube() {
    wng_test::Shape s = wng_test::Prism({{{0, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {0, 1}}}, 0, 1);
    // Side faces follow the rim's edges: 2 is the edge at y = 3, 5 the one
    // at x = 0.
    s.faces.erase(s.faces.begin() + 5);
    s.faces.erase(s.faces.begin() + 2);
    return wng_test::MakeBody(s);
}

TEST(Cover, BentTubeGetsOneFaceOfTwoLoops) {
    auto tube = BentTube();
    EXPECT_EQ(wng_test::OpenEdges(tube.get()), 8);
    CWNGFace* cover = tube->CoverTornBody();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(wng_walk::ChildCount(cover), 2);
    EXPECT_EQ(wng_test::OpenEdges(tube.get()), 0);
}

TEST(Cover, WithOuterLoopEachOpeningGetsItsFace) {
    auto tube = BentTube();
    CWNGFace* cover = tube->CoverTornBody2();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(wng_test::Faces(tube.get()), 8);
    EXPECT_EQ(wng_test::OpenEdges(tube.get()), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(tube.get()));
    EXPECT_EQ(tube->SetCondition() & CWNGBody::kClosed, CWNGBody::kClosed);
    // The two covers, the last faces, are unit squares facing out of their
    // openings.
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(tube.get());
    EXPECT_EQ(faces[6], cover);
    for (CWNGFace* f : {faces[6], faces[7]}) {
        EXPECT_EQ(wng_walk::ChildCount(f), 1);
        EXPECT_EQ(f->getChldLoop()->GetVertexSize(), 4);
        EXPECT_NEAR(f->GetArea(), 1.0, 1e-12);
    }
    const CVector n6 = faces[6]->GetPlane().GetNormal();
    const CVector n7 = faces[7]->GetPlane().GetNormal();
    const bool x_first = std::fabs(n6.x + 1.0) < 1e-9 && std::fabs(n7.y - 1.0) < 1e-9;
    const bool y_first = std::fabs(n6.y - 1.0) < 1e-9 && std::fabs(n7.x + 1.0) < 1e-9;
    EXPECT_TRUE(x_first || y_first);
    tube->SetMinMaxBox(1);
    EXPECT_NEAR(tube->GetCapacity(), 4.0, 1e-9);
}

TEST(Cover, ClosedBodyHasNothingToCover) {
    auto cube = wng_test::MakeBody(wng_test::UnitCube());
    EXPECT_EQ(cube->CoverTornBody2(), nullptr);
    EXPECT_EQ(wng_test::Faces(cube.get()), 6);
}

TEST(GroupSections, OneBodyPerHeightWithTheSectionsOfEveryMember) {
    CWNGShiki group;
    wng_test::Build(group.AddObject(), wng_test::Box(0, 0, 0, 2, 1, 3));
    // A box of 1 x 1 from z = 1 to 4.
    wng_test::Build(group.AddObject(), wng_test::Box(5, 0, 1, 6, 1, 4));
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(&group)) b->SetCondition();
    const double heights[] = {0.5, 2.0, 3.5};
    std::unique_ptr<CWNGShiki> sections(group.MakeCrossSection(3, heights, CPlane(), 1));
    ASSERT_NE(sections, nullptr);
    const std::vector<CWNGBody*> bodies = wng_walk::Children<CWNGBody>(sections.get());
    ASSERT_EQ(bodies.size(), 3u);
    const double want[3][2] = {{2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(heights[i]);
        double total = 0.0;
        int faces = 0;
        for (CWNGFace* f : wng_walk::Children<CWNGFace>(bodies[i])) {
            ++faces;
            total += f->GetArea();
            for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(f->getChldLoop()))
                EXPECT_NEAR(e->getSttVrtx()->GetPosition().z, heights[i], 1e-9);
        }
        EXPECT_EQ(faces, (want[i][0] > 0) + (want[i][1] > 0));
        EXPECT_NEAR(total, want[i][0] + want[i][1], 1e-9);
        EXPECT_NEAR(bodies[i]->GetDirection().GetOrigin().z, heights[i], 1e-12);
    }
}

TEST(EdgeLine, EdgeSeenInAFrame) {
    auto cube = wng_test::MakeBody(wng_test::Box(0, 0, 0, 2, 1, 1));
    // The first edge of the first face runs from (0, 0, 0) to (2, 0, 0).
    CWNGEdge* e = cube->getChldFace()->getChldLoop()->getChldEdge();
    const CCoodinate side(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 0, 1), CVector());
    std::unique_ptr<CWNGDrawing> line(e->MakeLine(side));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getFoundation(), 0x883);
    engine_test::ExpectPoints(line.get(), {{0, 0}, {2, 0}});
    std::unique_ptr<CWNGDrawing> moved(e->MakeLine(CCoodinate(CVector(1, 5, 0), CVector(0, 1, 0), CVector(-1, 0, 0), CVector())));
    engine_test::ExpectPoints(moved.get(), {{-5, 1}, {-5, -1}});
}

}  // namespace
