/*
 * Tests the shell around its window, from single functions up to whole runs of the program. The
 * smaller tests call the close, placement, title, menu and event functions directly. The larger
 * ones call shell_run with a start call set on the main view, which does the work of the run and
 * then closes the window; the last one starts the built program as a separate process. Start calls
 * are plain functions without arguments, so they share data with their tests through globals. Much
 * of the host's state is global too, and the tests reset what they depend on.
 */
#include "main/shell/app/shell_application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <string>
#include <thread>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_input.h"
#include "main/shell/app/application_object.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/app/main_frame.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/bars/button_hints.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/surface/message_line.h"
#include "platform/text/cp932.h"
#include "platform/gfx/image_files.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/widgets/window_system.h"

namespace {

// Lets a test build a MainWindow with no shell behind it. It agrees to close at once, but the test
// below calls frame_close_request directly, so the refusals seen there do not come from here.
class NoEvents final : public platform::MainWindowEvents, public platform::ViewEventSink {
public:
    void window_command(int) override {}
    void window_update_command(int, bool&, bool&) override {}
    bool window_close_requested() override { return true; }
    void window_files_dropped(const std::vector<std::string>&) override {}
    void view_button(int, bool, bool, int, int, int) override {}
    void view_move(int, int, int) override {}
    void view_wheel(int, int, int, int) override {}
    void view_key(int, int, bool, const std::string&) override {}
    void view_text(const std::string&) override {}
    void view_focus(bool) override {}
    void view_resized(int, int) override {}
    void view_paint() override {}
    platform::ImageDC* view_image() override { return nullptr; }
    bool view_shows_system_cursor(int, int) override { return true; }
};

// Global because record_queue is passed as a plain function and cannot capture a local list.
std::vector<std::string> g_queued;
void record_queue(const char* c) { g_queued.push_back(c); }

// Goes through the three answers in turn: refused with nothing queued while a command runs,
// refused with the exit command queued while the loop waits, and granted once an exit has been
// requested.
TEST(FrameClose, RefusedWhileACommandRunsExitCommandWhileWaiting)
{
    shell_test::AppInstall app;
    app.create();
    NoEvents events;
    platform::MainWindow window(events, events, main_menu(), main_accelerators(), main_tool_bars());
    AppProfile profile;
    // The list, the exit request and the waiting flag are shared by the whole process, so each is
    // put into a known state first.
    g_queued.clear();
    host_clear_exit_request();
    command_loop_set_waiting(false);  // a command runs
    EXPECT_FALSE(frame_close_request(window, profile, "Z:\\q\\quorvel", record_queue));
    EXPECT_TRUE(g_queued.empty());
    command_loop_set_waiting(true);
    EXPECT_FALSE(frame_close_request(window, profile, "Z:\\q\\quorvel", record_queue));
    EXPECT_EQ(g_queued, std::vector<std::string>{"J40_"});
    host_request_exit();
    EXPECT_TRUE(frame_close_request(window, profile, "Z:\\q\\quorvel", record_queue));
    // The granted close has also written the window's place. The defaults 0 and 9 differ from the
    // expected values, so a key that was not written fails the test.
    EXPECT_EQ(profile.get_int("WindowPosition", "version", 0), 102348);
    EXPECT_EQ(profile.get_int("WindowPosition", "size", 9), 0);
    // The module path is part of the section name, with its backslashes turned into slashes:
    // Z:\q\quorvel is filed as Z:/q/quorvel.
    EXPECT_FALSE(profile.get_string("ToolBarState\\Z:/q/quorvel\\ToolBarState", "state", "").empty());
    command_loop_set_waiting(false);
    host_clear_exit_request();
}

// The pointer leaving the view from a button of the icon page takes the
// button's name off the message line, as a move off the page does.
TEST(ViewEvents, LeavingTheViewFromTheIconPageEndsTheButtonsName)
{
    shell_test::AppInstall app;
    app.create();
    Xval* x = host_xval();
    ASSERT_NE(x, nullptr);
    button_hint_reset();
    x->popup_bar->shown = 1;
    floatbar_show_at(4, 100, 100, 1);
    // The size of one button on the screen, since the pitch is stored without the zoom.
    const double cell = x->popup_bar->button_pitch * x->panel_zoom;
    // The text that has to come back once the button's name is taken away. The message line holds
    // CP932, hence the conversions here and in the checks.
    message_line_show(platform::utf8_to_cp932("始点").c_str());
    ViewEvent move;
    move.kind = ViewEvent::Move;
    // Aims at the middle of column 3 in row 0, counted from the bar's corner at (100, 100). With a
    // cell of 20 pixels this would be (170, 110).
    move.x = static_cast<int>(100 + 3.5 * cell);
    move.y = static_cast<int>(100 + 0.5 * cell);
    ViewEventQueue::apply(move);
    EXPECT_EQ(platform::cp932_to_utf8(message_line_remembered()), "再描画  J22");
    ViewEvent leave;
    leave.kind = ViewEvent::Leave;
    ViewEventQueue::apply(leave);
    EXPECT_EQ(platform::cp932_to_utf8(message_line_remembered()), "始点");
    button_hint_reset();
}

// The first start takes three quarters of the area each way, raised to 640 x 480 where that is
// larger, cut to the area itself, and centred. For 1920 x 1048 starting at y 32 this gives 1440 x
// 786, with x = (1920 - 1440) / 2 = 240 and y = 32 + (1048 - 786) / 2 = 163. For 800 x 600 the
// share would be 600 x 450, so the minimum applies.
TEST(FramePlacement, TheFirstStartTakesACentredShareOfTheScreen)
{
    struct Case {
        platform::WindowRect area, expected;
    };
    const Case cases[] = {
        {{0, 0, 1600, 1000}, {200, 125, 1200, 750}},
        {{0, 32, 1920, 1048}, {240, 163, 1440, 786}},  // a panel above
        {{0, 0, 800, 600}, {80, 60, 640, 480}},         // never smaller than 640 x 480
        {{0, 0, 600, 400}, {0, 0, 600, 400}},           // unless the screen is
    };
    for (const Case& c : cases) {
        const platform::WindowRect r = frame_first_start_rect(c.area);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
    // A stored placement wins over the first-start share.
    AppProfile fresh;
    // An empty profile falls back to the first-start share: three quarters of 1600 is 1200.
    EXPECT_EQ(frame_read_placement(fresh, {0, 0, 1600, 1000}).rect.width, 1200);
    AppProfile stored;
    stored.set_int("WindowPosition", "cs.cx", 700);
    stored.set_int("WindowPosition", "cs.cy", 500);
    stored.set_int("WindowPosition", "cs.x", 10);
    // On this area the first start would give 1200 x 750, so 700 x 500 can only come from the
    // stored values.
    const FramePlacement p = frame_read_placement(stored, {0, 0, 1600, 1000});
    EXPECT_EQ(p.rect.width, 700);
    EXPECT_EQ(p.rect.height, 500);
    EXPECT_EQ(p.rect.x, 10);
}

TEST(RecentFiles, MenuLabelsAreNumberedPathsOfThisSystem)
{
    RecentFileList& recent = app_recent_files();
    // The list belongs to the whole application, so its content is kept and put back at the end.
    const RecentFileList saved = recent;
    recent = RecentFileList(12);
    // The newest path comes first, so adding from 10 down to 1 leaves 1 in front. With plan.gyw
    // added last the order is plan, 1, 2 and so on to 10, which makes 11 labels.
    for (int i = 10; i >= 1; --i) recent.add("Z:\\home\\a\\" + std::to_string(i) + ".gyw");
    recent.add("Z:\\home\\R&D\\plan.gyw");
    const std::vector<std::string> labels = app_recent_menu_labels();
    // Stops the test on a wrong count, because the checks below index into the list.
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0], "&1 /home/R&&D/plan.gyw");  // "&" shows as itself
    EXPECT_EQ(labels[1], "&2 /home/a/1.gyw");
    // Index 9 is the tenth entry and holds file 9, since plan.gyw has moved the others down by
    // one.
    EXPECT_EQ(labels[9], "10 /home/a/9.gyw");  // no mnemonic past 9
    recent = saved;
}

// The first argument selects the layout: 3 shows the last folder with the file name and 5 the file
// name alone, both with the full path at the end, while 1 puts the full path before the scale. 0
// and 9 both leave just the path, so a number without a layout of its own acts like 0.
TEST(MenuTitle, FormatsFollowTheScaleSwitch)
{
    const std::string path = "Z:\\home\\a\\plans\\x.gyw";
    const std::string shuku = platform::utf8_to_cp932("縮尺1/");
    EXPECT_EQ(format_window_title(3, false, path, 100, "C"),
              "Quorvel   [ " + shuku + "100 ] plans\\x.gyw [C] " + path);
    // The true flag adds the star. The scale keeps its fraction, while 100 above is written
    // without one, and an empty last argument still leaves its pair of brackets.
    EXPECT_EQ(format_window_title(1, true, path, 12.5, ""), "Quorvel * " + path + " [ " + shuku + "12.5 ][]");
    EXPECT_EQ(format_window_title(0, false, path, 1, "c"), "Quorvel   " + path);
    EXPECT_EQ(format_window_title(9, false, path, 1, "c"), "Quorvel   " + path);
    EXPECT_EQ(format_window_title(5, false, path, 50, "c"), "Quorvel   [ " + shuku + "50 ] x.gyw [c] " + path);
}

TEST(MenuUpdate, CutIsAlwaysGreyAndIdleItemsGreyWhileACommandRuns)
{
    shell_test::AppInstall app;
    app.create();
    // The same variable goes through all the calls. Up to CMD_HOME_PAGE each call has to turn
    // around the value left by the one before, which shows that menu_update writes it and does not
    // just leave it.
    bool enabled = true, checked = true;
    menu_update(CMD_CUT, enabled, checked);
    EXPECT_FALSE(enabled);
    menu_update(CMD_SAVE, enabled, checked);
    EXPECT_TRUE(enabled);
    // A depth above zero means that a command is running. It is set back to 0 below, before the
    // command strings are checked.
    host_xval()->command_depth = 1;
    menu_update(CMD_SAVE, enabled, checked);
    EXPECT_FALSE(enabled);
    menu_update(CMD_HOME_PAGE, enabled, checked);
    EXPECT_TRUE(enabled);
    // File > Open hands the chosen file to the running command.
    menu_update(CMD_OPEN, enabled, checked);
    EXPECT_TRUE(enabled);
    host_xval()->command_depth = 0;
    EXPECT_EQ(menu_command_string(CMD_SETTINGS), "J96_");
    EXPECT_EQ(menu_command_string(CMD_UNDO), "J203_");
}

// The script of a test, with the window's events handled in between.
class PumpingScript final : public HostInputSource {
public:
    ScriptedInput script;
    bool pending() override { return script.pending(); }
    void dispatch_one(bool wait) override { script.dispatch_one(wait); }
    // dispatch_one takes its input from the script alone, so this is where the real window gets
    // its turn to paint and to take its size.
    void idle() override { platform::process_window_events(false); }
};

// Carries the script and the screenshot's path into the run, and brings out what can be read only
// while the window and the drawing exist. The test looks at it after shell_run has destroyed the
// window.
struct EndToEnd {
    PumpingScript input;
    std::string dump;
    std::string screenshot;
    int popup_x = 0, popup_y = 0, view_x = 0, view_y = 0, view_w = 0, view_h = 0;
    double zoom = 0;
    int cell = 0;
};
// Points to a local variable of the test and is set only around its shell_run call.
EndToEnd* g_run = nullptr;

// Takes the place of the program's own start call. It notes where things are on the screen, clicks
// the plug-in's button through the script, runs the command loop and then asks the window to
// close.
void scripted_start()
{
    command_loop_start_tail();
    Xval* x = host_xval();
    if (x == nullptr || host_exit_requested()) return;
    const FloatBar* popup = x->popup_bar;
    g_run->popup_x = popup->x;
    g_run->popup_y = popup->y;
    g_run->zoom = x->panel_zoom;
    g_run->cell = popup->button_pitch;
    platform::MainWindow* w = shell_main_window();
    w->view_origin(g_run->view_x, g_run->view_y);
    g_run->view_w = w->view_width();
    g_run->view_h = w->view_height();
    // Taken before the click, so the picture shows the window without the plug-in's line.
    w->save_screenshot(g_run->screenshot);
    // The sample plug-in's button: column 1, row 0 of page 0.
    const int cx = popup->x + static_cast<int>((1 * popup->button_pitch + popup->button_pitch / 2) * x->panel_zoom);
    // Both coordinates aim at the middle of the button. With a pitch of 20 and a zoom of 1.5 the
    // click lands (20 + 10) * 1.5 = 45 pixels right of the bar's corner and 10 * 1.5 = 15 below
    // it.
    const int cy = popup->y + static_cast<int>(popup->button_pitch / 2 * x->panel_zoom);
    // The click must be in the script before the loop starts, because the loop reads its input
    // from there.
    g_run->input.script.click_pixel(cx, cy);
    command_loop_body();
    g_run->dump = drawing_dump(host_current_drawing());
    command_loop_write_bar_settings();
    // The close is only posted here. The event loop handles it after this function has returned,
    // and that lets shell_run finish.
    shell_window().post_close();
}

TEST(EndToEnd, TheSamplePlugInRunsFromItsButtonAndTheSettingsAreWritten)
{
    const std::string plugin = std::string(QV_BINARY_DIR) + "/bin/plugins/aids/sampleline.so";
    if (!platform::file_exists(plugin)) GTEST_SKIP() << "the sample plug-in is not built";
    shell_test::AppInstall app;
    platform::test::make_dir(app.install.program + "plugins");
    platform::test::make_dir(app.install.program + "plugins/aids");
    platform::test::write_text(app.install.program + "plugins/aids/sampleline.so", platform::test::read_text(plugin));
    // A stored size makes the window independent of the screen it runs on; the checks of the
    // picture's size rely on it.
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini",
                               "[WindowPosition]\r\ncs.cx=1280\r\ncs.cy=800\r\n");
    EndToEnd run;
    run.screenshot = app.install.scratch / "window.png";
    // Set before the run, because scripted_start uses the pointer without testing it.
    g_run = &run;
    main_view_set_start_call(scripted_start);
    ShellOptions options;
    options.input = &run.input;
    options.window_message_boxes = false;
    const int status = shell_run({}, options);
    main_view_set_start_call(nullptr);
    g_run = nullptr;
    host_clear_exit_request();  // the run ended the program: the next test starts afresh
    EXPECT_EQ(status, 0);

    // The line of the plug-in is in the drawing.
    EXPECT_NE(run.dump.find("line"), std::string::npos) << run.dump;
    // The settings and the profile were written.
    const std::string ini = platform::test::read_text(app.user_ini());
    EXPECT_NE(ini.find("POPUP_X="), std::string::npos);
    EXPECT_NE(ini.find("mru_size="), std::string::npos);
    platform::IniFile profile;
    ASSERT_TRUE(profile.load(app.install.user + "Quorvel-CAD.ini"));
    EXPECT_EQ(profile.get_int("WindowPosition", "cs.cx", 0), 1280);
    EXPECT_EQ(profile.get_int("flags", "copy_from_ini", 0), 1);

    // The window as the screen shows it: 1280 x 800, the icon page over the
    // black drawing area.
    auto image = platform::load_image_file(run.screenshot, platform::ImageFileKind::Png);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 800);
    // The pixels are stored row by row, and the mask drops the top byte so that only the colour is
    // compared.
    auto pixel = [&](int x, int y) { return image->pixels[static_cast<size_t>(y) * image->width + x] & 0xFFFFFF; };
    // A point 3 units inside the corner of the button in column 2, row 1. With a cell of 20 and a
    // zoom of 1 it lies 43 pixels right of the bar's corner and 23 below it.
    const int face_x = run.view_x + run.popup_x + static_cast<int>((run.cell * 2 + 3) * run.zoom);
    const int face_y = run.view_y + run.popup_y + static_cast<int>((run.cell + 3) * run.zoom);
    EXPECT_EQ(pixel(face_x, face_y), 0xECECECu);  // a button's face
    EXPECT_EQ(pixel(run.view_x + 5, run.view_y + run.view_h - 30), 0x000000u);  // the drawing area
    EXPECT_GT(run.view_w, 1000);
}

}  // namespace

namespace {

// Opening the file of the command line may ask the user (a missing file's
// message, the passwords of a protected drawing on the message line): the
// window is on the screen by then, and the command loop starts only after
// the answer, even though the window paints while the question waits.
bool g_start_box_open = false;
bool g_started_inside_box = false;
// Notes a start that comes while the box is open and ends the run at once, so that the test fails
// on its check and does not hang. Otherwise it goes on to the session's usual start.
void start_after_the_box()
{
    if (g_start_box_open) {
        // Too early: the run ends here rather than inside the box.
        g_started_inside_box = true;
        host_request_exit();
        shell_window().post_close();
        return;
    }
    shell_test::program_session_start();
}

TEST(ProgramStart, TheWindowShowsBeforeTheFileOfTheCommandLineOpens)
{
    shell_test::AppInstall app;
    // Answers the box without a user. It first handles window events 20 times with 5 ms between,
    // about a tenth of a second, which gives a start that comes too early the chance to show
    // itself.
    struct SeenBoxes final : platform::MessageBoxBackend {
        int shown = 0;
        bool window_visible = false;
        int show(const std::string&, const std::string&, unsigned) override
        {
            ++shown;
            // Looked up at the moment the box appears; having no window yet counts as not visible.
            const platform::MainWindow* w = shell_main_window();
            window_visible = w != nullptr && w->is_visible();
            // The window's events run while the user reads the box.
            g_start_box_open = true;
            for (int k = 0; k < 20; ++k) {
                platform::process_window_events(false);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            g_start_box_open = false;
            return 1;
        }
    } boxes;
    g_started_inside_box = false;
    platform::set_message_box_backend(&boxes);
    shell_test::ProgramSession session;  // no steps: the program ends at once
    shell_test::program_session() = &session;
    main_view_set_start_call(start_after_the_box);
    ShellOptions options;
    options.window_message_boxes = false;
    // This file is never created, so opening it brings up the one box that the test counts.
    const std::string missing = app.install.scratch / "missing.gyw";
    const int status = shell_run({missing}, options);
    main_view_set_start_call(nullptr);
    shell_test::program_session() = nullptr;
    platform::set_message_box_backend(nullptr);
    host_clear_builtin_handlers();
    host_clear_exit_request();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_TRUE(boxes.window_visible);
    EXPECT_FALSE(g_started_inside_box);
    // The start did come once the hold was lifted. Without this check the one above would also
    // pass if the command loop had never been started.
    EXPECT_TRUE(main_view_start_posted());
}

TEST(ProgramStart, WithoutADisplayItSaysHowToRunAndFails)
{
    const std::string program = std::string(QV_BINARY_DIR) + "/bin/quorvel";
    if (!platform::file_exists(program)) GTEST_SKIP() << "the program is not built";
    // The variables are removed so that the program finds no display even when the test itself has
    // one, and no Qt platform chosen for it. Leak detection is off so that a leak report cannot
    // cause the failing status. The error output is joined in because popen reads only standard
    // output.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 '" + program + "' 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    // pclose returns a wait status and not the exit code itself; WEXITSTATUS has a meaning only
    // when WIFEXITED holds.
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << out;
    EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
}

}  // namespace
