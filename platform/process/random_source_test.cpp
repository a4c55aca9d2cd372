/*
 * Pins the generator to known outputs for seeds 1 and 0 and checks that a seed replays its run.
 */
#include "platform/process/random_source.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RandomSource, ClassicSequence)
{
    random_seed(1);
    EXPECT_EQ(random_next(), 41);
    EXPECT_EQ(random_next(), 18467);
    EXPECT_EQ(random_next(), 6334);
    EXPECT_EQ(random_next(), 26500);
    EXPECT_EQ(random_next(), 19169);
}

TEST(RandomSource, SameSeedRepeatsAndStaysInRange)
{
    random_seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int v = random_next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        first.push_back(v);
    }
    random_seed(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random_next(), first[static_cast<std::size_t>(i)]);
    // One step from seed 0 leaves the state at 2531011, and 2531011 >> 16 is 38.
    random_seed(0);
    EXPECT_EQ(random_next(), 38);
}

}  // namespace
}  // namespace platform
