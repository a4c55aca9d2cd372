/*
 * Loads a layout entry's paper into a document after pushing the current settings, checks the
 * values taken over, and pops to get the old ones back.
 */
#include <gtest/gtest.h>

#include "engine/document/record_test_support.h"
#include "engine/geometry/builders/layout_record.h"

namespace {

TEST(LayoutPaper, ALayoutsPaperBecomesTheDocumentsAndThePaperStackKeepsTheOld)
{
    auto doc = engine_test::NewDoc();
    LayoutValues v;
    v.paperX = -100;
    v.paperY = 14850;
    v.plotScale = 0.02;
    v.sizeFactor = 1.5;
    LayoutEntry e;
    FillLayoutEntry(&e, 3, "Detail", 1, 4, 1, 0, 0, v);
    e.drawing[2] = 7;
    ASSERT_EQ(doc->PushPaperSettings(), 1);
    EXPECT_EQ(doc->LoadLayoutPaper(e), 1);
    const PaperSettings now = doc->CurrentPaperSettings();
    EXPECT_EQ(now.scale, 0.02);
    EXPECT_EQ(now.sizeFactor, 1.5);
    // Only the size factor was set in the values; the filled entry carries 1.5 for both factors.
    EXPECT_EQ(now.textFactor, 1.5);
    EXPECT_EQ(now.type, 4);
    EXPECT_EQ(now.orientation, 1);
    // Type 4 with direction 1 is 297 x 420, upright.
    EXPECT_EQ(now.width, 297);
    EXPECT_EQ(now.height, 420);
    EXPECT_EQ(now.left, -100);
    EXPECT_EQ(now.top, 14850);
    EXPECT_EQ(now.extra[2], 7);
    EXPECT_EQ(now.extraFlag, 1);
    ASSERT_EQ(doc->PopPaperSettings(), 1);
    EXPECT_EQ(doc->CurrentPaperSettings().scale, 0.01);
}

}  // namespace
