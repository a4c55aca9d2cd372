/*
 * Draws arrowheads in four modes behind one settings panel. arrow_command fills the shared g_arrow
 * from the current memory set, then alternates between the panel and the input loop of the chosen
 * mode. Mode 0 builds an arrow from two points, modes 1 and 2 put heads on a picked line or arc,
 * and mode 3 puts half heads on one side of a line. arrow_rubber_band previews mode 0 from
 * g_arrow, so two_point_loop has to store the first point there before it waits for the second.
 */
#include "plugins/standard/drawcmds/annotation/arrow_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/annotation/arrow_heads.h"

namespace drawcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;
using stdcmd::write_line;

constexpr double kArrowCommandPi = 3.14159265358979323846;

enum ArrowCommandKey : int { kClosedKey = 101, kModeKey = 102, kStyleKey = 103, kShaftKey = 104, kBackKey = 105, kRatioKey = 106 };

struct ArrowRun {
    ArrowSettings s;
    int32_t set = 0;
    Point first;  // the first point of mode 0, read by the rubber band
};

// Global because arrow_rubber_band takes no arguments and has to find the settings and the first
// point here.
ArrowRun g_arrow;

std::string section_of(int set)
{
    char name[32];
    std::snprintf(name, sizeof name, "C89-%d", set);
    return name;
}

// Binds each settings key to a field of s, through either the double or the integer pointer, with
// its default. load, save and refresh_all all go through this table, so a new setting needs only a
// row here. Callers pass room for 16 entries and 11 are used; the entries point into s and must
// not outlive it.
int entries_of(ArrowSettings& s, stdcmd::Setting* out)
{
    const stdcmd::Setting all[] = {
        {"C89OKU", &s.depth, nullptr, 100},
        {"C89KAK", &s.opening, nullptr, 30},
        {"C89TOJ", nullptr, &s.closed, 0},
        {"C89MD", nullptr, &s.mode, 2},
        {"C89LIN", nullptr, &s.picked_style, 1},
        {"c89_draw_line_sw", nullptr, &s.shaft, 0},
        {"c89_draw_line_back_sw", nullptr, &s.shaft_from_back, 0},
        {"m89_okuratio", &s.arc_ratio, nullptr, 1},
        {"m89_nemoto", nullptr, &s.heads_at, 0},
        {"m89_group_sw", nullptr, &s.new_group, 0},
        {"m89_pscale", nullptr, &s.print_size, 0},
    };
    int n = 0;
    for (const stdcmd::Setting& e : all) out[n++] = e;
    return n;
}

void load(ArrowSettings& s, int set)
{
    const std::string section = section_of(set);
    stdcmd::Setting e[16];
    const int n = entries_of(s, e);
    for (int i = 0; i < n; ++i) {
        const double v = stdcmd::served<&Xproc::host_ini_read_double>()
                             ? stdcmd::table()->host_ini_read_double(e[i].key, nullptr, section.c_str(), e[i].fallback)
                             : e[i].fallback;
        stdcmd::set_setting(e[i], v);
    }
    // A ratio of 0 would make the direction point in arc_heads fall on the tip itself, and
    // arrow_head_at refuses a direction that short.
    if (s.arc_ratio == 0) s.arc_ratio = 0.001;
}

void save(ArrowSettings& s, int set)
{
    const std::string section = section_of(set);
    stdcmd::Setting e[16];
    const int n = entries_of(s, e);
    for (int i = 0; i < n; ++i) {
        const double v = stdcmd::setting_value(e[i]);
        host<&Xproc::host_ini_write_double>(e[i].key, v, static_cast<const char*>(nullptr), section.c_str());
    }
}

// Gives a set from 0 to 7. Anything else stored, such as 9 or -1, falls back to set 0, as does a
// host without the read function.
int read_set()
{
    if (!stdcmd::served<&Xproc::host_ini_read_double>()) return 0;
    const int n = stdcmd::truncated(stdcmd::table()->host_ini_read_double("m_quick_mem_number", nullptr, "C89", 0));
    return n >= 0 && n <= 7 ? n : 0;
}

void write_set(int set)
{
    host<&Xproc::host_ini_write_double>("m_quick_mem_number", static_cast<double>(set),
                                        static_cast<const char*>(nullptr), "C89");
}

// Controls are switched by key, so those sharing a key change together: kShaftKey also covers the
// head position and the group box. Each branch disables first and then enables what its mode uses.
void apply_greying(const ArrowSettings& s, int redraw)
{
    using stdcmd::set_controls_enabled;
    if (s.mode == 0) {
        for (int k : {kRatioKey, kBackKey, kStyleKey}) set_controls_enabled(0, k, redraw);
        set_controls_enabled(1, kShaftKey, redraw);
        // The shaft can start from the back of the head only if the head is closed and a shaft is
        // drawn; with either one off the box stays grey.
        if (s.closed == 1 && s.shaft == 1) set_controls_enabled(1, kBackKey, redraw);
    } else {
        for (int k : {kBackKey, kShaftKey}) set_controls_enabled(0, k, redraw);
        for (int k : {kStyleKey, kRatioKey}) set_controls_enabled(1, k, redraw);
    }
}

// Needed after load, which changes the fields behind the controls bound to them.
void refresh_all(ArrowRun& r)
{
    stdcmd::Setting e[16];
    const int n = entries_of(r.s, e);
    stdcmd::refresh_bound(e, n);
    stdcmd::refresh_bound(&r.set);
}

void build_panel(ArrowRun& r)
{
    using namespace stdcmd;
    ArrowSettings& s = r.s;
    constexpr int kCols = 28;
    panel_open(8, kCols);
    add_real_row(0, "\x96\xEE\x88\xF3\x89\x9C\x8Ds" /* 矢印奥行 */, 1, nullptr, 0, 0, &s.depth, nullptr, kSmallestPositive,
                 kLargest, 10, 0, kLength, 0, kCols - 12, 0, false);
    add_control(0, kCols - 11, kCols - 1, kCheckBox, 0, "\x88\xF3\x8D\xFC\xBB\xB2\xBD\xDE" /* 印刷ｻｲｽﾞ */, 0, 0, 0, 1,
                &s.print_size, nullptr, 0);
    add_real_row(1, "\x96\xEE\x88\xF3\x8Ap\x93x" /* 矢印角度 */, 1, nullptr, 0, 0, &s.opening, nullptr, -kLargest, kLargest,
                 15, 0, kAngle, 0, 23, 0, false);
    add_options(2, 0, 23, &s.closed, 0, kClosedKey,
                {"\x96\xEE\x88\xF3\x95\xC2\x82\xB6\x82\xC8\x82\xA2" /* 矢印閉じない */,
                 " \x96\xEE\x88\xF3\x95\xC2\x82\xB6\x82\xE9" /* 矢印閉じる */});
    add_options(3, 0, 23, &s.mode, 0, kModeKey,
                {"\x8Ew\x8E\xA6\x93_" /* 指示点 */, "\x90\xFC\x97\xBC\x92[" /* 線両端 */, "\x90\xFC\x95\xD0\x92[" /* 線片端 */,
                 "\x95\xD0\x97\xBC\x92[" /* 片両端 */});
    // Rows 4 and 5 each hold two groups of controls in the same columns, one for mode 0 and one
    // for the other modes. apply_greying decides which group is enabled, so a control added here
    // needs a key that it handles.
    add_options(4, 0, 23, &s.picked_style, 0, kStyleKey,
                {"\x90\xFC\x8E\xED\xB1\xB8\xC3\xA8\xCC\xDE" /* 線種ｱｸﾃｨﾌﾞ */, " \x90\xFC\x82\xC6\x93\xAF\x82\xB6" /* 線と同じ */});
    add_control(4, 0, 11, kCheckBox, 0, "\x90\xFC\x82\xF0\x88\xF8\x82\xAD" /* 線を引く */, 0, 0, 0, 1, &s.shaft, nullptr,
                kShaftKey);
    add_control(4, 12, 23, kCheckBox, 0, "\x8EO\x8Ap\x8C\xE3\x82\xA9\x82\xE7" /* 三角後から */, 0, 0, 0, 1,
                &s.shaft_from_back, nullptr, kBackKey);
    add_real_row(5, "\x89~\x8C\xCA\x8F\xE3\x82\xCC\x89\x88\x97\xA6(1.0)" /* 円弧上の沿率(1.0) */, 1, nullptr, 0, 0,
                 &s.arc_ratio, nullptr, -kLargest, kLargest, 15, 0, kAngle, 0, 23, kRatioKey, true);
    add_control(5, 0, 7, kStepper, 0, "\x96\xEE\x8F\x91\x88\xCA\x92u" /* 矢書位置 */, 0, 1, 0, 2, &s.heads_at, nullptr,
                kShaftKey);
    add_options(5, 8, 23, &s.heads_at, 0, kShaftKey,
                {"\x8D\xAA\x8C\xB3" /* 根元 */, "\x90\xD8\x90\xE6" /* 切先 */, "\x97\xBC\x95\xFB" /* 両方 */});
    add_control(6, 0, 13, kCheckBox, 0, "\x83O\x83\x8B\x81[\x83v\x8DX\x90V" /* グループ更新 */, 0, 0, 0, 1, &s.new_group,
                nullptr, kShaftKey);
    add_control(7, 0, 1, kStepper, 0, nullptr, 1, 1, 0, 7, &r.set, nullptr, kMemoryKey);
    add_options(7, 2, 21, &r.set, 0, kMemoryKey,
                {"\x82O", "\x82P", "\x82Q", "\x82R", "\x82S", "\x82T", "\x82U", "\x82V", "\x82l" /* Ｍ */,
                 "\x82q" /* Ｒ */});  // ０ .. ７
    apply_greying(s, 0);
}

// The panel loop; false when it was left with the right button.
bool run_panel(ArrowRun& r)
{
    for (;;) {
        stdcmd::panel_show();
        // Kept before the input, because the panel writes the newly chosen number straight into
        // r.set.
        const int remembered = r.set;
        if (!stdcmd::panel_input("")) break;
        switch (stdcmd::panel_key()) {
        case kClosedKey:
        case kModeKey:
        case kShaftKey: apply_greying(r.s, 2); break;
        case stdcmd::kMemoryKey:
            // The first entry past the numbered sets is an action, not a set to stay in: it stores
            // the current values as the memo, and the number goes back to the set in use.
            if (r.set == kArrowMemoSet) {
                save(r.s, kArrowMemoSet);
                r.set = remembered;
            } else if (r.set == kArrowMemoSet + 1) {
                // The number is put back before the question, so the set in use stays the same
                // whatever the answer; only answer 1 loads the memo's values into it.
                r.set = remembered;
                if (host<&Xproc::prompt_wait_input>(
                        "\x90\xDD\x92\xE8\x82\xF0\x83\x81\x83\x82\x82\xB3\x82\xEA\x82\xBD\x92l\x82\xC9\x95\xCF\x8DX\x82"
                        "\xB5\x82\xDC\x82\xB7\x82\xA9\x81H") == 1)  // 設定をメモされた値に変更しますか？
                    load(r.s, kArrowMemoSet);
            } else {
                // The edited values go to the old set before load overwrites them: changing from 2
                // to 5 writes C89-2, then reads C89-5.
                save(r.s, remembered);
                load(r.s, r.set);
            }
            apply_greying(r.s, 2);
            refresh_all(r);
            break;
        default: break;
        }
    }
    stdcmd::panel_close();
    // Runs however the panel was left, so changes are kept even when no arrow follows.
    save(r.s, r.set);
    write_set(r.set);
    return stdcmd::input_result() == 1;
}

// The depth in coordinate units.
double depth_units(const ArrowSettings& s)
{
    // A unit factor of zero or less counts as 1, which avoids dividing by it. Depth 100 with
    // factor 10 gives 10 units, or 500 at print scale 50 when the print size box is on.
    const double u = stdcmd::unit_factor() > 0 ? stdcmd::unit_factor() : 1.0;
    return s.depth / u * (s.print_size == 1 ? stdcmd::drawing()->print_scale : 1.0);
}

// A line of the arrow; with a view (not for the preview) it is drawn at
// once.
void add_line(bool show, int index, Point a, Point b)
{
    ZumenRecord* z = stdcmd::drawing();
    // The real arrow passes index 0 and the preview the negated start of the work area. The line
    // takes the active layer, group, colour and style, so callers set those first.
    const int at = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -index, a.x, a.y, b.x, b.y,
                                               z->active_layer, z->active_group, z->active_color, z->active_style);
    // Preview lines are not drawn one by one, because arrow_rubber_band draws them together; a
    // negative result means there is no line to draw.
    if (!show || at < 0) return;
    stdcmd::last_primitive() = at;
    stdcmd::draw_mode() = 3;
    host<&Xproc::host_draw_current_primitive>();
}

// The arrow of mode 0 from p1 to p2.
void arrow_segment(bool show, int index, Point p1, Point p2)
{
    const ArrowSettings& s = g_arrow.s;
    ZumenRecord* z = stdcmd::drawing();
    // Paired with the pop at the end, so that a new group chosen here lasts for this arrow only.
    stdcmd::push_attributes();
    if (s.new_group == 1) {
        const int g = host<&Xproc::find_free_group>(0);
        if (g > 0) z->active_group = g;
    }
    const double h = depth_units(s);
    ArrowHead h1, h2;
    // The y difference is negated because y grows downwards in the drawing while angles count
    // anticlockwise: from (0,0) to (0,100) the angle is -90. Each head is given the direction
    // towards the other point.
    const bool has1 =
        arrow_head_shape(p1, h, s.opening, std::atan2(-(p2.y - p1.y), p2.x - p1.x) * 180 / kArrowCommandPi, h1);
    const bool has2 =
        arrow_head_shape(p2, h, s.opening, std::atan2(-(p1.y - p2.y), p1.x - p2.x) * 180 / kArrowCommandPi, h2);
    // The shaft runs between the two points unless head() moves an end to the middle of a closed
    // head's back: wings at (20,5) and (20,-5) give (20,0). That is why the shaft is added after
    // the heads.
    Point s1 = p1, s2 = p2;
    auto head = [&](const ArrowHead& a, Point& shaft_end) {
        add_line(show, index, a.tip, a.wing1);
        add_line(show, index, a.tip, a.wing2);
        if (s.closed == 1) {
            add_line(show, index, a.wing1, a.wing2);
            if (s.shaft_from_back == 1) shaft_end = {(a.wing1.x + a.wing2.x) / 2, (a.wing1.y + a.wing2.y) / 2};
        }
    };
    // heads_at 0 means the first point, 1 the second and 2 both. A head that could not be shaped
    // is left out, but the shaft is still drawn.
    if ((s.heads_at == 0 || s.heads_at == 2) && has1) head(h1, s1);
    if ((s.heads_at == 1 || s.heads_at == 2) && has2) head(h2, s2);
    if (s.shaft == 1) add_line(show, index, s1, s2);
    stdcmd::pop_attributes();
}

// Overwrites the drawing's active attributes with those of the picked primitive, so it belongs
// between push_attributes and pop_attributes. It does nothing unless the style setting is 1 and
// the index is in range.
void take_attributes_of(int index)
{
    ZumenRecord* z = stdcmd::drawing();
    if (g_arrow.s.picked_style != 1 || index < 0 || index > z->mat) return;
    z->active_layer = z->slot_array[0][index] & 0xFF;
    z->active_group = z->slot_array[1][index];
    z->active_color = (z->slot_array[2][index] >> 8) & 0xFF;
    z->active_style = z->slot_array[2][index] & 0xFF;
}

// The head at the tip aimed at the direction point (modes 1 and 2).
void arrow_head_at(int index, Point tip, Point toward)
{
    const ArrowSettings& s = g_arrow.s;
    const double len = std::hypot(toward.x - tip.x, toward.y - tip.y);
    // An opening of 180 degrees has a half angle of 90, whose tangent is unbounded, and points
    // less than 1 unit apart give no usable direction. Writing the length test as a negation also
    // refuses a length that is not a number.
    if (into_turn_degrees(s.opening) == 180 || !(len >= 1)) {
        stdcmd::warning_sound();
        return;
    }
    // t is half the head's width per unit of depth: an opening of 30 and a depth of 100 put each
    // wing about 26.8 units off the axis.
    const double h = depth_units(s), t = std::tan(s.opening / 2 * kArrowCommandPi / 180);
    stdcmd::push_attributes();
    take_attributes_of(index);
    // u points from the tip into the shaft and n is u turned by a quarter; the wings lie h along u
    // and t*h to either side.
    const Point u{(toward.x - tip.x) / len, (toward.y - tip.y) / len}, n{-u.y, u.x};
    const Point w1{tip.x + h * u.x + t * h * n.x, tip.y + h * u.y + t * h * n.y};
    const Point w2{tip.x + h * u.x - t * h * n.x, tip.y + h * u.y - t * h * n.y};
    write_line(w1, tip);
    write_line(tip, w2);
    if (s.closed == 1) write_line(w2, w1);
    stdcmd::pop_attributes();
    stdcmd::modified() = 1;
}

Point line_end(int index, int end)
{
    const ZumenRecord* z = stdcmd::drawing();
    return end == 1 ? Point{double(z->slot_array[3][index]), double(z->slot_array[4][index])}
                    : Point{double(z->slot_array[5][index]), double(z->slot_array[6][index])};
}

void arc_heads(int index, Point pick, int mode)
{
    const ArrowSettings& s = g_arrow.s;
    const ZumenRecord* z = stdcmd::drawing();
    // An arc fills two neighbouring slots, centre and radius in the first and the angles in the
    // second, so index + 1 has to be in range too.
    if (index + 1 > z->mat) return;
    const double cx = z->slot_array[3][index], cy = z->slot_array[4][index], r = z->slot_array[5][index];
    if (!(r > 0)) return;
    const double a0 = z->slot_array[5][index + 1] / 1000000.0;
    double a1 = z->slot_array[6][index + 1] / 1000000.0;
    // Arcs running through angle 0 are unrolled so that the end is above the start: 350 to 20
    // becomes 350 to 380.
    if (a0 > a1) a1 += 360;
    double m = into_turn_degrees(std::atan2(cy - pick.y, pick.x - cx) * 180 / kArrowCommandPi);
    // The pick is unrolled the same way. On that arc a pick at 10 becomes 370, which is 20 past
    // the start and 10 before the end, so the head goes to the end.
    if (m < a0) m += 360;
    // Converts a distance along the arc into degrees: ratio 1, depth 100 and radius 1000 give
    // about 5.7. The head is aimed at the point that far inside the arc, which tilts it to follow
    // the curve.
    const double w = s.arc_ratio * depth_units(s) / r * 180 / kArrowCommandPi;
    auto at = [&](double a) { return Point{cx + r * std::cos(a * kArrowCommandPi / 180), cy - r * std::sin(a * kArrowCommandPi / 180)}; };
    if (a1 - m >= m - a0 || mode == 1) arrow_head_at(index, at(a0), at(a0 + w));
    if (m - a0 > a1 - m || mode == 1) arrow_head_at(index, at(a1), at(a1 - w));
}

void restore_base(Point kept)
{
    stdcmd::xv()->base_x = kept.x, stdcmd::xv()->base_y = kept.y;
    host<&Xproc::base_point_to_screen>();
}

int kind_of(int index) { return (stdcmd::drawing()->slot_array[0][index] >> 8) & 0xFF; }

void two_point_loop(ArrowRun& r)
{
    for (;;) {
        stdcmd::set_prompt("\x96\xEE\x88\xF3\x88\xCA\x92u\x82\xCC\x8Ew\x92\xE8");  // 矢印位置の指定
        stdcmd::input_kind() = 1, stdcmd::cursor_pen() = 1, stdcmd::rubber_mode() = 0;
        stdcmd::input_result() = 0;
        host<&Xproc::host_get_point>();
        if (stdcmd::input_result() != 1) return;
        r.first = stdcmd::input_point();
        stdcmd::base_point_from_click();
        // Read after the click has set the base point, so restore_base later returns to this
        // arrow's first point and not to the base from before the command.
        const Point kept = stdcmd::base_point();
        stdcmd::set_prompt("\x96\xEE\x88\xF3\x95\xFB\x8C\xFC\x82\xCC\x8Ew\x92\xE8");  // 矢印方向の指定
        stdcmd::set_rubber_point(0, r.first);
        stdcmd::input_kind() = 4, stdcmd::cursor_pen() = 3, stdcmd::rubber_mode() = stdcmd::kRubberOwn;
        stdcmd::input_result() = 0;
        host<&Xproc::host_get_point>();
        // Leaving the second prompt drops only the first point and asks for it again; leaving the
        // first prompt returns to the panel.
        if (stdcmd::input_result() != 1) continue;
        arrow_segment(true, 0, r.first, stdcmd::input_point());
        restore_base(kept);
        stdcmd::modified() = 1;
    }
}

void pick_loop(ArrowRun& r)
{
    const Point kept = stdcmd::base_point();
    for (;;) {
        if (!stdcmd::ask_pick("\x95\xD0\x92[\x97\xBC\x91\xA4\x81@\x96\xEE\x88\xF3\x90\xB6\x90\xAC\x90\xFC\x82\xDC\x82\xBD"
                              "\x82\xCD\x89~\x8C\xCA"))  // 片端両側　矢印生成線または円弧
            break;
        stdcmd::cursor_pen() = 3;
        const Point p = stdcmd::input_point();
        stdcmd::set_snapped_point(p);
        host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        const int i = stdcmd::last_primitive();
        if (i < 0) {
            stdcmd::warning_sound();
            continue;
        }
        if (kind_of(i) == 3) {
            arc_heads(i, p, r.s.mode);
            continue;
        }
        const Point e1 = line_end(i, 1), e2 = line_end(i, 2);
        const double d1 = (p.x - e1.x) * (p.x - e1.x) + (p.y - e1.y) * (p.y - e1.y);
        const double d2 = (p.x - e2.x) * (p.x - e2.x) + (p.y - e2.y) * (p.y - e2.y);
        // Squared distances are enough for a comparison. On a line from (0,0) to (100,0), a pick
        // at (30,0) gives 900 against 4900, so end 1 gets the head; a tie goes to end 2. Mode 1
        // takes both ends.
        const int nearer = d2 > d1 ? 1 : 2;
        if (nearer == 1 || r.s.mode == 1) arrow_head_at(i, e1, e2);
        if (nearer == 2 || r.s.mode == 1) arrow_head_at(i, e2, e1);
    }
    restore_base(kept);
    stdcmd::modified() = 1;
}

// Tells the side by the sign of a cross product. For a line from (0,0) to (100,0), the point
// (50,20) gives 2000 and side 1, while (50,-20) gives side 2. The product is line length times
// distance, so the band of 1 that counts as on the line narrows as the line gets longer.
int arrow_command_side_of(Point l1, Point l2, Point p)
{
    const double c = (p.y - l1.y) * (l2.x - l1.x) - (p.x - l1.x) * (l2.y - l1.y);
    return c < -1 ? 2 : (c > 1 ? 1 : 0);
}

// The half head at end A of the segment A-B, on the chosen side of the
// picked line l1-l2.
void arrow_half_heads(int index, Point a, Point b, Point l1, Point l2, int side)
{
    const ArrowSettings& s = g_arrow.s;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(len >= 1)) {
        stdcmd::warning_sound();
        return;
    }
    stdcmd::push_attributes();
    take_attributes_of(index);
    const double h = depth_units(s);
    // q lies on the shaft at the head's depth from a, and the wings stand l to either side of it.
    // With a at (0,0), b at (100,0), depth 20 and opening 30, q is (20,0) and the wings are at
    // (20,5.36) and (20,-5.36).
    const Point q{a.x + h * (b.x - a.x) / len, a.y + h * (b.y - a.y) / len};
    const double l = std::tan(s.opening / 2 * kArrowCommandPi / 180) * h;
    const Point w1{q.x - l * (b.y - a.y) / len, q.y + l * (b.x - a.x) / len};
    const Point w2{q.x + l * (b.y - a.y) / len, q.y - l * (b.x - a.x) / len};
    bool drawn = false;
    Point last;
    for (const Point& w : {w1, w2}) {
        // The side is measured against l1-l2 and not a-b, because a and b are swapped for the far
        // end and the two sides would swap with them.
        if (arrow_command_side_of(l1, l2, w) != side) continue;
        write_line(a, w);
        drawn = true;
        last = w;
    }
    // The back line of a closed head joins the wing drawn to the shaft; with
    // no wing there is nothing to close.
    if (s.closed == 1 && drawn) write_line(last, q);
    stdcmd::pop_attributes();
}

void half_head_loop(ArrowRun&)
{
    const Point kept = stdcmd::base_point();
    for (;;) {
        if (!stdcmd::ask_pick("\x96\xEE\x88\xF3\x90\xB6\x90\xAC\x90\xFC")) break;  // 矢印生成線
        stdcmd::cursor_pen() = 3;
        stdcmd::set_snapped_point(stdcmd::input_point());
        host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
        const int i = stdcmd::last_primitive();
        if (i < 0 || kind_of(i) != 2) {
            stdcmd::warning_sound();
            continue;
        }
        const Point l1 = line_end(i, 1), l2 = line_end(i, 2);
        const Point c = stdcmd::input_point();
        const double dx = l2.x - l1.x, dy = l2.y - l1.y, q = dx * dx + dy * dy;
        // Gives the foot of the click on the line, where the rubber band starts; a line of zero
        // length uses its first point rather than dividing by zero.
        const double t = q > 0 ? ((c.x - l1.x) * dx + (c.y - l1.y) * dy) / q : 0;
        stdcmd::set_rubber_point(0, {l1.x + t * dx, l1.y + t * dy});
        stdcmd::set_prompt("\x96\xEE\x88\xF3\x82\xF0\x95t\x82\xAF\x82\xE9\x91\xA4");  // 矢印を付ける側
        stdcmd::input_kind() = 4, stdcmd::cursor_pen() = 1, stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
        stdcmd::rubber_style() = 1;
        stdcmd::input_result() = 0;
        host<&Xproc::host_pick_primitive>();
        if (stdcmd::input_result() != 1) continue;
        const int side = arrow_command_side_of(l1, l2, stdcmd::input_point());
        // Both ends get a half head on the same side of the line.
        arrow_half_heads(i, l1, l2, l1, l2, side);
        arrow_half_heads(i, l2, l1, l1, l2, side);
        stdcmd::modified() = 1;
    }
    restore_base(kept);
}

}  // namespace

void arrow_command()
{
    if (stdcmd::drawing() == nullptr) return;
    ArrowRun& r = g_arrow;
    // Starts from a fresh state, so no point or setting from an earlier run reaches the preview.
    r = ArrowRun{};
    r.set = read_set();
    load(r.s, r.set);
    for (;;) {
        stdcmd::undo_checkpoint();
        build_panel(r);
        if (!run_panel(r)) return;
        // Without a positive depth there is no head to draw, so the panel is shown again.
        if (!(r.s.depth > 0)) continue;
        if (r.s.mode == 0)
            two_point_loop(r);
        else if (r.s.mode == 3)
            half_head_loop(r);
        else
            pick_loop(r);
    }
}

void arrow_rubber_band()
{
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr) return;
    const int at = stdcmd::work_area_start();
    // The lines are rebuilt only while this flag is 1, after the end marker is put back to the
    // start of the work area. The draw call below runs either way and otherwise repeats the lines
    // already there.
    if (stdcmd::cursor_drawn() == 1) {
        stdcmd::put_end_marker(at);
        const Point c = stdcmd::cursor_point();
        // The cursor is in screen coordinates, while arrow_segment works in those of the drawing.
        const Point p{host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)};
        arrow_segment(false, at, g_arrow.first, p);
    }
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), at, 7, stdcmd::temp_draw_width(), 0.0, 0.0, 1.0,
                                      1.0, 0.0, 0.0, 0.0);
}

}  // namespace drawcmds
