/*
 * Fills regions of the drawing with one or two families of hatch lines. The command loads its
 * settings into one HatchRun, which the panel edits in place, and leaving the panel with a click
 * starts the region input. There a boundary is drawn or selected, copied into the run and turned
 * into a plan, and the line generator calls back for each line to write. The right button at the
 * region input returns to the panel, and at the panel it ends the command and saves the settings.
 * A drawn boundary consists of temporary lines at the end of the drawing's list, so it has to be
 * copied before they are cut off.
 */
#include "plugins/standard/drawcmds/annotation/hatch_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace drawcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

// Indexed by the pattern type, so the order has to match the values the option buttons store.
const char* const kTypeLabels[4] = {
    "\x8E\xA9\x97R\x90\xDD\x92\xE8",  // 自由設定
    "\xCA\xAF\xC1\xDD\xB8\xDE",        // ﾊｯﾁﾝｸﾞ
    "\x82\xA2\x82\xE0",                // いも
    "\x82\xA4\x82\xDC",                // うま
};
// The literal is split before the "b" because a hex escape takes in every hex digit behind it:
// unsplit, "\x83b" would be read as a single escape.
const char* const kHatchPrompt = "\x83n\x83" "b\x83`\x83\x93\x83O";  // ハッチング
const char* const kAbortQuestion = "\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB7\x81" "B(Y/N)";  // 中止します。(Y/N)

// The numbers come back from panel_key() and also name controls for greying. Some controls share
// one key, such as the two line counts of a family, so one call greys or enables them together.
enum Key : int {
    kFreeKey = 100, kPlainKey = 101, kStackKey = 102, kRunningKey = 103,
    kHeightKey = 211, kPitchKey = 221, kUnit0Key = 201, kRunning0Key = 202, kCounts0Key = 203,
    kWidthKey = 301, kRunning1Key = 302, kCounts1Key = 303,
};

// The state of one run of the command, handed by reference to each step. The settings last over
// all regions, the boundary is refilled for each region, and end_button is set only while a
// boundary is being drawn.
struct HatchRun {
    HatchSettings s;
    int32_t set = 0;
    int32_t family = 0;  // 0 real size ("-n"), 1 print size ("+n")
    std::vector<HatchElement> boundary;
    double s0 = 1, s1 = 1;  // spacings in stored units
    Widget* end_button = nullptr;
};

// The first slot of the region's block: the block marker in front of it.
int32_t& xv_block_first() { return stdcmd::xv()->block_first; }

// The type can come from the settings file with any value; one outside 0..3 gets a placeholder
// instead of reading past the table.
const char* label_of(int type) { return type >= 0 && type < 4 ? kTypeLabels[type] : "????"; }

// Appends the family's sign and the set number to a key: "angle_deg[0]" for set 3 becomes
// "angle_deg[0]-3" at real size and "angle_deg[0]+3" at print size. If the host returns no text
// for the number, the standard conversion is used.
std::string family_key(const char* key, int set, int family)
{
    const char* n = host<&Xproc::host_format_number>(static_cast<double>(set), 1);
    return std::string(key) + (family == 1 ? "+" : "-") + (n != nullptr ? std::string(n) : std::to_string(set));
}

// The one table that ties keys, fields and defaults together; loading, saving and refreshing all
// go through it, so a new setting is added here once. The entries point into s, which must outlive
// them, and out needs room for all 14; the callers pass 16.
int hatch_command_entries_of(HatchSettings& s, stdcmd::Setting* out)
{
    const stdcmd::Setting all[] = {
        {"type", nullptr, &s.type, 0},
        {"angle_deg[0]", &s.angle, nullptr, 0},
        {"kaku_sw[0]", nullptr, &s.draw_on[0], 1},
        {"dist_real[0]", &s.spacing[0], nullptr, 1},
        {"kaku_honsuu[0]", nullptr, &s.drawn[0], 1},
        {"akeru_honsuu[0]", nullptr, &s.skipped[0], 0},
        {"uma_sw[0]", nullptr, &s.running[0], 0},
        {"kaku_sw[1]", nullptr, &s.draw_on[1], 0},
        {"dist_real[1]", &s.spacing[1], nullptr, 1},
        {"kaku_honsuu[1]", nullptr, &s.drawn[1], 1},
        {"akeru_honsuu[1]", nullptr, &s.skipped[1], 0},
        {"uma_sw[1]", nullptr, &s.running[1], 0},
        {"base_sw", nullptr, &s.ask_base, 0},
        {"new_seg_sw", nullptr, &s.new_group, 1},
    };
    int n = 0;
    for (const stdcmd::Setting& e : all) out[n++] = e;
    return n;
}

// Reads the set and family that r names at the moment of the call, so both must be settled before
// it.
void hatch_command_load(HatchRun& r)
{
    stdcmd::Setting e[16];
    const int n = hatch_command_entries_of(r.s, e);
    for (int i = 0; i < n; ++i) {
        const double v = stdcmd::read_number(family_key(e[i].key, r.set, r.family), e[i].fallback);
        stdcmd::set_setting(e[i], v);
    }
    // A spacing of 0 or less (or not a number) lays no grid: the default.
    for (double& d : r.s.spacing)
        if (!(d > 0) || !std::isfinite(d)) d = 1;
}

// The set and family are parameters because, after a change of memory, r already names the new
// ones while the values still belong to the old.
void hatch_command_save(HatchRun& r, int set, int family)
{
    stdcmd::Setting e[16];
    const int n = hatch_command_entries_of(r.s, e);
    for (int i = 0; i < n; ++i) {
        const double v = stdcmd::setting_value(e[i]);
        stdcmd::write_number(family_key(e[i].key, set, family), v);
    }
}

// Needed after a load: the fields were changed by the code, and the bound controls would otherwise
// go on showing the old values.
void hatch_command_refresh_all(HatchRun& r)
{
    stdcmd::Setting e[16];
    const int n = hatch_command_entries_of(r.s, e);
    stdcmd::refresh_bound(e, n);
    stdcmd::refresh_bound(&r.set);
    stdcmd::refresh_bound(&r.family);
}

void grey(int key, int redraw) { host<&Xproc::panel_disable_controls>(key, redraw); }
void enable(int key, int redraw) { host<&Xproc::panel_enable_controls>(key, redraw); }

// Greys the controls the pattern does not use and makes the others active.
void apply_type(int type)
{
    switch (type) {
    case 1:
        // A single family of plain lines: the pitch row and the line counts of family 0 are in
        // use, everything about the second family is off.
        for (int k : {kHeightKey, kRunning0Key, kWidthKey, kRunning1Key, kCounts1Key}) grey(k, 2);
        for (int k : {kPitchKey, kUnit0Key, kCounts0Key}) enable(k, 2);
        break;
    case 2:
    case 3:
        // The two brick patterns use height and width. Their running switches and skipped counts
        // were fixed when the pattern was chosen, so those controls are greyed.
        for (int k : {kPitchKey, kRunning0Key, kCounts0Key, kRunning1Key, kCounts1Key}) grey(k, 2);
        for (int k : {kHeightKey, kUnit0Key, kWidthKey}) enable(k, 2);
        break;
    default:
        // Free setting, and also any type out of range: all controls are open except the pitch
        // row, because the height row already edits the same spacing.
        grey(kPitchKey, 2);
        for (int k : {kHeightKey, kUnit0Key, kRunning0Key, kCounts0Key, kWidthKey, kRunning1Key, kCounts1Key})
            enable(k, 2);
        break;
    }
}

// The controls are bound to the fields of r by pointer, so input lands there without a copying
// step, and r must stay in place while the panel is open.
void hatch_command_build_panel(HatchRun& r)
{
    using namespace stdcmd;
    HatchSettings& s = r.s;
    const bool memory = memory_switch_on();
    constexpr int kCols = 30;
    // The memory row is row 10, so a panel with it needs 11 rows.
    panel_open(memory ? 11 : 10, kCols);
    host<&Xproc::panel_add_selection_modes>(0);
    add_control(1, 0, 5, kOptionButton, 1, kTypeLabels[1], 1, 0, 0, 0, &s.type, nullptr, kPlainKey);
    add_control(1, 7, 10, kOptionButton, 1, kTypeLabels[2], 2, 0, 0, 0, &s.type, nullptr, kStackKey);
    add_control(1, 11, 14, kOptionButton, 1, kTypeLabels[3], 3, 0, 0, 0, &s.type, nullptr, kRunningKey);
    add_control(1, 15, 22, kOptionButton, 1, kTypeLabels[0], 0, 0, 0, 0, &s.type, nullptr, kFreeKey);
    add_real_row(2, "\x8Ap\x93x" /* 角度 */, 1, nullptr, 0, 0, &s.angle, nullptr, -kLargest, kLargest, 15, 0, kAngle,
                 0, 17, 0, true);
    // Real size and print size have their own stored settings. The memory key makes a change of
    // this box save the one and load the other, as a change of the set does.
    add_control(2, 19, 29, kCheckBox, 1, "\x88\xF3\x8D\xFC\xBB\xB2\xBD\xDE" /* 印刷ｻｲｽﾞ */, 0, 0, 0, 1, &r.family,
                nullptr, kMemoryKey);
    // The height row and the pitch row below lie in the same cells and edit the same spacing;
    // apply_type() keeps only one of them active.
    add_real_row(3, "\x8D\x82\x82\xB3" /* 高さ */, 1, &s.draw_on[0], 0, 1, &s.spacing[0], &s.spacing[1], 0, kLargest,
                 10, 0, kLength, 0, 21, kHeightKey, true);
    add_real_row(3, "\xCB\xDF\xAF\xC1" /* ﾋﾟｯﾁ */, 1, &s.draw_on[0], 0, 1, &s.spacing[0], &s.spacing[1], 0, kLargest,
                 10, 0, kLength, 0, 21, kPitchKey, true);
    add_control(3, 22, 23, kPushButton, 98, "mm", 0, 0, 0, 0, nullptr, nullptr, kUnit0Key);
    add_control(3, 24, 29, kCheckBox, 0, kTypeLabels[3], 0, 0, 0, 1, &s.running[0], nullptr, kRunning0Key);
    add_int_row(4, "\x95`\x96{\x90\x94" /* 描本数 */, 1, nullptr, 0, 0, &s.drawn[0], &s.skipped[0], 1, 2147483647, 10,
                0, kPlainNumber, 0, 13, kCounts0Key);
    add_int_row(4, "\x8B\xF3\x96{\x90\x94" /* 空本数 */, 1, nullptr, 0, 0, &s.skipped[0], &s.drawn[0], 0, 2147483647,
                10, 0, kPlainNumber, 14, 29, kCounts0Key);
    add_real_row(6, " \x95\x9D " /* 幅 */, 1, &s.draw_on[1], 0, 1, &s.spacing[1], &s.spacing[0], 0, kLargest, 10, 0,
                 kLength, 0, 21, kWidthKey, true);
    add_control(6, 22, 23, kPushButton, 98, "mm", 0, 0, 0, 0, nullptr, nullptr, kWidthKey);
    add_control(6, 24, 29, kCheckBox, 0, kTypeLabels[3], 0, 0, 0, 1, &s.running[1], nullptr, kRunning1Key);
    add_int_row(7, "\x95`\x96{\x90\x94" /* 描本数 */, 1, nullptr, 0, 0, &s.drawn[1], &s.skipped[1], 1, 2147483647, 10,
                0, kPlainNumber, 0, 13, kCounts1Key);
    add_int_row(7, "\x8B\xF3\x96{\x90\x94" /* 空本数 */, 1, nullptr, 0, 0, &s.skipped[1], &s.drawn[1], 0, 2147483647,
                10, 0, kPlainNumber, 14, 29, kCounts1Key);
    add_control(9, 0, 11, kCheckBox, 0, "\x8A\xEE\x93_\x8Ew\x92\xE8" /* 基点指定 */, 0, 0, 0, 1, &s.ask_base, nullptr, 0);
    add_control(9, 12, 23, kCheckBox, 0, "\xB8\xDE\xD9\xB0\xCC\xDF\x8DX\x90V" /* ｸﾞﾙｰﾌﾟ更新 */, 0, 0, 0, 1,
                &s.new_group, nullptr, 0);
    if (memory) {
        add_memory_row(10, &r.set);
        add_control(10, 18, 19, kCheckBox, 0, "\x88\xF3" /* 印 */, 0, 0, 0, 1, &r.family, nullptr, kMemoryKey);
    }
    // All pattern controls start grey before the panel is shown; apply_type() then opens those the
    // loaded type uses. Hence it has to come after panel_show().
    for (int k : {kHeightKey, kPitchKey, kUnit0Key, kRunning0Key, kCounts0Key, kWidthKey, kRunning1Key, kCounts1Key})
        grey(k, 0);
    panel_show();
    apply_type(s.type);
}

// The panel loop; false when it was left with the right button.
bool hatch_command_run_panel(HatchRun& r)
{
    HatchSettings& s = r.s;
    for (;;) {
        // Noted before the input, because the panel writes a new set or family straight into r.
        // When the user goes from set 0 to set 3, the edited values are saved under "-0" and only
        // then are those of "-3" loaded.
        const int old_set = r.set, old_family = r.family;
        if (stdcmd::panel_input(kHatchPrompt)) {
            switch (stdcmd::panel_key()) {
            case kFreeKey: apply_type(0); break;
            case kPlainKey:
                // The plain pattern forces family 0 on, family 1 off and no running lines. The
                // code changed these fields itself, so their controls are refreshed one by one.
                s.draw_on[0] = 1, s.draw_on[1] = 0, s.running[0] = 0;
                for (int32_t* v : {&s.draw_on[0], &s.draw_on[1], &s.running[0]}) stdcmd::refresh_bound(v);
                apply_type(1);
                break;
            case kStackKey:
            case kRunningKey:
                // Both brick patterns need two families with no gaps between the lines; they
                // differ only in the second family running or not. The drawn counts are left as
                // they are.
                s.draw_on[0] = 1, s.draw_on[1] = 1, s.running[0] = 0;
                s.running[1] = stdcmd::panel_key() == kRunningKey ? 1 : 0;
                s.skipped[0] = 0, s.skipped[1] = 0;
                for (int32_t* v : {&s.draw_on[0], &s.draw_on[1], &s.running[0], &s.running[1], &s.skipped[0],
                                   &s.skipped[1]})
                    stdcmd::refresh_bound(v);
                apply_type(stdcmd::panel_key() == kRunningKey ? 3 : 2);
                break;
            case stdcmd::kMemoryKey:
                hatch_command_save(r, old_set, old_family);
                hatch_command_load(r);
                hatch_command_refresh_all(r);
                apply_type(s.type);
                break;
            default: break;
            }
            continue;
        }
        // Both spacings are checked, even when the second family is switched off. The right button
        // gets past this test, so the panel can be left with any value in it.
        if (stdcmd::input_result() == 1 && (!(s.spacing[0] > 0) || !(s.spacing[1] > 0))) {
            // A spacing of 0 lays no grid: the panel stays.
            stdcmd::warning_sound();
            continue;
        }
        stdcmd::panel_close();
        return stdcmd::input_result() == 1;
    }
}

// Stores the boundary elements of the slots first..last (and then of the
// circles picked); false (after the message) when there are more than the
// store holds.
bool store_boundary(HatchRun& r, int first, int last, const std::vector<int>& circles = {})
{
    ZumenRecord* z = stdcmd::drawing();
    r.boundary.clear();
    std::vector<int> slots;
    for (int i = first; i <= last && i <= z->mat; ++i) slots.push_back(i);
    slots.insert(slots.end(), circles.begin(), circles.end());
    for (const int i : slots) {
        // The picked circles were not limited by the loop above, so each index is checked again
        // here.
        if (i < 0 || i > z->mat) continue;
        const int t = stdcmd::type16(i);
        // Markers and empty slots have a type of 0 or less and hold no element.
        if (t <= 0) continue;
        const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
        if (kind != HatchElement::kLine && kind != HatchElement::kArc) continue;
        // Tested before an element is added, so exactly kMaxBoundary elements still fit and the
        // next one fails. The list is emptied then, so that no region is hatched with half a
        // boundary.
        if (static_cast<int>(r.boundary.size()) >= kMaxBoundary) {
            stdcmd::warning_sound();
            char text[160];
            std::snprintf(text, sizeof text,
                          "\x8E\xB8\x94s\x81" "F\x90}\x8C`\x97v\x91" "f\x90\x94\x82\xCD\x8D\xC5\x91\xE5%d\x82\xC5\x82"
                          "\xB7\x81" "B\x82\xB1\x82\xEA\x88\xC8\x8F\xE3\x8Fo\x97\x88\x82\xDC\x82\xB9\x82\xF1\x81" "B",
                          kMaxBoundary);  // 失敗：図形要素数は最大%dです。これ以上出来ません。
            host<&Xproc::prompt_wait_input>(static_cast<const char*>(text));
            r.boundary.clear();
            return false;
        }
        HatchElement e;
        if (kind == HatchElement::kLine) {
            e.kind = HatchElement::kLine;
            e.x1 = z->slot_array[3][i], e.y1 = z->slot_array[4][i];
            e.x2 = z->slot_array[5][i], e.y2 = z->slot_array[6][i];
        } else {
            // An arc takes two slots, the second with its angles in millionths of a degree:
            // 90000000 is 90 degrees. An arc whose second slot would lie past the end is passed
            // over.
            if (i + 1 > z->mat) continue;
            e.kind = HatchElement::kArc;
            e.cx = z->slot_array[3][i], e.cy = z->slot_array[4][i], e.r = z->slot_array[5][i];
            e.a0 = z->slot_array[5][i + 1] / 1000000.0;
            e.a1 = z->slot_array[6][i + 1] / 1000000.0;
            if (e.a1 == e.a0) e.a1 = e.a0 + 360;  // equal angles: the drawing's full circle
        }
        r.boundary.push_back(e);
    }
    return true;
}

// Shows a primitive just written.
void draw_written(int index)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = 3;
    host<&Xproc::host_draw_current_primitive>();
}

bool on_end_button(const HatchRun& r)
{
    // A click on the button arrives as an ordinary click with result 1, so the callers ask here
    // before they use the click as a point.
    const Point c = stdcmd::cursor_point();
    return r.end_button != nullptr && host<&Xproc::widget_handle_click>(r.end_button, c.x, c.y, 0) == 1;
}

// The prompt while a chain is drawn: the line the next click ends, counted
// from 1; before the first line of a chain begun on a circle, what the end
// button does with the circle.
void prompt_with_count(const char* label, int count, bool on_circle)
{
    char text[192];
    if (on_circle)
        std::snprintf(text, sizeof text,
                      "%s \x89\x7E\x82\xF0\x91I\x82\xD1\x82\xDC\x82\xB5\x82\xBD\x81i\x8FI\x97\xB9\x81"
                      "F\x82\xB1\x82\xCC\x89\x7E\x81^\x83N\x83\x8A\x83" "b\x83N\x81" "F\x97\xCC\x88\xE6\x82\xCC\x90\xFC\x81j",
                      label);  // %s 円を選びました（終了：この円／クリック：領域の線）
    else
        std::snprintf(text, sizeof text, "%s \x97\xCC\x88\xE6 %d \x96{\x96\xDA", label, count);  // %s 領域 %d 本目
    stdcmd::set_prompt(text);
}

// The full circle under a click (a circle clicked to start a chain), or -1.
int circle_at(Point click)
{
    // The pick leaves its hit in last_primitive(), which is checked for being an arc with its
    // second slot in range before the angles are read.
    stdcmd::set_snapped_point(click);
    host<&Xproc::pick_primitive_filtered>(0, 1, 0, 0, 0, 0, 1);
    const int i = stdcmd::last_primitive();
    ZumenRecord* z = stdcmd::drawing();
    if (i < 0 || i + 1 > z->mat || stdcmd::type16(i) <= 0 || ((z->slot_array[0][i] >> 8) & 0xFF) != HatchElement::kArc)
        return -1;
    // Two forms count as a full circle: equal angles, as in store_boundary(), and 0 to 360000000.
    // An arc from 0 to 180000000 gives -1, and the click is then just a starting point.
    const int a0 = z->slot_array[5][i + 1], a1 = z->slot_array[6][i + 1];
    const bool full = a0 == a1 || (a0 == 0 && a1 == 360000000);
    return full ? i : -1;
}

// The boundary drawn as chains of temporary lines, ended with the end
// button: false for the right button before any line.  A chain that ends
// with the end button before its first line, begun with a click on a
// circle, takes that circle as (a part of) the boundary and ends the input:
// clicking a circle and "終了" hatches it.
bool draw_boundary(HatchRun& r)
{
    ZumenRecord* z = stdcmd::drawing();
    // The block marker goes into slot e, the temporary lines into e + 1 to e + c, with the end
    // marker behind them. Without room for the two markers the region input is left.
    const int e = stdcmd::end_index(0);
    if (e < 0 || e + 1 > z->mat) return false;
    // region_loop() reads this again after the lines are cut off, to find where they began.
    xv_block_first() = e;
    z->slot_array[0][e] = 0xFFFE;
    stdcmd::put_end_marker(e + 1);
    r.end_button = host<&Xproc::widget_create_button>(static_cast<Widget*>(nullptr), 1, static_cast<const char*>(nullptr),
                                                      -990000, 0, 0, 0, -1, -1);
    const char* label = label_of(r.s.type);
    // The boundary lines are written through the host like any line, which
    // marks the drawing changed; they never stay (they are cut off below),
    // so the drawing's changed mark is put back as it was before them after
    // each one.
    const int32_t changed_before = stdcmd::modified();
    // The number of temporary lines over all chains of this region, not just the current one; it
    // also gives the slot of the last line, e + c.
    int c = 0;
    bool started = false;
    Point s;
    int chain_first = 0;        // c when the chain began
    int chain_circle = -1;      // the circle its first click was on
    std::vector<int> circles;   // circles taken whole
    auto line_end = [&](int k, bool start) {
        const int i = e + k;
        return start ? Point{double(z->slot_array[3][i]), double(z->slot_array[4][i])}
                     : Point{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
    };
    for (;;) {
        if (!started) {
            stdcmd::set_prompt_with("%s \x97\xCC\x88\xE6\x8AJ\x8En\x93_", label);  // %s 領域開始点
            stdcmd::input_kind() = 1, stdcmd::cursor_pen() = 2, stdcmd::rubber_mode() = 0;
            stdcmd::input_result() = 0;
            host<&Xproc::host_pick_primitive>();
            if (stdcmd::input_result() == 1 && on_end_button(r)) break;
            // The right button at a chain's start goes back into the chain before it, at the end
            // of its last line, so that line can be taken back next. With no lines at all it
            // leaves the loop, and the function returns false.
            if (stdcmd::input_result() != 1) {
                if (stdcmd::input_result() != 2 || c == 0) break;
                s = line_end(c, false);
                started = true;
                continue;
            }
            chain_first = c;
            // The circle is looked for at the raw click, before the snap moves the point. The pick
            // may set the error flag, so the flag is cleared afterwards for the snap's own result.
            chain_circle = circle_at(stdcmd::input_point());
            stdcmd::error_flag() = 0;
            host<&Xproc::snap_clicked_point>();
            if (stdcmd::error_flag() != 0) stdcmd::warning_sound();
            stdcmd::base_point_from_click();
            const Point b = stdcmd::base_point();
            // Lines are stored in whole units. Only a rounded point can equal the stored end of
            // the last line, which the right button compares below.
            s = {std::round(b.x), std::round(b.y)};
            started = true;
            continue;
        }
        prompt_with_count(label, c + 1, c == chain_first && chain_circle >= 0);
        stdcmd::xv()->base_x = s.x, stdcmd::xv()->base_y = s.y;
        stdcmd::set_rubber_point(0, s);
        stdcmd::input_kind() = 1, stdcmd::cursor_pen() = 3, stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
        stdcmd::rubber_style() = 1;
        stdcmd::input_result() = 0;
        host<&Xproc::host_pick_primitive>();
        if (stdcmd::input_result() == 1 && on_end_button(r)) {
            // The end button closes the chain and asks for another starting point; pressed again
            // there, it ends the boundary. Only a chain without lines that began on a circle takes
            // the circle and finishes at once.
            started = false;
            if (c == chain_first && chain_circle >= 0) {
                circles.push_back(chain_circle);
                break;
            }
            continue;
        }
        if (stdcmd::input_result() != 1) {
            if (stdcmd::input_result() != 2) break;
            // When the last line ends at the current point, it is the one to take back. After
            // lines A-B and B-C the right button drops B-C and goes on from B, then drops A-B and
            // goes on from A. A starting point without a line behind it is itself given up
            // instead.
            const Point last = c > 0 ? line_end(c, false) : Point{};
            if (c > 0 && last.x == s.x && last.y == s.y) {
                stdcmd::last_primitive() = e + c;
                stdcmd::draw_mode() = 2;
                host<&Xproc::host_draw_current_primitive>();
                s = line_end(c, true);
                // The end marker overwrites the dropped line's slot, so c may only be lowered
                // after this.
                stdcmd::put_end_marker(e + c);
                --c;
            } else {
                started = false;
            }
            continue;
        }
        // The click is refused but the chain stays open, so the user can still end it or take
        // lines back.
        if (c >= kMaxBoundary) {
            stdcmd::warning_sound();
            char text[160];
            std::snprintf(text, sizeof text,
                          "\x90}\x8C`\x97v\x91" "f\x90\x94\x82\xCD\x8D\xC5\x91\xE5%d\x82\xC5\x82\xB7\x81" "B\x82\xB1"
                          "\x82\xEA\x88\xC8\x8F\xE3\x8Fo\x97\x88\x82\xDC\x82\xB9\x82\xF1\x81" "B",
                          kMaxBoundary);  // 図形要素数は最大%dです。これ以上出来ません。
            host<&Xproc::prompt_wait_input>(static_cast<const char*>(text));
            continue;
        }
        stdcmd::error_flag() = 0;
        host<&Xproc::snap_clicked_point>();
        if (stdcmd::error_flag() != 0) stdcmd::warning_sound();
        // The temporary lines are written on layer 0, whatever layer is active, so its display
        // entry is set before one is drawn.
        z->disp_layer[0] = 1;
        const Point p = stdcmd::input_point();
        const int at = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -(e + 1 + c), s.x, s.y, p.x, p.y, 0,
                                                   0, 7, 1);
        if (at >= 0) draw_written(at);
        stdcmd::modified() = changed_before;
        stdcmd::base_point_from_click();
        // A line counts only if it landed in the slot right behind the others, as line_end() and
        // store_boundary() rely on an unbroken run from e + 1. Otherwise the count and the current
        // point stay as they were.
        if (at == e + 1 + c) {
            const Point b = stdcmd::base_point();
            s = {std::round(b.x), std::round(b.y)};
            ++c;
        }
    }
    host<&Xproc::widget_destroy>(r.end_button);
    r.end_button = nullptr;
    // Has to come before the end marker moves back to e. With no lines the range e + 1 to e is
    // empty and only the circles are stored.
    const bool stored = store_boundary(r, e + 1, e + c, circles);
    if (c > 0) {
        stdcmd::last_primitive() = e + 1;
        stdcmd::draw_mode() = 2;
        stdcmd::set_temp_draw_offset(0, 0);
        host<&Xproc::draw_current_primitive_temp>();
    }
    // Cuts the block marker and all temporary lines off the list at once. Their slots keep their
    // contents, which the extents in region_loop() still read.
    stdcmd::put_end_marker(e);
    stdcmd::modified() = changed_before;
    if (!stored) r.boundary.clear();
    // The right button before any line leaves the region input.
    return !(c == 0 && stdcmd::input_result() == 2);
}

// The boundary chosen with the host's selection: false for the right
// button.
bool select_boundary(HatchRun& r)
{
    ZumenRecord* z = stdcmd::drawing();
    r.boundary.clear();
    char title[128];
    std::snprintf(title, sizeof title, "%s\x8D\xEC\x90\xAC", label_of(r.s.type));  // %s作成
    // The title is in a double-byte encoding, where a cut at a plain byte count could leave half a
    // character at the end.
    stdcmd::copy_whole_characters(stdcmd::xv()->command_title, sizeof stdcmd::xv()->command_title, title);
    stdcmd::input_result() = 0;
    host<&Xproc::select_by_mode>();
    if (stdcmd::input_result() == 2) return false;
    const int first = stdcmd::xv()->block_first, last = stdcmd::xv()->block_last;
    // The first and last slots are markers around the selection, so it holds something only from a
    // distance of 2: with 10 and 12 the one slot between is 11.
    if (last - first >= 2) {
        if (!store_boundary(r, first + 1, last - 1)) r.boundary.clear();
    }
    // The selection's block marker goes: the selected primitives behind it
    // join the list again as an empty slot.
    if (first >= 0 && first <= z->mat && stdcmd::type16(first) == -2) z->slot_array[0][first] &= ~0xFFFF;
    // Also true for an empty boundary; region_loop() then simply asks for the next region.
    return true;
}

// The first point sets all four limits, so they need no starting values; an empty boundary would
// leave the plan untouched. An arc counts with its whole circle: centre (100,400) and radius 200
// give x from -100 to 300 even for a quarter of it, so the box can be too large but never too
// small.
void extents_of(const HatchRun& r, HatchPlan& plan)
{
    bool first = true;
    auto take = [&](double x, double y) {
        if (first || x < plan.xmin) plan.xmin = x;
        if (first || y < plan.ymin) plan.ymin = y;
        if (first || x > plan.xmax) plan.xmax = x;
        if (first || y > plan.ymax) plan.ymax = y;
        first = false;
    };
    for (const HatchElement& e : r.boundary) {
        if (e.kind == HatchElement::kLine) {
            take(e.x1, e.y1);
            take(e.x2, e.y2);
        } else {
            take(e.cx - e.r, e.cy - e.r);
            take(e.cx + e.r, e.cy + e.r);
        }
    }
}

void hatch_region(HatchRun& r, const HatchPlan& plan)
{
    ZumenRecord* z = stdcmd::drawing();
    // Drops keys typed earlier, so that they are not still waiting when the hatching starts.
    while (host<&Xproc::host_pop_typeahead_key>() != 0) {
    }
    stdcmd::pen_width_refresh() = 0;
    stdcmd::push_attributes();
    // The group is changed between the push and the pop of the attributes. When no free group is
    // found, the lines go into the active one.
    if (r.s.new_group == 1) {
        const int g = host<&Xproc::find_free_group>(1);
        if (g > 0) z->active_group = g;
    }
    int previous = 0;
    generate_hatch(
        plan, r.boundary,
        [&](Point a, Point b) {
            // The slot of the last line written is passed on, negated, with the next one. A line
            // that fails leaves it as it was, so the following line still refers to one that
            // exists.
            const int at = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -previous, a.x, a.y, b.x,
                                                       b.y, z->active_layer, z->active_group, z->active_color,
                                                       z->active_style);
            if (at >= 0) {
                previous = at;
                draw_written(at);
            }
            stdcmd::modified() = 1;
        },
        [] {
            // The question comes up only while this modifier bit is set, so hatching is not held
            // up otherwise; any answer but 1 lets it go on.
            if ((host<&Xproc::get_modifier_keys>() & 8) == 0) return false;
            return host<&Xproc::prompt_wait_input>(kAbortQuestion) == 1;
        });
    stdcmd::pop_attributes();
    stdcmd::pen_width_refresh() = 1;
}

// Regions until the right button at the region input.
void region_loop(HatchRun& r)
{
    for (;;) {
        const bool go_on = stdcmd::xv()->TAGMD == 0 ? draw_boundary(r) : select_boundary(r);
        if (!go_on) return;
        // Ending the input without any element is no error: the region is asked for again, and
        // only a false from the input returns to the panel.
        if (r.boundary.empty()) continue;
        HatchPlan plan;
        extents_of(r, plan);
        if (stdcmd::served<&Xproc::extents_of_command_range>()) {
            // The host's extents of the boundary's slots (behind the end
            // marker, where they still lie).
            const int first = xv_block_first() + 1;
            stdcmd::xv()->last_text_end = first;
            stdcmd::table()->extents_of_command_range();
            // Circles taken whole lie elsewhere: the host's extents widen
            // the boundary's own.
            const int32_t* e = stdcmd::xv()->range_extents;
            // An inverted box or one of four zeros is taken as no result, and the boundary's own
            // extents stand. A usable box can only widen them: 100 to 300 with the host's 50 to
            // 250 gives 50 to 300.
            if (e[2] >= e[0] && e[3] >= e[1] && !(e[0] == 0 && e[1] == 0 && e[2] == 0 && e[3] == 0)) {
                plan.xmin = std::min<double>(plan.xmin, e[0]), plan.ymin = std::min<double>(plan.ymin, e[1]);
                plan.xmax = std::max<double>(plan.xmax, e[2]), plan.ymax = std::max<double>(plan.ymax, e[3]);
            }
        }
        // Without a point from the user the pattern starts at the corner with the smallest x and
        // y.
        plan.base = {plan.xmin, plan.ymin};
        if (r.s.ask_base == 1) {
            stdcmd::set_prompt("\x8A\xEE\x93_\x8Ew\x92\xE8");  // 基点指定
            stdcmd::input_kind() = 1, stdcmd::cursor_pen() = 3, stdcmd::rubber_mode() = 0;
            stdcmd::input_result() = 0;
            host<&Xproc::host_get_point>();
            // Leaving the input of the base point drops this region and goes on to the next one,
            // not back to the panel.
            if (stdcmd::input_result() != 1) continue;
            plan.base = stdcmd::input_point();
        }
        plan.angle_deg = r.s.angle;
        for (int i = 0; i < 2; ++i) {
            plan.family[i].on = r.s.draw_on[i] == 1;
            // The converted spacing from hatch_command(), not the value typed in the panel.
            plan.family[i].spacing = i == 0 ? r.s0 : r.s1;
            plan.family[i].drawn = r.s.drawn[i];
            plan.family[i].skipped = r.s.skipped[i];
            plan.family[i].running = r.s.running[i] == 1;
        }
        hatch_region(r, plan);
    }
}

}  // namespace

void hatch_command()
{
    if (stdcmd::drawing() == nullptr) return;
    HatchRun r;
    // Without the memory row the command always works with set 0 at real size, which are the
    // starting values of r.
    if (stdcmd::memory_switch_on()) {
        r.set = stdcmd::truncated(stdcmd::read_number("m_quick_mem_number", 0));
        // Any stored value other than 1 means real size, so the family is always 0 or 1.
        r.family = stdcmd::truncated(stdcmd::read_number("m_quick_mem_type", 0)) == 1 ? 1 : 0;
    }
    hatch_command_load(r);
    for (;;) {
        // Set again on every return to the panel, ahead of the regions hatched from it.
        stdcmd::undo_checkpoint();
        hatch_command_build_panel(r);
        if (!hatch_command_run_panel(r)) break;
        // A unit factor of 0 or less would make the division below fail, so 1 takes its place.
        const double u = stdcmd::unit_factor() > 0 ? stdcmd::unit_factor() : 1.0;
        const double f = r.family == 1 ? stdcmd::drawing()->print_scale : 1.0;
        // At print size the spacing grows with the scale: 2 at a scale of 50 and a unit factor of
        // 1 gives 100. A running family is laid at half the spacing, here 50. This is worked out
        // after each pass of the panel, since any of these values may have changed there.
        r.s0 = r.s.spacing[0] / u * f * (r.s.running[0] == 1 ? 0.5 : 1.0);
        r.s1 = r.s.spacing[1] / u * f * (r.s.running[1] == 1 ? 0.5 : 1.0);
        region_loop(r);
    }
    // Reached by the right button too, so edits made in the panel are kept even if nothing was
    // hatched.
    hatch_command_save(r, r.set, r.family);
    stdcmd::write_number("m_quick_mem_number", r.set);
    stdcmd::write_number("m_quick_mem_type", r.family);
}

}  // namespace drawcmds
