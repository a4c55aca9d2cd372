// MENTORI's rubber band: the preview in the work area behind the list
// equals what a click at the cursor builds, leaves the live list and the
// view as they were, and is never part of the drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;
using plugin_test::sorted;

// Every drawing call of the preview checks the live list's words (from
// slot 0 to its end marker) against those at the first call.
std::vector<int32_t> g_preview_first_words;
int g_preview_calls = 0, g_preview_changed = 0;
int (*g_preview_shell_temp)(ZumenRecord*, HostDC, int, int, int, double, double, double, double, double, double,
                            double) = nullptr;

std::vector<int32_t> preview_live_words(const ZumenRecord* zr)
{
    std::vector<int32_t> words;
    for (int i = 0; i <= zr->mat; ++i) {
        for (int k = 0; k < 7; ++k) words.push_back(zr->slot_array[k][i]);
        if ((zr->slot_array[0][i] & 0xFFFF) == 0xFFFF) break;
    }
    return words;
}

int preview_checking_temp(ZumenRecord* zr, HostDC dc, int first, int mode, int fill, double cx, double cy,
                          double sx, double sy, double a, double ox, double oy)
{
    const ZumenRecord* current = zr != nullptr ? zr : host_current_drawing();
    const std::vector<int32_t> words = preview_live_words(current);
    if (g_preview_calls++ == 0)
        g_preview_first_words = words;
    else if (words != g_preview_first_words)
        ++g_preview_changed;
    return g_preview_shell_temp(zr, dc, first, mode, fill, cx, cy, sx, sy, a, ox, oy);
}

class ChamferPreview : public ChamfillTest {
protected:
    void SetUp() override
    {
        ChamfillTest::SetUp();
        add_corner();
        g_preview_calls = g_preview_changed = 0;
        g_preview_shell_temp = host_xproc()->draw_primitive_temp;
        host_xproc()->draw_primitive_temp = preview_checking_temp;
    }
    void TearDown() override
    {
        host_xproc()->draw_primitive_temp = g_preview_shell_temp;
        ChamfillTest::TearDown();
    }
    // The primitives of the work area, as drawing dump rows.
    std::vector<std::string> preview() const
    {
        return plugin_test::sorted_lines(drawing_dump(z, {.with_index = false, .start = z->mau}));
    }
    void expect_balanced_preview()
    {
        EXPECT_GT(seen().hook_draws, 0);
        EXPECT_GT(seen().visible_draws, 0);
        EXPECT_EQ(seen().unbalanced, 0);
        EXPECT_GT(g_preview_calls, 2);
        EXPECT_EQ(g_preview_changed, 0);
    }
};

TEST_F(ChamferPreview, StraightPreviewCutsTheFirstLineAtItsPositionAndTheSecondAtTheCursor)
{
    mentori_settings("mentori_type=0\nmentori_sw_kado=0\n");
    pick_corner_lines();
    s.click(160, 100);
    s.move(130, 300).move(120, 40).move(100, 230).click(100, 230);
    finish();
    run_mentori();
    expect_balanced_preview();
    // The preview in colour 7 for the lines, the chamfer line from A to B
    // in the second line's attributes: what the click built.
    EXPECT_EQ(preview(), sorted({row(160, 100, 500, 100, 7), row(100, 230, 100, 450, 7), row(160, 100, 100, 230, 3)}));
    EXPECT_EQ(lines(), sorted({row(160, 100, 500, 100, 2), row(100, 230, 100, 450, 3), row(100, 230, 160, 100, 3)}));
}

TEST_F(ChamferPreview, TheCursorBeyondTheCornerExtendsTheSecondLine)
{
    mentori_settings("mentori_type=0\nmentori_sw_kado=0\n");
    pick_corner_lines();
    s.click(160, 100);
    s.move(100, 60).move(100, 40).click(100, 40);
    finish();
    run_mentori();
    expect_balanced_preview();
    EXPECT_EQ(preview(), sorted({row(160, 100, 500, 100, 7), row(100, 40, 100, 450, 7), row(160, 100, 100, 40, 3)}));
}

TEST_F(ChamferPreview, RoundPreviewKeepsTheTangentPointsAtEqualDistances)
{
    mentori_settings("mentori_type=1\nmentori_sw_maru=0\n");
    pick_corner_lines();
    s.move(130, 100).move(170, 120).move(150, 140).click(150, 140);
    finish();
    run_mentori();
    expect_balanced_preview();
    // The arc takes the first line's attributes in the preview.
    EXPECT_EQ(preview(), sorted({"arc layer=0 group=1 color=2 style=1 link=0 centre=(150,150) r=50 angles=90..180",
                                 row(150, 100, 500, 100, 7), row(100, 150, 100, 450, 7)}));
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=3 style=1 link=0 centre=(150,150) r=50 angles=90..180\n" +
                            plugin_test::line_row(150, 100, 500, 100, {.colour = 2}) +
                            plugin_test::line_row(100, 150, 100, 450, {.colour = 3}));
}

TEST_F(ChamferPreview, NotchPreviewInOneClick)
{
    mentori_settings("mentori_type=2\nmentori_sw_heko=0\nheko_type=1\n");
    pick_corner_lines();
    s.move(300, 300).move(200, 200).move(160, 140).click(160, 140);
    finish();
    run_mentori();
    expect_balanced_preview();
    EXPECT_EQ(preview(), sorted({row(160, 100, 500, 100, 7), row(100, 140, 100, 450, 7), row(100, 140, 160, 140, 3),
                                 row(160, 100, 160, 140, 2)}));
    EXPECT_EQ(lines(), sorted({row(160, 100, 500, 100, 2), row(100, 140, 100, 450, 3), row(160, 140, 100, 140, 3),
                               row(160, 140, 160, 100, 2)}));
}

TEST_F(ChamferPreview, NotchPreviewAfterThePositionOnTheFirstLine)
{
    mentori_settings("mentori_type=2\nmentori_sw_heko=0\nheko_type=0\n");
    pick_corner_lines();
    s.move(200, 300).click(160, 300);
    s.move(300, 200).move(400, 140).click(400, 140);
    finish();
    run_mentori();
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(preview(), sorted({row(160, 100, 500, 100, 7), row(100, 140, 100, 450, 7), row(100, 140, 160, 140, 3),
                                 row(160, 100, 160, 140, 2)}));
}

TEST_F(ChamferPreview, ARightClickDuringThePreviewLeavesNoPreviewInTheDrawing)
{
    mentori_settings("mentori_type=1\nmentori_sw_maru=0\n");
    pick_corner_lines();
    s.move(130, 100).move(170, 120);
    s.right_click();  // back to the second line
    s.right_click();  // back to the first line
    finish();
    run_mentori();
    expect_balanced_preview();
    EXPECT_EQ(lines(), sorted({row(100, 100, 500, 100, 2), row(100, 100, 100, 450, 3)}));
    EXPECT_EQ(seen().warnings, 0);
}

}  // namespace
