/*
 * Lets the user edit pitch, origin, dot colour and dot size on a panel and puts the result into
 * the drawing and the view. All editing goes into a working copy, which reaches the drawing only
 * after the panel loop has ended. Pressing the origin button closes the panel, asks for a point
 * and opens the panel again with the same working copy. Choosing another memory stores the working
 * copy under the old number and loads the new one.
 */
#include "main/commands/mesh_settings.h"

#include <cfloat>
#include <cstdio>

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"
#include "main/host/view/grid_display.h"

using namespace builtin_cmd;

namespace {

// Prefix "dx" and number 3 give "dx_3". The buffer is taken as a reference to an array so that
// sizeof yields 16 and not the size of a pointer.
void key_name(char (&key)[16], const char* prefix, int n) { std::snprintf(key, sizeof key, "%s_%d", prefix, n); }

}  // namespace

MeshSet mesh_memory_read(int n)
{
    MeshSet set;
    if (n < 0 || n > 7) return set;
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    char key[16];
    key_name(key, "dx", n);
    // The fallbacks, 5 for a pitch and 0 for an origin, equal the defaults of MeshSet, so a memory
    // never written reads the same as a number out of range.
    set.pitch_x = t()->host_ini_cache_read_double(key, nullptr, nullptr, 5);
    key_name(key, "dy", n);
    set.pitch_y = t()->host_ini_cache_read_double(key, nullptr, nullptr, 5);
    key_name(key, "gx", n);
    set.origin_x = t()->host_ini_cache_read_double(key, nullptr, nullptr, 0);
    key_name(key, "gy", n);
    set.origin_y = t()->host_ini_cache_read_double(key, nullptr, nullptr, 0);
    t()->host_ini_cache_close("");
    return set;
}

void mesh_memory_write(int n, const MeshSet& set)
{
    if (n < 0 || n > 7) return;
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    char key[16];
    key_name(key, "dx", n);
    t()->host_ini_cache_write_double(key, set.pitch_x, nullptr, nullptr);
    key_name(key, "dy", n);
    t()->host_ini_cache_write_double(key, set.pitch_y, nullptr, nullptr);
    key_name(key, "gx", n);
    t()->host_ini_cache_write_double(key, set.origin_x, nullptr, nullptr);
    key_name(key, "gy", n);
    t()->host_ini_cache_write_double(key, set.origin_y, nullptr, nullptr);
    t()->host_ini_cache_close(x->host_ini_path);
}

int cmd_mesh_settings()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return 0;
    // The drawing keeps the origin in values 2 and 3 and the pitch in 4 and 5, while MeshSet
    // begins with the pitch. The start is kept unchanged for the comparison at the end.
    const MeshSet start{z->header_values[4], z->header_values[5], z->header_values[2], z->header_values[3]};
    MeshSet work = start;
    int colour = x->MESH_COLOR, size = x->mesh_size, memory = 0;
    // The selected memory is 0 at first, so edits made without choosing another one end up in
    // memory 0 too.
    mesh_memory_write(0, work);
    // The old mesh is taken off while its pitch, origin, colour and size are still in force.
    if (x->grid_on == 1) {
        x->grid_on = 0;
        host_draw_grid(0, nullptr);
    }
    const std::string px = sj("ﾋﾟｯﾁx"), py = sj("    y"), colour_label = sj(" 色"), size_label = sj("サイズ"),
                      origin_label = sj(" メッシュ原点指定");
    const std::string digits[8] = {sj("０"), sj("１"), sj("２"), sj("３"), sj("４"), sj("５"), sj("６"), sj("７")};
    int ending = 0;
    for (;;) {
        hw_panel_begin(6, 24, -1, -1);
        hw_panel_add_real_row(0, px.c_str(), 0, nullptr, 0, 0, &work.pitch_x, &work.pitch_y, -DBL_MAX, DBL_MAX, 10, 0,
                              1, 0, -1);
        hw_panel_add_real_row(1, py.c_str(), 0, nullptr, 0, 0, &work.pitch_y, &work.pitch_x, -DBL_MAX, DBL_MAX, 10, 0,
                              1, 0, -1);
        add_control(2, 0, 4, kLabel, 0, colour_label.c_str(), 0, 0, 0, 0, nullptr, 0);
        add_control(2, 5, 10, kColourSwatch, 1, nullptr, 0, 0, 0, 0, &colour, 0);
        hw_panel_add_int_row_keyed(2, size_label.c_str(), 0, nullptr, 0, 0, &size, nullptr, 1, 124, 1, 1, 1, 11, -1,
                                   0);
        add_control(3, 0, 23, kButton, 1, origin_label.c_str(), 0, 0, 0, 0, nullptr, 200);
        add_control(4, 0, 1, 11, 1, nullptr, 0, 1, 0, 7, &memory, 110105);
        // These buttons and the control before them share the variable memory and the result
        // 110105, which the input loop waits for.
        hw_panel_add_option_buttons(4, 2, 17, &memory, 0, 110105, digits[0].c_str(), digits[1].c_str(),
                                    digits[2].c_str(), digits[3].c_str(), digits[4].c_str(), digits[5].c_str(),
                                    digits[6].c_str(), digits[7].c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        t()->panel_redraw_all();
        bool origin = false;
        // The number of the memory whose values are in work now; memory itself is already changed
        // when the loop sees the result.
        int old = memory;
        while (panel_input()) {
            if (x->panel_result == 200) {
                origin = true;
                break;
            }
            if (x->panel_result == 110105 && memory != old) {
                // Stored before the load, which would overwrite the edits. Going from 2 to 5 with
                // the pitch changed to 12 leaves 12 in memory 2.
                mesh_memory_write(old, work);
                work = mesh_memory_read(memory);
                old = memory;
                // The fields are found by the address of the value they show, which stays valid
                // because work is assigned in place.
                hw_panel_refresh_bound_controls(nullptr, &work.pitch_x, nullptr);
                hw_panel_refresh_bound_controls(nullptr, &work.pitch_y, nullptr);
            }
        }
        t()->panel_reset();
        // Anything but the origin button ends the command, and so does an exit request.
        if (!origin || host_exit_requested()) {
            ending = x->input_result;
            break;
        }
        set_prompt(sj("メッシュ原点の指定"));
        set_input(2, -1, 0);
        t()->host_get_point();
        // Any other answer keeps the old origin, and the panel opens again either way.
        if (x->input_result == 1) {
            work.origin_x = x->click_x;
            work.origin_y = x->click_y;
        }
    }
    // Reached by every ending, so a right click applies the edits as well; there is no way out
    // that discards them.
    x->MESH_COLOR = colour;
    // A changed pitch or origin is a change of the drawing.
    if (work.pitch_x != start.pitch_x || work.pitch_y != start.pitch_y || work.origin_x != start.origin_x ||
        work.origin_y != start.origin_y)
        x->changed_flag = 1;
    z->header_values[4] = work.pitch_x;
    z->header_values[5] = work.pitch_y;
    z->header_values[2] = work.origin_x;
    z->header_values[3] = work.origin_y;
    x->mesh_size = size < 1 ? 1 : size;
    x->grid_on = 1;
    // Drawn only now, when the new pitch, origin, colour and size are all stored.
    host_draw_grid(1, nullptr);
    mesh_memory_write(memory, work);
    return ending;
}
