// Solids of revolution.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"

namespace {

const std::vector<XY> kCylinder = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};

// Vertex positions and face loops of a body, as text.
std::string RevolutionDump(CWNGBody& body) {
    std::ostringstream out;
    for (const CWNGVertex* v : wng_walk::Children<CWNGVertex>(body.getpVertex()))
        out << "v " << v->GetPosition().x << ' ' << v->GetPosition().y << ' ' << v->GetPosition().z << '\n';
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(&body)) {
        out << "f";
        for (const CWNGLoop* l : wng_walk::Children<CWNGLoop>(f))
            for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(l)) out << ' ' << e->getSttVrtx();
        out << '\n';
    }
    return out.str();
}

int RevolutionEulerCharacteristic(CWNGBody& body) {
    return wng_test::Vertices(&body) - wng_test::Edges(&body) / 2 + wng_test::Faces(&body);
}

TEST(Revolution, ClosedTurnOfARectangleIsACylinder) {
    CWNGBody body;
    ASSERT_EQ(body.MakeRevolution(4, kCylinder.data(), 12, 0.0), 1);
    // A bottom cap, a band of 12 quadrilaterals and a top cap.
    EXPECT_EQ(wng_test::Faces(&body), 14);
    EXPECT_EQ(wng_test::OpenEdges(&body), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
    EXPECT_EQ(body.SetCondition(), 3);
    EXPECT_EQ(RevolutionEulerCharacteristic(body), 2);
    // The regular 12-gon of radius 1 has area 3.
    body.SetMinMaxBox(1);
    EXPECT_NEAR(body.GetCapacity(), 3.0 * 2.0, 1e-3);
    // Caps face down and up.
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(&body);
    EXPECT_NEAR(faces.front()->GetPlane().GetNormal().z, -1.0, 1e-9);
    EXPECT_NEAR(faces.back()->GetPlane().GetNormal().z, 1.0, 1e-9);
    EXPECT_NEAR(faces.back()->GetPlane().GetOrigin().z, 2.0, 1e-12);
}

TEST(Revolution, ConesAndSpindlesCloseOverTheAxis) {
    struct Case {
        const char* what;
        std::vector<XY> profile;
        double volume;  // of the 16-gon solid
    };
    // Area of the regular 16-gon of radius 1.
    const double a16 = 8.0 * std::sin(SolidPi / 8.0);
    const Case cases[] = {
        {"cone with its tip down", {{0, 0}, {1, 3}, {0, 3}}, a16 * 3.0 / 3.0},
        {"cone with its tip up", {{0, 0}, {1, 0}, {0, 3}}, a16 * 3.0 / 3.0},
        {"double cone", {{0, 0}, {1, 1}, {0, 2}}, 2.0 * a16 / 3.0},
        {"tube closed by flat caps on a shelf", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, a16 * 4.0 + a16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWNGBody body;
        ASSERT_EQ(body.MakeRevolution(static_cast<int>(c.profile.size()), c.profile.data(), 16, 0.0), 1);
        EXPECT_EQ(wng_test::OpenEdges(&body), 0);
        EXPECT_TRUE(wng_test::PartnersConsistent(&body));
        EXPECT_EQ(RevolutionEulerCharacteristic(body), 2);
        body.SetMinMaxBox(1);
        EXPECT_NEAR(body.GetCapacity(), c.volume, 1e-3);
    }
}

TEST(Revolution, OpenSweepLeavesExactlyItsTwoEndsOpen) {
    CWNGBody body;
    ASSERT_EQ(body.MakeRevolution(4, kCylinder.data(), 3, 30.0), 1);
    EXPECT_FALSE(wng_test::PartnersConsistent(&body));
    // Each end is open along its cap edges and the band edge between them.
    const CWNGArray<CWNGEdge> edges(&body, 0x200);
    int open = 0;
    for (int i = 0; i < edges.count; ++i) {
        const CWNGEdge* e = edges.items[i];
        if (e->GetHalf()) continue;
        ++open;
        // Both ends of an open edge lie in the plane y = 0 or in the plane at
        // 90 degrees (x = 0).
        const CVector a = e->getSttVrtx()->GetPosition();
        const CVector b = e->getEndVrtx()->GetPosition();
        const bool start_plane = std::fabs(a.y) < 1e-9 && std::fabs(b.y) < 1e-9;
        const bool end_plane = std::fabs(a.x) < 1e-4 && std::fabs(b.x) < 1e-4;
        EXPECT_TRUE(start_plane || end_plane) << a.x << ' ' << a.y << " - " << b.x << ' ' << b.y;
    }
    EXPECT_EQ(open, 6);
    // Caps are sectors: three steps and the axis vertex.
    EXPECT_EQ(body.getChldFace()->getChldLoop()->GetVertexSize(), 5);
}

TEST(Revolution, RefusedProfilesLeaveTheBodyAsItWas) {
    struct Case {
        const char* what;
        std::vector<XY> profile;
        int divisions;
    };
    const Case cases[] = {
        {"second point on the axis", {{1, 0}, {0, 1}, {1, 2}}, 12},
        {"a negative distance", {{0, 0}, {1, 0}, {-1, 2}}, 12},
        {"no point off the axis", {{0, 0}, {0, 2}}, 12},
        {"a single point", {{1, 0}}, 12},
        {"a closed turn of two steps", {{1, 0}, {1, 2}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto body = wng_test::MakeBody(wng_test::UnitCube());
        const std::string before = RevolutionDump(*body);
        EXPECT_EQ(body->MakeRevolution(static_cast<int>(c.profile.size()), c.profile.data(), c.divisions, 0.0), 0);
        EXPECT_EQ(RevolutionDump(*body), before);
    }
}

TEST(Revolution, SweepsAboutTheBodysFrame) {
    // The frame's z axis runs along world x, its origin at (5, 0, 0).
    CWNGBody body(CCoodinate(CVector(5, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1), CVector(1, 0, 0)));
    ASSERT_EQ(body.MakeRevolution(4, kCylinder.data(), 8, 0.0), 1);
    body.SetMinMaxBox(1);
    EXPECT_NEAR(body.GetVolume().GetMin().x, 5.0, 1e-9);
    EXPECT_NEAR(body.GetVolume().GetMax().x, 7.0, 1e-9);
    for (const CWNGVertex* v : wng_walk::Children<CWNGVertex>(body.getpVertex()))
        EXPECT_LE(std::hypot(v->GetPosition().y, v->GetPosition().z), 1.0 + 1e-4);
}

TEST(Revolution, MadeBodyCopiesAndUsesTheFactorySlots) {
    using namespace wng_test_family;
    MyBody body;
    ASSERT_EQ(body.MakeRevolution(4, kCylinder.data(), 6, 0.0), 1);
    ExpectFamily(&body, false);
    // The vertices are plain members of the vertex list, so a copy keeps
    // every edge's vertex and partner.
    std::unique_ptr<CWNGBody> copy(body.DupObject(1));
    EXPECT_EQ(wng_test::Vertices(copy.get()), 12);
    EXPECT_TRUE(wng_test::PartnersConsistent(copy.get()));
    ExpectFamily(copy.get(), false);
}

}  // namespace
