// Clipping bodies: built from eyes and polygons; faces, segments and points
// classified and cut by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/view/eye_kinds.h"

namespace {

using engine_test::ExpectVec;
using wng_test::Shape;

// A body holding one polygon face in the plane z = 0 (counter-clockwise).
std::unique_ptr<CWNGBody> ClippingBodySheet(const std::vector<XY>& rim) {
    Shape s;
    std::vector<int> loop;
    for (const XY& p : rim) {
        loop.push_back(static_cast<int>(s.points.size()));
        s.points.push_back(CVector(p.x, p.y, 0));
    }
    s.faces.push_back({loop});
    return wng_test::MakeBody(s, false);
}

std::vector<int> PlaneFlags(const CWNGBody* body) {
    std::vector<int> flags;
    wng_walk::ForEachChild<CWNGFace>(body, [&](CWNGFace* f) { flags.push_back(f->getFlag()); });
    return flags;
}

// The unit square prism of depth 2 behind z = 0.
std::unique_ptr<CWNGBody> UnitPrism() {
    auto body = ClippingBodySheet({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    body->createClippingBody(2.0);
    return body;
}

TEST(ClippingBody, PrismBehindAPolygon) {
    auto prism = UnitPrism();
    EXPECT_EQ(prism->getFlag(), 0x1011);
    EXPECT_EQ(PlaneFlags(prism.get()), (std::vector<int>{9, 64, 64, 64, 64, 8}));
    EXPECT_EQ(wng_test::Vertices(prism.get()), 0);
    EXPECT_EQ(wng_test::Loops(prism.get()), 0);
    struct PointCase {
        CVector p;
        int want;
    };
    const PointCase points[] = {
        {CVector(0.5, 0.5, -1), 0},  {CVector(0.5, 0.5, 1), 20}, {CVector(0.5, 0.5, -3), 20},
        {CVector(1.5, 0.5, -1), 20}, {CVector(1.0, 0.5, -1), 20}, {CVector(0.5, 0.5, 0), 20},
    };
    for (const PointCase& c : points) EXPECT_EQ(prism->ClippingBoxCutBack(c.p), c.want) << c.p.x << " " << c.p.z;
}

TEST(ClippingBody, SegmentsAgainstThePrism) {
    auto prism = UnitPrism();
    struct SegmentCase {
        CVector a, b;
        int want;
        CVector want_a, want_b;
    };
    const SegmentCase cases[] = {
        // Through the front plane: a moves onto it.
        {CVector(0.5, 0.5, 1), CVector(0.5, 0.5, -1), 0x11, CVector(0.5, 0.5, 0), CVector(0.5, 0.5, -1)},
        // The same the other way round: b moves.
        {CVector(0.5, 0.5, -1), CVector(0.5, 0.5, 1), 0x12, CVector(0.5, 0.5, -1), CVector(0.5, 0.5, 0)},
        // Wholly inside: unchanged.
        {CVector(0.5, 0.5, -0.5), CVector(0.2, 0.7, -1.5), 0, CVector(0.5, 0.5, -0.5), CVector(0.2, 0.7, -1.5)},
        // In through a side, out through the back.
        {CVector(1.5, 0.5, -0.5), CVector(0.7, 0.5, -2.5), 0x13, CVector(1, 0.5, -1.75), CVector(0.9, 0.5, -2)},
        // Ending on a side plane counts as inside for a segment.
        {CVector(1.0, 0.5, -1), CVector(0.5, 0.5, -1), 0, CVector(1.0, 0.5, -1), CVector(0.5, 0.5, -1)},
    };
    for (const SegmentCase& c : cases) {
        CVector a = c.a;
        CVector b = c.b;
        EXPECT_EQ(prism->ClippingBoxCutBack(&a, &b), c.want);
        ExpectVec(a, c.want_a.x, c.want_a.y, c.want_a.z, 1e-9);
        ExpectVec(b, c.want_b.x, c.want_b.y, c.want_b.z, 1e-9);
    }
    // Both ends outside the same plane.
    CVector a(2, 0.5, -1);
    CVector b(3, 0.5, -1.5);
    EXPECT_EQ(prism->ClippingBoxCutBack(&a, &b), 20);
}

TEST(ClippingBody, IgnoredPlanesTakeNoPart) {
    auto prism = UnitPrism();
    // The side plane along x = 1 (from (1, 0) to (1, 1)) is the second side.
    CWNGFace* side = prism->getChldFace()->getForeFace()->getForeFace();
    side->setFlag(side->getFlag() | 0x10);
    EXPECT_EQ(prism->ClippingBoxCutBack(CVector(1.5, 0.5, -1)), 0);
    CVector a(1.5, 0.5, -1);
    CVector b(0.5, 0.5, -1);
    EXPECT_EQ(prism->ClippingBoxCutBack(&a, &b), 0);
    // A face crossing only that plane counts as inside and nothing is cut.
    auto sheet = wng_test::MakeBody(wng_test::Box(0.5, 0.2, -1.5, 1.5, 0.8, -0.5));
    const int faces = wng_test::Faces(sheet.get());
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(sheet.get())) EXPECT_EQ(prism->ClippingBoxCheckOn(f), 4);
    prism->ClippingBoxCutBack(sheet->getChldFace());
    EXPECT_EQ(wng_test::Faces(sheet.get()), faces);
    EXPECT_EQ(side->getFlag(), 64 | 0x10);
}

TEST(ClippingBody, ViewVolumesOfEyes) {
    CWNGBody body;
    const CEyeSphere sky;
    body.createClippingBody(&sky);
    EXPECT_EQ(PlaneFlags(&body), (std::vector<int>{8}));
    EXPECT_EQ(body.getFlag(), 0x1011);
    CEyePerspective perspective;
    perspective.setEyeViewAndGaze(CVector(0, -10, 2), CVector(0, 0, 1));
    body.createClippingBody(&perspective);
    EXPECT_EQ(PlaneFlags(&body), (std::vector<int>{2, 3, 4, 5, 9}));
    // The gaze point is inside, the eye point and points behind it are not.
    EXPECT_EQ(body.ClippingBoxCutBack(CVector(0, 0, 1)), 0);
    EXPECT_EQ(body.ClippingBoxCutBack(CVector(0, -10, 2)), 20);
    EXPECT_EQ(body.ClippingBoxCutBack(CVector(0, -20, 2)), 20);
    EXPECT_EQ(body.ClippingBoxCutBack(CVector(50, 0, 1)), 20);
    // Each plane is the eye's boundary plane in model coordinates.
    const CWNGFace* left = body.getChldFace();
    ExpectVec(left->GetPlane().GetNormal(), perspective.getClippingCone(2, 0).GetZ_Axis().x,
              perspective.getClippingCone(2, 0).GetZ_Axis().y, perspective.getClippingCone(2, 0).GetZ_Axis().z,
              1e-12);
}

double InsideArea(CWNGBody* clip, CWNGBody* body) {
    double area = 0.0;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body))
        if (clip->ClippingBoxCheckOn(f) == 4) area += f->CaliculateArea();
    return area;
}

TEST(ClippingBody, ABoxCutByAViewVolumeKeepsTheAreaInside) {
    // Looking straight down at (2, 2, 0) with diameter 1: the volume is
    // 1 < x < 3, 1 < y < 3, z < 1 (near plane one unit below the eye).
    CEye eye;
    eye.moveBothPoint(CVector(2, 2, 0));
    CWNGBody clip;
    clip.createClippingBody(&eye);
    auto box = wng_test::MakeBody(wng_test::Box(1.5, 0, 0, 2.5, 4, 2));
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(box.get())) {
        if (!f->getPrnt()) continue;
        if (clip.ClippingBoxCheckOn(f) == 6) clip.ClippingBoxCutBack(f);
    }
    // Inside: the two faces x = 1.5 and x = 2.5 over 1 < y < 3, 0 < z < 1,
    // and the bottom over 1.5 < x < 2.5, 1 < y < 3.
    EXPECT_NEAR(InsideArea(&clip, box.get()), 2 + 2 + 2, 1e-9);
    // Nothing was lost: all pieces together keep the box's surface.
    double total = 0.0;
    wng_walk::ForEachChild<CWNGFace>(box.get(), [&](CWNGFace* f) { total += f->CaliculateArea(); });
    EXPECT_NEAR(total, 2 * (1 * 4 + 1 * 2 + 4 * 2), 1e-9);
}

TEST(ClippingBody, FaceChecksMarkTheCrossingPlanes) {
    auto prism = UnitPrism();
    auto inside = wng_test::MakeBody(wng_test::Box(0.2, 0.2, -1.5, 0.8, 0.8, -0.5));
    EXPECT_EQ(prism->ClippingBoxCheckOn(inside->getChldFace()), 4);
    for (int flag : PlaneFlags(prism.get())) EXPECT_TRUE(flag & 0x20);
    const int faces = wng_test::Faces(inside.get());
    prism->ClippingBoxCutBack(inside->getChldFace());
    EXPECT_EQ(wng_test::Faces(inside.get()), faces);

    auto outside = wng_test::MakeBody(wng_test::Box(2, 2, -1.5, 3, 3, -0.5));
    EXPECT_EQ(prism->ClippingBoxCheckOn(outside->getChldFace()), 2);

    // A box through the front plane: only the front plane crosses it.
    auto through = wng_test::MakeBody(wng_test::Box(0.2, 0.2, -0.5, 0.8, 0.8, 0.5));
    CWNGFace* side = through->getChldFace();  // the side face y = 0.2
    EXPECT_EQ(prism->ClippingBoxCheckOn(side), 6);
    const std::vector<int> flags = PlaneFlags(prism.get());
    EXPECT_EQ(flags.front() & 0x20, 0);
    EXPECT_TRUE(std::all_of(flags.begin() + 1, flags.end(), [](int f) { return f & 0x20; }));
    prism->ClippingBoxCutBack(side);
    EXPECT_NEAR(InsideArea(prism.get(), through.get()), 4 * 0.6 * 0.5 + 0.36, 1e-9);
}

TEST(ClippingBody, TubesEncloseTheirBodies) {
    Shape l_inner_first = wng_test::LPrism();
    // The face along y = 1 of the L (from (2, 1) to (1, 1)) is not on the
    // outside: the L reaches y = 2 beyond it.
    std::rotate(l_inner_first.faces.begin(), l_inner_first.faces.begin() + 2, l_inner_first.faces.end());
    const Shape shapes[] = {wng_test::UnitCube(), wng_test::CornerTetrahedron(), wng_test::LPrism(),
                            wng_test::BlockWithHole(), l_inner_first,
                            wng_test::Prism({{{0, 0}, {3, 1}, {4, 3}, {1, 4}, {-1, 2}}}, -2, 5)};
    for (const Shape& shape : shapes) {
        auto body = wng_test::MakeBody(shape);
        std::unique_ptr<CWNGBody> tube(body->makeClippingTube());
        ASSERT_TRUE(tube);
        EXPECT_EQ(PlaneFlags(tube.get()), (std::vector<int>{9, 64, 64, 64, 64, 8}));
        EXPECT_EQ(tube->getFlag(), 0x1011);
        const CWNGArray<CWNGVertex> vertices(body.get(), 0x100);
        for (int i = 0; i < vertices.count; ++i) {
            const CVector& p = vertices.items[i]->GetPosition();
            for (const CWNGFace* plane : wng_walk::Children<CWNGFace>(tube.get()))
                EXPECT_NE(plane->GetPlane().CheckPosition(p, nullptr), 2) << p.x << " " << p.y << " " << p.z;
        }
        // The body is left as it was.
        EXPECT_EQ(wng_test::Faces(body.get()), static_cast<int>(shape.faces.size()));
    }
}

}  // namespace
