// The program with its window as a first-time user meets it: a fresh home,
// the untitled drawing in the documents folder, a drawing opened the way
// File > Open opens it, and fast clicks (press and release delivered in one
// batch of window events) in the drawing area and on an icon button.
// Everything goes through the window's real event queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/view_points.h"
#include "main/shell/app/application_object.h"
#include "main/shell/app/document_object.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/surface/view_surface.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/cp932.h"
#include "platform/widgets/window_system.h"

namespace {

using Session = shell_test::ProgramSession;

platform::ColorRef view_pixel(int x, int y)
{
    platform::ImageDC* image = view_surface().image();
    return image != nullptr ? image->get_pixel(x, y) & 0xFFFFFF : 0xFFFFFFFFu;
}

// Whether anything but the black background is drawn at a point of the
// view or right beside it (a converted point may be one pixel off the line
// the drawing library draws).
bool drawn_near(int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (view_pixel(x + dx, y + dy) != 0) return true;
    return false;
}

// A fast click: press and release posted together, so that the window
// system hands both over in one batch.
void fast_click(int button, int x, int y)
{
    platform::MainWindow* w = shell_main_window();
    w->post_view_button(button, true, x, y);
    w->post_view_button(button, false, x, y);
}

TEST(WindowSession, AFirstUserOpensADrawingAndRunsTheSampleCommandWithFastClicks)
{
    const std::string plugin = std::string(QV_BINARY_DIR) + "/bin/plugins/aids/sampleline.so";
    if (!platform::file_exists(plugin)) GTEST_SKIP() << "the sample plug-in is not built";
    shell_test::AppInstall app;
    platform::test::make_dir(app.install.program + "plugins");
    platform::test::make_dir(app.install.program + "plugins/aids");
    platform::test::write_text(app.install.program + "plugins/aids/sampleline.so",
                               platform::test::read_text(plugin));
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini",
                               "[WindowPosition]\r\ncs.cx=1000\r\ncs.cy=700\r\n");
    const std::string home = app.install.scratch / "home";
    const std::string documents = home + "/Documents/";
    platform::test::make_dir(home);
    platform::test::make_dir(documents);
    platform::test::HomeFolderGuard guard(home);

    // A drawing with one long line along the x axis.
    const std::string plan = documents + "plan.gyw";
    {
        ScopedDrawing d;
        xtov_line_set(d.get(), -d->last_end, 0, 0, 100000, 0);
        ASSERT_EQ(xtov_write(d.get(), platform::to_stored_path(plan).c_str(), 0, 0), 1);
    }

    Session s;
    std::string title_at_start, save_as_start, title_after_open, title_after_command, dump;
    std::vector<std::string> recent, file_menu, view_menu;
    int popup_x = 0, popup_y = 0;
    int plan_x = 0, plan_y = 0, sample_x = 0, sample_y = 0;
    platform::MainWindow* w = nullptr;
    s.steps = {
        {"the view has the focus",
         [&] {
             w = shell_main_window();
             return w->view_has_focus();
         }},
        {"the untitled drawing",
         [&] {
             title_at_start = w->title_utf8();
             save_as_start = menu_save_as_start_path();
             file_menu = w->menu_items(0);
             view_menu = w->menu_items(2);
             return true;
         }},
        {"File > Open",
         [&] {
             // The same call File > Open makes with the chosen file.
             document_on_open(platform::to_stored_path(plan).c_str());
             // Where a tenth of the line is on the screen now.
             plan_x = static_cast<int>(host_world_to_screen_x(10000));
             plan_y = static_cast<int>(host_world_to_screen_y(0));
             return true;
         }},
        {"the opened drawing on the screen without a redraw command",
         [&] {
             return drawn_near(plan_x, plan_y);
         }},
        {"after the open",
         [&] {
             title_after_open = w->title_utf8();
             recent = w->menu_list(CMD_RECENT_FIRST);
             return true;
         }},
        {"a fast right click in the drawing brings the icon page there",
         [&] {
             const FloatBar* popup = host_xval()->popup_bar;
             popup_x = w->view_width() - popup->width - 20;
             popup_y = 60;
             fast_click(2, popup_x, popup_y);
             return true;
         }},
        {"the icon page moved",
         [&] {
             const FloatBar* popup = host_xval()->popup_bar;
             return popup->x == popup_x + 1 && popup->y == popup_y + 1;
         }},
        {"a fast click on the sample command's button",
         [&] {
             const Xval* x = host_xval();
             const FloatBar* popup = x->popup_bar;
             const int cx = popup->x + static_cast<int>(1.5 * popup->button_pitch * x->panel_zoom);
             const int cy = popup->y + static_cast<int>(0.5 * popup->button_pitch * x->panel_zoom);
             sample_x = static_cast<int>(host_world_to_screen_x(500));
             sample_y = static_cast<int>(host_world_to_screen_y(500));
             if (drawn_near(sample_x, sample_y)) return false;  // nothing there before
             fast_click(1, cx, cy);
             return true;
         }},
        {"the sample line is in the drawing and on the screen",
         [&] {
             dump = drawing_dump(host_current_drawing());
             return dump.find("(0,0)-(1000,1000)") != std::string::npos &&
                    drawn_near(sample_x, sample_y) && host_xval()->command_depth == 0;
         }},
        {"the title when the command ended",
         [&] {
             title_after_command = w->title_utf8();
             return true;
         }},
    };
    EXPECT_EQ(shell_test::run_program_session(s), 0);
    ASSERT_EQ(s.stuck, "") << "this step never finished";

    // A fresh home: the untitled drawing and Save As start in the documents
    // folder; the title shows the path as it is on this system.
    EXPECT_EQ(title_at_start.find("Quorvel   " + documents + "untitled.gyw"), 0u) << title_at_start;
    EXPECT_EQ(title_at_start.find('\\'), std::string::npos) << title_at_start;
    EXPECT_EQ(save_as_start, documents + "untitled.gyw");
    // Check marks only on toggles: none in the File menu, one on every
    // item of the View menu that shows a state.
    for (const std::string& item : file_menu) EXPECT_NE(item.rfind("[", 0), 0u) << item;
    ASSERT_FALSE(view_menu.empty());
    EXPECT_EQ(view_menu[0].rfind("[", 0), 0u) << view_menu[0];
    EXPECT_EQ(view_menu.back().rfind("[", 0), 0u) << view_menu.back();  // the drawing mode toggle

    // The opened drawing: on the screen at once, in the title, in the
    // recent files of the File menu.
    EXPECT_EQ(title_after_open.find("Quorvel   " + plan), 0u) << title_after_open;
    EXPECT_EQ(recent, std::vector<std::string>{"&1 " + plan});

    // The fast click ran the command once; the title carries the modified
    // mark as soon as it ended.
    EXPECT_EQ(dump,
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(100000,0)\n"
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(1000,1000)\n")
        << dump;
    EXPECT_EQ(title_after_command.find("Quorvel * " + plan), 0u) << title_after_command;
}

// The icon page stays on the screen while the user draws: a line drawn
// across it must still be there when the page moves away (the page keeps a
// copy of the screen under it and puts it back when it moves).
TEST(WindowSession, ALineDrawnUnderTheIconPageStaysWhenThePageMoves)
{
    shell_test::AppInstall app;
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini",
                               "[WindowPosition]\r\ncs.cx=1000\r\ncs.cy=700\r\n");
    const std::string home = app.install.scratch / "home";
    platform::test::make_dir(home);
    platform::test::make_dir(home + "/Documents/");
    platform::test::HomeFolderGuard guard(home);

    Session s;
    platform::MainWindow* w = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0, missing = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string dump;
    // The line's pixel colour near a point of it (the line may be one pixel
    // off the exact point); the background is black.
    auto line_colour_near = [](int px, int py, platform::ColorRef colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (view_pixel(px + dx, py + dy) == colour) return true;
        return false;
    };
    s.steps = {
        {"the view has the focus",
         [&] {
             w = shell_main_window();
             return w->view_has_focus();
         }},
        {"a right click in the drawing brings the icon page there",
         [&] {
             // Near the left edge, away from where the page starts.
             fast_click(2, w->view_width() / 10, w->view_height() * 3 / 5);
             return true;
         }},
        {"the page is there",
         [&] {
             const FloatBar* popup = host_xval()->popup_bar;
             if (popup->x != w->view_width() / 10 + 1 || popup->on_screen != 1) return false;
             left = popup->x;
             top = popup->y;
             right = popup->x + popup->width;
             bottom = popup->y + popup->height;
             return true;
         }},
        {"a slanting line from left of the page to right of it",
         [&] {
             x1 = left - 60;
             y1 = top + 20;
             x2 = right + 60;
             y2 = bottom - 20;
             fast_click(1, x1, y1);
             fast_click(1, x2, y2);
             return true;
         }},
        {"the line is in the drawing",
         [&] {
             dump = drawing_dump(host_current_drawing());
             return dump.find("line ") != std::string::npos;
         }},
        {"a right click ends the line chain",
         [&] {
             fast_click(2, x2, y2);
             return true;
         }},
        {"the command has ended", [&] { return host_xval()->command_depth == 0; }},
        {"a second right click takes the page along",
         [&] {
             fast_click(2, x2, y2);
             return true;
         }},
        {"the page has left its first place",
         [&] {
             const FloatBar* popup = host_xval()->popup_bar;
             if (!(popup->x >= right || popup->y >= bottom || popup->x + popup->width <= left ||
                   popup->y + popup->height <= top))
                 return false;
             // The line's colour where it runs left of the page's first place.
             const auto y_at = [&](int px) { return y1 + (y2 - y1) * (px - x1) / (x2 - x1); };
             // (the line may pass a pixel off the exact point, as below).
             platform::ColorRef colour = 0;
             for (int dy = -1; dy <= 1 && colour == 0; ++dy)
                 for (int dx = -1; dx <= 1 && colour == 0; ++dx)
                     colour = view_pixel(x1 + 30 + dx, y_at(x1 + 30) + dy);
             missing = colour == 0 ? 1000 : 0;
             // Where the page stood, the line shows all the way across.
             for (int px = left + 2; px < right - 2; px += 4)
                 if (!line_colour_near(px, y_at(px), colour)) ++missing;
             return true;
         }},
    };
    EXPECT_EQ(shell_test::run_program_session(s), 0);
    ASSERT_EQ(s.stuck, "") << "this step never finished";
    EXPECT_EQ(missing, 0) << dump;
}

}  // namespace
