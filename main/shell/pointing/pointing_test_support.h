// Test support of the pointing rooms: a scripted session whose host runs
// with the shell's slots (its input wait with the pointer tracker, the
// snaps, the prompts), a 640 x 480 view surface showing world 0..639 x
// 0..479 at one unit a pixel, and a small drawing to snap on.
#pragma once

#include <gtest/gtest.h>

#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/surface/view_surface.h"
#include "main/shell/view/view_services_install.h"

namespace pointing_test {

// The shell's slots are in the table of the host the session starts.
struct ShellSlots {
    ShellSlots()
    {
        shell_install_view_services();
        host_add_table_filler(shell_fill_callback_slots);
    }
    ~ShellSlots() { host_remove_table_filler(shell_fill_callback_slots); }
};

// The snap fixture (world units, y down):
//   line 1 (100, 100)-(300, 300) and line 2 (100, 300)-(300, 100), crossing
//   at (200, 200);
//   an arc around (450, 200) of radius 60 from 300 to 60 degrees, and
//   line 3 (400, 200)-(560, 200) through its centre;
//   circle 1 around (200, 400) and circle 2 around (260, 400), radius 50,
//   crossing at (230, 360) and (230, 440).
struct SnapFixture {
    int line1 = -1, line2 = -1, line3 = -1, arc = -1, circle1 = -1, circle2 = -1;
    void write(ZumenRecord* z)
    {
        line1 = xtov_set_line(z, nullptr, 0, 0, 100, 100, 300, 300, 1, 1, 1, 1);
        line2 = xtov_set_line(z, nullptr, 0, 0, 100, 300, 300, 100, 1, 1, 1, 1);
        arc = xtov_set_arc(z, nullptr, 0, 0, 450, 200, 60, 300, 60, 1, 1, 1, 1);
        line3 = xtov_set_line(z, nullptr, 0, 0, 400, 200, 560, 200, 1, 1, 1, 1);
        circle1 = xtov_set_arc(z, nullptr, 0, 0, 200, 400, 50, 0, 360, 1, 1, 1, 1);
        circle2 = xtov_set_arc(z, nullptr, 0, 0, 260, 400, 50, 0, 360, 1, 1, 1, 1);
    }
};

class PointingSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.started());
        x = host_xval();
        z = host_current_drawing();
        // The shell's view surface is the view (the tracker draws on it).
        view_surface().resize(640, 480);
        host_neighbours().view_surface_dc = [] {
            const Xval* xv = host_xval();
            return xv != nullptr && xv->view_bitmap != nullptr ? static_cast<HostDC>(xv->view_bitmap->dc)
                                                               : HostDC{};
        };
        host_set_view_client_size(640, 480);
        host_set_view_window(z, 0, 0, 639, 479, 0);
        z->back_color = 0x000000;
        sounds = 0;
        host_xproc()->play_error_sound = [] { ++sounds; };
    }
    void TearDown() override { view_surface().release(); }

    platform::ImageDC& view() { return *view_surface().image(); }

    ShellSlots slots;
    host_test::ScriptedSession s;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
    static inline int sounds = 0;  // error sounds since SetUp
};

}  // namespace pointing_test
