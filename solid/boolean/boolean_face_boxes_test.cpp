#include "solid/boolean/boolean_face_boxes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Whether any face's vertex box grown by margin meets box, face by face.
bool FaceBoxesPlainNear(const CWNGBody* body, double margin, const solid_boolean::SpaceBox& box) {
    bool near = false;
    wng_walk::ForEachChild<CWNGFace>(body, [&](const CWNGFace* f) {
        if (solid_boolean::FaceVertexBox(f).Grown(margin).Meets(box)) near = true;
    });
    return near;
}

// Near with a plane, face by face: a face whose grown box meets box and
// that has a vertex within the margin of the plane or on both sides.
bool FaceBoxesPlainNearPlane(const CWNGBody* body, double margin, const solid_boolean::SpaceBox& box, const CVector& n,
                             const CVector& o) {
    bool near = false;
    wng_walk::ForEachChild<CWNGFace>(body, [&](const CWNGFace* f) {
        if (!solid_boolean::FaceVertexBox(f).Grown(margin).Meets(box)) return;
        int front = 0, behind = 0, in = 0;
        wng_walk::ForEachChild<CWNGEdge>(f->getChldLoop(), [&](const CWNGEdge* e) {
            const double d = n.GetInnerProduct(e->getSttVrtx()->GetPosition() - o);
            (d > margin ? front : (d < -margin ? behind : in))++;
        });
        if (in || (front && behind)) near = true;
    });
    return near;
}

}  // namespace

// The grid answers as the walk over every face does, for boxes of every
// size around, on and far from a sphere of small faces, and for boxes that
// touch a face's grown box only at its margin.
TEST(BooleanFaceBoxes, NearAsEveryFaceAsked) {
    auto sphere = std::make_unique<CWNGBody>();
    sphere->MakeAlternateGiodesicPolyhedron(10.0, 5, 4, 1);
    const double margin = 0.1;
    const solid_boolean::FaceBoxes boxes(sphere.get(), margin);
    EXPECT_EQ(boxes.Faces(), static_cast<std::size_t>(wng_walk::ChildCount(sphere.get())));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(-14.0, 14.0), size(0.0, 3.0);
    int near = 0, apart = 0;
    for (int i = 0; i < 4000; ++i) {
        solid_boolean::SpaceBox box;
        const CVector lo(at(rng), at(rng), at(rng));
        box.Add(lo);
        box.Add(CVector(lo.x + size(rng), lo.y + size(rng), lo.z + size(rng)));
        const bool expected = FaceBoxesPlainNear(sphere.get(), margin, box);
        EXPECT_EQ(boxes.Near(box), expected) << i;
        (expected ? near : apart)++;
    }
    // Both answers were asked many times.
    EXPECT_GT(near, 400);
    EXPECT_GT(apart, 400);
    // Just within and just beyond the margin of one face's box.
    const CWNGFace* f = sphere->getChldFace();
    const solid_boolean::SpaceBox face = solid_boolean::FaceVertexBox(f);
    for (const double gap : {0.5 * margin, 2.0 * margin}) {
        solid_boolean::SpaceBox probe;
        probe.Add(CVector(face.hi.x + gap, face.lo.y, face.lo.z));
        probe.Add(CVector(face.hi.x + gap + 0.01, face.hi.y, face.hi.z));
        EXPECT_EQ(boxes.Near(probe), FaceBoxesPlainNear(sphere.get(), margin, probe)) << gap;
    }
    // An empty box meets nothing; a body without faces has nothing near.
    EXPECT_FALSE(boxes.Near(solid_boolean::SpaceBox{}));
    const CWNGBody empty;
    solid_boolean::SpaceBox all;
    all.Add(CVector(-100, -100, -100));
    all.Add(CVector(100, 100, 100));
    EXPECT_FALSE(solid_boolean::FaceBoxes(&empty, margin).Near(all));
}

// Near a plane: of the faces whose boxes meet, only those the plane's band
// reaches count, as the walk over every face finds them; a sphere far
// off-plane in its own plane's direction is near nothing.
TEST(BooleanFaceBoxes, NearAPlaneAsEveryFaceAsked) {
    auto sphere = std::make_unique<CWNGBody>();
    sphere->MakeAlternateGiodesicPolyhedron(10.0, 4, 4, 1);
    const double margin = 0.1;
    const solid_boolean::FaceBoxes boxes(sphere.get(), margin);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(-12.0, 12.0), size(0.0, 4.0), unit(-1.0, 1.0);
    int near = 0, boxes_only = 0;
    for (int i = 0; i < 3000; ++i) {
        solid_boolean::SpaceBox box;
        const CVector lo(at(rng), at(rng), at(rng));
        box.Add(lo);
        box.Add(CVector(lo.x + size(rng), lo.y + size(rng), lo.z + size(rng)));
        CVector n(unit(rng), unit(rng), unit(rng));
        if (n.GetAbsolute() < 0.1) continue;
        n = n.GetUnit();
        const CVector o = lo;
        const bool expected = FaceBoxesPlainNearPlane(sphere.get(), margin, box, n, o);
        EXPECT_EQ(boxes.Near(box, n, o), expected) << i;
        near += expected;
        boxes_only += !expected && boxes.Near(box);
    }
    EXPECT_GT(near, 200);
    EXPECT_GT(boxes_only, 200);
    // The vertices of a geodesic sphere lie in their faces' planes.
    EXPECT_LT(solid_boolean::FarthestOffPlane(sphere.get()), 1e-9);
}
