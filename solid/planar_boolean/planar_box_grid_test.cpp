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

using GridBox = planar::Box;
using planar::BoxGrid;

bool Overlap(const GridBox& a, const GridBox& b) {
    if (!planar::Finite(a) || !planar::Finite(b)) return true;
    return planar::Meet(a, b);
}

const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

// Small boxes, some over many cells, some not finite, one beyond the bounds
// of the grid.
std::vector<GridBox> Boxes() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(-50.0, 150.0), size(0.0, 30.0), big(0.0, 200.0);
    std::vector<GridBox> boxes;
    for (int i = 0; i < 400; ++i) {
        const double x = at(rng), y = at(rng);
        const double w = i % 40 == 0 ? big(rng) : size(rng), h = i % 40 == 0 ? big(rng) : size(rng);
        boxes.push_back(GridBox{x, y, x + w, y + h});
    }
    boxes.push_back(GridBox{nan, 0, 1, 1});
    boxes.push_back(GridBox{-inf, -inf, inf, inf});
    boxes.push_back(GridBox{500, 500, 501, 501});
    return boxes;
}

// Every box filed and not taken out that overlaps a question is handed out
// for it, each box once, and no box taken out is.
void ExpectAnswers(BoxGrid& grid, const std::vector<GridBox>& boxes, const std::vector<bool>& removed) {
    std::vector<GridBox> questions(boxes.begin(), boxes.begin() + 50);
    questions.push_back(GridBox{nan, nan, nan, nan});
    questions.push_back(GridBox{400, 400, 600, 600});
    std::vector<std::size_t> out;
    for (const GridBox& q : questions) {
        grid.Near(q, out);
        std::vector<std::size_t> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const bool handed = std::binary_search(sorted.begin(), sorted.end(), i);
            if (removed[i]) {
                EXPECT_FALSE(handed) << "box " << i;
            } else if (Overlap(q, boxes[i])) {
                EXPECT_TRUE(handed) << "box " << i;
            }
        }
    }
}

TEST(PlanarBoxGrid, EveryOverlappingBoxIsHandedOutOnce) {
    const std::vector<GridBox> boxes = Boxes();
    BoxGrid grid(GridBox{0, 0, 100, 100}, 5.0, 1024);
    for (std::size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(grid.Add(boxes[i]), i);
    ExpectAnswers(grid, boxes, std::vector<bool>(boxes.size(), false));
}

// Boxes taken out, of every kind (over few cells, over many, not finite),
// are not handed out again; those left are, and a box taken out and filed
// again under a new number is handed out by that number.
TEST(PlanarBoxGrid, BoxesTakenOutAreNotHandedOut) {
    std::vector<GridBox> boxes = Boxes();
    BoxGrid grid(GridBox{0, 0, 100, 100}, 5.0, 1024);
    for (std::size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(grid.Add(boxes[i]), i);
    std::vector<bool> removed(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); i += 3) {
        grid.Remove(i, boxes[i]);
        removed[i] = true;
    }
    grid.Remove(boxes.size() - 2, boxes[boxes.size() - 2]);
    removed[boxes.size() - 2] = true;
    for (std::size_t i = 0; i < 40; i += 3) {
        boxes.push_back(boxes[i]);
        removed.push_back(false);
        ASSERT_EQ(grid.Add(boxes.back()), boxes.size() - 1);
    }
    ExpectAnswers(grid, boxes, removed);
}

// Bounds far wider than any cell asked of them: a cell of an infinite size
// (the mean size of boxes that overflows) makes one cell instead of the
// most the bounds allow, and the grid still answers.
TEST(PlanarBoxGrid, CellsOfAnInfiniteSizeMakeOneCell) {
    const GridBox far{-1e300, -1e300, 1e300, 1e300};
    BoxGrid grid(far, inf, 2048);
    EXPECT_EQ(grid.CellsOf(GridBox{nan, nan, nan, nan}), 1u);
    const std::vector<GridBox> boxes{far, GridBox{0, 0, 1, 1}, GridBox{1e299, 1e299, 1e300, 1e300}};
    for (std::size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(grid.Add(boxes[i]), i);
    std::vector<std::size_t> out;
    for (const GridBox& q : boxes) {
        grid.Near(q, out);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, (std::vector<std::size_t>{0, 1, 2})) << q.x0;
    }
    // A cell that is not a number falls back to the unit, within the most.
    BoxGrid unit(GridBox{0, 0, 10, 10}, nan, 2048);
    EXPECT_EQ(unit.CellsOf(GridBox{nan, nan, nan, nan}), 11u * 11u);
}

}  // namespace
