// sampleline: two small commands that write lines into the current drawing
// with its active layer, group, colour and line style.
//
//   SAMPLELINE   one line from (x1, y1) to (x2, y2) of its own settings
//                section (default 0, 0 to 1000, 1000 in stored units);
//   SAMPLE2P     lines whose two ends the user points at: the host's point
//                input (slot 170) snaps each click by the snap mode and
//                draws the cross-hair cursor and, for the second end, the
//                rubber band from the first; each line shows at once; a
//                right click goes back one step (to the first end, or out
//                of the command).  Its parameter panel (top right) tries the
//                host's panel services: a length row (when ticked, the
//                second end lies at that length in millimetres towards the
//                click), single or chained lines, the colour and the line
//                style of the lines, and a push button that ends the
//                command.
//
// Everything goes through the host callback table: the settings service
// (slot 293) and the registration (slot 339) through their wrappers, the
// point input (or, with the panel, the wait, the panel poll and the snap of
// the click), the base point (slot 215), the panel slots, the line writer
// and the drawing of the current primitive (slot 194) directly.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "main/host/table/host_wrappers.h"
#include "main/host/table/plugin_abi.h"

namespace {

Xval* g_state = nullptr;

constexpr double kVersion = 2.348;

void set_text(char* field, size_t size, const char* text)
{
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

double setting(const char* key, double default_value)
{
    return hw_host_ini_read_double(key, nullptr, nullptr, default_value);
}

// Every command that may change the drawing takes an undo checkpoint first
// (the host writes a snapshot when the drawing changed since the last one).
void take_undo_checkpoint()
{
    if (hw_table()->undo_save_generation != nullptr) hw_table()->undo_save_generation(1);
}

// The button picture: a diagonal line on a white square, magenta around it
// (the top-left pixel's colour is the transparent one).  COLORREF values.
struct Icon {
    uint32_t pixels[QV_ICON_PIXELS];
    constexpr Icon() : pixels()
    {
        for (int y = 0; y < QV_ICON_SIDE; ++y)
            for (int x = 0; x < QV_ICON_SIDE; ++x) {
                uint32_t c = 0x00FF00FF;                          // transparent
                if (x >= 1 && x <= 14 && y >= 1 && y <= 14) c = 0x00FFFFFF;  // paper
                if (x >= 2 && x <= 13 && x + y == 15) c = 0x00000000;        // the line
                pixels[y * QV_ICON_SIDE + x] = c;
            }
    }
};
constexpr Icon kIcon;

// The second command's picture: the line with a dot at each end.
struct TwoPointIcon {
    uint32_t pixels[QV_ICON_PIXELS];
    constexpr TwoPointIcon() : pixels()
    {
        for (int i = 0; i < QV_ICON_PIXELS; ++i) pixels[i] = kIcon.pixels[i];
        for (int y = 0; y < QV_ICON_SIDE; ++y)
            for (int x = 0; x < QV_ICON_SIDE; ++x) {
                const bool near_start = x >= 1 && x <= 4 && y >= 11 && y <= 14;
                const bool near_end = x >= 11 && x <= 14 && y >= 1 && y <= 4;
                if (near_start || near_end) pixels[y * QV_ICON_SIDE + x] = 0x000000FF;  // red
            }
    }
};
constexpr TwoPointIcon kTwoPointIcon;

// The point input of the host with a prompt, the cross-hair cursor and a
// rubber-band mode; true for a point (left click or typed point).
bool ask_point(const char* prompt_cp932, int rubber_mode)
{
    set_text(g_state->prompt_text, sizeof g_state->prompt_text, prompt_cp932);
    g_state->track_kind = 1;
    g_state->rubber_kind = rubber_mode;
    hw_table()->host_get_point();
    return g_state->input_result == 1;
}

}  // namespace

void StartDLL(Xproc* table, Xval* state)
{
    g_state = state;
    hw_set_table(table);
    state->plugin_version = kVersion;
    set_text(state->plugin_title, sizeof state->plugin_title, "sampleline");
    set_text(state->plugin_description, sizeof state->plugin_description,
             "Writes lines into the current drawing");
    hw_host_register_command("SAMPLELINE", 1, "Sample line", "SAMPLELINE", "SLINE", nullptr,
                             nullptr, nullptr);
    hw_host_register_command("SAMPLE2P", 0, "Sample line by two points", "SAMPLE2P", "SLINE2",
                             nullptr, nullptr, nullptr);
}

void EndDLL()
{
    hw_set_table(nullptr);
    g_state = nullptr;
}

const uint32_t* CommandIcon16(const char* command_name)
{
    if (command_name == nullptr) return nullptr;
    if (std::strcmp(command_name, "SAMPLELINE") == 0) return kIcon.pixels;
    if (std::strcmp(command_name, "SAMPLE2P") == 0) return kTwoPointIcon.pixels;
    return nullptr;
}

QV_PLUGIN_COMMAND(SAMPLELINE)
{
    (void)command_name;
    ZumenRecord* z = g_state->current_drawing;
    if (z == nullptr || hw_table()->xtov_set_line == nullptr) return;
    take_undo_checkpoint();
    double x1 = setting("x1", 0.0);
    double y1 = setting("y1", 0.0);
    double x2 = setting("x2", 1000.0);
    double y2 = setting("y2", 1000.0);
    int index = hw_table()->xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, z->active_layer,
                                          z->active_group, z->active_color, z->active_style);
    if (index >= 0) {
        g_state->last_written = index;
        g_state->changed_flag = 1;
    }
}

namespace {

// The options of SAMPLE2P, bound to its parameter panel.
struct TwoPointOptions {
    int use_length = 0;
    double length = 1000.0;  // millimetres
    int chained = 0;         // 0 single lines, 1 each line starts at the last end
    int color = 1;
    int style = 0;           // index into the style names
    int quit = 0;
    char* styles[3] = {};
};

// "長さ", "一本", "連続", "実線", "点線", "鎖線", "終了" in CP932.
constexpr const char* kLength = "\x92\xb7\x82\xb3";
constexpr const char* kSingle = "\x88\xea\x96\x7b";
constexpr const char* kChained = "\x98\x41\x91\xb1";
constexpr const char* kStyleNames[3] = {"\x8e\xc0\x90\xfc", "\x93\x5f\x90\xfc", "\x8d\xbd\x90\xfc"};
constexpr const char* kQuit = "\x8f\x49\x97\xb9";
constexpr int kQuitKey = 9;

void build_panel(TwoPointOptions& o)
{
    Xproc* t = hw_table();
    if (t->panel_begin == nullptr || t->panel_add_real_row_keyed == nullptr) return;
    for (int i = 0; i < 3; ++i) o.styles[i] = t->host_string_assign != nullptr
                                                  ? t->host_string_assign(nullptr, kStyleNames[i], nullptr, 0)
                                                  : nullptr;
    // At the top right of the view (the host keeps the panel inside it),
    // away from where the lines are drawn.
    t->panel_begin(3, 24, 100000, 0);
    t->panel_add_real_row_keyed(0, kLength, 10.0, &o.use_length, 0, 1, &o.length, nullptr, 0, 100000,
                                100, 1000, 2, 0, -1, 1);
    t->panel_add_option_row(1, &o.chained, 0, 2, kSingle, kChained, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    t->panel_add_control(2, 0, 3, 16, -1, nullptr, 0, 0, 1, 15, &o.color, nullptr, nullptr, nullptr,
                         nullptr, 3, -1, 0, 0, 0);
    t->panel_add_control(2, 4, 13, 14, -1, nullptr, 6, 3, 0, 2, &o.style, nullptr, nullptr, nullptr,
                         o.styles, 4, -1, 0, 0, 0);
    t->panel_add_control(2, 14, 23, 15, 1, kQuit, -1, 1, 1, 0, &o.quit, nullptr, nullptr, nullptr,
                         nullptr, kQuitKey, -1, 0, 0, 0);
    t->panel_redraw_all();
    t->panel_refresh_row(-1);
}

void end_panel(TwoPointOptions& o)
{
    Xproc* t = hw_table();
    if (t->panel_reset != nullptr) t->panel_reset();
    if (t->panel_clear_controls != nullptr) t->panel_clear_controls();
    for (char*& s : o.styles)
        if (s != nullptr && t->host_string_free != nullptr) s = static_cast<char*>(t->host_string_free(s));
}

// A point, with the clicks on the panel handled by the panel; false for a
// right click outside the panel or the push button.  The point input of the
// host keeps waiting over the panel, so this waits for any input (slot 167),
// polls the panel (slot 236) and snaps a click elsewhere itself (slot 181);
// a typed point goes to the host's point loop (slot 171), which takes it.
bool ask_point_or_panel(const char* prompt_cp932, int rubber_mode, const TwoPointOptions& o)
{
    Xproc* t = hw_table();
    if (t->host_wait_input == nullptr || t->panel_poll == nullptr || t->snap_clicked_point == nullptr)
        return ask_point(prompt_cp932, rubber_mode);
    for (;;) {
        set_text(g_state->prompt_text, sizeof g_state->prompt_text, prompt_cp932);
        g_state->track_kind = 1;
        g_state->rubber_kind = rubber_mode;
        t->host_wait_input();
        // A typed point ("x,y", "*x,y", "/d,a"): the host's point loop
        // turns it into the point at once, wherever the pointer is.
        if (g_state->typed_key_pending == 1 && t->host_point_input_loop != nullptr) {
            t->host_point_input_loop();
            if (g_state->input_result == 1) return true;
            continue;
        }
        if (t->panel_poll() == 1) {
            if (o.quit != 0) return false;
            continue;
        }
        if (g_state->input_result == 1) {
            // As the point input does: a snap that finds nothing sounds,
            // unless Shift or Ctrl asked for the raw point.
            t->snap_clicked_point();
            if (g_state->error_flag == 1 && g_state->shift_held == 0 && g_state->ctrl_held == 0 &&
                g_state->snap_error_not_musi == 0 && t->play_error_sound != nullptr)
                t->play_error_sound();
            return true;
        }
        if (g_state->input_result == 2) return false;
    }
}

}  // namespace

QV_PLUGIN_COMMAND(SAMPLE2P)
{
    (void)command_name;
    ZumenRecord* z = g_state->current_drawing;
    Xproc* t = hw_table();
    if (z == nullptr || t->host_get_point == nullptr || t->xtov_set_line == nullptr ||
        t->set_base_point_from_click == nullptr)
        return;
    take_undo_checkpoint();
    // "始点" and "終点" (start and end point) in CP932.
    static const char kStart[] = "\x8e\x6e\x93\x5f";
    static const char kEnd[] = "\x8f\x49\x93\x5f";
    TwoPointOptions o;
    o.color = z->active_color;
    o.style = z->active_style >= 1 && z->active_style <= 3 ? z->active_style - 1 : 0;
    build_panel(o);
    bool have_start = false;
    double x1 = 0, y1 = 0;
    while (o.quit == 0) {
        if (!have_start) {
            if (!ask_point_or_panel(kStart, 0, o)) break;
            x1 = g_state->click_x;
            y1 = g_state->click_y;
            t->set_base_point_from_click();
        }
        // A right click at the second end asks for the first end again.
        if (!ask_point_or_panel(kEnd, 1, o)) {
            have_start = false;
            continue;
        }
        double x2 = g_state->click_x, y2 = g_state->click_y;
        const double unit = z->plot_scale != 0 ? z->plot_scale : 0.001;
        const double d = std::hypot(x2 - x1, y2 - y1);
        if (o.use_length != 0 && d > 0) {
            const double want = o.length / unit;
            x2 = x1 + (x2 - x1) * want / d;
            y2 = y1 + (y2 - y1) * want / d;
        }
        const int index = t->xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, z->active_layer,
                                           z->active_group, o.color, o.style + 1);
        if (index >= 0) {
            g_state->last_written = index;
            g_state->changed_flag = 1;
            // Shown at once, so that the next line can start from it.
            if (t->host_draw_current_primitive != nullptr) {
                const int32_t kept = g_state->draw_mode_index;
                g_state->draw_mode_index = 0;  // drawn as the view draws it
                t->host_draw_current_primitive();
                g_state->draw_mode_index = kept;
            }
        }
        have_start = o.chained != 0;
        if (have_start) {
            x1 = x2;
            y1 = y2;
            g_state->click_x = x2;
            g_state->click_y = y2;
            t->set_base_point_from_click();
        }
    }
    end_panel(o);
}
