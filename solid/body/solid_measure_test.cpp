// Boxes, normals, areas, extents and volumes of solids.
#include <gtest/gtest.h>

#include <memory>

#include "solid/geometry/line3.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"

namespace {

using wng_test::Build;

std::unique_ptr<CWNGBody> Make(const wng_test::Shape& s) {
    auto body = std::make_unique<CWNGBody>();
    Build(body.get(), s);
    body->SetMinMaxBox(1);
    return body;
}

// A loop of the given points in a fresh face of body.
CWNGLoop* AddLoop(CWNGBody* body, CWNGFace* face, const std::vector<CVector>& points) {
    CWNGLoop* loop = face->AddObject();
    for (const CVector& p : points) {
        CWNGVertex* v = new CWNGVertex(p);
        body->getpVertex()->SetAsChild(v);
        loop->AddObject(v);
    }
    loop->setNormal();
    return loop;
}

TEST(SolidVolume, ClosedFormVolumes) {
    struct Case {
        const char* name;
        wng_test::Shape shape;
        double volume;
    };
    const Case cases[] = {
        {"unit cube", wng_test::UnitCube(), 1.0},
        {"corner tetrahedron", wng_test::CornerTetrahedron(), 1.0 / 6.0},
        {"L prism", wng_test::LPrism(), 3.0},
        {"block with a hole", wng_test::BlockWithHole(), 8.0},
        {"offset box", wng_test::Box(-2.5, 1.0, 3.0, 0.5, 3.0, 7.0), 3.0 * 2.0 * 4.0},
    };
    for (const Case& c : cases) {
        auto body = Make(c.shape);
        EXPECT_NEAR(body->GetCapacity(), c.volume, 1e-9) << c.name;
    }
}

TEST(SolidVolume, CubeFaceContributions) {
    auto body = Make(wng_test::UnitCube());
    CCoodinate k;
    k.setOrigin(body->GetVolume().GetMin());
    int nonzero = 0;
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body.get())) {
        const double c = f->GetCapacity(k);
        if (f->GetPlane().GetNormal().z > 0.5) {
            EXPECT_NEAR(c, 1.0, 1e-12);  // the top face
            ++nonzero;
        } else {
            EXPECT_NEAR(c, 0.0, 1e-12);  // sides parallel to z, bottom at the origin height
        }
    }
    EXPECT_EQ(nonzero, 1);
}

TEST(SolidBoxes, BodyFaceLoopAndFrameBoxes) {
    auto body = Make(wng_test::Box(1, 2, 3, 4, 6, 8));
    EXPECT_EQ(body->GetVolume().GetMin() == CVector(1, 2, 3), 1);
    EXPECT_EQ(body->GetVolume().GetMax() == CVector(4, 6, 8), 1);
    // In a frame moved to (1, 1, 1) and turned a quarter about z.
    CCoodinate frame(CVector(1, 1, 1), CVector(0, 1, 0), CVector(), CVector(0, 0, 1));
    CVector lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    body->GetMinMaxBoxOf(frame, &lo, &hi);
    EXPECT_EQ(lo == CVector(1, -3, 2), 1);
    EXPECT_EQ(hi == CVector(5, 0, 7), 1);
    // The base slot walks the children down to the edges.
    CVector flo(1e300, 1e300, 1e300), fhi(-1e300, -1e300, -1e300);
    body->getChldFace()->GetMinMaxBoxOf(CCoodinate(), &flo, &fhi);
    EXPECT_EQ(flo == body->getChldFace()->GetVolume().GetMin(), 1);
    EXPECT_EQ(fhi == body->getChldFace()->GetVolume().GetMax(), 1);
}

TEST(SolidBoxes, GroupBoxes) {
    CWNGShiki empty;
    empty.SetMinMaxBox(1);
    EXPECT_EQ(empty.GetVolume().GetMinF(), 0);
    EXPECT_EQ(empty.GetVolume().GetMaxF(), 0);

    CWNGShiki outer;
    CWNGShiki* a = new CWNGShiki();
    CWNGShiki* b = new CWNGShiki();
    outer.SetAsChild(a);
    outer.SetAsChild(b);
    Build(a->AddObject(), wng_test::Box(0, 0, 0, 1, 1, 1));
    Build(b->AddObject(), wng_test::Box(5, -1, 2, 6, 0, 3));
    outer.SetMinMaxBox(1);
    EXPECT_EQ(outer.GetVolume().GetMin() == CVector(0, -1, 0), 1);
    EXPECT_EQ(outer.GetVolume().GetMax() == CVector(6, 1, 3), 1);
}

TEST(SolidNormals, LoopNormalAndDegenerateLoop) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    CWNGLoop* ccw = AddLoop(&body, face, {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 3, 0), CVector(0, 3, 0)});
    EXPECT_EQ(ccw->GetNormal() == CVector(0, 0, 1), 1);
    CWNGLoop* line = AddLoop(&body, face, {CVector(0, 0, 0), CVector(1, 1, 1), CVector(2, 2, 2)});
    EXPECT_EQ(line->setNormal(), 0);
    EXPECT_EQ(line->GetNormal().IsZeroVector(), 1);
}

TEST(SolidAreas, RectangleInPlaneAndStanding) {
    CWNGBody body;
    CWNGFace* flat = body.AddObject();
    CWNGLoop* cw = AddLoop(&body, flat, {CVector(0, 0, 0), CVector(0, 3, 0), CVector(2, 3, 0), CVector(2, 0, 0)});
    EXPECT_DOUBLE_EQ(cw->GetArea(), 6.0);  // whatever the orientation

    CWNGFace* standing = body.AddObject();
    CWNGLoop* xz = AddLoop(&body, standing, {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 0, 3), CVector(0, 0, 3)});
    standing->setCoodinate();
    EXPECT_DOUBLE_EQ(xz->GetArea(), 0.0);
    EXPECT_NEAR(xz->GetArea(standing->GetPlane()), 6.0, 1e-12);
}

TEST(SolidAreas, FaceAreaMinusHoles) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    AddLoop(&body, face, {CVector(0, 0, 0), CVector(5, 0, 0), CVector(5, 2, 0), CVector(0, 2, 0)});  // 10
    AddLoop(&body, face, {CVector(1, 0.5, 0), CVector(1, 1.5, 0), CVector(2, 1.5, 0), CVector(2, 0.5, 0)});  // 1
    AddLoop(&body, face, {CVector(3, 0.5, 0), CVector(3, 1.5, 0), CVector(5, 1.5, 0), CVector(5, 0.5, 0)});  // 2
    face->setCoodinate();
    EXPECT_NEAR(face->CaliculateArea(), 7.0, 1e-12);
    face->SetArea();
    EXPECT_NEAR(face->GetArea(), 7.0, 1e-12);

    CWNGFace none;
    EXPECT_EQ(none.CaliculateArea(), 0.0);
}

TEST(SolidAreas, MaximumLoopBySign) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    CWNGLoop* cw = AddLoop(&body, face, {CVector(0, 0, 0), CVector(0, 1, 0), CVector(1, 1, 0), CVector(1, 0, 0)});
    EXPECT_EQ(face->getMaximumLoop(1), nullptr);
    EXPECT_EQ(face->getMaximumLoop(-1), cw);
    EXPECT_EQ(face->getMaximumLoop(0), cw);
    CWNGLoop* big = AddLoop(&body, face, {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 0), CVector(0, 2, 0)});
    EXPECT_EQ(face->getMaximumLoop(0), big);
    // Equal areas: the first one wins.
    CWNGLoop* same = AddLoop(&body, face, {CVector(5, 0, 0), CVector(7, 0, 0), CVector(7, 2, 0), CVector(5, 2, 0)});
    EXPECT_EQ(face->getMaximumLoop(1), big);
    (void)same;
}

TEST(SolidExtents, DiameterAlongLine) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    CWNGLoop* square = AddLoop(&body, face, {CVector(2, 0, 0), CVector(5, 0, 0), CVector(5, 3, 0), CVector(2, 3, 0)});
    const CLine axis(CVector(), CVector(1, 0, 0), 0.0, CLine::kUnbounded);
    double lo = 0, hi = 0;
    square->GetDiameter(axis, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 2.0);
    EXPECT_DOUBLE_EQ(hi, 5.0);
    CWNGLoop* empty = face->AddObject();
    empty->GetDiameter(axis, &lo, &hi);
    EXPECT_EQ(lo, 1.7e300);
    EXPECT_EQ(hi, -1.7e300);
}

TEST(SolidExtents, ExtremeInnerProducts) {
    auto body = Make(wng_test::Box(1, 2, 3, 4, 6, 8));
    EXPECT_EQ(body->getMaximumInnerProductOf(CVector(1, 1, 1)) == CVector(4, 6, 8), 1);
    EXPECT_EQ(body->getMinimumInnerProductOf(CVector(1, 1, 1)) == CVector(1, 2, 3), 1);
    CWNGBody empty;
    EXPECT_EQ(empty.getMaximumInnerProductOf(CVector(1, 0, 0)) == CVector(), 1);
}

}  // namespace
