/*
 * Drives the dispatcher through its public entry with codes such as "C22" and checks the result,
 * the shared host state and the calls that reach the outside. The fixture puts recorders in place
 * of host services; they write into one global record, which is cleared before each test. Two
 * tests compare the whole number range with hand-written sets, so a changed table row shows up
 * there first. The others run commands in sequence, and many steps depend on the state left by the
 * one before, so their order matters.
 */
#include "main/host/runner/builtin_dispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "main/host/view/float_bar.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_session_fixture.h"
#include "main/host/settings/settings_services.h"
#include "platform/process/open_document.h"
#include "platform/files/win_paths.h"

namespace {

// What the recorders saw during one test. Counters show not just that a call came but that no
// extra one did.
struct BuiltinDispatcherSeen {
    int redraws = 0;
    std::vector<int> snap_modes;
    std::vector<std::string> opened;
    int handler_calls = 0;
    std::string context;  // what a registered handler saw
    std::vector<std::vector<int>> bar_shows;
    int popup_hides = 0;
    int titles = 0;
};
// Global because the hooks are lambdas without captures and have no other place to keep their
// results.
BuiltinDispatcherSeen g_builtin_dispatcher_seen;

class Builtin : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The record outlives a test, so it is emptied here; otherwise counts would carry over.
        g_builtin_dispatcher_seen = BuiltinDispatcherSeen{};
        Xproc* t = host_xproc();
        // Returns the mode it was given, as if the change had been accepted.
        t->snap_mode_set = [](int mode) {
            g_builtin_dispatcher_seen.snap_modes.push_back(mode);
            return mode;
        };
        // Also clears shown, so that the bar's state agrees with the call and a later toggle sees
        // it hidden.
        t->popup_hide = [] {
            ++g_builtin_dispatcher_seen.popup_hides;
            host_xval()->popup_bar->shown = 0;
        };
        t->host_update_document_title = [](int) { ++g_builtin_dispatcher_seen.titles; };
        host_neighbours().view_redraw_all = [] { ++g_builtin_dispatcher_seen.redraws; };
        // Keeps all four arguments for comparison and marks the bar as shown, which lets the next
        // C262 take the hiding way.
        host_neighbours().floatbar_show_at = [](int bar, int bx, int by, int option) {
            g_builtin_dispatcher_seen.bar_shows.push_back({bar, bx, by, option});
            host_xval()->float_bars[bar]->shown = 1;
        };
        // Records the path and reports success, so no desktop window opens during the tests.
        platform::set_document_opener([](const std::string& path) {
            g_builtin_dispatcher_seen.opened.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // Takes the recorder out before the base class tears down, the reverse of the order in
        // SetUp.
        platform::set_document_opener(nullptr);
        SessionTest::TearDown();
    }
    int run(const char* code) { return host_run_builtin_command(code); }
};

// The numbers the main program leaves to plug-in commands.
std::set<int> numbers_without_a_case()
{
    std::set<int> n;
    // Both ends are included: range(12, 15) adds four numbers.
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i) n.insert(i);
    };
    range(12, 15);
    for (int i : {21, 23, 26, 29, 32, 36}) n.insert(i);
    range(41, 44);
    for (int i : {51, 52}) n.insert(i);
    range(57, 60);
    n.insert(62);
    range(64, 66);
    n.insert(68);
    range(70, 75);
    range(80, 82);
    n.insert(84);
    range(87, 92);
    n.insert(95);
    range(97, 99);
    range(104, 106);
    range(108, 110);
    n.insert(113);
    range(115, 118);
    n.insert(120);
    for (int i : {124, 125}) n.insert(i);
    range(127, 133);
    range(167, 170);
    n.insert(177);
    range(181, 198);
    n.insert(200);
    range(209, 254);
    return n;
}

TEST_F(Builtin, EveryNumberHasItsCaseOrIsLeftToPlugins)
{
    const std::set<int> none = numbers_without_a_case();
    // Checks the list itself: a number entered twice or forgotten changes the size. 302 numbers
    // less 136 leave the 166 cases expected below.
    EXPECT_EQ(none.size(), 136u);
    int cases = 0;
    for (int n = 1; n <= 302; ++n) {
        // Compared in both directions, so a missing case fails just as a surplus one does; the
        // number is printed on failure.
        EXPECT_EQ(host_builtin_has_case(n), none.count(n) == 0) << n;
        cases += host_builtin_has_case(n);
    }
    EXPECT_EQ(cases, 166);
    // The two numbers just outside the range must be refused without reading past the table.
    EXPECT_FALSE(host_builtin_has_case(0));
    EXPECT_FALSE(host_builtin_has_case(303));
}

TEST_F(Builtin, LockRules)
{
    // Written out by hand and not taken from the table, so that a lock changed by mistake is
    // noticed. Numbers with a case that are in neither set must have no lock.
    const std::set<int> l = {4,   11,  16,  18,  19,  20,  22,  24,  25,  27,  31,  76,  77,  85,
                             86,  102, 171, 172, 173, 174, 175, 176, 180, 205, 206, 207, 255, 256,
                             260, 261, 270, 271, 272, 273, 276, 281, 282, 286};
    const std::set<int> l1 = {17, 28, 279, 280};
    for (int n = 1; n <= 302; ++n) {
        // Numbers without a case also report None, so comparing them would prove nothing.
        if (!host_builtin_has_case(n)) continue;
        const BuiltinLock want = l.count(n) ? BuiltinLock::L : l1.count(n) ? BuiltinLock::L1 : BuiltinLock::None;
        EXPECT_EQ(host_builtin_lock(n), want) << n;
    }
    // A lock of 2 refuses the L cases only; a lock of 1 refuses both.
    host_xproc()->infosheet_show = [] { host_xval()->infosheet_bar->shown = 1; };
    // At 2 the L case 22 is refused while the L1 case 17 runs; at 1 case 17 is refused too.
    x->drawing_locked = 2;
    EXPECT_EQ(run("C22"), BUILTIN_LOCKED);
    EXPECT_EQ(run("C17"), BUILTIN_RAN);
    x->drawing_locked = 1;
    EXPECT_EQ(run("C17"), BUILTIN_LOCKED);
    EXPECT_EQ(warnings(), 0);  // refused without a sound
    x->drawing_locked = 0;
    EXPECT_EQ(run("C22"), BUILTIN_RAN);
    // Exactly one redraw: the C22 refused under the lock did not get as far as its action.
    EXPECT_EQ(g_builtin_dispatcher_seen.redraws, 1);
}

TEST_F(Builtin, SnapModes)
{
    // Listed in the order of the modes they set, so the recorded modes must come out as 0 to 12
    // without a gap.
    const int numbers[] = {10, 6, 7, 8, 9, 5, 83, 93, 122, 123, 121, 178, 179};
    for (int n : numbers) EXPECT_EQ(run(("C" + std::to_string(n)).c_str()), BUILTIN_RAN);
    EXPECT_EQ(g_builtin_dispatcher_seen.snap_modes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(Builtin, ANumberWithoutACaseChangesNothingAndTheContextComesBack)
{
    // Values that differ from the host's own, so that a context left unrestored would be seen.
    xval_set_text(x->dll_folder, "D:\\PLUG\\");
    xval_set_text(x->ini_path, "D:\\PLUG\\P.INI");
    xval_set_text(x->command_name, "OUTER");
    // 12 is a gap inside the range and 303 lies past its end. Both build the context and must undo
    // it; "C" and the empty code return before it is built.
    EXPECT_EQ(run("C12"), BUILTIN_NOTHING);
    EXPECT_EQ(run("C303"), BUILTIN_NOTHING);
    EXPECT_EQ(run("C"), BUILTIN_NOTHING);
    EXPECT_EQ(run(""), BUILTIN_NOTHING);
    EXPECT_STREQ(x->dll_folder, "D:\\PLUG\\");
    EXPECT_STREQ(x->ini_path, "D:\\PLUG\\P.INI");
    EXPECT_STREQ(x->command_name, "OUTER");
    EXPECT_EQ(warnings(), 0);
}

TEST_F(Builtin, ABuiltInCommandSeesItsOwnSettingsSection)
{
    // Stored under the section name the command will have while it runs, before the handler is
    // registered.
    host_ini_write_double("mesh_step", 7, x->host_ini_path, "C103");
    // The read passes null for both names and so depends on the running command's context. The
    // default of -1 would appear in the text if the wrong file or section were used.
    host_register_builtin_handler(103, [] {
        Xval* v = host_xval();
        g_builtin_dispatcher_seen.context = std::string(v->command_name) + "|" +
                         std::to_string(host_ini_read_double("mesh_step", nullptr, nullptr, -1)) +
                         "|" + (std::string(v->dll_folder) == v->system_folder ? "system" : "other") +
                         "|" + (std::string(v->ini_path) == v->host_ini_path ? "host" : "other");
    });
    EXPECT_EQ(run("C103"), BUILTIN_RAN);
    // std::to_string writes a double with six decimals, hence 7.000000.
    EXPECT_EQ(g_builtin_dispatcher_seen.context, "C103|7.000000|system|host");
    // The name from before the run is back, although the handler saw C103.
    EXPECT_STREQ(x->command_name, "CONFIG");
}

TEST_F(Builtin, HandlersOfOtherPartsAreRegisteredOrNotAvailable)
{
    // 11 has a case that does nothing by itself, so without a handler it reports
    // BUILTIN_NOT_AVAILABLE and sounds once.
    EXPECT_EQ(run("C11"), BUILTIN_NOT_AVAILABLE);
    EXPECT_EQ(warnings(), 1);
    host_register_builtin_handler(11, [] { ++g_builtin_dispatcher_seen.handler_calls; });
    EXPECT_EQ(run("C11"), BUILTIN_RAN);
    EXPECT_EQ(g_builtin_dispatcher_seen.handler_calls, 1);
    // Still 1: a run with a handler adds no sound.
    EXPECT_EQ(warnings(), 1);
    x->drawing_locked = 1;  // the lock rule of the case stays
    EXPECT_EQ(run("C11"), BUILTIN_LOCKED);
    // Unchanged, which shows that the lock is tested before the handler is called.
    EXPECT_EQ(g_builtin_dispatcher_seen.handler_calls, 1);
}

TEST_F(Builtin, PanningByRatioOrDistance)
{
    // A window about 639 wide starting at 0, so a ratio of 0.5 moves it by 319.5.
    host_set_view_window(z, 0, 0, 639, 479, 0);
    z->plot_scale = 0.001;
    x->setbl[5] = 0.5;   // PANN_RATIO
    x->setbl[7] = 0;     // PANN_MODE
    // 0.1 divided by the scale of 0.001 gives 100 stored units; 0.05 gives 50 for the other axis.
    x->setbl[8] = 0.1;   // PANN_DIST_X: 100 stored units
    x->setbl[9] = 0.05;  // PANN_DIST_Y
    x->shift_held = 0;   // equals the mode: by the ratio of the width
    run("C171");
    EXPECT_NEAR(z->dwxmin, 319.5, 1);
    x->shift_held = 1;   // by the distance
    run("C172");
    // 319.5 less the 100 units of the distance.
    EXPECT_NEAR(z->dwxmin, 219.5, 1);
    run("C174");
    EXPECT_NEAR(z->dwymin, 50, 1);
    // The mode goes from 0 to 1 while shift_held stays 1. The two are equal again, so the next pan
    // goes by the ratio: 219.5 + 319.5 = 539.
    run("C208");  // the two behaviours swap
    EXPECT_EQ(x->setbl[7], 1);
    run("C171");
    EXPECT_NEAR(z->dwxmin, 539, 1);
    // One redraw for each of the four pans; C208 changes the mode without one.
    EXPECT_EQ(g_builtin_dispatcher_seen.redraws, 4);
}

TEST_F(Builtin, TogglesInPlace)
{
    const int scale = x->disp_scale_sw;
    // The value wraps through the six steps 0 to 5, so six presses lead back to the start, each
    // with a title update.
    for (int i = 0; i < 6; ++i) run("C297");
    EXPECT_EQ(x->disp_scale_sw, scale);
    EXPECT_EQ(g_builtin_dispatcher_seen.titles, 6);

    // The flag is inverted: the first press sets it to 1 and silences the sound, the second clears
    // it and plays a sample.
    x->snap_error_not_musi = 0;
    run("C302");
    run("C302");
    EXPECT_EQ(warnings(), 1);  // once, on the second press
    EXPECT_EQ(x->snap_error_not_musi, 0);

    z->hide_style8_sw = z->only_style8_sw = 0;
    run("C296");
    EXPECT_EQ(g_builtin_dispatcher_seen.redraws, 0);  // nothing to switch off
    // With neither switch set, 295 chooses hide; the next press swaps hide for only.
    run("C295");
    EXPECT_EQ(z->hide_style8_sw, 1);
    run("C295");
    EXPECT_EQ(z->only_style8_sw, 1);
    EXPECT_EQ(z->hide_style8_sw, 0);
    run("C296");
    EXPECT_EQ(z->only_style8_sw, 0);
    // Two presses of 295 and the second 296; the first 296 returned before the redraw.
    EXPECT_EQ(g_builtin_dispatcher_seen.redraws, 3);

    // 47 - 44 = 3 for the colour. Below, 126 is mapped to style 5 on its own, and 54 - 52 gives
    // style 2.
    run("C47");
    EXPECT_EQ(z->active_color, 3);
    run("C126");
    EXPECT_EQ(z->active_style, 5);
    run("C54");
    EXPECT_EQ(z->active_style, 2);
    run("C3");
    EXPECT_EQ(x->line_mode, 2);
    EXPECT_EQ(x->click_phase, 1);

    const uint32_t back = z->back_color;
    // The first run turns the background white and saves the old colour; the second must bring
    // back exactly that value.
    run("C286");
    EXPECT_EQ(z->back_color, 0xFFFFFFu);
    run("C286");
    EXPECT_EQ(z->back_color, back);

    // Looks at the first layer and at 255, then at one in the middle after 300 has shown them all
    // again.
    run("C301");
    EXPECT_EQ(z->disp_layer[1], 0);
    EXPECT_EQ(z->disp_layer[255], 0);
    run("C300");
    EXPECT_EQ(z->disp_layer[128], 1);
    EXPECT_EQ(z->disp_layer_number, -1);
}

// Four exits in a row: unmodified, modified with nobody to ask, modified with Shift, and with a
// confirmation hook. The request is cleared after each successful one so that it cannot satisfy
// the next check.
TEST_F(Builtin, ExitAsksBeforeLeavingAModifiedDrawing)
{
    // Nothing modified: the exit request is set.
    EXPECT_EQ(run("C40"), BUILTIN_RAN);
    EXPECT_TRUE(host_exit_requested());
    host_clear_exit_request();
    // Modified and nobody to ask: the program stays.
    x->changed_flag = 1;
    EXPECT_EQ(run("C40"), BUILTIN_NOT_AVAILABLE);
    EXPECT_FALSE(host_exit_requested());
    // With Shift held it leaves without saving.
    x->shift_held = 1;
    EXPECT_EQ(run("C40"), BUILTIN_RAN);
    EXPECT_TRUE(host_exit_requested());
    EXPECT_EQ(x->changed_flag, 0);
    host_clear_exit_request();
    // The drawing files' confirmation decides when it is there.
    x->shift_held = 0;
    // An answer other than 1 means stay. The hook is asked even though the Shift exit has just
    // cleared the modified flag.
    host_neighbours().file_confirm_save = [] { return 0; };
    run("C40");
    EXPECT_FALSE(host_exit_requested());
}

TEST_F(Builtin, TheDrawingsFolderIsOpenedAsOneArgument)
{
    EXPECT_EQ(run("C289"), BUILTIN_NOT_AVAILABLE);  // no file yet
    // The space, semicolon and $( ) would each mean something to a shell; the path has to arrive
    // unchanged.
    const std::string folder = s.install().scratch / "a b;$(x)/";
    // The folder must exist, since the command checks for a directory before it calls the opener.
    platform::test::make_dir(folder);
    xval_set_text(z->file_path, platform::to_stored_path(folder + "plan.gyw"));
    EXPECT_EQ(run("C289"), BUILTIN_RAN);
    // One call, with the file name cut off and the closing slash kept.
    EXPECT_EQ(g_builtin_dispatcher_seen.opened, (std::vector<std::string>{folder}));
}

TEST_F(Builtin, ThePopupMenuSwitches)
{
    FloatBar* bar = x->popup_bar;
    ASSERT_NE(bar, nullptr);
    bar->shown = 0;
    x->cursor_x = 50;
    x->cursor_y = 60;
    run("C262");
    // Bar 4 one unit right of and below the cursor: 50 + 1 and 60 + 1.
    EXPECT_EQ(g_builtin_dispatcher_seen.bar_shows, (std::vector<std::vector<int>>{{4, 51, 61, 1}}));
    run("C262");
    EXPECT_EQ(g_builtin_dispatcher_seen.popup_hides, 1);
    // 274 hides it and keeps it from showing until given again.
    bar->shown = 1;
    run("C274");
    // Masked so that other bits in flags do not affect the check.
    EXPECT_EQ(bar->flags & FLOAT_BAR_STOP_SHOW, FLOAT_BAR_STOP_SHOW);
    run("C274");
    EXPECT_EQ(bar->flags & FLOAT_BAR_STOP_SHOW, 0);
    run("C275");
    EXPECT_EQ(bar->flags & FLOAT_BAR_FIXED_PLACE, FLOAT_BAR_FIXED_PLACE);
}

TEST_F(Builtin, ThePopupSideStrip)
{
    FloatBar* bar = x->popup_bar;
    bar->page_width = 200;
    bar->page_height = 250;
    bar->button_pitch = 50;
    bar->page_count = 12;
    bar->extend_on = 0;
    bar->extend_size = 2;
    x->panel_zoom = 1;
    // The first press finds the strip off and just turns it on; the size stays 2.
    run("C265");  // off: switched on
    EXPECT_EQ(bar->extend_on, 1);
    // The page of 200, two columns of 50 and 2 more: 302.
    EXPECT_EQ(bar->width, 200 + 2 * 50 + 2);
    x->input_result = 2;  // the right button steps down
    run("C265");
    EXPECT_EQ(bar->extend_size, 1);
    // From 1 the step down reaches 0, which turns the strip off; the size is put back to 1 so that
    // it is usable when turned on again.
    run("C265");  // reaching 0: off with one column kept
    EXPECT_EQ(bar->extend_on, 0);
    EXPECT_EQ(bar->extend_size, 1);
    EXPECT_EQ(bar->width, 200);
    run("C264");
    bar->extend_size = 4;
    // 4 + 1 is past the limit, so the strip goes off and the size wraps to 1. Stepping down with
    // 267 wraps the other way, from 1 to 4.
    run("C266");  // past 4: off, size 1
    EXPECT_EQ(bar->extend_on, 0);
    EXPECT_EQ(bar->extend_size, 1);
    run("C264");
    run("C267");  // 1 down to 0: off, size 4
    EXPECT_EQ(bar->extend_on, 0);
    EXPECT_EQ(bar->extend_size, 4);
    run("C264");
    // The last of the 12 pages, counted from 0, so one step up must lead to page 0.
    bar->extend_show_page = 11;
    x->input_result = 1;
    x->shift_held = 0;
    run("C263");  // page steps up and wraps within the pages
    EXPECT_EQ(bar->extend_show_page, 0);
}

}  // namespace
