#include "main/commands/origins.h"

#include <cmath>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/header_conversion.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/view/view_redraw.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::sounds;
using commands_test::view_pixel;

class Origins : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        reset();
    }
    // The three origins apart from each other, all marks shown.
    void reset()
    {
        z->gentenx = 100;
        z->genteny = 100;
        zumen_plotter_origin(z)[0] = 300;
        zumen_plotter_origin(z)[1] = 100;
        zumen_paste_origin(z)[0] = 500;
        zumen_paste_origin(z)[1] = 300;
        x->GCON = 7;
        x->changed_flag = 0;
    }
    // A cell of the command's panel of four rows.
    void click_cell(double column, int row)
    {
        const auto p = panel_cell(4, column, row);
        s.click(p.x, p.y);
    }
    struct Origin {
        double x, y;
        bool operator==(const Origin&) const = default;
    };
    Origin origin(int type)
    {
        if (type == kDrawingOriginMark) return {z->gentenx, z->genteny};
        const double* p = type == kPlotterOriginMark ? zumen_plotter_origin(z) : zumen_paste_origin(z);
        return {p[0], p[1]};
    }
    // Whether the view as the repaint paints it now differs from the bare
    // background (far from every mark) at a screen offset from an origin
    // or at a pixel next to it.
    bool marked_near(int type, double dx, double dy)
    {
        view_redraw_all();
        const Origin o = origin(type);
        const int sx = static_cast<int>(std::lround(host_xproc()->world_to_screen_x(o.x) + dx));
        const int sy = static_cast<int>(std::lround(host_xproc()->world_to_screen_y(o.y) + dy));
        const uint32_t background = view_pixel(s, 620, 20);
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                if (view_pixel(s, sx + i, sy + j) != background) return true;
        return false;
    }
};

TEST_F(Origins, EachButtonMovesItsOwnOriginOnlyAndTheMoveIsSaved)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 50, 200, 50, 1, 1, 1, 1);
    const std::string drawing_before = s.dump();
    for (int type : {kDrawingOriginMark, kPlotterOriginMark, kPasteOriginMark}) {
        SCOPED_TRACE(type);
        reset();
        const Origin others[2] = {origin(type == 1 ? 2 : 1), origin(type == 3 ? 2 : 3)};
        click_cell(16, type);  // "指定" of the origin's row
        s.click(250, 350).right_click(600, 400);
        run(33);
        EXPECT_EQ(origin(type), (Origin{250, 350}));
        EXPECT_EQ(origin(type == 1 ? 2 : 1), others[0]);
        EXPECT_EQ(origin(type == 3 ? 2 : 3), others[1]);
        EXPECT_EQ(s.dump(), drawing_before);
        EXPECT_EQ(x->base_x, 250);
        EXPECT_EQ(x->base_y, 350);
        EXPECT_EQ(x->changed_flag, 1);
        EXPECT_EQ(x->GCON, 7);
        // All three origins travel in the drawing file's header.
        drawing_context_to_header(z);
        z->gentenx = z->genteny = 0;
        zumen_plotter_origin(z)[0] = zumen_plotter_origin(z)[1] = 0;
        zumen_paste_origin(z)[0] = zumen_paste_origin(z)[1] = 0;
        drawing_header_to_context(z);
        EXPECT_EQ(origin(type), (Origin{250, 350}));
        EXPECT_EQ(origin(type == 1 ? 2 : 1), others[0]);
        EXPECT_EQ(origin(type == 3 ? 2 : 3), others[1]);
    }
}

TEST_F(Origins, ARightClickAtThePromptLeavesTheOriginWhereItWas)
{
    click_cell(16, 2);
    s.right_click(250, 350).right_click(600, 400);
    run(33);
    EXPECT_EQ(origin(kPlotterOriginMark), (Origin{300, 100}));
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(sounds().undo_checkpoints, 2);
}

TEST_F(Origins, TheDrawingOriginGoesBackToZeroOnlyWhenConfirmed)
{
    click_cell(5, 0);
    s.right_click(600, 400).right_click(600, 400);
    run(33);
    EXPECT_EQ(origin(kDrawingOriginMark), (Origin{100, 100}));
    EXPECT_EQ(x->changed_flag, 0);

    click_cell(5, 0);
    s.click(600, 400).right_click(600, 400);
    run(33);
    EXPECT_EQ(origin(kDrawingOriginMark), (Origin{0, 0}));
    EXPECT_EQ(origin(kPlotterOriginMark), (Origin{300, 100}));
    EXPECT_EQ(x->changed_flag, 1);
    // Measured coordinates now count from stored (0, 0).
    EXPECT_EQ(world_to_real_x(40), 40 * z->plot_scale);
}

TEST_F(Origins, ClearingTheShowSwitchesDropsTheirBitsAndTheRepaintsTheirMarks)
{
    const int h = x->txm_hdist[2] > 0 ? x->txm_hdist[2] : 24;
    const int arm = h / 2 - 1;  // on the cross, beyond the circle's gap
    ASSERT_TRUE(marked_near(kPasteOriginMark, arm, 0));
    ASSERT_TRUE(marked_near(kPlotterOriginMark, arm, 0));
    ASSERT_TRUE(marked_near(kDrawingOriginMark, arm, 0));
    // Points of the circle away from the cross, above and below the
    // origin: the paste mark is the lower half circle, the plotter mark
    // the upper one, the drawing mark the whole circle.
    const double r = h / 2 - 2, cx = -0.5 * r, cy = 0.866 * r;
    EXPECT_TRUE(marked_near(kDrawingOriginMark, cx, -cy));
    EXPECT_TRUE(marked_near(kDrawingOriginMark, cx, cy));
    EXPECT_TRUE(marked_near(kPlotterOriginMark, cx, -cy));
    EXPECT_FALSE(marked_near(kPlotterOriginMark, cx, cy));
    EXPECT_FALSE(marked_near(kPasteOriginMark, cx, -cy));
    EXPECT_TRUE(marked_near(kPasteOriginMark, cx, cy));

    click_cell(2, 3);
    s.right_click(600, 400);
    run(33);
    EXPECT_EQ(x->GCON, 3);
    EXPECT_FALSE(marked_near(kPasteOriginMark, arm, 0));
    EXPECT_TRUE(marked_near(kPlotterOriginMark, arm, 0));

    click_cell(2, 1);
    click_cell(2, 3);
    s.right_click(600, 400);
    run(33);
    EXPECT_EQ(x->GCON, 6);
    EXPECT_FALSE(marked_near(kDrawingOriginMark, arm, 0));
    EXPECT_TRUE(marked_near(kPasteOriginMark, arm, 0));
    EXPECT_EQ(x->changed_flag, 0);
}

}  // namespace
