// Plant segments and their pieces: defaults, setters, copies and bending.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_messages.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/plants/plant.h"
#include "solid/plants/plant_segment.h"
#include "solid/plants/plant_texts.h"
#include "solid/testing/engine_test_support.h"

namespace {

// Checks segments, their pieces and the plant's setters against values worked out by hand. The
// setter test runs one table of limits through a single loop, and the ramify and copy tests look
// at the pieces' back pointers as well as their values. The bending tests call CheckGravity and
// CheckHeliotropism directly on frames, without growing branches. The light test first measures
// with no root set, then gives the plant a root and hangs one shading node under it, so its two
// halves must stay in that order.
TEST(SegmentShape, Defaults) {
    const CSegmentShape s;
    EXPECT_EQ(s.GetAzimuth(), 180.0);
    EXPECT_EQ(s.GetIncline(), 30.0);
    EXPECT_EQ(s.GetLengthMagnify(), 1.0);
    EXPECT_EQ(s.GetWidthMagnify(), 1.0);
    EXPECT_EQ(s.GetTrigger(), 1.0);
    // The conversion has to use this very factor: pi / 180 agrees with it in only the first 11
    // significant digits, and EXPECT_DOUBLE_EQ allows just 4 units in the last place.
    EXPECT_DOUBLE_EQ(s.GetRadianIncline(), 30.0 * 0.017453292519444445);
}

// Every validating setter: the last value accepted on each side, the first
// refused with its message, and the value kept after a refusal.
TEST(PlantSetters, RangesAndMessages) {
    // Setters and getters all go through double so that one loop serves them. The int setters
    // truncate, so their rows need whole numbers: 0.5 would arrive as 0.
    struct Case {
        const char* what;
        std::function<void(double)> set;
        std::function<double()> get;
        double low_ok, low_bad;
        const char* low_text;
        double high_ok, high_bad;
        const char* high_text;
    };
    CSegmentShape s;
    CPlant plant;
    // Gives the start and finish rows their upper limit: 3 is accepted and 4 refused.
    plant.SetFrequency(3);
    // Taken from the plant and not built alone, since a segment without a plant has no upper limit
    // for start and finish. The reference stays good because no row resizes the plant's part
    // array.
    CPlantSegment& g = plant.GetBranch();
    using namespace PlantText;
    // The lambdas hold s, plant and g by reference, so these must be declared first. Leaf size has
    // no upper limit; its last columns use NAN instead, which fails r > 0 and so gives the lower
    // message. The generations row stands last because it leaves the plant at 16, with which a
    // start of 4 would be accepted.
    const Case cases[] = {
        {"azimuth", [&](double v) { s.SetAzimuth(v); }, [&] { return s.GetAzimuth(); }, 0, -0.1, kAzimuthBelow, 359.9, 360, kAzimuthAbove},
        {"incline", [&](double v) { s.SetIncline(v); }, [&] { return s.GetIncline(); }, 0, -1, kInclineBelow, 179.9, 180, kInclineAbove},
        {"length", [&](double v) { s.SetLengthMagnify(v); }, [&] { return s.GetLengthMagnify(); }, 0.001, 0, kLengthBelow, 1, 1.001, kLengthAbove},
        {"width", [&](double v) { s.SetWidthMagnify(v); }, [&] { return s.GetWidthMagnify(); }, 0.001, 0, kWidthBelow, 1, 1.5, kWidthAbove},
        {"trigger", [&](double v) { s.SetTrigger(v); }, [&] { return s.GetTrigger(); }, 0, -0.5, kTriggerBelow, 1, 2, kTriggerAbove},
        {"frequency", [&](double v) { g.SetFrequency(int(v)); }, [&] { return double(g.GetFrequency()); }, 1, 0, kPiecesBelow, 10, 11, kPiecesAbove},
        {"gravity", [&](double v) { g.SetGravityTolerance(v); }, [&] { return g.GetGravityTolerance(); }, 0.01, 0, kGravityBelow, 1, 1.01, kGravityAbove},
        {"heliotropism", [&](double v) { g.SetHeliotropicEffect(v); }, [&] { return g.GetHeliotropicEffect(); }, 0, -0.01, kHeliotropicBelow, 1, 1.01, kHeliotropicAbove},
        {"shade", [&](double v) { g.SetShadeTolerance(v); }, [&] { return g.GetShadeTolerance(); }, 0, -0.01, kShadeBelow, 1, 1.01, kShadeAbove},
        {"withering", [&](double v) { g.SetWitheringEffect(v); }, [&] { return g.GetWitheringEffect(); }, 0, -0.01, kWitheringBelow, 1, 1.01, kWitheringAbove},
        {"start", [&](double v) { g.SetDistributionStart(int(v)); }, [&] { return double(g.GetDistributionStart()); }, 1, 0, kStartBelow, 3, 4, kStartAbove},
        {"finish", [&](double v) { g.SetDistributionFinish(int(v)); }, [&] { return double(g.GetDistributionFinish()); }, 1, 0, kFinishBelow, 3, 4, kFinishAbove},
        {"critical", [&](double v) { g.SetCriticalQuantity(v); }, [&] { return g.GetCriticalQuantity(); }, 0, -0.01, kCriticalBelow, 1, 1.01, kCriticalAbove},
        {"leaf size", [&](double v) { plant.SetLeaveSize(v); }, [&] { return plant.GetLeaveSize(); }, 0.01, 0, kLeafSizeBelow, 1e9, NAN, kLeafSizeBelow},
        {"leaf transparency", [&](double v) { plant.SetLeaveTransparency(v); }, [&] { return plant.GetLeaveTransparency(); }, 0, -0.01, kLeafTransparencyBelow, 1, 1.01, kLeafTransparencyAbove},
        {"ground effect", [&](double v) { plant.SetGroundEffect(v); }, [&] { return plant.GetGroundEffect(); }, 0, -0.01, kGroundEffectBelow, 1, 1.01, kGroundEffectAbove},
        {"ground area", [&](double v) { plant.SetGroundArea(v); }, [&] { return plant.GetGroundArea(); }, 0, -1, kGroundAreaBelow, 180, 181, kGroundAreaAbove},
        {"generations", [&](double v) { plant.SetFrequency(int(v)); }, [&] { return double(plant.GetFrequency()); }, 1, 0, kRamificationBelow, 16, 17, kRamificationAbove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(c.low_ok);
        // Where low_ok is also the default, as with 1 for frequency, this passes even if nothing
        // was stored; the high_ok check below closes that gap.
        EXPECT_EQ(c.get(), c.low_ok);
        engine_test::ExpectRaises([&] { c.set(c.low_bad); }, c.low_text);
        // The refused value must not have been stored before the raise.
        EXPECT_EQ(c.get(), c.low_ok);
        c.set(c.high_ok);
        EXPECT_EQ(c.get(), c.high_ok);
        engine_test::ExpectRaises([&] { c.set(c.high_bad); }, c.high_text);
        EXPECT_EQ(c.get(), c.high_ok);
    }
}

TEST(PlantSegment, RamifyKeepsThePiecesItHas) {
    CPlantSegment seg(CPlantSegment::kBranch);
    CSegmentShape piece(&seg);
    piece.SetAzimuth(45);
    seg.AddShape(piece);
    // Grows from 1 piece to 3: index 0 keeps its 45 degrees, while 1 and 2 are new with the
    // default 180.
    seg.SetRamify(3);
    ASSERT_EQ(seg.GetRamify(), 3);
    EXPECT_EQ(seg.GetShape(0).GetAzimuth(), 45.0);
    EXPECT_EQ(seg.GetShape(1).GetAzimuth(), 180.0);
    // SetRamify has to fill in the back pointer of the pieces it makes itself.
    EXPECT_EQ(seg.GetShape(2).GetSegment(), &seg);
    seg.SetAzimuth(2, 90);
    EXPECT_EQ(seg.GetShape(2).GetAzimuth(), 90.0);
    try {
        // 3 is the first index past 0 .. 2. The array throws a CString here, not the CExcept of
        // the setters. ADD_FAILURE does not end the test, so the shrink to 0 below is still
        // checked.
        seg.GetShape(3);
        ADD_FAILURE() << "no exception";
    } catch (const CString& text) {
        EXPECT_EQ(text, SolidText::kIndexOverflow);
    }
    seg.SetRamify(0);
    EXPECT_EQ(seg.GetRamify(), 0);
}

TEST(PlantSegment, CopyHasTheSameSettingsAndPiecesOfItsOwn) {
    CPlantSegment seg(CPlantSegment::kLeaf);
    seg.SetRamify(2);
    seg.SetIncline(1, 60);
    // Accepted only because seg has no plant: under a default plant, which has one generation,
    // both 2 and 5 would be refused.
    seg.SetDistributionStart(2);
    seg.SetDistributionFinish(5);
    seg.SetCriticalQuantity(0.25);
    const CPlantSegment copy(seg);
    EXPECT_EQ(copy.GetCode(), CPlantSegment::kLeaf);
    EXPECT_EQ(copy.GetRamify(), 2);
    EXPECT_EQ(copy.GetShape(1).GetIncline(), 60.0);
    // Equal values alone would not show a piece that still points at seg.
    EXPECT_EQ(copy.GetShape(1).GetSegment(), &copy);
    EXPECT_EQ(copy.GetDistributionStart(), 2);
    EXPECT_EQ(copy.GetDistributionFinish(), 5);
    EXPECT_EQ(copy.GetCriticalQuantity(), 0.25);
}

TEST(PlantSegment, GravityBendsHorizontalFramesAndLeavesVerticalOnes) {
    CPlantSegment seg;
    CCoodinate vertical;
    // z is parallel to (0, 0, -1), so their cross product is zero and gives no axis; CheckGravity
    // catches the exception from Rotate and keeps the frame.
    seg.CheckGravity(vertical);
    engine_test::ExpectVec(vertical.GetZ_Axis(), 0, 0, 1);

    seg.SetGravityTolerance(0.5);
    // z along +x: turned by 45 degrees about z x (0, 0, -1) = (0, 1, 0).
    CCoodinate horizontal(CVector(), CVector(0, 1, 0), CVector(0, 0, 1), CVector(1, 0, 0));
    seg.CheckGravity(horizontal);
    const double h = std::sqrt(0.5);
    // acos(0) is 90 degrees, times 0.5 is 45, which takes z from (1, 0, 0) to about (0.707, 0,
    // -0.707).
    engine_test::ExpectVec(horizontal.GetZ_Axis(), h, 0, -h, 1e-9);
}

TEST(PlantSegment, LightBendsTowardsTheOpenSide) {
    CPlant plant;
    CPlantSegment& seg = plant.GetTrunk();
    // With the default of 1 the smallest loss of light would stop the turn; 0 lets it through at
    // any measure.
    seg.SetShadeTolerance(0.0);
    seg.SetHeliotropicEffect(1.0);
    // With nothing shading and the ground dark, light comes from above: a
    // frame leaning sideways turns up.
    plant.SetGroundEffect(0.0);
    CCoodinate leaning(CVector(), CVector(0, 1, 0), CVector(), CVector(1, 0, 1));
    EXPECT_EQ(seg.CheckHeliotropism(leaning, &plant), 1);
    // The return value of 1 is not enough, as it also comes back when the frame finds no direction
    // to turn to. The margin of 0.01 asks for a real turn from the starting 0.707.
    EXPECT_GT(leaning.GetZ_Axis().z, std::sqrt(0.5) + 0.01);
    // A leaf ball above shades the point: too dark for a segment that needs
    // all the light.
    CWNGShiki root;
    // Sets the root that the light measurement searches for nodes. The trunk has no child pieces
    // here, so no branch grows and the node added below is the only one that can shade.
    plant.Make(root, 1.0, 0.1);
    CWNGShiki* leaf = new CWNGShiki(CCoodinate(CVector(0, 0, 2), CVector(1, 0, 0), CVector(0, 1, 0), CVector()));
    // Only a branch node with no segment node under it carries a leaf ball, so the flag must be
    // kBranch. At distance 2 with the default size of 1, the ball dims rays within 30 degrees of
    // straight up to 0.5.
    leaf->setFlag(CPlantSegment::kBranch);
    root.SetAsChild(leaf);
    seg.SetShadeTolerance(1.0);
    CCoodinate kept(CVector(), CVector(0, 1, 0), CVector(), CVector(1, 0, 1));
    EXPECT_EQ(seg.CheckHeliotropism(kept, &plant), 0);
    // The check against the shade tolerance comes before any turning, so the frame must be as it
    // was built, hence the tight 1e-12.
    engine_test::ExpectVec(kept.GetZ_Axis(), std::sqrt(0.5), 0, std::sqrt(0.5), 1e-12);
}

}  // namespace
