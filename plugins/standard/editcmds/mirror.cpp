/*
 * Runs the mirroring of a selected block from panel to redraw. command_mirror loops over panel,
 * selection and axis; with the originals kept it copies the block behind itself and goes on with
 * the copy. Horizontal and vertical axes are left to the host's transform, while an oblique axis
 * is worked out here, slot by slot, on the drawing's word arrays. A block lies between two marker
 * slots, so its primitives start at first + 1. Mirroring in place, the block is erased while it
 * still has its old coordinates and drawn once it has the new ones.
 */
#include "plugins/standard/editcmds/mirror.h"

#include <cmath>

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

constexpr char kMirrorPanelPrompt[] = "\x83~\x83\x89\x81[\x94\xBD\x93]";  // ミラー反転
// A hex escape swallows all hex digits that follow it, so these literals are split in front of
// letters such as f, c, E and b. Left joined, the escape and the letter would be read as one
// number too large for a char.
constexpr char kMirrorOriginals[] = "\x8C\xB3\x83" "f\x81[\x83^";         // 元データ
constexpr char kMirrorKeep[] = "\x8E" "c\x82\xB7";                        // 残す
constexpr char kMirrorErase[] = "\x8F\xC1\x8B\x8E";                       // 消去
constexpr char kDirection[] = "\x95\xFB\x8C\xFC";                   // 方向
constexpr char kUpDown[] = "\x8F\xE3\x89\xBA";                      // 上下
constexpr char kLeftRight[] = "\x8D\xB6\x89" "E";                   // 左右
constexpr char kOblique[] = "\x8E\xCE\x82\xDF";                     // 斜め
constexpr char kTextsToo[] = "\x8E\x9A\x82\xE0";                    // 字も
constexpr char kMirrorWord[] = "\x83~\x83\x89\x81[";                // ミラー
constexpr char kAxisPoint[] = "\x8A\xEE\x8F\x80\x93_";              // 基準点
constexpr char kAxisPoint1[] = "\x8A\xEE\x8F\x80\x93_ \x82P";       // 基準点 １
constexpr char kAxisPoint2[] = "\x8A\xEE\x8F\x80\x93_ \x82Q";       // 基準点 ２
constexpr char kEscStops[] = "\x82" "d\x82r\x82" "b\x82\xC5\x92\x86\x92" "f\x82\xB5\x82\xDC\x82\xB7\x81" "B";  // ＥＳＣで中断します。

// The selection type after which the command returns to the panel instead of asking for the next
// selection.
constexpr int kMirrorGroupByNumber = 3;
// panel_loop reports a control by its key and enable_rules addresses it by the same key, so the
// numbers must match those given when the controls are added.
constexpr int kGroupFieldKey = 100, kOriginalsKey = 101, kGroupFixKey = 102, kDirectionKey = 999;
constexpr double kLimit = 2147483647.0;

struct MirrorSettings {
    // erase 0 keeps the originals and mirrors a copy, 1 mirrors in place. direction 1 is a
    // horizontal axis, 2 a vertical one, 3 an oblique one. Both follow the order of the options on
    // the panel.
    int32_t erase = 1, direction = 1, change_group = 3, group = 1, group_fix = 1, texts_too = 0;
};

// The static array holds pointers into the caller's s, so a table is valid only while that s lives
// and until the next call. The count 6 is repeated in the load and save calls and must grow with
// it.
const stdcmd::Setting* mirror_setting_table(MirrorSettings& s)
{
    static stdcmd::Setting t[6];
    t[0] = {"c66_DeleteSW", nullptr, &s.erase, 1};
    t[1] = {"c66_Direction", nullptr, &s.direction, 1};
    t[2] = {"c66_ChangeGroup", nullptr, &s.change_group, 3};
    t[3] = {"c66_NewGroupNum", nullptr, &s.group, 1};
    t[4] = {"group_fix", nullptr, &s.group_fix, 1};
    t[5] = {"disp_text_angle_sw", nullptr, &s.texts_too, 0};
    return t;
}

int32_t* mirror_words(int k) { return stdcmd::drawing()->slot_array[k]; }

// The axis: a point and a direction (not both zero).
struct Axis {
    Point p;
    double dx = 0, dy = 0;
    Point mirrored(Point q) const
    {
        // t places the foot of the perpendicular from q along the axis, and the image lies as far
        // beyond the foot as q lies before it. With p (100,300) and direction (200,-200), q
        // (300,300) gives t 0.5, foot (200,200) and image (100,100). A zero direction would divide
        // by zero.
        const double t = ((q.x - p.x) * dx + (q.y - p.y) * dy) / (dx * dx + dy * dy);
        return {2 * (p.x + t * dx) - q.x, 2 * (p.y + t * dy) - q.y};
    }
};

// A NaN compares false and so counts as outside.
bool inside(double v) { return std::fabs(v) <= kLimit; }

// Halves go away from zero. The value must already fit 32 bits, because the cast does not check
// it.
int32_t rounded(double v) { return static_cast<int32_t>(std::llround(v)); }

// The selection's corners mirrored stay within the coordinate range.
bool axis_in_range(const Axis& a)
{
    const Extents e = selection_extents();
    // Four corners are enough: a reflection turns the box into another rectangle, and the extremes
    // of a rectangle lie at its corners.
    const Point corners[4] = {{e.x1, e.y1}, {e.x2, e.y1}, {e.x2, e.y2}, {e.x1, e.y2}};
    for (const Point& c : corners) {
        const Point m = a.mirrored(c);
        if (!inside(m.x) || !inside(m.y)) return false;
    }
    return true;
}

// Keeping the originals, the copy always takes the group field and "Gp"
// has no say; mirroring in place, "Gp" decides whether the group field
// applies.
void enable_rules(const MirrorSettings& s)
{
    stdcmd::set_controls_enabled(s.erase == 0 ? 0 : 1, kGroupFixKey, 1);
    stdcmd::set_controls_enabled(s.erase == 0 || s.group_fix == 1 ? 1 : 0, kGroupFieldKey, 1);
}

// The panel at the character cell under the cursor.
void open_panel_at_cell()
{
    Xval* x = stdcmd::xv();
    x->panel_rows = 4;
    x->panel_columns = 24;
    // A cell size of zero must not be divided by; the panel then goes to column or row 0.
    const int cw = stdcmd::panel_cell_width(), rh = stdcmd::panel_row_height();
    x->panel_origin[0] = cw > 0 ? static_cast<int32_t>(x->cursor_x / cw) : 0;
    x->panel_origin[1] = rh > 0 ? static_cast<int32_t>(x->cursor_y / rh) : 0;
    host<&Xproc::panel_rebuild_in_place>();
    host<&Xproc::panel_clear_controls>();
}

// The number of slots the oblique mirror has still to reach, in the view's
// top line.
void show_slots_left(int left)
{
    const char* text = host<&Xproc::host_format_number>(static_cast<double>(left), 0);
    host<&Xproc::host_set_text_cursor>(30.0, 0.0);
    host<&Xproc::host_print_at_text_cursor>(text != nullptr ? text : "", static_cast<const char*>(nullptr), 0);
}

// The axis of the chosen direction; false for the right button.
bool ask_axis(const MirrorSettings& s, Axis& axis)
{
    // A refused axis is asked for again from its first point, so the loop is left only with an
    // axis that fits or by the right button.
    for (;;) {
        if (s.direction == 3) {
            if (!stdcmd::ask_point(kAxisPoint1, 1, stdcmd::kNoRubber)) return false;
            const Point p1 = stdcmd::input_point();
            stdcmd::base_point_from_click();
            stdcmd::set_rubber_point(0, p1);
            // The right button at the second point takes back the first one; it does not leave the
            // command.
            if (!stdcmd::ask_point(kAxisPoint2, 1, stdcmd::kRubberFromPoint0)) continue;
            const Point p2 = stdcmd::input_point();
            stdcmd::base_point_from_click();
            // Two equal points give no axis: asked again.
            if (p1.x == p2.x && p1.y == p2.y) {
                stdcmd::warning_sound();
                continue;
            }
            axis = {p1, p2.x - p1.x, p2.y - p1.y};
        } else {
            stdcmd::set_prompt(kAxisPoint);
            stdcmd::input_kind() = 4;
            stdcmd::cursor_pen() = 1;
            stdcmd::rubber_mode() = stdcmd::kNoRubber;
            // Cleared first, so that a 1 left from an earlier input cannot pass for a click.
            stdcmd::input_result() = 0;
            host<&Xproc::host_get_point>();
            if (stdcmd::input_result() != 1) return false;
            const Point p = stdcmd::input_point();
            // Only the direction matters here, not its length. About a horizontal axis at y 100 a
            // point at y 120 goes to 80 and keeps its x.
            axis = s.direction == 1 ? Axis{p, 1, 0} : Axis{p, 0, 1};
        }
        if (axis_in_range(axis)) return true;
        stdcmd::warning_sound();
    }
}

// Mirrors the point kept in words wx and wy of slot i. The range was settled beforehand by
// axis_in_range for the whole selection.
void mirror_point(const Axis& a, int i, int wx, int wy)
{
    const Point m = a.mirrored({double(mirror_words(wx)[i]), double(mirror_words(wy)[i])});
    mirror_words(wx)[i] = rounded(m.x);
    mirror_words(wy)[i] = rounded(m.y);
}

// Brings an angle into 0 to 360 with both ends allowed: -50 becomes 310, while 360 stays 360.
double within_360(double a)
{
    while (a > 360) a -= 360;
    while (a < 0) a += 360;
    return a;
}

// Exchanges the outer placements 0 and 2; the middle one, 1, is its own mirror image.
int swap_placement(int v) { return v == 0 ? 2 : v == 2 ? 0 : v; }

// The text's box at the mirrored insertion point stays within the range.
bool text_box_fits(int i, Point at)
{
    // A text takes two slots: i holds the insertion point, i + 1 the measures, the angle in
    // millionths of a degree and the placement.
    const int a = i + 1;
    const double width = (double(mirror_words(1)[a]) + mirror_words(3)[a]) * mirror_words(5)[i];
    const double height = mirror_words(2)[a];
    const double angle = mirror_words(4)[a] / 1000000.0 * stdcmd::pi_value() / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const Point corners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    for (const Point& p : corners) {
        // The y terms have their signs turned because y grows downwards in the drawing while
        // angles run counterclockwise.
        const double x = at.x + p.x * c + p.y * s, y = at.y - p.x * s + p.y * c;
        if (!(x >= -2147483648.0 && x <= kLimit) || !(y >= -2147483648.0 && y <= kLimit)) return false;
    }
    return true;
}

// The oblique mirror, primitive by primitive; Esc stops it.
void mirror_oblique(const MirrorSettings& s, const Axis& axis, int first, int last)
{
    stdcmd::set_prompt(kEscStops);
    // The axis angle, with y negated for the same reason: the direction (200,-200) is 45 degrees.
    double m = stdcmd::vector_angle(axis.dx, -axis.dy);
    if (m > 360) m -= 360;
    for (int i = first; i < last; ++i) {
        // The key is read only if the host serves that call. Primitives mirrored before Esc keep
        // their new place.
        if (stdcmd::served<&Xproc::host_pop_typeahead_key>() && stdcmd::table()->host_pop_typeahead_key() == 27)
            break;
        show_slots_left(last - i);
        // Markers and deleted slots carry no positive type and are passed over.
        if (stdcmd::type16(i) <= 0) continue;
        const int kind = (mirror_words(0)[i] >> 8) & 0xFF;
        if (kind == 2) {
            mirror_point(axis, i, 3, 4);
            mirror_point(axis, i, 5, 6);
        } else if (kind == 3) {
            mirror_point(axis, i, 3, 4);
            const double start = mirror_words(5)[i + 1] / 1000000.0, end = mirror_words(6)[i + 1] / 1000000.0;
            // A full circle keeps its angles. Put through the formula with an axis at 45 degrees,
            // 0 and 360 would both become 90 and the circle would shrink to nothing.
            if (!(start == 0 && end == 360)) {
                // An angle v turns into 2 * m - v, and start and end change places because a
                // reflection reverses the sense of rotation. With a level axis 10..50 becomes
                // 310..350.
                mirror_words(5)[i + 1] = rounded(within_360(2 * m - end) * 1000000.0);
                mirror_words(6)[i + 1] = rounded(within_360(2 * m - start) * 1000000.0);
            }
            // The second slot of the arc holds data, not a primitive, and must not be visited as
            // one.
            ++i;
        } else if (kind == 5 || kind == 6) {
            const Point at = axis.mirrored({double(mirror_words(3)[i]), double(mirror_words(4)[i])});
            // A text that would leave the range stays where it was; the rest of the block is still
            // mirrored.
            if (!inside(at.x) || !inside(at.y) || !text_box_fits(i, at)) {
                stdcmd::warning_sound();
                continue;
            }
            mirror_words(3)[i] = rounded(at.x);
            mirror_words(4)[i] = rounded(at.y);
            if (s.texts_too == 1) {
                const int a = i + 1;
                const double axis_angle = -std::atan2(axis.dy, axis.dx) * 180.0 / stdcmd::pi_value();
                auto normal = [](double v) {
                    v = std::fmod(v, 360.0);
                    return v < 0 ? v + 360 : v;
                };
                // The mirrored direction of the text, turned by half a circle. With the axis at 45
                // degrees a text at 0 gives -90, thus 270; one at 30 gives 240.
                double d = normal(2 * axis_angle - mirror_words(4)[a] / 1000000.0 - 180);
                int32_t code = mirror_words(6)[a];
                int h = code & 3, v = (code >> 2) & 3;
                // Up to 90 and from 270 the text reads upright, and swapping the horizontal
                // placement is enough. In between it would stand on its head, so it is turned by
                // 180 and the vertical placement is swapped instead: 240 becomes 60.
                if (d <= 90 || d >= 270) {
                    h = swap_placement(h);
                } else {
                    v = swap_placement(v);
                    d = normal(d + 180);
                }
                // The placement sits in the low four bits, horizontal in bits 0 and 1, vertical in
                // bits 2 and 3; the higher bits are kept.
                mirror_words(6)[a] = (code & ~0xF) | h | (v << 2);
                mirror_words(4)[a] = rounded(d * 1000000.0);
            }
        } else if (kind == 7 || kind == 15) {
            mirror_point(axis, i, 3, 4);
        }
    }
    stdcmd::set_prompt("");
}

void group_handling(const MirrorSettings& s, int first)
{
    apply_group(s.change_group, s.group, first);
    renumber_links(first);
}

}  // namespace

void command_mirror()
{
    MirrorSettings s;
    const stdcmd::Setting* table = mirror_setting_table(s);
    stdcmd::load_settings(table, 6, -1);
    ZumenRecord* z = stdcmd::drawing();
    // The drawing's own flag is borrowed while selections are mirrored and has to be put back on
    // every way out of the inner loop and before the return.
    const int32_t text_flag = z->disp_text_angle_sw;
    for (;;) {
        stdcmd::undo_checkpoint();
        open_panel_at_cell();
        host<&Xproc::panel_add_selection_modes>(0);
        stdcmd::add_control(1, 0, 7, stdcmd::kPushButton, 0, kMirrorOriginals, -1, 0, 0, 0, nullptr, nullptr,
                            kOriginalsKey);
        stdcmd::add_options(1, 8, 15, &s.erase, 0, kOriginalsKey, {kMirrorKeep, kMirrorErase});
        stdcmd::add_control(1, 18, 20, stdcmd::kCheckBox, 1, "Gp", 0, 1, 0, 1, &s.group_fix, nullptr, kGroupFixKey);
        stdcmd::add_control(2, 0, 7, stdcmd::kPushButton, 0, kDirection, -1, 0, 0, 0, nullptr, nullptr, 0);
        stdcmd::add_options(2, 8, 19, &s.direction, 1, kDirectionKey, {kUpDown, kLeftRight, kOblique});
        stdcmd::add_control(2, 20, 23, stdcmd::kCheckBox, 1, kTextsToo, 0, 1, 0, 1, &s.texts_too, nullptr, 0);
        host<&Xproc::panel_add_group_field>(3, &s.group, &s.change_group, 3, 0, 24, kGroupFieldKey);
        stdcmd::panel_show();
        enable_rules(s);
        // This command has no memory sets: -1 stands for the set, and the panel loop gets a table
        // length of 0.
        int32_t no_set = -1;
        const bool go = panel_loop(kMirrorPanelPrompt, table, 0, no_set, [&](int key) {
            if (key == kOriginalsKey || key == kGroupFixKey) enable_rules(s);
            return true;
        });
        stdcmd::save_settings(table, 6, -1);
        z->disp_text_angle_sw = text_flag;
        if (!go) return;
        for (;;) {
            // The host's transform takes the wish for readable texts from the drawing, whereas
            // mirror_oblique reads it from s.
            z->disp_text_angle_sw = s.texts_too;
            Block b;
            const bool chosen = select_block(kMirrorWord, b);
            if (!chosen) break;
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                break;
            }
            Axis axis;
            // Nothing has been copied or erased yet, so giving up the axis leads straight to a new
            // selection.
            if (!ask_axis(s, axis)) continue;
            int first = b.first, last = b.last;
            if (s.erase == 0) {
                Xval* x = stdcmd::xv();
                // The slots behind the front marker, end marker included, are copied to the place
                // right after it. With markers at 10 and 15, slots 11 to 15 go to 16 and up.
                x->last_text_end = first + 1;
                x->range_last = last;
                x->range_target = last + 1;
                // No room for the copy: back to the panel.
                if (host<&Xproc::move_command_range>() == 0) {
                    stdcmd::warning_sound();
                    break;
                }
                // The old end marker now serves as the front marker of the copy, and setting it to
                // 0 joins the copy to the list. From here on first and last mean the copy.
                first = last;
                last = end_marker_from(first + 1);
                set_marker(first, 0);
                group_handling(s, first + 1);
            } else {
                // Erased with the old coordinates, before the transform overwrites them.
                erase_block(first + 1);
                if (s.group_fix == 1) group_handling(s, first + 1);
            }
            if (s.direction == 3) {
                mirror_oblique(s, axis, first + 1, last);
            } else {
                // The vector holds the factors for x and y: (1,-1) turns y over about the centre,
                // (-1,1) turns x over.
                stdcmd::set_transform_centre(static_cast<int32_t>(axis.p.x), static_cast<int32_t>(axis.p.y));
                stdcmd::last_primitive() = first + 1;
                stdcmd::draw_mode() = 2;
                if (s.direction == 1)
                    stdcmd::set_direction_vector(1, -1);
                else
                    stdcmd::set_direction_vector(-1, 1);
                host<&Xproc::transform_current_primitive>();
            }
            draw_block(first + 1);
            stdcmd::modified() = 1;
            if (selection_type() == kMirrorGroupByNumber) break;
        }
        z->disp_text_angle_sw = text_flag;
    }
}

}  // namespace editcmds
