// Test support of the plug-in groups (standard, aids, ...): a host started
// in a temporary install that holds the group's built plug-ins below
// plugins/<group>/, with the shell's services of the callback table, fed by
// a script of clicks, pointer moves and keys at world points (one world
// unit per pixel, unit factor 1).  A group's fixture names the group and
// its plug-ins once:
//
//   class AidsTest : public plugin_test::PluginGroupTest {
//   protected:
//       AidsTest() : PluginGroupTest("aids", {"kitpage_a", "lettrow"}) {}
//   };
//   TEST_F(AidsTest, ...) {
//       s.click(100, 200).click(300, 250).right_click().right_click();
//       run("DELA", "kitpage_a.DLL");
//       EXPECT_EQ(s.dump(), "...");
//   }
//
// After every run the fixture checks that the primitive list is sound
// (list_problem; check_list_after_run turns that off).
//
// The parameter panel is the shell's own: the script clicks its cells
// (panel_cell) and the test reads what its polls found (seen().panel_polls).
// Services a command calls whose slot is still empty are served by fakes
// behind the slot's prototype (only empty slots are filled, so the same
// scripts run on the real services once they are there): picks search with
// xtov_gsearch.  The tracker is an observer in place of the shell's: it
// calls the plug-in's USA and USSR hooks and checks that every drawing call
// is undone by the erasing call after it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/input/input_source.h"
#include "main/host/input/scripted_input.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc.h"

namespace plugin_test {

// What the observers and the counting sounds saw since the fixture started.
struct Seen {
    int undo_checkpoints = 0;
    int undo_generations = 0;  // checkpoints that kept a changed drawing
    int warnings = 0;
    int notices = 0;
    // Texts shown by the shell's message wait (CP932).
    std::vector<std::string> messages;
    // The prompt line at every point input (host_get_point), CP932.
    std::vector<std::string> point_prompts;
    // The tracker: drawing calls of a hook, those that changed the view,
    // and pairs whose erasing call did not give back the view or the
    // drawing as they were before the drawing call.
    int hook_draws = 0;
    int visible_draws = 0;
    int unbalanced = 0;
    // The most primitives a drawing call of a hook put into its preview
    // block (from last_primitive to the next end marker).
    int largest_preview = 0;
    // When set, the tracker calls the hooks with the running command's name
    // in lower case (the hooks compare names without regard to case).
    bool lower_case_command_name = false;
    // Off: the tracker calls the hooks without checking them (long scripts).
    bool check_hooks = true;
    // The shell's panel as every poll of it found it: its rows and its
    // control table (panel_controls).
    struct PanelState {
        int rows = 0;
        std::string controls;
        // The bound numbers of its number fields (panel_values).
        std::string values;
        // The bound texts of its text fields (panel_texts).
        std::string texts;
    };
    std::vector<PanelState> panel_polls;
};
Seen& seen();

// Fills every empty slot the plug-in commands call with its fake, puts
// the observing pointer tracker (177) in its slot, and observes the shell's
// panel poll (236) and message wait (496).
void fill_fake_slots(Xproc* table);

// The built library of a plug-in of a group ("standard", "drawcmds").
std::string built_plugin(const std::string& group, const std::string& name);

// The program itself, without a display, in a temporary install with the
// shipped icon pages and the built plug-in below plugins/<group>/ (and the
// settings file shipped with it, when there is one).  `script` is called
// once the main window is up and the command loop has started: it queues
// its input on `input.script` (clicks at window pixels, typed commands),
// runs command_loop_body() and reads what it needs; the window closes after
// it.  Returns the program's exit status; `messages_shown` counts the
// message boxes the run showed, `user_settings` receives the per-user copy
// of the plug-in's settings file as the run left it.
class ProgramInput final : public HostInputSource {
public:
    ScriptedInput script;
    bool pending() override { return script.pending(); }
    void dispatch_one(bool wait) override { script.dispatch_one(wait); }
    void idle() override;  // the window's events between the script's
};
int run_program(const std::string& group, const std::string& plugin, void (*script)(ProgramInput& input),
                size_t* messages_shown = nullptr, std::string* user_settings = nullptr);
// The same with several plug-ins of the group installed (`user_settings`:
// the first one's).
int run_program(const std::string& group, const std::vector<std::string>& plugins,
                void (*script)(ProgramInput& input), size_t* messages_shown = nullptr,
                std::string* user_settings = nullptr);

// Where the script clicks a cell (column, row) of the shell's parameter
// panel of `rows` rows and 24 columns, in the middle of the cell: the panel
// opens 2 pixels right of and below the pointer, kept inside the view,
// and the pointer stands at (pointer_x, pointer_y) when the command builds
// it (the origin before any click, or where the last click or right click
// was).
struct PanelPoint {
    double x = 0, y = 0;
};
PanelPoint panel_cell(int rows, double column, double row, double pointer_x = 0, double pointer_y = 0);
// The same panel's pixel (px, py), counted from its top left corner.
PanelPoint panel_pixel(int rows, double px, double py, double pointer_x = 0, double pointer_y = 0);
// The shell panel's cell width and row height, pixels.
int panel_cell_width();
int panel_row_height();
// The shell panel's control table, one line per control:
// "state r<row> <first>-<last> t<type> k<key> <label>" (labels CP932).
std::string panel_controls();
// The numbers the shell panel's number fields show, one line per field
// bound to an int or a double: "r<row> c<first column> <value>" (%g).
std::string panel_values();
// The texts bound to the panel's text fields, one "rROW cCOLUMN kKEY [TEXT]"
// line each (CP932 as stored).
std::string panel_texts();
// The labelled controls of a control-table dump (panel_controls) whose
// label does not fit its cells (one byte a cell; a check box's picture
// takes two, and one of two cells or fewer is a toggle showing its label)
// or that run past the last of `columns`; "" when all fit.
std::string labels_cut(const std::string& controls, int columns);

// The attributes of a line's row in a drawing dump.
struct LineAttrs {
    int layer = 0, group = 1, colour = 1, style = 1;
};
// A line's row of the drawing dump, with link 0 and its line end.
std::string line_row(int x1, int y1, int x2, int y2, LineAttrs a = {});
// A dump's lines (without line ends) sorted, and a list sorted, for
// comparing primitives whose order in the list does not matter.
std::vector<std::string> sorted_lines(const std::string& dump);
std::vector<std::string> sorted(std::vector<std::string> v);

class PluginGroupTest : public ::testing::Test {
protected:
    // The group's folder below plugins/ and the plug-ins installed in it.
    PluginGroupTest(std::string group, std::vector<std::string> plugins);
    ~PluginGroupTest() override;
    void SetUp() override;

    // A plug-in command as its icon button runs it: run("C60", "drawcmds.DLL").
    void run(const char* command, const char* dll);
    // Off: run() leaves the primitive list unchecked.
    bool check_list_after_run = true;
    // The plug-in's settings file (the per-user copy), its path and text.
    std::string settings_path(const std::string& plugin);
    void write_settings(const std::string& plugin, const std::string& text);
    std::string settings(const std::string& plugin);
    // A number of the plug-in's settings file (section, key), or `fallback`.
    double setting(const std::string& plugin, const char* section, const char* key, double fallback);
    // The main settings file's value of a key of section CONFIG.
    void write_main_setting(const char* key, const char* value);
    // Problems of the drawing's primitive list ("" when it is sound).
    std::string list_problem() const;

    struct Fillers {
        Fillers();
        ~Fillers();
    } fillers_;
    host_test::ScriptedSession s;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;

private:
    std::string group_;
    std::vector<std::string> plugins_;
};

// New primitives take layer 0, group 1, colour 1 and line style 1, as the
// expected drawing dumps have them.
inline void plain_attributes(ZumenRecord* z)
{
    z->active_layer = 0;
    z->active_group = 1;
    z->active_color = 1;
    z->active_style = 1;
}

}  // namespace plugin_test
