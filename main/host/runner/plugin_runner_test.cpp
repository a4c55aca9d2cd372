/*
 * Drives the plug-in runner end to end with real shared libraries from a fixture folder and checks
 * the trace each run leaves. A test writes inputs for the fixture plug-in into Xval fields, files
 * a request, runs it, then reads back the counters in user_ints, the recorded message boxes and
 * the sounds. While a command is still running, the replaced notice sound photographs the host's
 * run fields and hooks, and what it saw is compared after the run has ended. Every Runner test
 * starts from a new temporary install with cleared records; the version formula and the optional
 * sample plug-in are tested without that fixture.
 */
#include "main/host/runner/plugin_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

#ifndef QV_TEST_PLUGIN_DIR
#error "the fixture plug-ins' folder is set by the build"
#endif

namespace {

using host_test::TempInstall;

// Has to end with a slash, because file names are appended to it directly.
const std::string kFixtureDir = QV_TEST_PLUGIN_DIR;

// What the fake host services saw.
struct PluginRunnerSeen {
    int warnings = 0;
    int notices = 0;
    // Every notice appends one entry to each of these vectors, so the same index in all of them
    // describes the same moment.
    std::vector<PluginHookFn> usa_at_notice;
    std::vector<std::string> command_at_notice;
    std::vector<std::string> ini_at_notice;
    std::vector<std::string> folder_at_notice;
    std::vector<std::string> title_at_notice;
};
// Global because the sound callbacks capture nothing and have no other way to reach a test's data;
// SetUp replaces it so that counts don't carry over from one test to the next.
PluginRunnerSeen g_plugin_runner_seen;

class Runner : public ::testing::Test {
protected:
    TempInstall install;
    Xval* x = nullptr;

    void SetUp() override
    {
        g_plugin_runner_seen = PluginRunnerSeen{};
        host_set_plugin_folders({kFixtureDir});
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        Xproc* t = host_xproc();
        t->play_error_sound = [] { ++g_plugin_runner_seen.warnings; };
        // Acts as a probe inside a run: the fixture plays this sound from its command, when the
        // hooks and run fields are still its own. They are copied here because the runner restores
        // them before the test gets control back.
        t->play_notice_sound = [] {
            Xval* s = host_xval();
            ++g_plugin_runner_seen.notices;
            g_plugin_runner_seen.usa_at_notice.push_back(host_plugin_hooks().usa);
            g_plugin_runner_seen.command_at_notice.push_back(s->command_name);
            g_plugin_runner_seen.ini_at_notice.push_back(s->ini_path);
            g_plugin_runner_seen.folder_at_notice.push_back(s->dll_folder);
            g_plugin_runner_seen.title_at_notice.push_back(s->plugin_title);
            // Fires the running plug-in's drawing hook with a recognisable fake context; the value
            // is only compared, never drawn on.
            host_call_udraw(reinterpret_cast<HostDC>(0x1234));
        };
        // The fixture reports through these: [0] is set by StartDLL, [1] counts commands that ran,
        // [2] shows EndDLL and [3] takes a value from a hook or command. They must start at zero
        // for the counts to mean anything.
        for (int32_t& i : x->user_ints) i = 0;
        // Inputs to the fixture: [0] is the version it will ask for, here the host's own so that
        // it is accepted, and [1] picks what NEST starts, INNER for 1 or ALONE for 0.
        x->plugin_point[0] = QV_HOST_VERSION;
        x->plugin_point[1] = 1;
    }
    void TearDown() override { install.stop(); }

    static std::string fixture_folder() { return host_stored_folder(kFixtureDir); }
    static std::string fixture(const char* file = "runner_fixture.so")
    {
        return fixture_folder() + file;
    }
    // Fills in a request as if a command had been chosen, but runs nothing; the test calls
    // host_run_command afterwards. Folder and file go into separate fields, and the folder is in
    // stored form with its trailing separator.
    void request(const char* code, const char* file = "runner_fixture.so", int may_nest = 1)
    {
        xval_set_text(x->request_dll_folder, fixture_folder());
        xval_set_text(x->request_dll_file, file);
        xval_set_text(x->request_code, code);
        x->request_kind = 1;
        x->request_may_nest = may_nest;
        x->input_result = 1;
    }
    const std::vector<platform::RecordingMessageBox::Shown>& shown() const
    {
        return install.messages.shown;
    }
};

TEST(PluginVersion, AcceptedAndRefusedOnTheCurrentHost)
{
    struct Case {
        double plugin;
        bool accepted;
    };
    // The host reduces to 2.348, so the limit is 2.3481: 2.34805 passes and 2.3482 fails. Hundreds
    // drop out, so 202.348 counts as 2.348 and 102.349 as 2.349. 99.0 is below one hundred, stays
    // 99 and is refused.
    const Case cases[] = {{2.348, true},  {2.34805, true}, {202.348, true}, {1.5, true},
                          {0.0, true},    {102.348, true}, {2.349, false},  {102.349, false},
                          {2.3482, false}, {99.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(host_plugin_version_accepted(QV_HOST_VERSION, c.plugin), c.accepted) << c.plugin;
    // Both versions are printed in reduced form: 102.348 appears as 2.348.
    EXPECT_EQ(host_version_refusal_text(102.348, 2.349),
              host_text("本体[Ver.2.348]より新しいコマンド\n[Ver.2.349]は、使えません。"));
}

TEST_F(Runner, ACommandRunsAndTheRunFieldsComeBack)
{
    request("RUN");
    host_run_command();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(x->user_ints[1], 1);  // the command ran
    EXPECT_EQ(x->user_ints[2], 1);  // EndDLL ran
    // An assertion that stops the test, since the entries at index 0 below exist only if the
    // notice came.
    ASSERT_EQ(g_plugin_runner_seen.notices, 1);
    EXPECT_EQ(g_plugin_runner_seen.command_at_notice[0], "RUN");
    EXPECT_EQ(g_plugin_runner_seen.folder_at_notice[0], fixture_folder());
    EXPECT_EQ(g_plugin_runner_seen.ini_at_notice[0], fixture_folder() + "runner_fixture.INI");
    EXPECT_EQ(g_plugin_runner_seen.title_at_notice[0], "fixture");
    EXPECT_NE(g_plugin_runner_seen.usa_at_notice[0], nullptr);
    // The drawing hook got the device context.
    EXPECT_EQ(x->udraw_dc, reinterpret_cast<HostDC>(0x1234));
    // Written by the fixture's drawing hook, which proves that the hook itself was called and not
    // just that the context was stored.
    EXPECT_EQ(x->user_ints[3], 77);
    // Afterwards: the idle values again, no hooks, depth 0.
    EXPECT_STREQ(x->command_name, "CONFIG");
    EXPECT_STREQ(x->ini_path, x->host_ini_path);
    EXPECT_STREQ(x->plugin_title, "Who am I ?");
    EXPECT_STREQ(x->current_command, "XtovCreate_now");
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_EQ(host_plugin_hooks().usa, nullptr);
    EXPECT_EQ(host_plugin_hooks().udraw, nullptr);
    EXPECT_STREQ(x->dll_path, fixture().c_str());  // left as the run set it
}

TEST_F(Runner, TheVersionCheckRefusesANewerPlugin)
{
    for (double v : {2.349, 102.349, 2.3482}) {
        x->plugin_point[0] = v;
        // RUN adds to its counter, so both are cleared on each pass; otherwise an earlier pass
        // could satisfy or spoil the checks.
        x->user_ints[1] = x->user_ints[2] = 0;
        install.messages.shown.clear();
        request("RUN");
        host_run_command();
        EXPECT_EQ(x->user_ints[1], 0) << v;  // not run
        EXPECT_EQ(x->user_ints[2], 1) << v;  // EndDLL still called
        ASSERT_EQ(shown().size(), 1u) << v;
        EXPECT_EQ(shown()[0].caption, host_text("エラー"));
        EXPECT_EQ(shown()[0].text, host_version_refusal_text(QV_HOST_VERSION, v));
    }
    for (double v : {2.348, 2.34805, 202.348, 1.5}) {
        x->plugin_point[0] = v;
        x->user_ints[1] = 0;
        request("RUN");
        host_run_command();
        EXPECT_EQ(x->user_ints[1], 1) << v;
    }
}

TEST_F(Runner, AnErrorFlagSetInStartDllShowsItsTextAndStillCallsEndDll)
{
    // Tells the fixture to set the error flag during StartDLL. The command is then skipped, yet
    // EndDLL runs so that a plug-in that has started can always clean up.
    x->plugin_input_word = 1;
    request("RUN");
    host_run_command();
    EXPECT_EQ(x->user_ints[1], 0);
    EXPECT_EQ(x->user_ints[2], 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "fixture refused");
    EXPECT_EQ(shown()[0].caption, host_text("エラー"));
}

TEST_F(Runner, TwentyFiveRegistrationsKeepNineteen)
{
    x->plugin_panel_word = 20;  // five of its own and twenty more
    request("RUN");
    host_run_command();
    EXPECT_EQ(x->dll_ppcon_count, 19);
    // With the fixture's own five at 0 to 4, the extras begin at index 5, so the last one kept, at
    // 18, is EXTRA13 when counted from zero.
    const IconButton* last = x->dll_ppcon[18];
    EXPECT_STREQ(last->name, "EXTRA13");
    EXPECT_STREQ(x->dll_ppcon[19]->name, "");  // keeps its empty record
    const IconButton* alone = x->dll_ppcon[1];
    EXPECT_STREQ(alone->name, "ALONE");
    EXPECT_EQ(alone->flag, 0);
    EXPECT_EQ(alone->kind, 1);
    EXPECT_STREQ(alone->dll_file, "runner_fixture.so");
    EXPECT_STREQ(alone->keys[0], "ALONE");
    EXPECT_EQ(alone->keys[1], nullptr);
    // The folder is kept relative to the program folder, while dll_file holds the bare file name.
    EXPECT_STREQ(alone->dll_folder, host_make_relative_path(x->exe_folder, fixture_folder().c_str()));
}

TEST_F(Runner, MissingExportAndLibrary)
{
    request("NOPE");
    host_run_command();
    ASSERT_EQ(shown().size(), 1u);
    // The box's text names what is missing: the command name for a missing export, the whole
    // library path for a missing file.
    EXPECT_EQ(shown()[0].text, "NOPE");
    EXPECT_EQ(shown()[0].caption, "is Not Exist in DLL");
    EXPECT_EQ(x->user_ints[2], 1);  // EndDLL ran

    install.messages.shown.clear();
    request("RUN", "absent.so");
    host_run_command();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, fixture("absent.so"));
    EXPECT_EQ(shown()[0].caption, "NOT EXIST");
}

TEST_F(Runner, OnlyTheLibrarysOwnCommandExportsAreCalled)
{
    // "system" resolves in the C library the plug-in depends on; the fixed
    // entry points are no commands.
    for (const char* name : {"system", "abort", "StartDLL", "EndDLL", "USA"}) {
        install.messages.shown.clear();
        request(name);
        host_run_command();
        ASSERT_EQ(shown().size(), 1u) << name;
        EXPECT_EQ(shown()[0].caption, "is Not Exist in DLL") << name;
    }
}

TEST_F(Runner, MissingEndDllIsReported)
{
    // The command has already run when the missing EndDLL is noticed, so the counter still reads 1
    // beside the error box.
    request("RUN", "runner_fixture_noend.so");
    host_run_command();
    EXPECT_EQ(x->user_ints[1], 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "EndDLL");
    EXPECT_EQ(shown()[0].caption, "Call Error");
}

TEST_F(Runner, ARequestForADllFindsTheSharedLibrary)
{
    // The match ignores letter case as well as the extension: the file on disk is
    // runner_fixture.so.
    request("RUN", "RUNNER_FIXTURE.DLL");
    host_run_command();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(x->user_ints[1], 1);
}

TEST_F(Runner, LibrariesOutsideThePluginFoldersAreNotLoaded)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(kFixtureDir + "runner_fixture.so", bytes));
    const std::string outside = install.scratch / "outside/";
    const std::string plugins = install.scratch / "plugins/";
    platform::test::make_dir(outside);
    platform::test::make_dir(plugins);
    // A byte-for-byte copy of a library that loads normally, so only its place can be the cause of
    // the refusal.
    platform::test::write_text(outside + "runner_fixture.so", bytes);
    ASSERT_EQ(::symlink((outside + "runner_fixture.so").c_str(), (plugins + "link.so").c_str()), 0);
    // The folder holding the link is registered, so the path as written looks allowed; only
    // resolving the link reveals the outside target.
    host_set_plugin_folders({kFixtureDir, plugins});

    host_run_plugin_command(platform::to_stored_path(outside + "runner_fixture.so").c_str(), "RUN");
    EXPECT_EQ(x->user_ints[0], 0);  // StartDLL never ran
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, "LOAD ERROR");
    // A link inside a plug-in folder that leads outside counts by its target.
    host_run_plugin_command(platform::to_stored_path(plugins + "link.so").c_str(), "RUN");
    EXPECT_EQ(x->user_ints[0], 0);
    EXPECT_EQ(shown().size(), 2u);
    // Passing null for the flag works here because a library that is refused has no flag to store.
    EXPECT_EQ(host_query_plugin_command_flag(platform::to_stored_path(plugins + "link.so").c_str(),
                                             "RUN", nullptr),
              0);
}

TEST_F(Runner, ACommandThatMustRunAloneStartsWhenTheOneRunningHasEnded)
{
    x->plugin_point[1] = 0;  // NEST asks for ALONE, which may not nest
    request("NEST");
    host_run_command();
    EXPECT_EQ(x->user_ints[1], 2);  // NEST, then ALONE after it, not inside it
    // No error sound: the request was put off until NEST ended, not turned down.
    EXPECT_EQ(g_plugin_runner_seen.warnings, 0);
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_FALSE(host_commands_ending());
}

TEST_F(Runner, TheSeventhNestedCommandIsRefused)
{
    // RECURSE keeps requesting itself. Six levels run, the next request gets only the error sound,
    // and then all levels unwind to depth 0 with the idle name back.
    request("RECURSE");
    host_run_command();
    EXPECT_EQ(x->user_ints[1], 6);  // depths 1 to 6 ran
    EXPECT_EQ(x->user_ints[3], 6);
    EXPECT_EQ(g_plugin_runner_seen.warnings, 1);  // the seventh
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_STREQ(x->command_name, "CONFIG");
    EXPECT_EQ(host_plugin_hooks().usa, nullptr);
}

TEST_F(Runner, TheOuterHooksComeBackAfterANestedRun)
{
    request("NEST");
    host_run_command();
    ASSERT_EQ(g_plugin_runner_seen.notices, 2);
    // The inner notice comes first, since NEST plays its own only after INNER has returned. The
    // null hook shows that a nested run starts with empty hooks instead of inheriting the outer
    // ones.
    EXPECT_EQ(g_plugin_runner_seen.command_at_notice[0], "INNER");
    EXPECT_EQ(g_plugin_runner_seen.usa_at_notice[0], nullptr);  // the inner plug-in has no USA
    EXPECT_EQ(g_plugin_runner_seen.command_at_notice[1], "NEST");
    EXPECT_NE(g_plugin_runner_seen.usa_at_notice[1], nullptr);  // the outer one's is back
    EXPECT_EQ(g_plugin_runner_seen.folder_at_notice[1], fixture_folder());
    EXPECT_EQ(g_plugin_runner_seen.ini_at_notice[1], fixture_folder() + "runner_fixture.INI");
    EXPECT_EQ(x->user_ints[1], 2);
    EXPECT_EQ(host_plugin_hooks().usa, nullptr);
}

TEST_F(Runner, GlobalsOfAPluginStartFreshOnTheNextRun)
{
    for (int run = 0; run < 3; ++run) {
        request("RUN");
        host_run_command();
        // user_ints[0] isn't cleared between runs, so a count kept in a library that stayed loaded
        // would climb to 2 and 3 here.
        EXPECT_EQ(x->user_ints[0], 1) << "run " << run;
    }
}

TEST_F(Runner, QueryingACommandsFlag)
{
    // 7 is a marker that no registration in this test uses, so finding it again proves that the
    // flag was left untouched.
    int32_t flag = 7;
    EXPECT_EQ(host_query_plugin_command_flag(fixture().c_str(), "ALONE", &flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(host_query_plugin_command_flag(fixture().c_str(), "RUN", &flag), 1);
    EXPECT_EQ(flag, 1);
    flag = 7;
    // Still 1, because the result tells whether the library loaded, not whether the name was
    // found; a caller must spot an unknown command by the unchanged flag.
    EXPECT_EQ(host_query_plugin_command_flag(fixture().c_str(), "run", &flag), 1);  // exact names
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(host_query_plugin_command_flag(fixture("absent.so").c_str(), "RUN", &flag), 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Runner, AStartCommandIsTakenFromTheQueue)
{
    x->start_dll_path = host_string_assign(x->start_dll_path, fixture().c_str(), nullptr, 0);
    x->queued_command = host_string_assign(x->queued_command, "RUN", nullptr, 0);
    x->input_result = 0;
    host_run_queued_commands();
    EXPECT_EQ(x->user_ints[1], 1);
    EXPECT_STREQ(x->queued_command, "");
    // The queued path was split into the request's folder and file fields, the same ones an
    // ordinary request fills.
    EXPECT_STREQ(x->request_dll_file, "runner_fixture.so");
    EXPECT_EQ(std::string(x->request_dll_folder), fixture_folder());

    // A start command whose library does not load is dropped with the
    // warning sound.
    x->start_dll_path = host_string_assign(x->start_dll_path, fixture("absent.so").c_str(), nullptr, 0);
    x->queued_command = host_string_assign(x->queued_command, "RUN", nullptr, 0);
    host_run_queued_commands();
    EXPECT_EQ(g_plugin_runner_seen.warnings, 1);
    // Still the 1 from the first start command: the dropped one ran nothing.
    EXPECT_EQ(x->user_ints[1], 1);
}

// Pictures made by the fake shell: the pixels are kept.
std::vector<std::vector<uint32_t>> g_pictures;
// Copies the w * h pixels, because the caller's buffer need not outlive the call. The returned
// pointer is just the running count, so it is non-null and distinct but must never be dereferenced
// or freed.
OffscreenBitmap* fake_picture(OffscreenBitmap*, const uint32_t* pixels, int w, int h)
{
    g_pictures.emplace_back(pixels, pixels + w * h);
    return reinterpret_cast<OffscreenBitmap*>(g_pictures.size());
}

TEST_F(Runner, CollectingButtonsWithTheirPictures)
{
    g_pictures.clear();
    host_neighbours().offscreen_from_pixels = fake_picture;
    IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
    EXPECT_EQ(host_load_plugin_button_images(fixture().c_str(), buttons), 5);
    EXPECT_EQ(x->error_flag, 0);
    ASSERT_NE(buttons[0], nullptr);
    EXPECT_STREQ(buttons[0]->name, "RUN");
    EXPECT_STREQ(buttons[4]->name, "INNER");
    EXPECT_EQ(buttons[5], nullptr);
    ASSERT_EQ(g_pictures.size(), 5u);
    // In a picture 16 pixels wide, index 17 is the second pixel of the second row.
    EXPECT_EQ(g_pictures[0][17], 17u);  // the fixture's picture of RUN
    EXPECT_EQ(g_pictures[1][17], 0u);   // a blank one for ALONE
    // The other four have no picture.
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_EQ(shown()[0].text, "LoadBitmap Error");
    EXPECT_EQ(shown()[0].caption, "hbitmap_DLL");
    EXPECT_STREQ(x->command_name, "CONFIG");
    EXPECT_STREQ(x->plugin_title, "fixture");  // keeps what the plug-in wrote
    for (IconButton*& b : buttons) {
        // The image has to be cleared before the button is freed, since it is a small number
        // posing as a pointer.
        if (b != nullptr) b->image = nullptr;  // fake pictures
        icon_button_free(b);
    }
    EXPECT_EQ(host_load_plugin_button_images(fixture("absent.so").c_str(), buttons), 0);
    // The error flag separates a library that failed to load from one that registered nothing;
    // both would return 0.
    EXPECT_EQ(x->error_flag, 1);
}

#ifdef QV_SAMPLE_PLUGIN
TEST(SamplePlugin, WritesALineIntoTheCurrentDrawingThroughTheTable)
{
    TempInstall install;
    const std::string library = QV_SAMPLE_PLUGIN;
    // Keeps everything up to and including the last slash: "/a/b.so" has it at index 2, so the
    // first three characters, "/a/", remain.
    const std::string folder = library.substr(0, library.rfind('/') + 1);
    host_set_plugin_folders({folder});
    ASSERT_EQ(install.start(), 1);
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    ASSERT_NE(z, nullptr);
    // Layer and group get different values so that a mix-up between them would show in the checks
    // below.
    z->active_layer = 3;
    z->active_group = 4;
    z->active_color = 5;
    z->active_style = 1;
    host_run_plugin_command(platform::to_stored_path(library).c_str(), "SAMPLELINE");
    EXPECT_TRUE(install.messages.shown.empty());
    EXPECT_EQ(x->changed_flag, 1);
    const int i = x->last_written;
    // Stops the test on a negative index, which would otherwise be used to read the drawing's
    // records.
    ASSERT_GE(i, 0);
    EXPECT_EQ(zumen_kind(z, i), KIND_LINE);
    EXPECT_EQ(zumen_layer(z, i), 3);
    EXPECT_EQ(zumen_word(z, 1, i), 4);
    // Words 3 to 6 hold the line's coordinates, read here as 0, 0, 1000, 1000.
    EXPECT_EQ(zumen_word(z, 3, i), 0);
    EXPECT_EQ(zumen_word(z, 4, i), 0);
    EXPECT_EQ(zumen_word(z, 5, i), 1000);
    EXPECT_EQ(zumen_word(z, 6, i), 1000);
    EXPECT_EQ(x->dll_ppcon_count, 2);
    EXPECT_STREQ(x->dll_ppcon[0]->name, "SAMPLELINE");
    EXPECT_STREQ(x->dll_ppcon[0]->keys[1], "SLINE");
    EXPECT_STREQ(x->dll_ppcon[1]->name, "SAMPLE2P");
    EXPECT_EQ(x->dll_ppcon[1]->flag, 0);
}
#endif

}  // namespace
