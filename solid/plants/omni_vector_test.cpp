// The shared sampling directions.
#include <gtest/gtest.h>

#include "solid/plants/omni_vector.h"

namespace {

TEST(OmniVector, DivisionNHoldsTenNSquaredPlusTwoUnitVectors) {
    COmniVector& omni = COmniVector::Unique();
    const int before = omni.GetDivision();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        omni.SetDivision(n);
        EXPECT_EQ(omni.GetDivision(), n);
        ASSERT_EQ(omni.Get().GetSize(), 10 * n * n + 2);
        CVector sum;
        for (int i = 0; i < omni.Get().GetSize(); ++i) {
            EXPECT_NEAR(omni[i].GetAbsolute(), 1.0, 1e-12) << i;
            sum += omni[i];
        }
        // Spread over the whole sphere: they balance out (to the engine pi).
        EXPECT_LT(sum.GetAbsolute(), 1e-7);
    }
    // The first one is straight up, as the icosahedron's top vertex.
    EXPECT_EQ(omni[0].z, 1.0);
    omni.SetDivision(0);
    EXPECT_EQ(omni.GetDivision(), 5);
    omni.SetDivision(before);
}

}  // namespace
