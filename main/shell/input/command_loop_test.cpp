/*
 * Tests the start-up tail, the command loop and the settings they read and write back. The first
 * three tests check plain conversions at their limits; the others use a fixture with a test
 * installation, whose ini, bitmap and text files are prepared before the start-up code needs them.
 * Where a test waits for input, a script stands in as the host's input source. Results are read
 * from host state or from the user's ini file.
 */
#include "main/shell/input/command_loop.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/view/float_bar.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_input.h"
#include "main/host/input/type_ahead.h"
#include "main/shell/app/application_object.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_window.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"

namespace {

TEST(RecentListSize, MruSizeIsKeptWithinFourAndThirtyTwo)
{
    // Text that is no number ends at the lower limit 4, as "2" does, but an absent setting
    // (nullptr) gives the default 8, so the two cases must stay distinct.
    const struct {
        const char* text;
        int size;
    } cases[] = {{"2", 4}, {"100", 32}, {"8", 8}, {"4", 4}, {"32", 32}, {"abc", 4}, {nullptr, 8}};
    for (const auto& c : cases) EXPECT_EQ(mru_size_from_text(c.text), c.size) << (c.text ? c.text : "absent");
}

TEST(InfoSheet, ModesGiveTheirCellsAndOthersCountAsThree)
{
    const int expected[][3] = {{0, 14, 6}, {1, 14, 5}, {2, 8, 4}, {3, 6, 2}, {4, 2, 1}, {7, 6, 2}, {-1, 6, 2}};
    for (const auto& e : expected) {
        int columns = 0, rows = 0;
        info_sheet_cells(e[0], columns, rows);
        EXPECT_EQ(columns, e[1]) << e[0];
        EXPECT_EQ(rows, e[2]) << e[0];
    }
}

TEST(UndoRunNumber, StaysWithinItsRange)
{
    // Both ends of the random range: 32767/32768 is the last step of 1/32768 below 1.
    EXPECT_EQ(undo_run_number_for(0.0), 100002);
    EXPECT_EQ(undo_run_number_for(32767.0 / 32768.0), 999964);
}

class StartupTest : public ::testing::Test {
protected:
    // The input source and the post_close callback refer to locals of the test body, which are
    // gone by now, so both are dropped here. An exit request left standing would end the next
    // test's loop at once.
    void TearDown() override
    {
        host_set_input_source(nullptr);
        host_clear_exit_request();
        shell_window() = ShellWindow{};
    }
    shell_test::AppInstall app;
};

TEST_F(StartupTest, RecentListFollowsTheSettingsAndTheOldListIsImportedOnce)
{
    platform::ini_write_string(app.install.system + "TOV_V3.INI", "CONFIG", "mru_size", "2");
    // File2 holds DEFO and takes no place in the list: three entries leave two names.
    platform::test::write_text(app.install.program + "quorvel.ini",
                               "[Recent File List]\r\nFile1=Z:\\a\\one.gyw\r\nFile3=Z:\\a\\three.gyw\r\n"
                               "File2=DEFO\r\n");
    const AppStartup s = app_read_startup();
    EXPECT_EQ(s.recent_size, 4);
    // The start's own copy is still empty after the first read, although the live list already
    // holds the imported names; the second read below finds those two.
    EXPECT_TRUE(s.startup_recent.empty());
    ASSERT_EQ(app_recent_files().names().size(), 2u);
    EXPECT_EQ(app_recent_files().names()[0], "Z:\\a\\one.gyw");
    EXPECT_EQ(app_profile().get_int("flags", "copy_from_ini", 0), 1);
    // Once imported, the old file is not read again.
    platform::test::write_text(app.install.program + "quorvel.ini", "[Recent File List]\r\nFile1=Z:\\b\\new.gyw\r\n");
    app_read_startup();
    EXPECT_EQ(app_recent_files().names()[0], "Z:\\a\\one.gyw");
    EXPECT_EQ(app_startup().startup_recent.size(), 2u);
    // Restoring gives the list of the start back.
    app_recent_files().add("Z:\\c\\later.gyw");
    app_restore_recent_files();
    EXPECT_EQ(app_recent_files().names(), app_startup().startup_recent);
}

TEST_F(StartupTest, AMissingPageFileIsFatalAndNothingIsWritten)
{
    std::remove((app.install.system + "PopUpA.BMP").c_str());
    bool closed = false;
    shell_window().post_close = [&] { closed = true; };
    main_view_create();
    EXPECT_TRUE(host_startup_failed());
    ASSERT_FALSE(app.install.messages.shown.empty());
    EXPECT_NE(app.install.messages.shown.back().text.find("PopUpA"), std::string::npos);
    EXPECT_EQ(app.install.messages.shown.back().caption, host_text("致命的なエラー"));
    const std::string before = platform::test::read_text(app.user_ini());
    // No input source is set: after a failed start-up the loop must return by itself, with the
    // exit requested and the window asked to close.
    command_loop_run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(host_exit_requested());
    main_view_destroy();
    EXPECT_EQ(platform::test::read_text(app.user_ini()), before);
}

TEST_F(StartupTest, TheLoopRunsAStartCommandAndWritesTheBarsInOrder)
{
    // Mode 7 lies outside 0..4, so it counts as 3 and is written back as 3.
    platform::ini_write_string(app.user_ini(), "CONFIG", "INFO_MODE", "7");
    app.create();
    ScriptedInput input;
    host_set_input_source(&input);
    bool closed = false;
    shell_window().post_close = [&] { closed = true; };
    input.command_string("J22_");
    command_loop_run();
    EXPECT_TRUE(closed);
    EXPECT_EQ(command_loop_info_mode(), 3);
    main_view_destroy();
    const std::string text = platform::test::read_text(app.user_ini());
    const char* order[] = {"INFO_ON=", "INFO_SHOW=", "INFO_X=", "INFO_Y=", "INFO_MODE=3", "SNAP_=", "SNAP_ON=",
                           "SNAP_SHOW=", "SNAP_X=", "SNAP_Y=", "POPUP_ON=", "POPUP_SHOW=", "POPUP_X=",
                           "POPUP_Y=", "POPUP_STOP_SHOW_SW="};
    // Each key must first appear after the one before it. The newline put before the key ties the
    // match to a line start, so a longer key that merely ends the same way is not found.
    size_t last = 0;
    for (const char* key : order) {
        const size_t at = text.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // The start drawing's switch is back as it was read.
    EXPECT_NE(text.find("LOAD_ON_EXEC=1"), std::string::npos);
}

TEST_F(StartupTest, TheStartCommandFileFeedsTheTypeAhead)
{
    platform::test::write_text(app.install.system + "START_COMMAND.TXT", "J24_\r\nignored\r\n");
    app.create();
    ScriptedInput input;
    host_set_input_source(&input);
    // Only the tail runs, since the loop itself would consume the typed bytes. The 4 bytes are
    // J24_ without its line end or the second line.
    command_loop_start_tail();
    ASSERT_EQ(host_typeahead_length(), 4);
    EXPECT_EQ(host_typeahead_bytes()[0], 'J');
    EXPECT_EQ(host_xval()->popup_bar->on_screen, 1);
}

TEST_F(StartupTest, TheRunNumberIsDrawnAgainWhileItsFirstSnapshotExists)
{
    app.create();
    Xproc* t = host_xproc();
    Xval* x = host_xval();
    // The random source gives 0 first, then one half.
    static int draws;
    // The counter is static so that the lambda can use it without a capture, and is therefore set
    // back for a repeated run.
    draws = 0;
    t->host_random = [](int) { return draws++ == 0 ? 0.0 : 0.5; };
    t->host_seed_random = [](int) { return 0; };
    // Snapshot names as the undo service makes them (four digits).
    t->undo_make_file_name = [](int generation, const char* extension) -> const char* {
        // The returned pointer must outlive the call, hence the static buffer.
        static char name[600];
        std::snprintf(name, sizeof name, "%sUNDO_%d_%04d%s", host_xval()->undo_folder,
                      command_loop_undo_run_number(), generation, extension);
        return name;
    };
    const std::string folder = platform::resolve_stored_path(x->undo_folder);
    platform::test::make_dir(folder);
    platform::test::write_text(folder + "UNDO_100002_0000.GYW", "x");  // taken
    platform::test::write_text(folder + "UNDO_549997_0.GYW", "x");     // not a snapshot name
    ScriptedInput input;
    host_set_input_source(&input);
    command_loop_start_tail();
    // The first draw gives 100002, whose 0000 file exists, so a second is made and kept. A third
    // would mean that the name with a one-digit generation had counted as a snapshot.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(command_loop_undo_run_number(), undo_run_number_for(0.5));
}

}  // namespace
