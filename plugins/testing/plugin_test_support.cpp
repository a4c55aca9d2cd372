/*
 * Runs plug-in commands inside a started host and records what they do, so that tests can compare
 * drawings, prompts, sounds and panels. Two table fillers are registered before the session
 * starts: the shell's own services go in first, then fakes for the slots still empty and observers
 * that pass calls on to the shell. Observers, fakes and sounds write into one shared record, which
 * starts afresh with each fixture and is read through seen(). SetUp then copies the built plug-ins
 * into the temporary install, and run() plays the queued script through one command. run_program
 * is a separate way in: it starts the whole shell and hands the script over once the command loop
 * has begun.
 */
#include "plugins/testing/plugin_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <utility>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/table/plugin_abi.h"
#include "main/host/state/host_paths.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_application.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/services/services_slots.h"
#include "platform/widgets/window_system.h"
#include "platform/files/ini_file.h"
#include "platform/system/key_state.h"
#include "platform/system/test_support.h"

namespace plugin_test {

namespace {

// One record for the process. A new fixture assigns over it in place, so a reference from seen()
// stays valid but its contents start again.
Seen g_seen;

Xval* xv() { return host_xval(); }

// ---- picking: the nearest primitive of the chosen kinds at the snapped
// point within the pick distance ----
int pick_primitive_filtered(int lines, int arcs, int texts5, int texts6, int fills, int hidden, int skip_locked)
{
    Xval* x = xv();
    ZumenRecord* z = x->current_drawing;
    // Each wanted kind adds its own bit, so lines and arcs together give 2 | 4 = 6. The search
    // reads these filters from the drawing record, not from its arguments, so they must be set
    // before the call.
    z->by_command = (lines ? 2 : 0) | (arcs ? 4 : 0) | (texts5 ? 16 : 0) | (texts6 ? 32 : 0) | (fills ? 0x4000 : 0);
    z->by_ura_layer = hidden;
    z->by_lock_layer = skip_locked;
    int kinds[1] = {0}, indexes[1] = {-1};
    double distances[1] = {0};
    const int found = xtov_gsearch(z, 0, x->snap_x, x->snap_y, x->SEARCH_DIST, 1, kinds, indexes, distances);
    // Put back at once, found or not; otherwise the next search of this drawing would still be
    // narrowed to these kinds and layers.
    z->by_command = -1;
    z->by_ura_layer = 0;
    z->by_lock_layer = 0;
    // A miss is reported twice, as index -1 and as error_flag 1. The index also becomes the
    // current primitive that the transform and rotate fakes below work on.
    x->last_written = found > 0 ? indexes[0] : -1;
    x->error_flag = found > 0 ? 0 : 1;
    return x->last_written;
}

// ---- the tracker: the plug-in's hooks, each drawing call checked against
// the erasing call after it ----
struct Pending {
    // True from a checked drawing call until the erasing call that is compared with it. Image and
    // dump hold the state before the drawing call.
    bool open = false;
    std::vector<uint32_t> image;
    std::string dump;
} g_pending;

// The view's pixels as they are now (painting finished).
std::vector<uint32_t> view_pixels(platform::ImageDC& view)
{
    // Called for its effect, not its result: painting has to be finished before the surface is
    // read.
    view.image();
    const platform::Bitmap& b = view.surface();
    // A copy, because the surface goes on changing under later painting. The width is widened
    // before the multiplication so that the pixel count is not formed in int.
    return std::vector<uint32_t>(b.pixels(), b.pixels() + static_cast<size_t>(b.width()) * b.height());
}

// Calls come in pairs: modifier_refresh 1 means draw, another value means erase. A drawing call
// stores the view and the drawing as they were before the hook; the erasing call must bring both
// back, or the pair counts as unbalanced. Both hooks may run in one call.
void track_pointer()
{
    Xval* x = xv();
    const PluginHooks& hooks = host_plugin_hooks();
    const bool cursor = x->track_kind == 9 && hooks.usa != nullptr;
    const bool rubber = x->rubber_kind == 13 && hooks.ussr != nullptr;
    if (!cursor && !rubber) return;
    // With checks off there is no view to compare, yet the hooks still run and the preview size is
    // still measured.
    platform::ImageDC* view = g_seen.check_hooks ? host_test::scripted_view : nullptr;
    const bool drawing = x->modifier_refresh == 1;
    std::vector<uint32_t> before;
    std::string dump_before;
    // Taken before the hooks run, since a hook may both paint on the view and write preview
    // primitives into the drawing.
    if (drawing && view != nullptr) {
        before = view_pixels(*view);
        dump_before = drawing_dump(x->current_drawing);
    }
    // The whole buffer is saved and put back after the hooks, so a lowered name is seen by them
    // alone and the command goes on with its own.
    char name[sizeof x->command_name];
    std::memcpy(name, x->command_name, sizeof name);
    if (g_seen.lower_case_command_name)
        for (char& c : x->command_name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (cursor) hooks.usa();
    if (rubber) hooks.ussr();
    std::memcpy(x->command_name, name, sizeof name);
    if (drawing) {
        const ZumenRecord* z = x->current_drawing;
        int count = 0;
        // Counts from the current primitive up to the end marker -1 or the last index, passing
        // over entries of type 0 or less: types 1, 0, 2, -1 give 2. A last_written of -1 counts
        // nothing.
        for (int i = x->last_written; i >= 0 && i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0) ++count;
        if (count > g_seen.largest_preview) g_seen.largest_preview = count;
    }
    if (view == nullptr) return;
    if (drawing) {
        ++g_seen.hook_draws;
        // A drawing call that leaves every pixel as it was still counts in hook_draws, so a test
        // can tell a hook that ran from one that showed something.
        if (view_pixels(*view) != before) ++g_seen.visible_draws;
        g_pending = {true, before, dump_before};
    } else if (g_pending.open) {
        // Pixels and primitives are both compared: a hook may clear the screen and still leave its
        // preview in the list. An erasing call with no drawing call before it is not judged.
        if (view_pixels(*view) != g_pending.image || drawing_dump(x->current_drawing) != g_pending.dump)
            ++g_seen.unbalanced;
        g_pending.open = false;
    }
}

// Shift is 1, Ctrl 2 and Escape 8, so Shift with Ctrl gives 3. Shift and Ctrl count when either
// the host's pointer state or the keyboard reports them; Escape comes from the keyboard alone.
int modifier_keys()
{
    const HostPointerState& p = host_pointer_state();
    int bits = 0;
    if (p.shift != 0 || platform::key_is_down(platform::VKEY_SHIFT)) bits |= 1;
    if (p.ctrl != 0 || platform::key_is_down(platform::VKEY_CONTROL)) bits |= 2;
    if (platform::key_is_down(platform::VKEY_ESCAPE)) bits |= 8;
    return bits;
}

// ---- angles, the lines of the state record, attributes, groups ----
double rubber_band_angle()
{
    Xval* x = xv();
    // work_point is taken as a direction from the origin. No direction at all gives 0.
    double a = x->work_point[0] == 0 && x->work_point[1] == 0 ? 0.0 : std::atan2(x->work_point[1], x->work_point[0]);
    // atan2 gives negative angles below the x axis; a full turn is added to bring them into 0 to 2
    // pi. The direction (0, -1) becomes 3/2 pi instead of -1/2 pi.
    if (a < 0) a += 2 * x->pi_value;
    x->rubber_angle = a;
    return a;
}
// Crosses the two lines as endless lines, so the point may lie outside both segments. For
// (0,0)-(10,10) and (0,10)-(10,0), d is -200, a is 0 and b is -100, which gives x = -1000 / -200 =
// 5 and y = 5.
double cross_of_state_lines(bool want_x)
{
    const Xval* x = xv();
    const double x1 = x->rubber_x1, y1 = x->rubber_y1, x2 = x->rubber_x2, y2 = x->rubber_y2;
    const double x3 = x->line2_start[0], y3 = x->line2_start[1], x4 = x->line2_end[0], y4 = x->line2_end[1];
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    // Parallel lines and a line of no length end here. The 0 is also a possible coordinate, so
    // callers need state_lines_parallel to tell the cases apart.
    if (d == 0) return 0;
    const double a = x1 * y2 - y1 * x2, b = x3 * y4 - y3 * x4;
    return want_x ? (a * (x3 - x4) - (x1 - x2) * b) / d : (a * (y3 - y4) - (y1 - y2) * b) / d;
}
double state_lines_cross_x() { return cross_of_state_lines(true); }
double state_lines_cross_y() { return cross_of_state_lines(false); }
int state_lines_parallel()
{
    const Xval* x = xv();
    const double ux = x->rubber_x2 - x->rubber_x1, uy = x->rubber_y2 - x->rubber_y1;
    const double vx = x->line2_end[0] - x->line2_start[0], vy = x->line2_end[1] - x->line2_start[1];
    // The cross product is not divided by the lengths, so the limit of 1 is an area, not an angle.
    // Directions (100, 0) and (100, 0.005) give 0.5 and count as parallel; (100, 0) and (100,
    // 0.02) give 2 and do not. A line of no length counts as parallel to anything.
    return std::fabs(ux * vy - uy * vx) < 1 ? 1 : 0;
}
void push_active_attributes() { xtov_push_pop_active(xv()->current_drawing, 1, -1, -1, -1, -1); }
void pop_active_attributes() { xtov_push_pop_active(xv()->current_drawing, -1, 0, 0, 0, 0); }
// Turns the typed text into a group number and leaves it in snap_value. "*" asks for a free group
// from 1 on, "*40" from 40 on; "12" gives 12. Empty text, words and numbers outside 1 to 32000,
// such as "40000", give 1.
void group_value_from_text()
{
    Xval* x = xv();
    const char* t = x->prompt_text;
    double group = 1;
    if (t[0] == '*') {
        const int from = std::atoi(t + 1);
        group = xtov_get_aki(x->current_drawing, "SEGMENT", from < 1 ? 1 : from);
    } else if (t[0] != '\0') {
        const int n = std::atoi(t);
        if (n >= 1 && n <= 32000) group = n;
    }
    x->snap_value = group;
}
int find_free_group(int start) { return xtov_get_aki(xv()->current_drawing, "SEGMENT", start); }

// ---- moving, scaling and turning the primitives from last_written ----
void transform_current_primitive()
{
    Xval* x = xv();
    ZumenRecord* z = x->current_drawing;
    // The mode decides how work_point is read: as an offset in mode 1, as the x and y factors
    // about edit_center in modes 2 and 3. Other modes leave the primitive alone.
    if (x->draw_mode_index == 1)
        xtov_gdxdy(z, x->last_written, x->work_point[0], x->work_point[1]);
    else if (x->draw_mode_index == 2 || x->draw_mode_index == 3)
        xtov_gbig(z, x->last_written, x->edit_center[0], x->edit_center[1], x->work_point[0], x->work_point[1]);
}
int rotate_current_primitive()
{
    Xval* x = xv();
    return xtov_grota(x->current_drawing, x->last_written, x->edit_center[0], x->edit_center[1], x->edit_angle);
}

// ---- undo: a checkpoint keeps a generation when the drawing changed ----
int undo_save_generation(int)
{
    // Counts without storing a copy of the drawing. Clearing changed_flag makes a second
    // checkpoint with no change between return 0 and add no generation.
    Xval* x = xv();
    ++g_seen.undo_checkpoints;
    if (x->changed_flag == 0) return 0;
    x->changed_flag = 0;
    ++g_seen.undo_generations;
    return 1;
}

// The shell's panel poll, observed: what the panel held when polled.
int (*g_shell_panel_poll)() = nullptr;
// Records first and polls afterwards, because the poll may act on a click and change the panel.
// The braces follow the member order of PanelState.
int observed_panel_poll()
{
    g_seen.panel_polls.push_back({xv()->panel_rows, panel_controls(), panel_values(), panel_texts()});
    return g_shell_panel_poll != nullptr ? g_shell_panel_poll() : 0;
}

// The shell's message wait, observed: the texts it showed.
int (*g_shell_prompt_wait_input)(const char*) = nullptr;
int observed_prompt_wait_input(const char* text)
{
    // A null text is recorded as an empty one but passed on to the shell as it came.
    g_seen.messages.emplace_back(text != nullptr ? text : "");
    return g_shell_prompt_wait_input != nullptr ? g_shell_prompt_wait_input(text) : 0;
}

// The shell's point input, observed: the prompt it showed.
void (*g_shell_get_point)() = nullptr;
void observed_get_point()
{
    const char* text = xv()->prompt_text;
    // The length is bounded by the buffer, so a prompt that fills it without an end mark is still
    // read within it.
    g_seen.point_prompts.emplace_back(text, strnlen(text, sizeof xv()->prompt_text));
    if (g_shell_get_point != nullptr) g_shell_get_point();
}

// Both parameters must yield the same Fn, so a fake whose prototype differs from its slot's does
// not compile.
template <class Fn>
void fill(Fn& slot, Fn fake)
{
    if (slot == nullptr) slot = fake;
}

}  // namespace

Seen& seen() { return g_seen; }

void fill_fake_slots(Xproc* t)
{
    // The pointer tracker is always the observer: it runs the commands'
    // drawing hooks itself and checks that each erasing call takes away what
    // the drawing call showed (the shell's tracker has its own tests).
    t->track_pointer = &track_pointer;                                       // 177
    fill(t->get_modifier_keys, &modifier_keys);                              // 233
    fill(t->rubber_band_angle, &rubber_band_angle);                          // 249
    fill(t->state_lines_cross_x, &state_lines_cross_x);                      // 267
    fill(t->state_lines_cross_y, &state_lines_cross_y);                      // 268
    fill(t->state_lines_parallel, &state_lines_parallel);                    // 269
    fill(t->push_active_attributes, &push_active_attributes);                // 279
    fill(t->pop_active_attributes, &pop_active_attributes);                  // 280
    fill(t->pick_primitive_filtered, &pick_primitive_filtered);              // 286
    fill(t->group_value_from_text, &group_value_from_text);                  // 309
    fill(t->transform_current_primitive, &transform_current_primitive);      // 320
    fill(t->rotate_current_primitive, &rotate_current_primitive);            // 327
    fill(t->undo_save_generation, &undo_save_generation);                    // 471
    fill(t->find_free_group, &find_free_group);                              // 477
    // The shell's panel poll and message wait, observed.
    if (t->panel_poll != &observed_panel_poll) g_shell_panel_poll = t->panel_poll;
    // The test above keeps a second filling from saving the observer as the shell's own poll,
    // which would make it call itself without end. The two observers below are guarded in the same
    // way.
    t->panel_poll = &observed_panel_poll;                                    // 236
    if (t->prompt_wait_input != &observed_prompt_wait_input) g_shell_prompt_wait_input = t->prompt_wait_input;
    t->prompt_wait_input = &observed_prompt_wait_input;                      // 496
    if (t->host_get_point != &observed_get_point) g_shell_get_point = t->host_get_point;
    t->host_get_point = &observed_get_point;                                 // 170
}

// The leading :: reaches the shell's function; without it the wrapper would call itself.
int panel_cell_width() { return ::panel_cell_width(); }
int panel_row_height() { return ::panel_row_height(); }

// Has to place the panel as the shell does, or scripted clicks miss their cells. With the pointer
// at (0, 0) the corner is (2, 2), so pixel (10, 5) is clicked at (12, 7); near the right or bottom
// edge the clamp moves the corner back first.
PanelPoint panel_pixel(int rows, double px, double py, double pointer_x, double pointer_y)
{
    int left = static_cast<int>(pointer_x) + 2, top = static_cast<int>(pointer_y) + 2;
    screen_rect_clamp_to_view(&left, &top, 24 * ::panel_cell_width(), rows * ::panel_row_height());
    return {left + px, top + py};
}

PanelPoint panel_cell(int rows, double column, double row, double pointer_x, double pointer_y)
{
    // Half a cell is added to reach the middle: with cells 8 wide, column 3 starts at 24 and is
    // clicked at 28.
    return panel_pixel(rows, (column + 0.5) * ::panel_cell_width(), (row + 0.5) * ::panel_row_height(), pointer_x,
                       pointer_y);
}

std::string labels_cut(const std::string& controls, int columns)
{
    std::istringstream in(controls);
    std::string out;
    for (std::string l; std::getline(in, l);) {
        int state = 0, row = 0, first = 0, last = 0, type = 0, key = 0;
        // Reads the rows that panel_controls() writes, so the two formats must change together. A
        // row without all six numbers is skipped.
        if (std::sscanf(l.c_str(), "%d r%d %d-%d t%d k%d", &state, &row, &first, &last, &type, &key) != 6) continue;
        // The label begins after the space that ends the key number. The first " k" is the key's,
        // as the fields before it are numbers.
        const size_t label_at = l.find(' ', l.find(" k") + 2);
        const size_t bytes = label_at == std::string::npos ? 0 : l.size() - label_at - 1;
        // A type-6 control of two cells or fewer is a toggle whose face is
        // its label (a check box's picture alone takes two cells).
        const bool toggle = type == 6 && last - first + 1 <= 2;
        const int cells = last - first + 1 - (type == 6 && !toggle ? 2 : 0);
        // Columns count from 0, so of 24 columns 23 is the last allowed. A check box over 0-5 has
        // 6 - 2 = 4 cells for its label: "Snap" fits, "Snaps" is reported.
        if (last >= columns || (bytes > 0 && static_cast<int>(bytes) > cells)) out += l + "\n";
    }
    return out;
}

// Tests compare whole strings, so this must match the drawing dump to the space: "line layer=0
// group=1 color=1 style=1 link=0 (100,100)-(200,100)".
std::string line_row(int x1, int y1, int x2, int y2, LineAttrs a)
{
    return "line layer=" + std::to_string(a.layer) + " group=" + std::to_string(a.group) +
           " color=" + std::to_string(a.colour) + " style=" + std::to_string(a.style) + " link=0 (" +
           std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," + std::to_string(y2) +
           ")\n";
}

std::vector<std::string> sorted_lines(const std::string& dump)
{
    std::vector<std::string> v;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return sorted(std::move(v));
}

// Taken by value, so the caller's list keeps its order. Strings sort by characters, not by number:
// "(100" comes before "(20". Duplicates stay.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

std::string panel_controls()
{
    std::ostringstream out;
    const PanelControl* t = panel_control_table();
    // With no control table the loop does not start and the result is "". The same holds for the
    // two functions below.
    for (int i = 0; t != nullptr && i < panel_control_count(); ++i) {
        const PanelControl& c = t[i];
        out << c.state << " r" << c.row << " " << c.first_column << "-" << c.last_column << " t" << c.type << " k"
            << c.key << " " << (c.label != nullptr ? c.label : "") << "\n";
    }
    return out.str();
}

std::string panel_values()
{
    std::ostringstream out;
    const PanelControl* t = panel_control_table();
    for (int i = 0; t != nullptr && i < panel_control_count(); ++i) {
        const PanelControl& c = t[i];
        // Type 11 also covers text fields; those without a bound number are left out here and
        // appear in panel_texts().
        if (c.type != 11 || (c.int_var == nullptr && c.double_var == nullptr)) continue;
        char value[64];
        if (c.int_var != nullptr)
            std::snprintf(value, sizeof value, "%d", *c.int_var);
        else
            std::snprintf(value, sizeof value, "%g", *c.double_var);
        out << "r" << c.row << " c" << c.first_column << " " << value << "\n";
    }
    return out.str();
}

std::string panel_texts()
{
    std::ostringstream out;
    const PanelControl* t = panel_control_table();
    for (int i = 0; t != nullptr && i < panel_control_count(); ++i) {
        const PanelControl& c = t[i];
        // text_var points to the field's text pointer. A field with no text bound is skipped,
        // while one bound to a null text is shown as [].
        if (c.type != 11 || c.text_var == nullptr) continue;
        out << "r" << c.row << " c" << c.first_column << " k" << c.key << " ["
            << (*c.text_var != nullptr ? *c.text_var : "") << "]\n";
    }
    return out.str();
}

std::string built_plugin(const std::string& group, const std::string& name)
{
    return std::string(QV_BINARY_DIR) + "/bin/plugins/" + group + "/" + name + ".so";
}

void ProgramInput::idle() { platform::process_window_events(false); }

namespace {

// The start call takes no arguments, so the input and the script reach program_start through these
// two. They are set for the length of one run_program.
ProgramInput* g_program_input = nullptr;
void (*g_program_script)(ProgramInput&) = nullptr;

// Completes the normal start of the command loop before the script runs. If the host is not up or
// an exit was already asked for, the script is skipped. Afterwards the posted close lets shell_run
// return.
void program_start()
{
    command_loop_start_tail();
    if (host_xval() == nullptr || host_exit_requested()) return;
    g_program_script(*g_program_input);
    shell_window().post_close();
}

}  // namespace

int run_program(const std::string& group, const std::string& plugin, void (*script)(ProgramInput& input),
                size_t* messages_shown, std::string* user_settings)
{
    // The vector is spelled out on purpose: a bare {plugin} also fits a string and would choose
    // this same overload again.
    return run_program(group, std::vector<std::string>{plugin}, script, messages_shown, user_settings);
}

int run_program(const std::string& group, const std::vector<std::string>& plugins,
                void (*script)(ProgramInput& input), size_t* messages_shown, std::string* user_settings)
{
    // Must live until the end of the function: the message list and the user's settings file are
    // read from this install after the shell has stopped.
    shell_test::AppInstall app;
    const std::string folder = app.install.program + "plugins/";
    platform::test::make_dir(folder);
    platform::test::make_dir(folder + group);
    for (const std::string& plugin : plugins) {
        platform::test::write_text(folder + group + "/" + plugin + ".so",
                                   platform::test::read_text(built_plugin(group, plugin)));
        // The settings file shipped beside the plug-in; the per-user copy
        // is made on first use.
        const std::string shipped = platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/plugins/" +
                                                              group + "/" + plugin + ".INI");
        // A plug-in without a shipped settings file gets none here, rather than an empty one.
        if (!shipped.empty()) platform::test::write_text(folder + group + "/" + plugin + ".INI", shipped);
    }
    // Fixes the window's size, since scripts click at window pixels.
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini", "[WindowPosition]\r\ncs.cx=1024\r\ncs.cy=768\r\n");
    ProgramInput input;
    g_program_input = &input;
    g_program_script = script;
    main_view_set_start_call(program_start);
    ShellOptions options;
    options.input = &input;
    options.window_message_boxes = false;
    const int status = shell_run({}, options);
    // Cleared because they point at this call's input and script; a later start of the shell in
    // the same process must not reach them.
    main_view_set_start_call(nullptr);
    g_program_input = nullptr;
    g_program_script = nullptr;
    if (messages_shown != nullptr) *messages_shown = app.install.messages.shown.size();
    // Needs at least one plug-in in the list, as the first one names the file.
    if (user_settings != nullptr)
        *user_settings =
            platform::test::read_text(app.install.user + "plugins/" + group + "/" + plugins.front() + ".INI");
    return status;
}

PluginGroupTest::Fillers::Fillers()
{
    // The shell's panel keeps its control table with the host's start and
    // stop.
    panels_install_hooks();
    // The host reads text parameter sets (texts written from a set, slot
    // 186) through the shell's hooks, as the program installs them.
    services_install_hooks();
    // Reset before the session starts: fillers_ is declared ahead of s and so is built first.
    g_seen = Seen{};
    g_pending = Pending{};
    // The order matters: the fakes fill what the shell left empty, and the observers keep the
    // shell's functions they find in the slots.
    host_add_table_filler(shell_fill_callback_slots);
    host_add_table_filler(fill_fake_slots);
}

// Runs after the session is gone, since members are destroyed in reverse order, so the host stops
// with its table fillers still registered.
PluginGroupTest::Fillers::~Fillers()
{
    host_remove_table_filler(fill_fake_slots);
    host_remove_table_filler(shell_fill_callback_slots);
}

// Keeps the names and no more; the files are copied in SetUp, where an ASSERT can end the test,
// which a constructor does not allow.
PluginGroupTest::PluginGroupTest(std::string group, std::vector<std::string> plugins)
    : group_(std::move(group)), plugins_(std::move(plugins))
{
}
PluginGroupTest::~PluginGroupTest() = default;

void PluginGroupTest::SetUp()
{
    ASSERT_TRUE(s.started());
    x = host_xval();
    z = host_current_drawing();
    const std::string folder = s.install().program + "plugins/";
    platform::test::make_dir(folder);
    platform::test::make_dir(folder + group_);
    for (const std::string& name : plugins_) {
        const std::string built = built_plugin(group_, name);
        // A library that was not built stops the test here with its path, instead of showing up
        // later as a command that did nothing.
        ASSERT_FALSE(platform::test::read_text(built).empty()) << built;
        platform::test::write_text(folder + group_ + "/" + name + ".so", platform::test::read_text(built));
    }
    // The shell's drawing services draw on the view's buffer: the session's
    // view.
    if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
    // The bitmap borrows the session's view and takes its size, and a drawing context already
    // there is kept.
    if (x->view_bitmap->dc == nullptr) {
        x->view_bitmap->dc = &s.view();
        x->view_bitmap->width = s.view().width();
        x->view_bitmap->height = s.view().height();
    }
    Xproc* t = host_xproc();
    // Replaced after the host has started, so these go over whatever the fillers put in. The
    // counts are how tests notice a refused click.
    t->play_error_sound = [] { ++g_seen.warnings; };
    t->play_notice_sound = [] { ++g_seen.notices; };
    // One millimetre per stored unit: lengths on the panels are units.
    z->plot_scale = 1;
    // The version the view gives the host when it starts.
    x->host_version = QV_HOST_VERSION;
}

// The command runs to its end inside this call, so the clicks and keys it needs must be queued
// before it.
void PluginGroupTest::run(const char* command, const char* dll)
{
    s.input().settle();
    const std::string folder = "plugins\\" + group_ + "\\";
    s.run_request(command, 1, folder.c_str(), dll, 0);
    // Whatever a command did, it leaves a sound primitive list.
    if (check_list_after_run) { EXPECT_EQ(list_problem(), "") << command; }
}

// Gives the user's copy, not the file beside the plug-in.
std::string PluginGroupTest::settings_path(const std::string& plugin)
{
    return host_user_copy_path(s.install().program + "plugins/" + group_ + "/" + plugin + ".INI");
}

// Replaces the whole file. The folders are made first, since the user's copy may not exist before
// a command's first run.
void PluginGroupTest::write_settings(const std::string& plugin, const std::string& text)
{
    const std::string path = settings_path(plugin);
    platform::test::make_dir(s.install().user + "plugins");
    platform::test::make_dir(s.install().user + "plugins/" + group_);
    platform::test::write_text(path, text);
}

std::string PluginGroupTest::settings(const std::string& plugin)
{
    return platform::test::read_text(settings_path(plugin));
}

// The fallback serves for a missing file and for a missing key. A value that is not a number reads
// as 0, not as the fallback.
double PluginGroupTest::setting(const std::string& plugin, const char* section, const char* key, double fallback)
{
    platform::IniFile ini;
    if (!ini.load(settings_path(plugin))) return fallback;
    const std::string* v = ini.find(section, key);
    return v != nullptr ? std::atof(v->c_str()) : fallback;
}

// Goes through the host's own writer and needs x, so it can be used from SetUp on.
void PluginGroupTest::write_main_setting(const char* key, const char* value)
{
    host_xproc()->host_ini_write_string(key, value, x->host_ini_path, "CONFIG");
}

std::string PluginGroupTest::list_problem() const { return drawlib_test::list_problem(z, 0); }

}  // namespace plugin_test
