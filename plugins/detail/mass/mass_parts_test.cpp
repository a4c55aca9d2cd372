// MASS apart from a host: the target layers' list text and flags, the
// splitting at delimiters, and the arrow, square and pixel-run shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plugins/detail/mass/layer_lists.h"
#include "plugins/detail/mass/mark_shapes.h"

namespace {

// The expected flag text holds one character per layer, '0' except at the layers given. The index
// is not range-checked here, so pass layers from 0 to kLayerFlags - 1.
std::string mass_on(std::initializer_list<int> layers)
{
    std::string f(mass::kLayerFlags, '0');
    for (int n : layers) f[static_cast<size_t>(n)] = '1';
    return f;
}

TEST(MassLayerLists, RangesNumbersAndEmptyPieces)
{
    // A range may run downwards: "5-3" sets 3, 4 and 5. The blank before 7 and the empty piece
    // between the commas add nothing. The way back lists single numbers in rising order, so the
    // range is not restored.
    const std::string flags = mass::layer_flags_from_list("5-3, 7,,9");
    EXPECT_EQ(flags, mass_on({3, 4, 5, 7, 9}));
    EXPECT_EQ(mass::layer_list_from_flags(flags), "3,4,5,7,9");
    struct Case {
        const char* text;
        std::string flags;
    };
    // Numbers outside 0 to 255 are dropped, and "250-300" is dropped whole, not cut to 250-255.
    // Quotes, blanks and line ends around a number do no harm.
    const Case cases[] = {
        {"300", mass_on({})},
        {"-1", mass_on({})},
        {"250-300", mass_on({})},
        {"\"12\" ", mass_on({12})},
        {"0,255", mass_on({0, 255})},
        {"2-2\r\n", mass_on({2})},
        {"", mass_on({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mass::layer_flags_from_list(c.text), c.flags);
    }
    EXPECT_EQ(mass::layer_list_from_flags(mass_on({})), "");
}

TEST(MassLayerLists, SplitAtDelimiters)
{
    std::string text = "abc";
    std::string head;
    ASSERT_TRUE(mass::split_at_delimiter(text, head, {","}));
    EXPECT_EQ(head, "abc");
    EXPECT_EQ(text, "");
    // An empty text gives false, so a loop that splits until false ends after the last piece.
    EXPECT_FALSE(mass::split_at_delimiter(text, head, {","}));
    // Without regard to case; the earliest wins, at one place the first.
    text = " 1aND2 or3";
    // "And" and "an" both match at the 'a', ahead of "or". "And" is listed first and takes three
    // letters; with "an" the rest would begin with "D2".
    ASSERT_TRUE(mass::split_at_delimiter(text, head, {"OR", "And", "an"}));
    EXPECT_EQ(head, "1");
    EXPECT_EQ(text, "2 or3");
    text = "x,y";
    EXPECT_FALSE(mass::split_at_delimiter(text, head, {}));
}

TEST(MassLayerLists, StoredFlagsBecomeExactly256)
{
    EXPECT_EQ(mass::normalized_flags("0101"), mass_on({1, 3}));
    EXPECT_EQ(mass::normalized_flags(std::string(300, '1')).size(), 256u);
    // A character other than '1' counts as off but keeps its place, so the '1' still stands for
    // layer 2.
    EXPECT_EQ(mass::normalized_flags("2x1"), mass_on({2}));
    EXPECT_TRUE(mass::layer_flag_on(mass_on({7}), 7));
    EXPECT_FALSE(mass::layer_flag_on(mass_on({7}), 300));
}

TEST(MassShapes, ArrowAcrossTheMidpointTowardTheEnd)
{
    mass::MarkPoint c[3];
    ASSERT_TRUE(mass::arrow_corners({0, 0}, {100, 0}, 30, c));
    // With size 30 the tip c[1] lies 30 beyond the midpoint, at x = 80, and the base corners stand
    // a third of the size, 10, to each side.
    EXPECT_NEAR(c[0].x, 50, 1e-9);
    EXPECT_NEAR(c[0].y, 10, 1e-9);
    EXPECT_NEAR(c[1].x, 80, 1e-9);
    EXPECT_NEAR(c[1].y, 0, 1e-9);
    EXPECT_NEAR(c[2].y, -10, 1e-9);
    EXPECT_FALSE(mass::arrow_corners({5, 5}, {5, 5}, 30, c));
}

TEST(MassShapes, SquaresAndArcEnds)
{
    mass::MarkPoint c[4];
    mass::square_corners({0, 0}, 0, 20, c);
    EXPECT_NEAR(std::hypot(c[0].x, c[0].y), 10, 1e-9);
    // The size 20 is the diagonal from c[0] to c[2], not the side, which is about 14.14.
    EXPECT_NEAR(std::hypot(c[2].x - c[0].x, c[2].y - c[0].y), 20, 1e-9);
    const mass::MarkPoint top = mass::arc_point({0, 0}, 10, 90);
    EXPECT_NEAR(top.y, -10, 1e-9);  // up the sheet
}

TEST(MassShapes, PixelRunsFillTheInside)
{
    const mass::PixelPoint square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const auto runs = mass::polygon_runs(square, 4);
    // The far edges are left out: ten rows from y = 10, the first covering x 10 to 19 with both
    // ends included.
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs.front().y, 10);
    EXPECT_EQ(runs.front().x1, 10);
    EXPECT_EQ(runs.front().x2, 19);
    const mass::PixelPoint flat[3] = {{0, 0}, {10, 0}, {5, 0}};
    EXPECT_TRUE(mass::polygon_runs(flat, 3).empty());
}

}  // namespace
