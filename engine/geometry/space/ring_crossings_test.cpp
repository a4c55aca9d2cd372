/*
 * Tests the exact turn sign first, then the edge pair test built on it. Hand-made pairs compare
 * RingEdgePairMeets with SegmentsMeetExactly, and random pairs check how far apart the boxes of
 * meeting edges may lie. Edges are given as indices into a vector of vertices, so two vertices at
 * the same place still count as different ends.
 */
#include "engine/geometry/space/ring_crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using triangulation::Vertex;

// The functions tested here read only x and y.
Vertex RingTestPoint(double x, double y) { return Vertex{x, y, x, y, 0, 0, false}; }

TEST(RingCrossings, ExactTurnTellsPointsAHairOffALineWherePlainArithmeticCannot)
{
    // Points on the line y = x at coordinates whose differences round.
    const double a = 0.1, b = 1e8 + 0.3;
    // Equal coordinates put all three points exactly on y = x, whatever the rounding of a and b.
    EXPECT_EQ(triangulation::ExactTurn(a, a, b, b, 7.25, 7.25), 0);
    // One step at 7.25 is about 8.9e-16, which moves the determinant by some 9e-8. That is below
    // the bound of about 1.4e-6, so the exact sum has to decide.
    EXPECT_EQ(triangulation::ExactTurn(a, a, b, b, 7.25, std::nextafter(7.25, 10.0)), 1);
    EXPECT_EQ(triangulation::ExactTurn(a, a, b, b, 7.25, std::nextafter(7.25, 0.0)), -1);
    EXPECT_EQ(triangulation::ExactTurn(0, 0, 1, 0, 0.5, 1), 1);
    EXPECT_EQ(triangulation::ExactTurn(0, 0, 1, 0, 0.5, -1), -1);
    // The classic case where the rounded determinant has the wrong sign.
    std::mt19937 rng(3);
    for (int k = 0; k < 2000; ++k) {
        // Doubles from 0.5 up to 1 are 2^-53 apart, so the sum is exact and the points form a 64
        // by 64 grid of neighbouring values. Subtracting 12 leaves values spaced 2^-49 apart,
        // which loses those steps.
        const double px = 0.5 + std::ldexp(static_cast<double>(rng() % 64), -53);
        const double py = 0.5 + std::ldexp(static_cast<double>(rng() % 64), -53);
        const int t = triangulation::ExactTurn(12, 12, 24, 24, px, py);
        // The line through (12,12) and (24,24) is y = x, so comparing the coordinates gives the
        // true sign.
        EXPECT_EQ(t, py > px ? 1 : (py < px ? -1 : 0)) << px << " " << py;
    }
}

TEST(RingCrossings, EdgesMeetWhereTheyCrossTouchOrOverlap)
{
    struct Case {
        const char* name;
        double ax, ay, bx, by, cx, cy, dx, dy;
        bool meet;
    };
    // The tiny-angle pairs fall under the parallel limit: the crossing one has a determinant of
    // 2e-8 against 1e-4, so it is settled exactly. In the one just short, the second edge stops at
    // x = 4 at height 0.59e-9, above the first edge's 0.4e-9. A zero-length edge gives 0 against 0
    // and takes the same path.
    const Case cases[] = {
        {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, true},
        {"apart", 0, 0, 10, 0, 0, 1, 10, 1, false},
        {"an end on the other edge", 0, 0, 10, 0, 5, 0, 5, 5, true},
        {"ends at the same point", 0, 0, 10, 0, 10, 0, 12, 5, true},
        {"along one line, overlapping", 0, 0, 10, 0, 5, 0, 15, 0, true},
        {"along one line, touching", 0, 0, 10, 0, 10, 0, 15, 0, true},
        {"along one line, apart", 0, 0, 10, 0, 11, 0, 15, 0, false},
        {"parallel a hair apart", 0, 0, 10, 0, 2, 1e-12, 8, 1e-12, false},
        {"crossing at a tiny angle", 0, 0, 10, 1e-9, 0, 1e-9, 10, 0, true},
        {"a tiny angle, just short", 0, 0, 10, 1e-9, 0, 1e-9, 4, 1e-9 - 0.41e-9, false},
        {"nearly parallel, far apart along", 0, 0, 10, 1e-9, 20, 1e-9, 30, 0, false},
        {"a zero-length edge on the other", 0, 0, 10, 0, 4, 0, 4, 0, true},
        {"a zero-length edge beside it", 0, 0, 10, 0, 4, 1e-300, 4, 1e-300, false},
    };
    for (const Case& c : cases) {
        const std::vector<Vertex> v{RingTestPoint(c.ax, c.ay), RingTestPoint(c.bx, c.by), RingTestPoint(c.cx, c.cy),
                                    RingTestPoint(c.dx, c.dy)};
        EXPECT_EQ(triangulation::RingEdgePairMeets(v, 0, 1, 2, 3), c.meet) << c.name;
        // The answer must not depend on which edge comes first.
        EXPECT_EQ(triangulation::RingEdgePairMeets(v, 2, 3, 0, 1), c.meet) << c.name << " (swapped)";
        EXPECT_EQ(triangulation::SegmentsMeetExactly(v[0], v[1], v[2], v[3]), c.meet) << c.name << " (exactly)";
    }
    // Neighbouring edges of a ring share their common end, which does not
    // count; a coordinate that is not a number meets nothing.
    const std::vector<Vertex> v{RingTestPoint(0, 0), RingTestPoint(10, 0), RingTestPoint(0, 10),
                                RingTestPoint(std::nan(""), 1)};
    EXPECT_FALSE(triangulation::RingEdgePairMeets(v, 0, 1, 1, 2));
    // Comparisons with NaN are false, so neither the parallel check nor the outside check settles
    // this pair; it goes on to IntersectLines2D.
    EXPECT_FALSE(triangulation::RingEdgePairMeets(v, 0, 1, 2, 3));
}

// Any pair the answer says meet has boxes within the margin the search
// walks with (1e-8 of the spread): random short edges, many nearly
// parallel, in a field of size 100 far from the origin.
TEST(RingCrossings, EdgesThatMeetHaveBoxesWithinTheMargin)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> unit(0, 1);
    const double margin = 1e-8 * 100;
    int met = 0;
    for (int k = 0; k < 20000; ++k) {
        const double x = 5000 + 100 * unit(rng), y = -3000 + 100 * unit(rng), t = 2 * M_PI * unit(rng);
        // Odd rounds turn the second edge by at most 5e-8 radians, for the exact path; even rounds
        // turn it by up to 1 radian.
        const double s = k % 2 ? 1e-7 * (unit(rng) - 0.5) : 2 * (unit(rng) - 0.5);
        const double l1 = 10 * unit(rng), l2 = 10 * unit(rng), off = 5 * (unit(rng) - 0.5);
        const double sx = x + off * std::cos(t + 1.3), sy = y + off * std::sin(t + 1.3);
        const std::vector<Vertex> v{RingTestPoint(x, y), RingTestPoint(x + l1 * std::cos(t), y + l1 * std::sin(t)),
                                    RingTestPoint(sx, sy),
                                    RingTestPoint(sx + l2 * std::cos(t + s), sy + l2 * std::sin(t + s))};
        if (!triangulation::RingEdgePairMeets(v, 0, 1, 2, 3)) continue;
        ++met;
        // The larger low end minus the smaller high end is the gap between the boxes, negative
        // when they overlap: [0,4] and [5,9] give 1, [0,4] and [3,9] give -1.
        EXPECT_LE(std::max(std::min(v[0].x, v[1].x), std::min(v[2].x, v[3].x)) -
                      std::min(std::max(v[0].x, v[1].x), std::max(v[2].x, v[3].x)),
                  margin);
        EXPECT_LE(std::max(std::min(v[0].y, v[1].y), std::min(v[2].y, v[3].y)) -
                      std::min(std::max(v[0].y, v[1].y), std::max(v[2].y, v[3].y)),
                  margin);
    }
    // Enough pairs must meet, or the margin checks would hardly have run.
    EXPECT_GT(met, 1000);
}

}  // namespace
