// The engine's pen and brush tables.
#include "engine/support/drawing_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineDrawingTables, EmptyAtLoadAndIndexedByColourAndWidth)
{
    EXPECT_EQ(EnginePenTable::kSize, 1578);
    EXPECT_EQ(EngineBrushTable::kSize, 263);
    // Nothing is drawn by these tests, so the tables are as loaded.
    EXPECT_EQ(g_EnginePens.HeldCount(), 0);
    EXPECT_EQ(g_EngineBrushes.HeldCount(), 0);
    EXPECT_EQ(g_EnginePens.At(0), nullptr);
    EXPECT_EQ(g_EngineBrushes.At(262), nullptr);

    EXPECT_EQ(EnginePenIndex(0, 0), 0);
    // 7 x 6 + 3 = 45.
    EXPECT_EQ(EnginePenIndex(7, 3), 45);
    // The last colour with the last style gives 262 x 6 + 5, the table's last element.
    EXPECT_EQ(EnginePenIndex(262, 5), 1577);
    EXPECT_EQ(EnginePenIndex(263, 0), -1);
    // Without the check on the style this would give 12, the element of colour 2 and style 0.
    EXPECT_EQ(EnginePenIndex(1, 6), -1);
    EXPECT_EQ(EnginePenIndex(-1, 0), -1);
}

TEST(EngineDrawingTables, SetReplacesAndClearReleases)
{
    // A local table, so the shared ones stay empty for the test above.
    EnginePenTable pens;
    EXPECT_EQ(pens.Set(EnginePenIndex(7, 3), std::make_unique<platform::Pen>(0, 3, platform::rgb(255, 0, 0), false)), 1);
    ASSERT_NE(pens.At(45), nullptr);
    EXPECT_EQ(pens.At(45)->width(), 3);
    // Goes to the same element as the first pen; the new width and a count of 1 show a
    // replacement.
    EXPECT_EQ(pens.Set(45, std::make_unique<platform::Pen>(0, 1, platform::rgb(0, 0, 255), false)), 1);
    EXPECT_EQ(pens.At(45)->width(), 1);
    EXPECT_EQ(pens.HeldCount(), 1);
    // One past the last element: refused, with the pen released on return.
    EXPECT_EQ(pens.Set(1578, std::make_unique<platform::Pen>(0, 1, 0, false)), 0);
    EXPECT_EQ(pens.At(1578), nullptr);
    EXPECT_EQ(pens.At(-1), nullptr);

    EngineBrushTable brushes;
    EXPECT_EQ(brushes.Set(262, std::make_unique<platform::Brush>(false, platform::rgb(1, 2, 3))), 1);
    EXPECT_EQ(brushes.At(262)->color(), platform::rgb(1, 2, 3));
    pens.Clear();
    brushes.Clear();
    EXPECT_EQ(pens.HeldCount(), 0);
    EXPECT_EQ(brushes.HeldCount(), 0);
}

}  // namespace
