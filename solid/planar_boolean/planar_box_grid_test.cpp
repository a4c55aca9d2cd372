// The box grid hands out every filed box that overlaps the box asked about
// (and may hand out others), each once, whatever the boxes' sizes and
// whether their coordinates are numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "solid/planar_boolean/planar_box_grid.h"

namespace {

using planar::Box;
using planar::BoxGrid;

bool Overlap(const Box& a, const Box& b) {
    if (!planar::Finite(a) || !planar::Finite(b)) return true;
    return planar::Meet(a, b);
}

TEST(PlanarBoxGrid, EveryOverlappingBoxIsHandedOutOnce) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(-50.0, 150.0), size(0.0, 30.0), big(0.0, 200.0);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<Box> boxes;
    for (int i = 0; i < 400; ++i) {
        const double x = at(rng), y = at(rng);
        const double w = i % 40 == 0 ? big(rng) : size(rng), h = i % 40 == 0 ? big(rng) : size(rng);
        boxes.push_back(Box{x, y, x + w, y + h});
    }
    boxes.push_back(Box{nan, 0, 1, 1});
    boxes.push_back(Box{-inf, -inf, inf, inf});
    boxes.push_back(Box{500, 500, 501, 501});  // beyond the bounds
    BoxGrid grid(Box{0, 0, 100, 100}, 5.0, 1024);
    for (std::size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(grid.Add(boxes[i]), i);
    std::vector<Box> questions(boxes.begin(), boxes.begin() + 50);
    questions.push_back(Box{nan, nan, nan, nan});
    questions.push_back(Box{400, 400, 600, 600});
    std::vector<std::size_t> out;
    for (const Box& q : questions) {
        grid.Near(q, out);
        std::vector<std::size_t> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!Overlap(q, boxes[i])) continue;
            EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), i)) << "box " << i;
        }
    }
}

}  // namespace
