#include "main/shell/tracker/pointer_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/view/view_services.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/surface/temp_drawing.h"
#include "platform/files/win_paths.h"

namespace {

using pointing_test::PointingSession;

// The view's pixels as they are now (0xFFRRGGBB).
std::vector<uint32_t> pixels(platform::ImageDC& dc)
{
    const platform::Bitmap& b = dc.surface();
    return std::vector<uint32_t>(b.pixels(), b.pixels() + static_cast<size_t>(b.width()) * b.height());
}

void fake_hook() { rubber_draw_shape(nullptr, 1, 0xFFFFFF, 10, 10, 60, 40, RUBBER_LINE, 0, 7); }

class Tracker : public PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        pointing_test::SnapFixture().write(z);
        host_paint_drawing_view();
        // The cursor pictures of the system folder we ship.
        const std::string strip = platform::to_stored_path(std::string(QV_SOURCE_DIR) +
                                                           "/data/system/STD_SYS/Gpatt.BMP");
        ASSERT_EQ(floatbar_load_picture_strip(strip.c_str(), cursor_picture_bar(), 1.0), 1);
        kept_hooks = host_plugin_hooks();
        host_plugin_hooks().usa = fake_hook;
        host_plugin_hooks().ussr = fake_hook;
        x->cursor_x = 320;
        x->cursor_y = 240;
        x->last_input_x = 320;
        x->last_input_y = 240;
        x->base_x = 100;
        x->base_y = 400;
        x->zoom_anchor_x = 50;
        x->zoom_anchor_y = 60;
        x->rubber_params[0] = 200;  // box corner on the screen
        x->rubber_params[1] = 100;
        for (int i = 2; i < 10; ++i) x->rubber_params[i] = 40.0 * i;  // line anchors
        x->rubber_params[10] = 80;  // world box size
        x->rubber_params[11] = 50;
        x->placement_origin[0] = 10;
        x->placement_origin[1] = -5;
        x->rubber_offsets[0] = 30;  // fixed box size
        x->rubber_offsets[1] = 20;
        x->rubber_offsets[2] = -15;  // box offsets
        x->rubber_offsets[3] = -10;
        x->rubber_offsets[4] = 25;
        x->rubber_offsets[5] = 12;
        x->drag_first = 0;
        x->drag_sx = x->drag_sy = 1;
        x->setbl[90] = 45;
        x->setbl[94] = 1;
    }
    void TearDown() override
    {
        host_plugin_hooks() = kept_hooks;
        host_pointer_state() = HostPointerState{};
        PointingSession::TearDown();
    }
    void draw()
    {
        x->modifier_refresh = 1;
        track_pointer();
    }
    void erase()
    {
        x->modifier_refresh = 0;
        track_pointer();
    }
    PluginHooks kept_hooks;
};

TEST_F(Tracker, DrawingAndErasingLeaveTheViewAsItWas)
{
    const std::vector<uint32_t> before = pixels(view());
    const int32_t real_draw = z->real_draw, pen_width = z->disp_pen_width;
    for (int paper = 0; paper <= 1; ++paper)
        for (int label = 0; label <= 1; ++label)
            for (int kind = 1; kind <= 9; ++kind)
                for (int mode = 0; mode <= 16; ++mode) {
                    SCOPED_TRACE(testing::Message() << "paper " << paper << " label " << label << " kind "
                                                    << kind << " mode " << mode);
                    x->paper_view = paper;
                    x->setbl[93] = label;  // c_SETBL_STEP_DISP
                    host_pointer_state().shift = label;
                    x->track_kind = kind;
                    x->rubber_kind = mode;
                    draw();
                    const bool changed = pixels(view()) != before;
                    erase();
                    ASSERT_TRUE(pixels(view()) == before);
                    // The paper view's display fields are put back.
                    ASSERT_EQ(z->real_draw, real_draw);
                    ASSERT_EQ(z->disp_pen_width, pen_width);
                    // Every cursor kind shows something, except where the
                    // cursor and the band are the same figure (the zoom box,
                    // the plug-in's hooks) and cancel each other out.
                    if (!(kind == 8 && mode == 3) && !(kind == 9 && mode == 13)) {
                        EXPECT_TRUE(changed);
                    }
                }
}

// The pictures of a prompt's pointer are laid over the view with exclusive
// or: only their lines may change what lies under them (a panel, the
// drawing), never the whole square.
TEST_F(Tracker, CursorPicturesChangeOnlyTheirLines)
{
    const std::vector<uint32_t> before = pixels(view());
    const int side = static_cast<int>(std::lround(x->txm_hdist[2] * x->YUBI_BAIRITU));
    ASSERT_GT(side, 8);
    x->track_kind = 7;
    for (int picture = 0; picture < 2; ++picture) {
        SCOPED_TRACE(picture);
        x->input_display_modes[3] = picture;
        draw();
        const std::vector<uint32_t> shown = pixels(view());
        erase();
        size_t changed = 0;
        for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != before[i];
        EXPECT_GT(changed, 0u);
        EXPECT_LT(changed, static_cast<size_t>(side * side / 3));
    }
}

TEST_F(Tracker, LineStylesOutsideOneToFiveBecomeOne)
{
    for (int style : {0, 6, -3}) {
        x->cursor_kind = style;
        x->rubber_style = style;
        x->track_kind = 1;
        draw();
        erase();
        EXPECT_EQ(x->cursor_kind, 1);
        EXPECT_EQ(x->rubber_style, 1);
    }
    x->cursor_kind = 4;
    draw();
    erase();
    EXPECT_EQ(x->cursor_kind, 4);
}

// With the angle step as the snap mode the rubber band ends at the stepped
// point, which also becomes the clicked point.
TEST_F(Tracker, TheAngleStepBendsTheRubberBand)
{
    const std::vector<uint32_t> before = pixels(view());
    x->track_kind = 4;
    x->rubber_kind = 1;
    x->snap_mode = 4;
    x->base_x = 100;
    x->base_y = 100;
    x->cursor_x = 300;
    x->cursor_y = 130;
    draw();
    EXPECT_EQ(x->click_x, 300);
    EXPECT_EQ(x->click_y, 100);
    EXPECT_NE(pixels(view())[100 * 640 + 250], before[100 * 640 + 250]);  // on the stepped line
    EXPECT_EQ(pixels(view())[122 * 640 + 250], before[122 * 640 + 250]);  // on the way to the pointer
    erase();
    // The angle label beside the stepped point, when it is asked for.
    const int h = x->txm_hdist[1];
    auto label_pixels = [&] {
        const std::vector<uint32_t> now = pixels(view());
        int n = 0;
        for (int py = 100 - h - h / 2; py < 100 - h / 2; ++py)
            for (int px = 300 + h / 2; px < 300 + h / 2 + 3 * x->txm_char_width[1]; ++px)
                n += now[py * 640 + px] != before[py * 640 + px] ? 1 : 0;
        return n;
    };
    EXPECT_EQ(label_pixels(), 0);
    x->setbl[93] = 1;
    draw();
    EXPECT_GT(label_pixels(), 0);
    erase();
    EXPECT_TRUE(pixels(view()) == before);
    // Without the step the band goes to the pointer.
    x->snap_mode = 1;
    draw();
    EXPECT_EQ(pixels(view())[100 * 640 + 250], before[100 * 640 + 250]);
    EXPECT_NE(pixels(view())[123 * 640 + 250], before[123 * 640 + 250]);
    erase();
}

TEST_F(Tracker, TheThirdCursorPictureHangsFromThePointer)
{
    const std::vector<uint32_t> before = pixels(view());
    x->track_kind = 7;
    x->input_display_modes[3] = 2;
    draw();
    const std::vector<uint32_t> drawn = pixels(view());
    const int s = static_cast<int>(x->txm_hdist[2] * x->YUBI_BAIRITU + 0.5);
    int inside = 0, outside = 0;
    for (int py = 200; py < 300; ++py)
        for (int px = 280; px < 380; ++px) {
            const bool changed = drawn[py * 640 + px] != before[py * 640 + px];
            const bool in = px >= 320 && px < 320 + s && py >= 240 && py < 240 + s;
            (in ? inside : outside) += changed ? 1 : 0;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    erase();
    EXPECT_TRUE(pixels(view()) == before);
}

// The cross-hair runs over the whole view but never over the message line:
// a prompt stays as it was written, also when it changes while the cross
// is on the screen.
TEST_F(Tracker, TheCrossHairLeavesThePromptAlone)
{
    const int strip = message_line_height();
    ASSERT_GT(strip, 4);
    auto strip_of = [&](const std::vector<uint32_t>& all) {
        return std::vector<uint32_t>(all.begin(), all.begin() + static_cast<size_t>(strip) * 640);
    };
    message_line_show("PROMPT WITH A CROSS");
    const std::vector<uint32_t> before = pixels(view());
    x->track_kind = 1;
    x->rubber_kind = 0;
    x->cursor_y = 240;
    for (int column = 1; column < 6 * x->txm_char_width[0]; column += 3) {
        SCOPED_TRACE(column);
        x->cursor_x = column;
        draw();
        const std::vector<uint32_t> drawn = pixels(view());
        EXPECT_TRUE(strip_of(drawn) == strip_of(before));
        // Below the strip the cross is there.
        int below = 0;
        for (int py = strip; py < 480; ++py) below += drawn[py * 640 + column] != before[py * 640 + column];
        EXPECT_GT(below, 0);
        erase();
    }
    // A new prompt while the cross is on the screen, then the cross goes.
    x->cursor_x = x->txm_char_width[0] / 2;
    draw();
    message_line_show("THE NEXT PROMPT");
    erase();
    const std::vector<uint32_t> left = pixels(view());
    message_line_show("THE NEXT PROMPT");
    EXPECT_TRUE(pixels(view()) == left);
    message_line_clear();
}

// A figure a command has just placed stays in sight: while the preview of
// the next placement is held (the pointer rests where it was placed), the
// drag preview draws nothing, so it cannot cancel the placed figure; once
// held no more it draws, and its erasing call gives the view back.
TEST_F(Tracker, AHeldDragPreviewLeavesThePlacedFigureInSight)
{
    x->track_kind = 0;
    x->rubber_kind = 12;
    const std::vector<uint32_t> before = pixels(view());
    temp_drawing_hold_drag_preview(true);
    draw();
    EXPECT_TRUE(pixels(view()) == before);
    erase();
    EXPECT_TRUE(pixels(view()) == before);
    temp_drawing_hold_drag_preview(false);
    draw();
    EXPECT_FALSE(pixels(view()) == before);
    erase();
    EXPECT_TRUE(pixels(view()) == before);
    // The note that a figure was drawn where it stands is taken once.
    x->last_written = 0;
    x->draw_mode_index = 3;
    temp_drawing_take_figure_drawn();
    draw_current_primitive_temp();
    EXPECT_TRUE(temp_drawing_take_figure_drawn());
    EXPECT_FALSE(temp_drawing_take_figure_drawn());
    x->draw_mode_index = 2;  // erasing from the view is no placement
    draw_current_primitive_temp();
    EXPECT_FALSE(temp_drawing_take_figure_drawn());
}

TEST(AngleLabel, TheAngleIsFoldedIntoAQuarter)
{
    struct Case {
        double angle;
        const char* text;
    } cases[] = {{330, "30"}, {135, "45"}, {0, "0"}, {7.5, "7.5"}, {270, "90"}, {360, "0"}, {-45, "45"}};
    for (const Case& c : cases) EXPECT_EQ(angle_label_text(c.angle), c.text) << c.angle;
}

}  // namespace
