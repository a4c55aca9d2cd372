// Geodesic polyhedra and the points dividing the icosahedron.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/construction/geodesic_points.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Builds geodesic polyhedra on local bodies and compares them with values that follow from N: face
// and vertex counts, distance from the centre, volume. Option 1 makes the maker call Condense,
// which the closed-solid test relies on; option 0 leaves the triangles as they were added. Other
// tests cover refused input, replaced contents and the raw point arrays. The volume helper
// refreshes the boxes before it asks for the capacity.
double GeodesicVolume(CWNGBody& body) {
    body.SetMinMaxBox(1);
    return body.GetCapacity();
}

TEST(Geodesic, FaceCountsByBaseAndFrequency) {
    struct Base {
        unsigned char type;
        // The face count at N = 1; each base face splits into N^2 triangles, so base 3 at N = 4
        // gives 15 * 16 = 240.
        int faces_per_n2;
    };
    for (const Base base : {Base{1, 5}, Base{3, 15}, Base{4, 20}}) {
        for (int n = 1; n <= 4; ++n) {
            // The cast prints the base as a number; an unsigned char would be streamed as a
            // character.
            SCOPED_TRACE(testing::Message() << "base " << int(base.type) << " N " << n);
            CWNGBody body;
            body.MakeAlternateGiodesicPolyhedron(2.0, static_cast<unsigned short>(n), base.type, 1);
            EXPECT_EQ(wng_test::Faces(&body), base.faces_per_n2 * n * n);
            // Vertices are rounded when they are made, so the radius is checked far more loosely
            // than the 1e-12 used for the raw points below.
            for (const CWNGVertex* v : wng_walk::Children<CWNGVertex>(body.getpVertex()))
                EXPECT_NEAR(v->GetPosition().GetAbsolute(), 2.0, 2e-4);
        }
    }
}

TEST(Geodesic, WholeSphereIsClosedConvexAndBelowTheBall) {
    const double r = 1.5;
    double previous = 0.0;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        CWNGBody body;
        body.MakeAlternateGiodesicPolyhedron(r, static_cast<unsigned short>(n), 4, 1);
        EXPECT_EQ(body.GetCondition(), 3);
        EXPECT_EQ(wng_test::OpenEdges(&body), 0);
        EXPECT_TRUE(wng_test::PartnersConsistent(&body));
        // Euler's formula for 20 n^2 faces and 30 n^2 edges; a vertex made twice on a shared edge
        // would raise the count.
        EXPECT_EQ(wng_test::Vertices(&body), 10 * n * n + 2);
        const double v = GeodesicVolume(body);
        // A finer division brings the solid closer to the ball it is inscribed in, so the volume
        // has to grow with n yet stay below the ball's.
        EXPECT_GT(v, previous);
        EXPECT_LT(v, 4.0 / 3.0 * SolidPi * r * r * r);
        previous = v;
        if (n == 1) {
            // The icosahedron of circumradius r: edge a = r / sin 72 degrees.
            const double a = r / std::sin(72.0 * M_PI / 180.0);
            // With r = 1.5 the edge is about 1.577 and the volume about 8.56, against 14.14 for
            // the ball.
            EXPECT_NEAR(v, 5.0 / 12.0 * (3.0 + std::sqrt(5.0)) * a * a * a, 1e-3);
        }
    }
}

TEST(Geodesic, WholeSphereIsSymmetricThroughItsCentre) {
    CWNGBody body;
    body.MakeAlternateGiodesicPolyhedron(1.0, 3, 4, 0);
    const std::vector<CWNGVertex*> vertices = wng_walk::Children<CWNGVertex>(body.getpVertex());
    // Vertex 1, at 0 degrees on the upper ring, mirrors to vertex 8, at 180 degrees on the lower
    // one. N = 3 gives 92 vertices, few enough to try every pair.
    for (const CWNGVertex* v : vertices) {
        const CVector mirrored = v->GetPosition().GetReverse();
        bool found = false;
        for (const CWNGVertex* w : vertices) found = found || (w->GetPosition() == mirrored);
        EXPECT_TRUE(found) << v->GetPosition().x << ' ' << v->GetPosition().y << ' ' << v->GetPosition().z;
    }
}

TEST(Geodesic, TheRoofsOptionLeavesEdgesUnpartneredOnSharedVertices) {
    CWNGBody body;
    body.MakeAlternateGiodesicPolyhedron(1.0, 2, 4, 0);
    EXPECT_EQ(wng_test::Faces(&body), 80);
    // 80 triangles with three edges each: without Condense no edge is paired, although neighbours
    // share their vertex objects.
    EXPECT_EQ(wng_test::OpenEdges(&body), 240);
    // Corners, edge points and face points are made once each.
    EXPECT_EQ(wng_test::Vertices(&body), 42);
    // Every triangle faces outwards.
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(&body))
        EXPECT_GT(f->GetPlane().GetNormal().GetInnerProduct(f->GetPlane().GetOrigin()), 0.0);
}

TEST(Geodesic, CentredOnTheBodysFrame) {
    CWNGBody body(CCoodinate(CVector(10, -5, 2), CVector(1, 0, 0), CVector(0, 1, 0), CVector()));
    body.MakeAlternateGiodesicPolyhedron(3.0, 2, 1, 0);
    EXPECT_EQ(wng_test::Faces(&body), 20);
    for (const CWNGVertex* v : wng_walk::Children<CWNGVertex>(body.getpVertex())) {
        // Offsets are taken from the frame's origin. The lowest points are the upper ring's, at
        // about 3 * 0.447 = 1.34, which leaves room above the limit of 1.
        const CVector d = v->GetPosition() - CVector(10, -5, 2);
        EXPECT_NEAR(d.GetAbsolute(), 3.0, 2e-4);
        // The cap around the top vertex lies above the centre.
        EXPECT_GT(d.z, 1.0);
    }
}

TEST(Geodesic, TooSmallOrTooFineLeavesTheBodyAsItWas) {
    struct Case {
        double radius;
        int frequency;
    };
    // Each case trips a different limit: a radius not above 1e-6, a frequency below 1 and one
    // above 256. The maker returns before it sets the old nodes aside.
    for (const Case c : {Case{1e-7, 2}, Case{1.0, 0}, Case{1.0, 300}}) {
        SCOPED_TRACE(testing::Message() << c.radius << ' ' << c.frequency);
        auto body = wng_test::MakeBody(wng_test::UnitCube());
        CWNGVertex* root = body->getpVertex();
        body->MakeAlternateGiodesicPolyhedron(c.radius, static_cast<unsigned short>(c.frequency), 4, 1);
        EXPECT_EQ(body->getpVertex(), root);
        EXPECT_EQ(wng_test::Faces(body.get()), 6);
        EXPECT_EQ(wng_test::Vertices(body.get()), 8);
    }
}

TEST(Geodesic, ReplacesTheBodysContents) {
    using namespace wng_test_family;
    MyBody body;
    wng_test::Build(&body, wng_test::UnitCube());
    body.MakeAlternateGiodesicPolyhedron(1.0, 2, 3, 1);
    // 15 base faces times 2^2; a cube face left behind would make the count larger.
    EXPECT_EQ(wng_test::Faces(&body), 60);
    EXPECT_EQ(body.getpVertex()->getBody(), &body);
    ExpectFamily(&body, false);
}

TEST(GeodesicPoints, CountsAndTheTrailingZeroVector) {
    // Starts at a value the functions do not write, so the zero seen below must come from them.
    int count = -1;
    EXPECT_EQ(Giodesic::GetVertexOnEdge(1, 1.0, &count), nullptr);
    EXPECT_EQ(count, 0);
    // Frequency 2 puts one point on each edge but none inside a face, so this function still
    // returns null there.
    EXPECT_EQ(Giodesic::GetVertexOnFace(2, 1.0, &count), nullptr);
    EXPECT_EQ(count, 0);

    const std::unique_ptr<CVector[]> edges(Giodesic::GetVertexOnEdge(3, 2.0, &count));
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(count, 30 * 3 - 29);
    // Stops at 60 because the last of the 61 entries is the zero vector, which has no radius to
    // check.
    for (int i = 0; i < 60; ++i) EXPECT_NEAR(edges[i].GetAbsolute(), 2.0, 1e-12);
    EXPECT_TRUE(edges[60].IsZeroVector());
    // The first edge runs from the top vertex to the first of the upper ring.
    EXPECT_GT(edges[0].z, edges[1].z);

    const std::unique_ptr<CVector[]> faces(Giodesic::GetVertexOnFace(4, 1.0, &count));
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(count, 20 * 3);
    for (int i = 0; i < count; ++i) EXPECT_NEAR(faces[i].GetAbsolute(), 1.0, 1e-12);
}

}  // namespace
