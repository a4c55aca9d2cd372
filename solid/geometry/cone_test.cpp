// CCone: generators, ground points, conic codes and asymptotes.
#include "solid/geometry/cone.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectRaises;

// A cone with its apex at apex and its axis tilted by tilt degrees from the
// vertical about the world X axis.
CCone MakeCone(const CVector& apex, double tilt, double angle) {
    CCone c;
    c.setConeAngle(angle);
    c.Rotate(1, tilt);
    c.setOrigin(apex);
    return c;
}

TEST(Cone, ConeAngle) {
    CCone c;
    EXPECT_EQ(c.getConeAngle(), 45.0);
    EXPECT_EQ(c.getConicType(), 255);
    EXPECT_EQ(c.setConeAngle(-1.0), 0);
    EXPECT_EQ(c.setConeAngle(91.0), 0);
    EXPECT_EQ(c.setConeAngle(std::nan("")), 0);
    EXPECT_EQ(c.getConeAngle(), 45.0);
    EXPECT_EQ(c.setConeAngle(30.0), 1);
    EXPECT_NEAR(c.getVector(0.0).x, 0.5, 1e-9);
    const CCone rejected(CCoodinate(), 120.0);
    EXPECT_EQ(rejected.getConeAngle(), 45.0);
}

TEST(Cone, ConicCodes) {
    struct Case {
        CVector apex;
        double tilt;
        double angle;
        unsigned short code;
    };
    const Case cases[] = {
        {CVector(0, 0, -1), 0, 45, 129},   // axis up, apex below: circle
        {CVector(0, 0, 1), 0, 45, 0},      // apex above the ground, axis up
        {CVector(0, 0, 0), 0, 45, 16},     // apex on the ground
        {CVector(0, 0, -1), 60, 45, 65},   // hyperbola
        {CVector(0, 0, 0), 60, 45, 34},    // two crossing generators
        {CVector(0, 0, -1), 30, 45, 128},  // ellipse
        {CVector(0, 0, -1), 45, 45, 66},   // parabola
        {CVector(0, 0, 0), 45, 45, 33},    // one generator
        {CVector(0, 0, 1), 135, 45, 66},   // falling: parabola from above
        {CVector(0, 0, 1), 150, 45, 128},  // falling: ellipse from above
        {CVector(0, 0, 1), 180, 45, 129},  // axis down, apex above: circle
        {CVector(0, 0, -1), 180, 45, 0},
        {CVector(0, 0, 0), 180, 45, 16},
    };
    for (const Case& c : cases) {
        CCone cone = MakeCone(c.apex, c.tilt, c.angle);
        EXPECT_EQ(cone.checkConicType(), c.code) << "tilt " << c.tilt << " apex z " << c.apex.z;
        EXPECT_EQ(cone.getConicType(), c.code);
    }
}

TEST(Cone, FrameChangesForgetTheClassification) {
    CCone c = MakeCone(CVector(0, 0, -1), 0, 45);
    c.checkConicType();
    c.setOrigin(CVector(0, 0, 1));
    EXPECT_EQ(c.getConicType(), 255);
    c.checkConicType();
    c.Rotate(1, 10.0);
    EXPECT_EQ(c.getConicType(), 255);
    c.checkConicType();
    c.moveOrigin(0, CVector(1, 0, 0));
    EXPECT_EQ(c.getConicType(), 255);
    c.checkConicType();
    c.Rotate(CVector(0, 1, 0), 5.0);
    EXPECT_EQ(c.getConicType(), 255);
}

TEST(Cone, GroundPositions) {
    CCone c = MakeCone(CVector(0, 0, -1), 0, 45);
    const CVector g = c.getPosition(0.0);
    EXPECT_NEAR(g.x, 1.0, 1e-9);
    EXPECT_NEAR(g.z, 0.0, 1e-12);
    double az = 0, dist = 0;
    EXPECT_EQ(c.getPosition(CVector(0, 1, 0), &az, &dist), 1);
    EXPECT_NEAR(az, 90.0, 1e-8);  // degrees by the engine's pi
    EXPECT_NEAR(dist, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(c.getPosition(CVector(0, 2, 0), &az, &dist), 0);
    const CVector far = c.getPosition(30.0, 2.0);
    EXPECT_NEAR((far - CVector(0, 0, -1)).GetAbsolute(), 2.0, 1e-12);

    CCone above = MakeCone(CVector(0, 0, 1), 0, 45);
    ExpectRaises([&] { above.getPosition(0.0); }, SolidText::kGeneratorOutside);
    CCone flat = MakeCone(CVector(0, 0, -1), 0, 90);
    ExpectRaises([&] { flat.getPosition(0.0); }, SolidText::kGeneratorHorizontal);
}

TEST(Cone, AsymptotesAreHorizontalGenerators) {
    CCone hyper = MakeCone(CVector(0, 0, -1), 60, 45);
    CVector a, b;
    ASSERT_EQ(hyper.getAsymptote(&a, &b), 2);
    for (const CVector& v : {a, b}) {
        EXPECT_NEAR(v.z, 0.0, 1e-12);
        EXPECT_NEAR(v.GetAbsolute(), 1.0, 1e-12);
        // On the cone: the angle to the axis is the cone angle.
        EXPECT_NEAR(v.GetInnerProduct(hyper.GetZ_Axis()), std::cos(0.7853981633974483), 1e-9);
    }
    CCone para = MakeCone(CVector(0, 0, -1), 45, 45);
    EXPECT_EQ(para.getAsymptote(&a, &b), 1);
    EXPECT_NEAR(a.z, -1.0, 1e-9);  // one unit from the apex along the horizontal generator
    EXPECT_EQ(b == CVector(), 1);
    CCone circle = MakeCone(CVector(0, 0, -1), 0, 45);
    EXPECT_EQ(circle.getAsymptote(&a, &b), 0);
    CCone ellipse = MakeCone(CVector(0, 0, -1), 30, 45);
    EXPECT_EQ(ellipse.getAsymptote(&a, &b), 0);
}

}  // namespace
