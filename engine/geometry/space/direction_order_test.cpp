/*
 * Checks DirectionOrder against atan2 itself, pair by pair. MixedDirections builds one list of
 * 1094 directions, and the first test compares each of them with the whole list, so a pair is
 * tried in both argument orders. The second test feeds in coordinates that are not numbers.
 */
#include "engine/geometry/space/direction_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using triangulation::DirectionOrder;

struct Dir {
    double x, y;
};

// Directions of every kind the order has to tell: random ones, along and a
// hair off both axes (with signed zeros), a hair apart from one another,
// the zero direction, and some with huge or tiny lengths.
std::vector<Dir> MixedDirections()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<Dir> d;
    for (int k = 0; k < 150; ++k) d.push_back({unit(rng), unit(rng)});
    for (double x : {1.0, -1.0, 3.5, -1e-3})
        for (double y : {0.0, -0.0, 1e-17, -1e-17, 1e-11, -1e-11, 1e-9, -1e-9}) d.push_back({x, y}), d.push_back({y, x});
    d.push_back({0.0, 0.0}), d.push_back({-0.0, 0.0}), d.push_back({0.0, -0.0}), d.push_back({-0.0, -0.0});
    const std::size_t n = d.size();
    for (std::size_t k = 0; k < n; k += 3) {
        const double a = std::atan2(d[k].y, d[k].x);
        // These offsets fall on both sides of the key cutoff of 1e-12: a turn of 1e-13 leaves the
        // keys so close that atan2 decides, while 1e-11 parts them by about 5e-12 or more, so the
        // keys decide.
        for (double off : {1e-16, 1e-13, 1e-11, 2e-10, 1e-8})
            d.push_back({std::cos(a + off), std::sin(a + off)}), d.push_back({2 * std::cos(a - off), 2 * std::sin(a - off)});
        // Both scales keep nonzero lengths inside the range Key accepts, so these still get a key.
        d.push_back({d[k].x * 1e150, d[k].y * 1e150}), d.push_back({d[k].x * 1e-150, d[k].y * 1e-150});
    }
    return d;
}

TEST(DirectionOrder, OrdersAndEqualsDirectionsAsTheirAtan2Angles)
{
    const std::vector<Dir> d = MixedDirections();
    int differ = 0;
    for (const Dir& a : d)
        for (const Dir& b : d) {
            const double ta = std::atan2(a.y, a.x), tb = std::atan2(b.y, b.x);
            const int want = ta < tb ? -1 : (tb < ta ? 1 : 0);
            const int got = DirectionOrder::Compare(a.x, a.y, b.x, b.y);
            if (got != want || DirectionOrder::Same(a.x, a.y, b.x, b.y) != (ta == tb)) {
                ADD_FAILURE() << a.x << "," << a.y << " against " << b.x << "," << b.y << ": " << got << " for " << want;
                if (++differ > 10) return;
            }
        }
}

TEST(DirectionOrder, ADirectionWithoutANumberIsNeitherBeforeNorAfterNorTheSame)
{
    const double nan = std::nan("");
    EXPECT_EQ(DirectionOrder::Compare(nan, 1, 1, 1), 0);
    EXPECT_EQ(DirectionOrder::Compare(1, 1, 1, nan), 0);
    // A NaN angle equals nothing, itself included, so even identical arguments are not the same.
    EXPECT_FALSE(DirectionOrder::Same(nan, 1, nan, 1));
}

}  // namespace
