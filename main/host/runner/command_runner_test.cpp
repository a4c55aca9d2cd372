/*
 * Runs the command runner against a temporary install and checks what it leaves behind in Xval, in
 * the stubs and in the message list. The fixture replaces the sound, popup, prompt, button-bar,
 * built-in and document-opening hooks with stubs that record their calls in one global record. A
 * test fills in the request fields, calls a runner function and then compares the record and the
 * Xval fields. SetUp clears the record and the run counter, because both outlive a single test.
 */
#include "main/host/runner/command_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/runner/command_help.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/table/xval_fields.h"
#include "platform/process/open_document.h"
#include "platform/files/win_paths.h"

namespace {

using host_test::TempInstall;

// What the stubs saw during one test. The stubs capture nothing, so they can reach this data only
// through the global below; a new stub needs its own field here.
struct CommandRunnerSeen {
    std::vector<std::string> builtins;
    // The value of command_depth while the built-in stub ran, at the same index as its code in
    // builtins. It is taken inside the call because the depth is put back before the runner
    // returns.
    std::vector<int> depths;
    int warnings = 0;
    int popup_hides = 0;
    int temp_lines = 0;
    // This one is an input, not a record: the prompt stub stores it as input_result, so 1 answers
    // a help prompt with a left click and 2 with a right click.
    int prompt_answer = 1;
    std::vector<std::string> prompts;
    std::vector<std::string> opened;
    // One entry for a call of floatbar_show_at, in the order bar, x, y, option.
    std::vector<std::vector<int>> bar_shows;
};
CommandRunnerSeen g_command_runner_seen;

// Fixture with a started install and recording stubs. Tests that need other behaviour, such as the
// real built-in dispatcher, overwrite a hook after SetUp has run.
class Commands : public ::testing::Test {
protected:
    TempInstall install;
    Xval* x = nullptr;

    void SetUp() override
    {
        g_command_runner_seen = CommandRunnerSeen{};
        host_command_run_count() = 0;
        // The install must start before host_xval, host_xproc and the hooks are used, since the
        // stubs are written into its tables. A failed start leaves SetUp here.
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        Xproc* t = host_xproc();
        t->play_error_sound = [] { ++g_command_runner_seen.warnings; };
        t->popup_hide = [] { ++g_command_runner_seen.popup_hides; };
        t->host_begin_temp_line = [] { ++g_command_runner_seen.temp_lines; };
        // Answers a prompt at once by setting input_result, so help mode can be tested without an
        // input loop.
        t->prompt_wait_input = [](const char* text) {
            g_command_runner_seen.prompts.push_back(text);
            host_xval()->input_result = g_command_runner_seen.prompt_answer;
            return 1;
        };
        HostNeighbours& hooks = host_neighbours();
        // Records the code and claims success; no built-in command really runs unless a test puts
        // the real dispatcher back.
        hooks.run_builtin_command = [](const char* code) {
            g_command_runner_seen.builtins.push_back(code);
            g_command_runner_seen.depths.push_back(host_xval()->command_depth);
            return 1;
        };
        hooks.floatbar_show_at = [](int bar, int bx, int by, int option) {
            g_command_runner_seen.bar_shows.push_back({bar, bx, by, option});
        };
        // Only notes the path, so no viewer is started for the help files the tests create.
        platform::set_document_opener([](const std::string& path) {
            g_command_runner_seen.opened.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener is set in the platform layer and not in the install, so it has to be taken
        // out separately from install.stop().
        platform::set_document_opener(nullptr);
        install.stop();
    }
    // Fills in a request for a built-in command: kind 0 with empty DLL folder and file. With
    // may_nest left at 0 the command must run alone. It does not run anything; the test calls
    // host_run_command itself.
    void builtin(const char* code, int may_nest = 0)
    {
        x->request_dll_folder[0] = x->request_dll_file[0] = '\0';
        xval_set_text(x->request_code, code);
        x->request_kind = 0;
        x->request_may_nest = may_nest;
    }
};

// The values set before the run must come back after it, while the drag scale and the command
// names take their values from the run itself.
TEST_F(Commands, ABuiltInCommandRunsWithItsContextSavedAndRestored)
{
    builtin("C96");
    x->nonblocking_wait = 2;
    x->panel_active = 1;
    x->command_scratch = 9;
    x->drag_sx = 3.0;
    host_run_command();
    ASSERT_EQ(g_command_runner_seen.builtins, std::vector<std::string>{"C96"});
    // The outermost command sees depth 1, and the depth is back at 0 once the runner returns.
    EXPECT_EQ(g_command_runner_seen.depths[0], 1);
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_EQ(x->nonblocking_wait, 2);
    EXPECT_EQ(x->panel_active, 1);
    EXPECT_EQ(x->command_scratch, 9);
    EXPECT_DOUBLE_EQ(x->drag_sx, 1.0);  // the drag preview starts as the identity
    EXPECT_EQ(x->keep_waiting, 1);
    EXPECT_STREQ(x->current_command, "XtovCreate_now");
    EXPECT_STREQ(x->previous_command, "XtovCreate_old");
    EXPECT_STREQ(x->request_code, "C96");
    EXPECT_EQ(host_command_run_count(), 1);
}

// Uses the real dispatcher to tell a code without a handler from one that has a handler: C39 puts
// the notice in the message line and clears the typed text, C24 must not bring that notice.
TEST_F(Commands, ABuiltInThatIsNotThereYetSaysSoInTheMessageLineAndDropsTheTypedText)
{
    // Static so that the lambda can reach it without a capture. It keeps its contents between runs
    // of the test in one process, hence the clear that follows.
    static std::vector<std::string> shown;
    shown.clear();
    host_xproc()->message_line_show = [](const char* text) {
        shown.push_back(text);
        return 1;
    };
    host_neighbours().run_builtin_command = host_run_builtin_command;  // the real dispatcher
    xval_set_text(x->typed_text, "J39");
    builtin("C39");  // the new drawing: its part registers no handler here
    host_run_command();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), host_text(host_texts::kNotAvailable));
    EXPECT_STREQ(x->typed_text, "");
    // A built-in command that ran leaves the message line as it was.
    shown.clear();
    builtin("C24");
    host_run_command();
    for (const std::string& text : shown) EXPECT_NE(text, host_text(host_texts::kNotAvailable));
}

// Three refusals with different outcomes: too deep gives a warning, a command that must run alone
// asks the running one to end without a warning, and no_nest_next gives a warning even for a
// nestable command.
TEST_F(Commands, DepthLimits)
{
    builtin("C1", 1);
    // Setting the depth by hand stands for five running commands. The run raises it to 6, which is
    // still allowed by HOST_MAX_COMMAND_DEPTH, and puts it back to 5.
    x->command_depth = 5;
    host_run_command();  // a nestable command runs at depth 6
    ASSERT_EQ(g_command_runner_seen.depths, std::vector<int>{6});
    x->command_depth = 6;
    host_run_command();  // not at depth 7
    EXPECT_EQ(g_command_runner_seen.depths.size(), 1u);
    EXPECT_EQ(g_command_runner_seen.warnings, 1);
    EXPECT_EQ(x->command_depth, 6);

    // A command that must run alone, asked for while one runs: it does not
    // nest; the running command is ended (its waits answer at once as a
    // right click) and it starts once that one has returned.
    builtin("C2", 0);
    x->command_depth = 1;
    host_run_command();
    EXPECT_EQ(g_command_runner_seen.depths.size(), 1u);
    // The count is still 1 from the depth check above: ending the running command is no refusal
    // and makes no sound.
    EXPECT_EQ(g_command_runner_seen.warnings, 1);
    EXPECT_TRUE(host_commands_ending());
    EXPECT_STREQ(x->current_command, "XtovCreate_now");
    EXPECT_STREQ(x->request_code, "C2");

    builtin("C3", 1);
    x->command_depth = 1;
    x->no_nest_next = 1;  // the next command may not nest: refused
    host_run_command();
    EXPECT_EQ(g_command_runner_seen.warnings, 2);
    // With the depth at 0 no command is left to end, so host_commands_ending answers false
    // although the end was asked for.
    x->command_depth = 0;
    x->no_nest_next = 0;
    EXPECT_FALSE(host_commands_ending());
    // Drops the end that was asked for, so it cannot answer the input waits of a later test.
    host_reset_input_state();  // the end asked for, with no command to return
}

// The slot list holds one ordinary slot, one command mark and the end marker. After an outermost
// command that runs alone, the ordinary slot stays, the mark becomes 0, and the display layers and
// the pen flush switch are set.
TEST_F(Commands, MarksOfTheOutermostAloneCommandAreDeleted)
{
    ZumenRecord* z = host_current_drawing();
    ASSERT_NE(z, nullptr);
    z->slot_array[0][0] = 0x0201;
    z->slot_array[0][1] = SLOT_COMMAND_MARK;
    z->slot_array[0][2] = SLOT_END;
    builtin("C5", 0);
    host_run_command();
    EXPECT_EQ(z->slot_array[0][0], 0x0201);
    EXPECT_EQ(z->slot_array[0][1], 0);
    EXPECT_EQ(z->disp_layer[0], 1);
    EXPECT_EQ(z->disp_layer[255], 1);
    EXPECT_EQ(z->pen_flush_sw, 1);
}

// Kind 2 shows a message instead of running anything. The request holds the full folder below
// exe_folder, but the text shows the path relative to it: STD_COM\GONE.DLL. The dispatch still
// counts as one run.
TEST_F(Commands, AMissingCommandFileIsReported)
{
    xval_set_text(x->request_dll_folder, std::string(x->exe_folder) + "STD_COM\\");
    xval_set_text(x->request_dll_file, "GONE.DLL");
    xval_set_text(x->request_code, "GONE");
    x->request_kind = 2;
    host_run_command();
    ASSERT_EQ(install.messages.shown.size(), 1u);
    EXPECT_EQ(install.messages.shown[0].caption, "No File");
    EXPECT_EQ(install.messages.shown[0].text, "STD_COM\\GONE.DLL");
    EXPECT_EQ(host_command_run_count(), 1);
}

// Of the six files, four end in types that are not opened or belong to C97, so just the PDF and
// the txt of C96 reach the opener, in that order. The right-click answer then cancels the command.
TEST_F(Commands, HelpModeOpensOnlyDocumentsAndARightClickCancels)
{
    for (const char* name : {"_C96_HELP.txt", "_C96_HELP.PDF", "_C96_HELP.exe", "_C96_HELP.sh",
                             "_C96_HELP.desktop", "_C97_HELP.txt"})
        platform::test::write_text(install.system + name, "help");
    x->help_mode = 1;
    builtin("C96");
    x->input_result = 2;
    g_command_runner_seen.prompt_answer = 2;
    host_run_command();
    EXPECT_TRUE(g_command_runner_seen.builtins.empty());  // cancelled
    // A cancelled command must leave keep_waiting at 1, the same value a finished run leaves.
    EXPECT_EQ(x->keep_waiting, 1);
    ASSERT_EQ(g_command_runner_seen.opened.size(), 2u);
    EXPECT_EQ(g_command_runner_seen.opened[0], install.system + "_C96_HELP.PDF");
    EXPECT_EQ(g_command_runner_seen.opened[1], install.system + "_C96_HELP.txt");
    ASSERT_EQ(g_command_runner_seen.prompts.size(), 1u);
    EXPECT_EQ(g_command_runner_seen.prompts[0], "Who am I ? / Help Me ! / " + std::string(x->exe_folder) +
                                     ".\\STD_SYS\\_C96_HELP.*");

    // A left click after the help runs the command.
    x->input_result = 2;
    g_command_runner_seen.prompt_answer = 1;
    host_run_command();
    EXPECT_EQ(g_command_runner_seen.builtins, std::vector<std::string>{"C96"});
}

// Outside help mode a right click starts the command like a left one, after hiding the popup once.
TEST_F(Commands, RightClickWithoutHelpModeHidesThePopupAndRuns)
{
    builtin("C96");
    x->input_result = 2;
    host_run_command();
    EXPECT_EQ(g_command_runner_seen.popup_hides, 1);
    EXPECT_EQ(g_command_runner_seen.builtins.size(), 1u);
    // C1 and C263 never show help.
    x->help_mode = 1;
    // Written in lower case to check that the codes exempt from help are compared without regard
    // to case. Help mode is on and the click is a right click, yet no prompt appears.
    builtin("c263");
    x->input_result = 2;
    host_run_command();
    EXPECT_TRUE(g_command_runner_seen.prompts.empty());
    EXPECT_EQ(g_command_runner_seen.builtins.size(), 2u);
}

// The pattern is built from the DLL name without its extension, the command code and _HELP.*. A
// relative folder is put below exe_folder, a folder with a drive is used as it stands.
TEST_F(Commands, HelpFilesOfAPluginAreBesideIt)
{
    xval_set_text(x->request_dll_folder, "STD_COM\\");
    xval_set_text(x->request_dll_file, "X.DLL");
    xval_set_text(x->request_code, "MOJIEDI");
    EXPECT_EQ(host_help_pattern(x), std::string(x->exe_folder) + "STD_COM\\X_MOJIEDI_HELP.*");
    xval_set_text(x->request_dll_folder, "C:\\TOOLS\\");
    EXPECT_EQ(host_help_pattern(x), "C:\\TOOLS\\X_MOJIEDI_HELP.*");
    EXPECT_TRUE(host_help_file_type_allowed("a_B_HELP.HTM"));
    EXPECT_FALSE(host_help_file_type_allowed("a_B_HELP.bat"));
    // A name without an extension has no type to look up and is refused.
    EXPECT_FALSE(host_help_file_type_allowed("noextension"));
}

// A key command takes its request from the icon button, including the button's flag as the
// permission to nest. The test runs the same button alone, then inside a command with flag 0 and
// with flag 1.
TEST_F(Commands, KeyCommandsKeepTheButtonsFlag)
{
    static int find_calls = 0;
    // Maps the key text LAYER to button 7 and answers -1 for other texts, which
    // xtov_do_key_command turns into 0.
    host_neighbours().find_icon_button = [](const char* text) {
        ++find_calls;
        return std::string(text) == "LAYER" ? 7 : -1;
    };
    x->icon_buttons[7] = icon_button_reset(nullptr);
    IconButton* b = x->icon_buttons[7];
    b->name = host_string_assign(b->name, "C180", nullptr, 0);
    b->kind = 0;
    b->flag = 0;
    // Leftover search fields, filled so that the check after the run can show the folder is
    // cleared.
    xval_set_text(x->find_dll_folder, "F");
    xval_set_text(x->find_dll_file, "G");

    EXPECT_EQ(xtov_do_key_command("NONE"), 0);
    EXPECT_EQ(xtov_do_key_command("LAYER"), 1);
    EXPECT_EQ(g_command_runner_seen.builtins, std::vector<std::string>{"C180"});
    EXPECT_STREQ(x->find_dll_folder, "");
    // Inside a running command, a button that must run alone does not nest:
    // the running command is ended first.
    x->command_depth = 1;
    // The answer is 1 because a button matched, even though its command has not run yet: the
    // built-in count stays at 1.
    EXPECT_EQ(xtov_do_key_command("LAYER"), 1);
    EXPECT_EQ(g_command_runner_seen.builtins.size(), 1u);
    EXPECT_EQ(g_command_runner_seen.warnings, 0);
    EXPECT_TRUE(host_commands_ending());
    // With the flag set the same button may nest, so its command now runs at once while the other
    // one is still counted as running.
    b->flag = 1;
    EXPECT_EQ(xtov_do_key_command("LAYER"), 1);
    EXPECT_EQ(g_command_runner_seen.builtins.size(), 2u);
    x->command_depth = 0;
    host_reset_input_state();
}

// A click_phase of 2 means lines are running from the last click, and 1 means none are. The test
// follows that phase through right clicks, left clicks and the two line modes.
TEST_F(Commands, ClicksInTheDrawingArea)
{
    x->input_result = 2;
    x->cursor_x = 100;
    x->cursor_y = 50;
    x->click_phase = 2;
    // While lines run from the last click, the right button ends them (as
    // it ends a command) and brings the icon page beside the pointer, as
    // it always does.
    host_handle_drawing_area_click();
    ASSERT_EQ(g_command_runner_seen.bar_shows.size(), 1u);
    // The bar appears one pixel right of and below the pointer: cursor 100, 50 gives 101, 51.
    EXPECT_EQ(g_command_runner_seen.bar_shows[0], (std::vector<int>{4, 101, 51, 1}));
    EXPECT_EQ(x->click_phase, 1);
    // Without lines it brings the icon page.
    x->cursor_x = 120;
    host_handle_drawing_area_click();
    ASSERT_EQ(g_command_runner_seen.bar_shows.size(), 2u);
    EXPECT_EQ(g_command_runner_seen.bar_shows[1], (std::vector<int>{4, 121, 51, 1}));
    EXPECT_EQ(x->click_phase, 1);

    // A left click starts a temporary line from the last point.
    x->input_result = 1;
    x->click_x = 10;
    x->click_y = 20;
    x->click_phase = 2;
    x->line_mode = 1;
    x->click_action = 0;
    host_handle_drawing_area_click();
    EXPECT_EQ(g_command_runner_seen.temp_lines, 1);
    // The line's base point is taken from click_x and click_y, not from the pointer position,
    // which is still at 120, 50.
    EXPECT_DOUBLE_EQ(x->base_x, 10);
    EXPECT_DOUBLE_EQ(x->base_y, 20);
    EXPECT_EQ(x->click_phase, 2);
    x->line_mode = 2;  // single lines: the second click ends it
    host_handle_drawing_area_click();
    EXPECT_EQ(x->click_phase, 1);
    // With action 4 the click ends the lines and sets the action back to 0, so it applies to one
    // click.
    x->click_action = 4;
    x->click_phase = 2;
    host_handle_drawing_area_click();
    EXPECT_EQ(x->click_phase, 1);
    EXPECT_EQ(x->click_action, 0);
}

// Besides the pending results, the pointer and event positions go to -1, so an old position is not
// taken for a point in the drawing.
TEST_F(Commands, ResettingTheInputState)
{
    x->input_result = 1;
    x->event_result = 2;
    x->modifier_refresh = 1;
    host_reset_input_state();
    EXPECT_EQ(x->input_result, 0);
    EXPECT_EQ(x->event_result, 0);
    EXPECT_DOUBLE_EQ(x->cursor_x, -1.0);
    EXPECT_DOUBLE_EQ(x->event_y, -1.0);
    EXPECT_EQ(x->modifier_refresh, 0);
}

}  // namespace
