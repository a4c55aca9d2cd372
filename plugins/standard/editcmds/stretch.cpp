/*
 * Stretches the figures that a box gathers, by a vector dragged in one command and typed in
 * millimetres in the other. Both commands span the box with select_box, which gathers a block
 * behind the list and joins it, then test the vector and hand the block to stretch_step. The
 * dragging command can also show a live preview: it fills g_drag before asking for the
 * destination, and stretch_rubber_band reads that state and stretches a working copy behind the
 * block. A stretch_from shows every layer and needs put_layers_back after it.
 */
#include "plugins/standard/editcmds/stretch.h"

#include <cmath>
#include <utility>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/editcmds/selection_edit.h"

namespace editcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

constexpr char kStretchPanel[] = "\x83p\x83\x89\x83\x81\x83g\x83\x8A\x83" "b\x83N\x95\xCF\x8C`";  // パラメトリック変形
// 数値指定パラメトリック変形
constexpr char kStretchXYPanel[] =
    "\x90\x94\x92l\x8Ew\x92\xE8\x83p\x83\x89\x83\x81\x83g\x83\x8A\x83" "b\x83N\x95\xCF\x8C`";
constexpr char kStretchDrag[] = "\x83h\x83\x89\x83" "b\x83O";   // ドラッグ
constexpr char kWithDims[] = "\x90\xA1\x96@\x98" "A\x93\xAE";  // 寸法連動
constexpr char kStretchMoveX[] = "\x88\xDA\x93\xAEx";          // 移動x
constexpr char kStretchRowY[] = "    y";
// パラメトリック範囲 始点 / 終点
constexpr char kBoxStart[] = "\x83p\x83\x89\x83\x81\x83g\x83\x8A\x83" "b\x83N\x94\xCD\x88\xCD \x8En\x93_";
constexpr char kBoxEnd[] = "\x83p\x83\x89\x83\x81\x83g\x83\x8A\x83" "b\x83N\x94\xCD\x88\xCD \x8FI\x93_";
constexpr char kMoveFrom[] = "\x88\xDA\x93\xAE \x8En\x93_";  // 移動 始点
constexpr char kMoveTo[] = "\x88\xDA\x93\xAE \x8FI\x93_";    // 移動 終点

constexpr int kRubberBox = 2;
constexpr int kStretchKindLine = 2, kKindText = 5;

// Word k of the slots, indexed by slot. The second byte of word 0 is the kind, the upper half of
// word 2 the link number; words 3 to 6 hold a line's x1, y1, x2, y2, and words 3 and 4 a text's
// position.
int32_t* stretch_words(int k) { return stdcmd::drawing()->slot_array[k]; }
// The cast to unsigned keeps the shift from filling in sign bits: 0x80010000 gives 0x8001. Zero
// means not linked.
unsigned stretch_link_of(int i) { return static_cast<uint32_t>(stretch_words(2)[i]) >> 16; }
int32_t stretch_rounded(double v) { return static_cast<int32_t>(std::llround(v)); }

// Drops the fraction towards zero (-2.9 gives -2) and clamps to the 32-bit range, since casting a
// double outside it is undefined. The negated tests also catch NaN, which gives INT32_MIN.
int32_t truncated_coordinate(double v)
{
    if (!(v >= -2147483648.0)) return INT32_MIN;
    if (!(v <= 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// With first at 10 and three lines gathered, the lines take slots 11 to 13 and last is 14. A
// difference of 1 between last and first means that the box held nothing.
struct Gathered {
    int first = -1;  // the slot in front of the block (joined: deleted)
    int last = -1;   // the block's end marker
    Extents box;
};

void set_search_box(const Extents& b)
{
    int32_t* r = stdcmd::xv()->range_extents;
    r[0] = truncated_coordinate(b.x1);
    r[1] = truncated_coordinate(b.y1);
    r[2] = truncated_coordinate(b.x2);
    r[3] = truncated_coordinate(b.y2);
}

bool ask_box_corner(const char* prompt, int kind, int pen, int rubber)
{
    stdcmd::set_prompt(prompt);
    stdcmd::input_kind() = kind;
    stdcmd::cursor_pen() = pen;
    stdcmd::rubber_mode() = rubber;
    // Cleared before the wait, so that the result of an earlier click can't be taken for this one.
    stdcmd::input_result() = 0;
    host<&Xproc::host_pick_primitive>();
    return stdcmd::input_result() == 1;
}

// The box and what it gathers, joined to the list; false for the right
// button at the first corner.
bool select_box(Gathered& g)
{
    for (;;) {
        if (!ask_box_corner(kBoxStart, 2, 2, stdcmd::kNoRubber)) return false;
        const Point a = stdcmd::input_point();
        stdcmd::base_point_from_click();
        stdcmd::rubber_style() = 2;
        // The right button at the second corner starts the box over; at the first corner it gives
        // up.
        if (!ask_box_corner(kBoxEnd, 0, 2, kRubberBox)) continue;
        const Point b = stdcmd::input_point();
        Extents box{a.x, a.y, b.x, b.y};
        // The corners may be clicked in any order. vector_in_range relies on x1, y1 being the
        // smaller ones.
        if (box.x2 < box.x1) std::swap(box.x1, box.x2);
        if (box.y2 < box.y1) std::swap(box.y1, box.y2);
        double* r = stdcmd::xv()->selection_rect;
        r[0] = box.x1;
        r[1] = box.y1;
        r[2] = box.x2;
        r[3] = box.y2;
        set_search_box(box);
        stdcmd::xv()->last_text_end = 0;
        host<&Xproc::gather_points_in_box>();
        g.first = stdcmd::end_index(0);
        // Joins the block to the list. The slot stays in place but no longer ends the list, so the
        // search for the block's own end marker starts one slot behind it.
        set_marker(g.first, 0);
        g.last = stdcmd::end_index(g.first + 1);
        g.box = box;
        return true;
    }
}

// Tests the edges of the box, not the single points. With x2 at 2147483000 a vx of 1000 gives
// 2147484000, past the largest coordinate, and the answer is false.
bool vector_in_range(const Extents& b, double vx, double vy)
{
    return b.x1 + vx >= -2147483648.0 && b.x2 + vx <= 2147483647.0 && b.y1 + vy >= -2147483648.0 &&
           b.y2 + vy <= 2147483647.0;
}

// Every primitive of the block changed by the vector: line ends inside the
// box move, other gathered figures move whole; the dimension texts of the
// stretched lines follow with their new lengths.
// The host's stretch of the primitives from `first` by the vector, every
// layer shown (hidden ones are stretched too) until put_layers_back.
void stretch_from(int first, const Extents& box, double vx, double vy)
{
    Xval* x = stdcmd::xv();
    host<&Xproc::layer_flags_to_text>(static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    // Both fields are changed for the one call that sets the layer flags and put back at once, so
    // the host's own value and the state of the Shift key outlast it.
    const int32_t all = x->layer_flag_table, shift = x->shift_held;
    x->layer_flag_table = 1;
    x->shift_held = 0;
    host<&Xproc::set_all_layer_flags>();
    x->shift_held = shift;
    x->layer_flag_table = all;
    set_search_box(box);
    stdcmd::set_direction_vector(vx, vy);
    stdcmd::last_primitive() = first;
    host<&Xproc::stretch_in_command_box>();
}

// Has to follow every stretch_from, also in the preview; without it the hidden layers would stay
// shown.
void put_layers_back()
{
    host<&Xproc::layer_flags_from_text>(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
}

// Expects a vector that passed vector_in_range and a block already erased at its old place. The
// stretch comes first because the search for the dimension texts reads the new line ends.
void stretch_step(const Gathered& g, double vx, double vy, bool with_dims)
{
    stretch_from(g.first, g.box, vx, vy);
    if (with_dims) {
        for (int i = g.first + 1; i < g.last; ++i) {
            if (stdcmd::type16(i) <= 0 || ((stretch_words(0)[i] >> 8) & 0xFF) != kStretchKindLine || stretch_link_of(i) == 0) continue;
            const double x1 = stretch_words(3)[i], y1 = stretch_words(4)[i], x2 = stretch_words(5)[i], y2 = stretch_words(6)[i];
            const double half = std::hypot(x2 - x1, y2 - y1) / 2;
            const Point m{(x1 + x2) / 2, (y1 + y2) / 2};
            for (int t = 0; t < g.first; ++t) {
                if (stdcmd::type16(t) <= 0 || ((stretch_words(0)[t] >> 8) & 0xFF) != kKindText || stretch_link_of(t) != stretch_link_of(i))
                    continue;
                // A text belongs to the line when it lies closer to the new midpoint than half the
                // new length. A line from (100,200) to (200,200) whose end moves by 50 has its
                // midpoint at x 175 and a half length of 75; a text at (150,190) is about 27 away
                // and moves by half the vector, to (175,190).
                if (!(std::hypot(stretch_words(3)[t] - m.x, stretch_words(4)[t] - m.y) < half)) continue;
                // The text is erased while its words still hold the old position.
                stdcmd::last_primitive() = t;
                stdcmd::draw_mode() = 2;
                host<&Xproc::host_draw_current_primitive>();
                stretch_words(3)[t] = stretch_rounded(stretch_words(3)[t] + vx / 2);
                stretch_words(4)[t] = stretch_rounded(stretch_words(4)[t] + vy / 2);
            }
        }
        host<&Xproc::dim_update_linked_texts>(stdcmd::drawing(), g.first + 1, -1, 1, 0);
    }
    stdcmd::modified() = 1;
    // Comes before draw_block, so that the block is drawn under the user's own layer states.
    put_layers_back();
    draw_block(g.first);
}

// The live preview: a working copy of the block behind its end marker,
// stretched anew from the block by the vector to the cursor at every
// pointer move.
struct StretchDrag {
    bool on = false;
    Gathered g;
    Point base;
};
// The rubber-band hook takes no arguments, so the command leaves the block and the base point
// here. The switch is on just while the destination is asked for.
StretchDrag g_drag;

// Copies the block with its end marker to the slots behind it: with first 10 and last 14, slots 11
// to 14 go to 15 and onwards. False when the host could not do it.
bool refresh_working_copy(const Gathered& g)
{
    Xval* x = stdcmd::xv();
    x->last_text_end = g.first + 1;
    x->range_last = g.last;
    x->range_target = g.last + 1;
    return host<&Xproc::move_command_range>() != 0;
}

}  // namespace

void command_stretch()
{
    int32_t drag = 1, dims = 1;
    const stdcmd::Setting table[2] = {{"c92_drag_sw", nullptr, &drag, 1}, {"c92_dim_sw", nullptr, &dims, 1}};
    stdcmd::undo_checkpoint();
    stdcmd::load_settings(table, 2, -1);
    for (;;) {
        stdcmd::panel_open(2, 10);
        stdcmd::add_control(0, 0, 9, stdcmd::kCheckBox, 1, kStretchDrag, 0, 1, 0, 1, &drag, nullptr, 0);
        stdcmd::add_control(1, 0, 9, stdcmd::kCheckBox, 1, kWithDims, 0, 1, 0, 1, &dims, nullptr, 0);
        stdcmd::panel_show();
        int32_t no_set = -1;
        // The count of 0 keeps the two switches out of the memory-set handling; they are loaded
        // and saved here, without a set number.
        if (!panel_loop(kStretchPanel, table, 0, no_set, [](int) { return true; })) {
            stdcmd::save_settings(table, 2, -1);
            return;
        }
        for (;;) {
            Gathered g;
            // The right button at the first corner or an empty box leads back to the panel.
            if (!select_box(g) || g.last - g.first <= 1) break;
            bool done = false;
            while (!done) {
                set_marker(g.first, 0);
                if (!stdcmd::ask_point(kMoveFrom, 2, stdcmd::kNoRubber)) break;
                const Point base = stdcmd::input_point();
                stdcmd::base_point_from_click();
                // When the working copy can't be made, the drag goes on with the plain line from
                // the base point.
                const bool preview = drag == 1 && refresh_working_copy(g);
                for (;;) {
                    // The block is passed over while the pointer moves, so that it doesn't show
                    // beside its preview. The 0 below has to be written for either button, or the
                    // figures would stay skipped in the list.
                    set_marker(g.first, -2);
                    stdcmd::rubber_style() = 1;
                    g_drag = {preview, g, base};
                    const bool left =
                        stdcmd::ask_point(kMoveTo, 1, preview ? stdcmd::kRubberOwn : stdcmd::kRubberFromBase);
                    g_drag.on = false;
                    set_marker(g.first, 0);
                    if (!left) break;
                    const Point dest = stdcmd::input_point();
                    // Rounded to whole stored units before the range test, so that the test and
                    // the stretch use the same vector: 12.6 becomes 13.
                    const double vx = stretch_rounded(dest.x - base.x), vy = stretch_rounded(dest.y - base.y);
                    // Out of range: the destination is asked for again, with the base point and
                    // the block kept.
                    if (!vector_in_range(g.box, vx, vy)) {
                        stdcmd::warning_sound();
                        continue;
                    }
                    erase_block(g.first + 1);
                    remember_displacement(base, dest);
                    stdcmd::set_rubber_point(0, base);
                    stretch_step(g, vx, vy, dims == 1);
                    stdcmd::undo_checkpoint();
                    done = true;
                    break;
                }
            }
        }
    }
}

// Keeps the distances in numbered memory sets but the dimension switch outside them, under the
// same name that the dragging command uses. One typed vector then serves box after box until the
// right button or an empty box brings the panel back.
void command_stretch_by_distance()
{
    int32_t dims = 1;
    const stdcmd::Setting dim_setting[1] = {{"c92_dim_sw", nullptr, &dims, 1}};
    stdcmd::load_settings(dim_setting, 1, -1);
    int32_t mode_x = 0, mode_y = 0;
    double dist_x = 0, dist_y = 0;
    const stdcmd::Setting table[4] = {{"c80_ModeX", nullptr, &mode_x, 0},
                                      {"c80_ModeY", nullptr, &mode_y, 0},
                                      {"c80_DistX", &dist_x, nullptr, 0},
                                      {"c80_DistY", &dist_y, nullptr, 0}};
    int32_t set = memory_set();
    stdcmd::load_settings(table, 4, set);
    const bool sets = stdcmd::memory_switch_on();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 4 : 3, 22);
        stdcmd::add_real_row(0, kStretchMoveX, 1, &mode_x, 0, 1, &dist_x, &dist_y, -stdcmd::kLargest, stdcmd::kLargest, 10,
                             0, stdcmd::kPlainNumber, 0, -1, 0, false);
        stdcmd::set_decimals(0, &dist_x, 2);
        stdcmd::add_real_row(1, kStretchRowY, 1, &mode_y, 0, 1, &dist_y, &dist_x, -stdcmd::kLargest, stdcmd::kLargest, 10,
                             0, stdcmd::kPlainNumber, 0, -1, 0, false);
        stdcmd::set_decimals(0, &dist_y, 2);
        stdcmd::add_control(2, 0, -1, stdcmd::kCheckBox, 1, kWithDims, 0, 1, 0, 1, &dims, nullptr, 0);
        if (sets) stdcmd::add_memory_row(3, &set);
        stdcmd::panel_show();
        if (!panel_loop(kStretchXYPanel, table, 4, set, [](int) { return true; })) {
            end_with_set(table, 4, set);
            stdcmd::save_settings(dim_setting, 1, -1);
            return;
        }
        stdcmd::save_settings(table, 4, set);
        stdcmd::save_settings(dim_setting, 1, -1);
        const double uf = stdcmd::unit_factor();
        const double vx = mode_x == 1 ? dist_x / uf : 0;
        // The typed y counts upwards, the stored y downwards. With a unit factor of 0.001, 10 mm
        // become -10000, and a point at y 200 goes to -9800.
        const double vy = mode_y == 1 ? stretch_rounded(-dist_y / uf) : 0;
        if (vx == 0 && vy == 0) continue;
        for (;;) {
            Gathered g;
            if (!select_box(g) || g.last - g.first <= 1) break;
            if (!vector_in_range(g.box, vx, vy)) {
                stdcmd::warning_sound();
                continue;
            }
            erase_block(g.first + 1);
            stretch_step(g, vx, vy, dims == 1);
        }
    }
}

// Called for drawing the picture and for taking it away. With the cursor drawn, the working copy
// is made afresh from the unchanged block, so that the vectors of successive moves don't add up;
// otherwise the copy stays as it was and the same picture is drawn again.
void stretch_rubber_band()
{
    if (!g_drag.on) return;
    ZumenRecord* z = stdcmd::drawing();
    const Gathered& g = g_drag.g;
    const Point c = stdcmd::cursor_point();
    if (stdcmd::cursor_drawn() == 1 && refresh_working_copy(g)) {
        double vx = host<&Xproc::screen_to_world_x_raw>(c.x) - g_drag.base.x;
        double vy = host<&Xproc::screen_to_world_y_raw>(c.y) - g_drag.base.y;
        // Shift: only the larger component (x when both are alike).
        if (stdcmd::input_shift() == 1) {
            // A drag of (30,-50) with Shift becomes (0,-50).
            if (std::fabs(vx) >= std::fabs(vy))
                vy = 0;
            else
                vx = 0;
        }
        // Starts behind the block's end marker, so the stretch changes the working copy and not
        // the block itself.
        stretch_from(g.last + 1, g.box, vx, vy);
        put_layers_back();
    }
    host<&Xproc::rubber_draw_shape>(static_cast<HostDC>(nullptr), 1, 0xFFFFFF,
                                    host<&Xproc::world_to_screen_x>(g_drag.base.x),
                                    host<&Xproc::world_to_screen_y>(g_drag.base.y), c.x, c.y, 0, 1, 7);
    // The limit counts from this picture, so that drawing and erasing it
    // draw the same primitives.
    z->draw_limit = stdcmd::preview_limit();
    z->draw_counter = 0;
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::draw_mode() = 1;
    stdcmd::last_primitive() = g.last + 1;
    host<&Xproc::draw_current_primitive_temp>();
}

}  // namespace editcmds
