#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/winged_edge.h"
#include "solid/sphere/spherical.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// The outlines of a projection, each as its arcs, and the list released.
std::vector<std::vector<CSpherical>> Project(CWNGBody* body, const CCoodinate& frame) {
    CSpherical** list = body->ProjectOnSpherical(frame);
    std::vector<std::vector<CSpherical>> out;
    for (CSpherical** o = list; *o; ++o) {
        std::vector<CSpherical> arcs;
        for (const CSpherical* a = *o; a->GetType() != 0; ++a) arcs.push_back(*a);
        out.push_back(arcs);
        delete[] *o;
    }
    ::operator delete(list);
    return out;
}

CCoodinate EyeAt(double x, double y, double z) {
    CCoodinate frame;
    frame.setOrigin(CVector(x, y, z));
    return frame;
}

// Consecutive arcs meet, and every arc is a great arc.
void ExpectClosedChain(const std::vector<CSpherical>& arcs) {
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_EQ(arcs[i].GetType(), 18) << i;
        EXPECT_EQ(arcs[i].GetEndPoint() == arcs[(i + 1) % arcs.size()].GetSttPoint(), 1) << i;
    }
}

int Position(const CVector& direction, const std::vector<CSpherical>& arcs) {
    std::vector<CSpherical> list(arcs);
    list.emplace_back();
    const CVector u = direction.GetUnit();
    return CSpherical(nullptr, nullptr, &u).GetPosition(list.data());
}

TEST(BodySphereProjection, ConvexBodiesGiveTheirSilhouette) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    ASSERT_EQ(cube->GetCondition(), 3);
    const struct {
        double x, y, z;
        std::size_t arcs;
    } cases[] = {{3, 0.5, 0.5, 4}, {3, 3, 3, 6}, {0.5, 0.5, -2, 4}, {3, 3, 0.5, 6}, {-1, -1, -1, 6}};
    for (const auto& c : cases) {
        const auto outlines = Project(cube.get(), EyeAt(c.x, c.y, c.z));
        ASSERT_EQ(outlines.size(), 1u) << c.x << c.y << c.z;
        EXPECT_EQ(outlines[0].size(), c.arcs);
        ExpectClosedChain(outlines[0]);
        // The direction to the centre is inside (the outline turns clockwise
        // about it), the opposite side of the sky outside.
        const CVector towards = CVector(0.5, 0.5, 0.5) - CVector(c.x, c.y, c.z);
        EXPECT_EQ(Position(towards, outlines[0]), 2);
        EXPECT_EQ(Position(CVector(-towards.z, towards.x, towards.y), outlines[0]), 0);
    }
    // From inside nothing faces the eye.
    EXPECT_TRUE(Project(cube.get(), EyeAt(0.5, 0.5, 0.5)).empty());
}

TEST(BodySphereProjection, CornersInTheFramesAxes) {
    auto cube = wng_test::ClosedBody(wng_test::UnitCube());
    // Eye at (3, 0.5, 0.5) with its x axis along world y and z along world x.
    const CCoodinate frame(CVector(3, 0.5, 0.5), CVector(0, 1, 0), CVector(), CVector(1, 0, 0));
    const auto outlines = Project(cube.get(), frame);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    for (const CSpherical& arc : outlines[0]) {
        const CVector& p = arc.GetSttPoint();
        // The face x = 1 lies 2 below the eye along its z axis, at +-0.5.
        const CVector corner = p * (-2.0 / p.z);
        EXPECT_NEAR(std::fabs(corner.x), 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(corner.y), 0.5, 1e-9);
        EXPECT_NEAR(corner.z, -2.0, 1e-9);
    }
    // The face flags: 1 for the one face seen, -1 for the others.
    int facing = 0;
    int away = 0;
    const CWNGArray<CWNGFace> faces(cube.get(), 0x800);
    for (int i = 0; i < faces.count; ++i) {
        facing += faces.items[i]->getFlag() == 1 ? 1 : 0;
        away += faces.items[i]->getFlag() == -1 ? 1 : 0;
    }
    EXPECT_EQ(facing, 1);
    EXPECT_EQ(away, 5);
}

TEST(BodySphereProjection, OtherBodiesGiveEveryLoopOfTheFacingFaces) {
    auto l = wng_test::ClosedBody(wng_test::LPrism());
    ASSERT_EQ(l->GetCondition(), 7);
    // From (5, 5, 5): the four side faces turned to +x or +y and the top.
    auto outlines = Project(l.get(), EyeAt(5, 5, 5));
    ASSERT_EQ(outlines.size(), 5u);
    int sixes = 0;
    for (const auto& arcs : outlines) {
        ExpectClosedChain(arcs);
        EXPECT_TRUE(arcs.size() == 4 || arcs.size() == 6);
        sixes += arcs.size() == 6 ? 1 : 0;
    }
    EXPECT_EQ(sixes, 1);
    // From (5, 0.5, 0.5): the two faces turned to +x.
    EXPECT_EQ(Project(l.get(), EyeAt(5, 0.5, 0.5)).size(), 2u);
    // A face whose plane holds the eye is turned away: from (5, 0.5, 1)
    // the top is edge-on.
    EXPECT_EQ(Project(l.get(), EyeAt(5, 0.5, 1)).size(), 2u);

    // A face with a hole gives an outline for each of its loops.
    auto block = wng_test::ClosedBody(wng_test::BlockWithHole());
    ASSERT_EQ(block->GetCondition(), 7);
    outlines = Project(block.get(), EyeAt(1.5, 1.5, 10));
    // From above the hole: the top's outer rim and hole, and the four walls
    // of the hole, which face inwards; the outer walls are turned away.
    ASSERT_EQ(outlines.size(), 6u);
    for (const auto& arcs : outlines) EXPECT_EQ(arcs.size(), 4u);
}

TEST(BodySphereProjection, OpenBodiesGiveNothing) {
    wng_test::Shape square;
    square.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)};
    square.faces = {{{0, 1, 2, 3}}};
    auto open = wng_test::ClosedBody(square);
    ASSERT_EQ(open->GetCondition() & CWNGBody::kClosed, 0);
    EXPECT_TRUE(Project(open.get(), EyeAt(0.5, 0.5, 3)).empty());
}

}  // namespace
