// Test support of the panel rooms: a scripted session with the shell's
// slots (pointing_test_support.h), text style 2 at 12 x 24 pixel cells,
// known panel colours, and helpers to read the control table and pixels.
#pragma once

#include <sstream>
#include <string>

#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/pointing/pointing_test_support.h"

namespace panels_test {

constexpr uint32_t kFace = 0xC0C0C0, kLight = 0xFFFFFF, kShadow = 0x808080;
constexpr uint32_t kSelectedFace = 0x00C000, kBack = 0x303030, kSelectedText = 0x0000FF;

class PanelSession : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        panels_install_hooks();
        x->txm_hdist[2] = 24;
        x->txm_char_width[2] = 12;
        x->txm_font_height[2] = 20;
        x->txm_color[2] = 0xFFFFFF;
        x->SEL_TEXT_COLOR = kSelectedText;
        x->BTN_WIDTH = 0;
        bar = x->panel_bar;
        ASSERT_NE(bar, nullptr);
        bar->submenu_big = kFace;
        bar->submenu_big_light = kLight;
        bar->submenu_big_shadow = kShadow;
        bar->submenu_small = kSelectedFace;
        bar->back_colour = kBack;
        x->cursor_x = 100;
        x->cursor_y = 50;
    }
    void TearDown() override
    {
        panel_reset();
        panel_clear_controls();
        PointingSession::TearDown();
    }

    // A 3-row panel of 24 columns whose top-left corner lies at (102, 52).
    void begin(int rows = 3) { panel_begin(rows, 24, 100, 50); }

    // One line per control: state row first-last type style key.
    static std::string dump()
    {
        std::ostringstream out;
        const PanelControl* t = panel_control_table();
        for (int i = 0; i < panel_control_count(); ++i) {
            const PanelControl& c = t[i];
            out << c.state << " r" << c.row << " " << c.first_column << "-" << c.last_column << " t"
                << c.type << " s" << c.style << " k" << c.key << "\n";
        }
        return out.str();
    }

    uint32_t panel_pixel(int px, int py) const { return bar->image->dc->get_pixel(px, py) & 0xFFFFFF; }
    uint32_t screen_pixel(int px, int py) { return view().get_pixel(px, py) & 0xFFFFFF; }

    // Clicks the panel at a pixel inside it with a button and polls.
    int click_panel(int px, int py, int button = 1)
    {
        x->cursor_x = x->panel_rect[0] + px;
        x->cursor_y = x->panel_rect[1] + py;
        x->input_result = button;
        return panel_poll();
    }

    FloatBar* bar = nullptr;
};

}  // namespace panels_test
