// Plants: their light measure and their growth.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/plants/omni_vector.h"
#include "solid/plants/plant.h"
#include "solid/plants/plant_texts.h"
#include "solid/testing/engine_test_support.h"

namespace {

// Grows plants into group nodes held on the test's stack and measures the light that reaches
// points near them. Make fills the root with trunk pieces as bodies and with child groups for
// branches; the light tests then hang further branch ends under the same root, because it is those
// ends that carry the dimming leaf balls. The growth tests count the nodes or read the pieces'
// frames and boxes. The light directions come from the shared COmniVector::Unique(), so expected
// counts are computed from it and not written down.
CCoodinate At(const CVector& o) { return CCoodinate(o, CVector(1, 0, 0), CVector(0, 1, 0), CVector()); }

// A branch end (a branch node without segment nodes below it) at p.
CWNGShiki* BranchEnd(CWNGShiki& parent, const CVector& p) {
    CWNGShiki* n = new CWNGShiki(At(p));
    n->setFlag(CPlantSegment::kBranch);
    parent.SetAsChild(n);
    n->AddObject(At(p));  // a piece does not make it a branch
    return n;
}

// The root counts as a group too, so a plant with two branches and nothing on them gives 3.
int CountGroups(CWNGShiki& root) { return CWNGArray<CWNGShiki>(&root, 0x2000).count; }
int CountBodies(CWNGShiki& root) { return CWNGArray<CWNGBody>(&root, 0x1000).count; }

TEST(Plant, DefaultsAndSegments) {
    CPlant plant;
    EXPECT_EQ(plant.GetFrequency(), 1);
    EXPECT_EQ(plant.GetLeaveSize(), 1.0);
    EXPECT_EQ(plant.GetLeaveTransparency(), 0.5);
    EXPECT_EQ(plant.GetGroundEffect(), 0.25);
    EXPECT_EQ(plant.GetGroundArea(), 90.0);
    EXPECT_EQ(plant.GetRoot(), nullptr);
    EXPECT_EQ(COmniVector::Unique().GetDivision(), 4);
    // The same numbers select bodies and groups in CountBodies and CountGroups; here they are
    // segment codes.
    EXPECT_EQ(plant.GetTrunk().GetCode(), 0x1000);
    EXPECT_EQ(plant.GetBranch().GetCode(), 0x2000);
    EXPECT_EQ(plant.GetLeaf().GetCode(), 0x3000);
    EXPECT_EQ(plant.GetLeaf().GetPlant(), &plant);
    // The index follows the order trunk, branch, leaf, counted from 0, and the next code in the
    // row, 0x4000, raises.
    EXPECT_EQ(CPlant::GetIndexOf(0x3000), 2);
    engine_test::ExpectRaises([] { CPlant::GetIndexOf(0x4000); }, PlantText::kUnknownCode);
    // A copy's segments belong to the copy, and it has no root.
    CWNGShiki root;
    // A fresh plant has a null root anyway, so the plant is grown first to give the copy's null
    // root a meaning.
    plant.Make(root, 2.0, 0.2);
    const CPlant copy(plant);
    EXPECT_EQ(copy.GetRoot(), nullptr);
    EXPECT_EQ(const_cast<CPlant&>(copy).GetBranch().GetPlant(), &copy);
}

TEST(Plant, GroundAreaDecidesWhatIsSky) {
    CPlant plant;
    const CDynamic1D<CVector>& v = COmniVector::Unique().Get();
    struct Case {
        double degrees;
        double cosine;
        int sky;  // directions counted fully
    };
    int upper = 0;
    // The small tolerance keeps horizontal directions, whose z may come out a hair under 0, on the
    // sky side.
    for (int i = 0; i < v.GetSize(); ++i) upper += v[i].z >= -1e-9;
    // The cosine is that of 180 minus the angle: 120 degrees gives cos 60 = 0.5. An area of 0
    // leaves every direction as sky, 180 only the one straight up. The -1 marks a case whose
    // directions are not counted.
    for (const Case c : {Case{120, 0.5, -1}, Case{0, -1.0, v.GetSize()}, Case{180, 1.0, 1}, Case{90, 0.0, upper}}) {
        SCOPED_TRACE(c.degrees);
        plant.SetGroundArea(c.degrees);
        EXPECT_NEAR(plant.GetGroundAreaCos(), c.cosine, 1e-9);
        if (c.sky < 0) continue;
        const double ground = v.GetSize() - c.sky;
        // Sky directions weigh 1 and ground directions the ground effect, by default 0.25.
        EXPECT_NEAR(plant.GetMaxIlluminance(), c.sky + ground * plant.GetGroundEffect(), 1e-9);
    }
}

TEST(Plant, UnshadedPointMeasuresExactlyOneWhateverTheAxis) {
    CPlant plant;
    CWNGShiki root;
    plant.Make(root, 3.0, 0.3);
    // The last axis points downwards and is not of unit length (about 0.97), yet the measure must
    // still be exactly 1.
    for (const CVector& axis : {CVector(0, 0, 1), CVector(1, 0, 0), CVector(0.3, -0.2, -0.9)}) {
        CVector light;
        EXPECT_EQ(plant.MakeHeliotropicCoefficient(CVector(1, 2, 3), axis, light), 1.0);
        // The light comes from the side of the axis.
        EXPECT_GT(light.GetInnerProduct(axis), 0.0);
    }
}

TEST(Plant, LeafBallsDimTheRaysThatPassThem) {
    CPlant plant;
    CWNGShiki root;
    plant.Make(root, 1.0, 0.1);
    BranchEnd(root, CVector(0, 0, 5));
    CWNGShiki* inner = BranchEnd(root, CVector(10, 0, 0));
    BranchEnd(*inner, CVector(10, 0, 5));  // makes `inner` a branch, not an end
    // Collected only after the branches hang in the tree, so that they are among the nodes.
    const CWNGArray<CWNGShiki> nodes(&root, 0x2000);
    struct Case {
        const char* what;
        CVector from;
        CVector along;
        double share;
    };
    // The default ball has radius 1 and lets half the light through, so a ray 0.9 beside the
    // centre keeps 0.5 and one 1.1 beside it keeps 1. In the last case the ray passes both `inner`
    // and the end above it; 0.5 instead of 0.25 shows that `inner` carries no ball.
    const Case cases[] = {
        {"through the centre of the ball", CVector(0, 0, 0), CVector(0, 0, 1), 0.5},
        {"within the radius", CVector(0.9, 0, 0), CVector(0, 0, 1), 0.5},
        {"outside the radius", CVector(1.1, 0, 0), CVector(0, 0, 1), 1.0},
        {"away from the ball", CVector(0, 0, 0), CVector(0, 0, -1), 1.0},
        {"from the ball's centre", CVector(0, 0, 5), CVector(0, 0, 1), 1.0},
        {"past a branch that grows on", CVector(10, 0, -3), CVector(0, 0, 1), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line must be a ray: one unbounded both ways would also meet the ball in the "away"
        // case.
        EXPECT_EQ(plant.GetTransparency(CLine(c.from, c.along, 0.0, CLine::kRay), nodes), c.share);
    }
    // Measuring at a branch end's own centre passes its ball and is dimmed
    // only by the others.
    CVector light;
    const double at_end = plant.MakeHeliotropicCoefficient(CVector(0, 0, 5), CVector(0, 0, 1), light);
    EXPECT_GT(at_end, 0.0);
    EXPECT_LT(at_end, 1.0);
    // Seen from 3 below its centre, the ball of radius 1 covers the directions within about 19.5
    // degrees of the vertical, and this loss adds to that from the other end.
    const double below = plant.MakeHeliotropicCoefficient(CVector(0, 0, 2), CVector(0, 0, 1), light);
    EXPECT_LT(below, at_end);
}

TEST(Plant, GenerationsGrowTheNodesRamificationAndFrequencyImply) {
    struct Case {
        int generations;
        int trunk_pieces, trunk_ramify;
        int branch_pieces, branch_ramify;
        int groups, bodies;
    };
    // In the second row the root, 2 branches and 3 twigs on each make 9 groups; 3 trunk pieces, 2
    // x 3 in the branches and 6 x 2 in the twigs make 21 bodies.
    const Case cases[] = {
        // The root with its trunk pieces, then its branches each of the
        // trunk's piece count, then theirs.
        {1, 3, 2, 2, 3, 1 + 2, 3 + 2 * 3},
        {2, 3, 2, 2, 3, 1 + 2 + 2 * 3, 3 + 2 * 3 + 6 * 2},
        {3, 1, 1, 2, 2, 1 + 1 + 2 + 4, 1 + 1 + 2 * 2 + 4 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generations);
        CPlant plant;
        plant.SetFrequency(c.generations);
        plant.GetTrunk().SetFrequency(c.trunk_pieces);
        plant.GetTrunk().SetRamify(c.trunk_ramify);
        plant.GetBranch().SetFrequency(c.branch_pieces);
        plant.GetBranch().SetRamify(c.branch_ramify);
        for (int i = 0; i < c.branch_ramify; ++i) {
            // Three branches stand at 0, 120 and 240 degrees; the quotient stays under 360, which
            // CSegmentShape::SetAzimuth refuses.
            plant.GetBranch().SetAzimuth(i, 360.0 * i / c.branch_ramify);
            plant.GetBranch().SetLengthMagnify(i, 0.5);
        }
        CWNGShiki root;
        plant.Make(root, 6.0, 0.5);
        EXPECT_EQ(CountGroups(root), c.groups);
        EXPECT_EQ(CountBodies(root), c.bodies);
        // Branches are coded as branches and shrink by their pieces' factors.
        for (CWNGShiki* branch : wng_walk::Children<CWNGShiki>(&root)) {
            EXPECT_EQ(branch->getFlag(), CPlantSegment::kBranch);
            // The trunk's pieces keep the default factor 1, so the first branches are as long as
            // the trunk; the factor 0.5 set above shows only in the twigs, 6 x 0.5 = 3.
            EXPECT_NEAR(branch->GetVolume().GetMax().z, 6.0, 1e-12);
            for (CWNGShiki* twig : wng_walk::Children<CWNGShiki>(branch))
                EXPECT_NEAR(twig->GetVolume().GetMax().z, 3.0, 1e-12);
        }
    }
}

TEST(Plant, TrunkPiecesFollowOneAnotherUpwards) {
    CPlant plant;
    plant.GetTrunk().SetFrequency(4);
    CWNGShiki root;
    plant.Make(root, 8.0, 0.5);
    const std::vector<CWNGBody*> pieces = wng_walk::Children<CWNGBody>(&root);
    // Stops the test on a wrong count, since the loop's figures hold for four pieces only.
    ASSERT_EQ(pieces.size(), 4u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A length of 8 over 4 pieces puts the origins at z = 0, 2, 4 and 6.
        engine_test::ExpectVec(pieces[i]->GetDirection().GetOrigin(), 0, 0, 2.0 * i, 1e-9);
        // The box is measured in the piece's own frame, so its top is 2 for each piece and does
        // not climb with the origin.
        EXPECT_NEAR(pieces[i]->GetVolume().GetMax().z, 2.0, 1e-12);
        EXPECT_EQ(pieces[i]->getFlag(), CPlantSegment::kTrunk);
    }
}

}  // namespace
