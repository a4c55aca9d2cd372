// The two parameter panels of the circle and arc commands and the pick of a
// reference circle for the radius.
#include <cstring>

#include "plugins/standard/arccut/circle_settings.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace arccut {

namespace {

// The labels are Shift-JIS bytes. A hex escape takes every hex digit after it, so a literal is
// split wherever the next plain character is one: "\x8C" "a" gives two bytes, while "\x8Ca" would
// be a single escape too large for a char.
constexpr char kThreePoints[] = "\x82R\x93_\x8Ew\x92\xE8";              // ３点指定
constexpr char kFixedRadius[] = "\x94\xBC\x8C" "a\x8C\xC5\x92\xE8";     // 半径固定
constexpr char kDiameter[] = "\x92\xBC\x8C" "a\x8Ew\x8E\xA6";           // 直径指示
constexpr char kRadius[] = "\x94\xBC\x8C" "a";                          // 半径
constexpr char kPickButton[] = "\x81^";                                 // ／
constexpr char kAngleRow[] = "\x8Ap \x93x ";                            // 角 度 (and a blank)
constexpr char kSideRow[] = "1\x95\xD3\x92\xB7 ";                       // 1辺長 (and a blank)
constexpr char kCountRow[] = "\x95\xAA\x8A\x84\x90\x94";                // 分割数
constexpr char kRatioRow[] = "\x8F" "c\x94{\x97\xA6";                   // 縦倍率
constexpr char kTurnRow[] = "\x89\xF1\x93]\x8Ap";                       // 回転角
constexpr char kOffsetX[] = "\x95\xCE\x90S X";                          // 偏心 X
constexpr char kOffsetY[] = "\x95\xCE\x90S Y";                          // 偏心 Y
constexpr char kPanelPrompt[] = "\x89~\x8D\xEC\x90\xAC";                // 円作成
constexpr char kNeedRadius[] =
    "\x94\xBC\x8C" "a\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";  // 半径を入れてください。
constexpr char kNeedRatio[] =
    "\x8F" "c\x94{\x97\xA6\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";  // 縦倍率を入れてください。
constexpr char kNeedAngle[] =
    "\x8Ap\x93x\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";  // 角度を入れてください。
constexpr char kNeedSide[] =
    "\x82P\x95\xD3\x92\xB7\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";  // １辺長を入れてください。
constexpr char kNeedCount[] =
    "\x95\xAA\x8A\x84\x90\x94\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";  // 分割数を入れてください。
constexpr char kPickPrompt[] = "\x94\xBC\x8C" "a\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x89~";  // 半径を参照する円

constexpr const char* kMemoryNumberKey = "quick_mem_number";
// These keys come back from panel_key() in run_panel and address controls in set_controls_enabled.
// kPickKey is used by both panels, while kRadiusKey is given only to panel A's radius row, the one
// that is greyed.
constexpr int kRadiusKey = 1001;
constexpr int kPickKey = 1002;
constexpr int kModeKey = 1003;

using stdcmd::kLargest;

struct Shape {
    bool offsets;       // panel B
    bool construction;  // panel A's construction group
    bool segments;
    // The number selects the first settings group in circle_settings_load and
    // circle_settings_save. Offsets win over construction, though the two public entry points
    // never set both.
    int kind() const { return offsets ? 2 : construction ? 1 : 0; }
};

// The five rows of the segment group from `row` on.
void add_segment_rows(CircleSettings& s, int row)
{
    // The first three rows share s.type with the values 0, 1 and 2, so they are alternatives, and
    // accepted() tests the value of the chosen one only. The ratio and turn rows each have a
    // switch of their own.
    stdcmd::add_real_row(row, kAngleRow, 1, &s.type, 0, -1, &s.angle, nullptr, 0, kLargest, 15, 0, stdcmd::kAngle, 0,
                         -1, 0, true);
    stdcmd::add_real_row(row + 1, kSideRow, 1, &s.type, 1, -1, &s.length, nullptr, 0, kLargest, 10, 0,
                         stdcmd::kLength, 0, -1, 0, true);
    stdcmd::add_int_row(row + 2, kCountRow, 1, &s.type, 2, -1, &s.number, nullptr, 0, 2147483647, 10, 0,
                        stdcmd::kPlainNumber, 0, -1, 0);
    stdcmd::add_real_row(row + 3, kRatioRow, 0.1, &s.tate_bai_sw, 0, 1, &s.tate_bai_ritu, nullptr, 0, kLargest, 1, 0,
                         stdcmd::kPlainNumber, 0, -1, 0, true);
    stdcmd::add_real_row(row + 4, kTurnRow, 1, &s.kaiten_sw, 0, 1, &s.kaiten_kaku, nullptr, -kLargest, kLargest, 15,
                         0, stdcmd::kAngle, 0, -1, 0, true);
}

// The radius row of panel A is used only with a fixed radius.
void grey_radius_row(const CircleSettings& s, int redraw)
{
    const int flag = s.mode == 1 ? 1 : 0;
    stdcmd::set_controls_enabled(flag, kRadiusKey, redraw);
    stdcmd::set_controls_enabled(flag, kPickKey, redraw);
}

// Adds the rows from top to bottom and binds them to the fields of s and to *set, so both must
// outlive the panel. The row count passed to panel_open has to match the rows added below it.
void build(CircleSettings& s, int32_t* set, const Shape& shape)
{
    const int columns = stdcmd::kPanelColumns;
    if (shape.offsets) {
        // Radius, two offsets, three grid rows and the memory row make 7; the segment group adds
        // 5, giving 12 and moving the memory row from 6 to 11.
        stdcmd::panel_open(shape.segments ? 12 : 7, columns);
        stdcmd::add_real_row(0, kRadius, 1, nullptr, 0, 0, &s.radius, nullptr, 0, kLargest, 10, 0, stdcmd::kLength, 0,
                             columns - 3, 0, true);
        stdcmd::add_control(0, columns - 2, columns - 1, stdcmd::kPushButton, 1, kPickButton, -1, 0, 0, 0, nullptr,
                            nullptr, kPickKey);
        stdcmd::add_real_row(1, kOffsetX, 1, &s.dx_sw, 0, 1, &s.dx_val, &s.dy_val, -kLargest, kLargest, 10, 0,
                             stdcmd::kLength, 0, -1, 0, false);
        stdcmd::add_real_row(2, kOffsetY, 1, &s.dy_sw, 0, 1, &s.dy_val, &s.dx_val, -kLargest, kLargest, 10, 0,
                             stdcmd::kLength, 0, -1, 0, false);
        const double cw = stdcmd::panel_cell_width(), rh = stdcmd::panel_row_height();
        // Each value is 4 * (rows up from the bottom) + column, so 3 and 7 do not occur. The top
        // right button (r = 0, c = 2) stores 4 * 2 + 2 = 10 in s.origin, the bottom left one 0.
        const int grid[3][3] = {{8, 9, 10}, {4, 5, 6}, {0, 1, 2}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                stdcmd::add_control(3 + r, 2 * c, 2 * c + 1, stdcmd::kOptionButton, 1, nullptr, grid[r][c], 0, 0, 0,
                                    &s.origin, nullptr, 0, 2 * c * cw, (3 + r) * rh, 2 * cw, 2 * cw);
        if (shape.segments) add_segment_rows(s, 6);
        stdcmd::add_memory_row(shape.segments ? 11 : 6, set);
    } else {
        // The memory row is the constant 1. With both groups that makes 1 + 2 + 5 = 8 rows:
        // construction in 0 and 1, segments in 2 to 6, memory in 7.
        const int rows = 1 + (shape.construction ? 2 : 0) + (shape.segments ? 5 : 0);
        stdcmd::panel_open(rows, columns);
        int row = 0;
        if (shape.construction) {
            stdcmd::add_options(0, 0, columns - 1, &s.mode, 0, kModeKey, {kThreePoints, kFixedRadius, kDiameter});
            stdcmd::add_real_row(1, kRadius, 1, nullptr, 0, 0, &s.radius, nullptr, 0, kLargest, 10, 0, stdcmd::kLength,
                                 0, columns - 3, kRadiusKey, true);
            stdcmd::add_control(1, columns - 2, columns - 1, stdcmd::kPushButton, 1, kPickButton, -1, 0, 0, 0, nullptr,
                                nullptr, kPickKey);
            row = 2;
        }
        if (shape.segments) {
            add_segment_rows(s, row);
            row += 5;
        }
        stdcmd::add_memory_row(row, set);
        // Must follow the rows, since it addresses their controls by key, and precedes panel_show,
        // so the panel first appears in the state that the loaded mode asks for.
        if (shape.construction) grey_radius_row(s, 0);
    }
    stdcmd::panel_show();
}

// Loading another memory set changes the fields behind the controls, so each bound field of a
// shown group has to be refreshed. A field added to a panel row needs an entry here too.
void refresh_shown_fields(CircleSettings& s, const Shape& shape)
{
    if (shape.construction) {
        stdcmd::refresh_bound(&s.mode);
        stdcmd::refresh_bound(&s.radius);
    }
    if (shape.offsets) {
        stdcmd::refresh_bound(&s.radius);
        for (int32_t* v : {&s.dx_sw, &s.dy_sw, &s.origin}) stdcmd::refresh_bound(v);
        stdcmd::refresh_bound(&s.dx_val);
        stdcmd::refresh_bound(&s.dy_val);
    }
    if (shape.segments) {
        for (int32_t* v : {&s.type, &s.number, &s.tate_bai_sw, &s.kaiten_sw}) stdcmd::refresh_bound(v);
        for (double* v : {&s.angle, &s.length, &s.tate_bai_ritu, &s.kaiten_kaku}) stdcmd::refresh_bound(v);
    }
}

// Shows the message after the warning sound and waits for one input.
void refuse(const char* message)
{
    stdcmd::warning_sound();
    // Uses the host's combined prompt-and-wait call where it is served; otherwise the prompt is
    // set first and the wait follows as a separate step.
    if (stdcmd::served<&Xproc::prompt_wait_input>()) {
        stdcmd::table()->prompt_wait_input(message);
    } else {
        stdcmd::set_prompt(message);
        stdcmd::host<&Xproc::host_wait_input>();
    }
}

// The checks of a left click outside the panel; false (after the refusal)
// when a value must be changed first.
bool accepted(const CircleSettings& s, const Shape& shape)
{
    // Panel B always needs a radius, panel A only in mode 1; in modes 0 and 2 a radius of 0
    // passes.
    if ((shape.offsets && s.radius <= 0) || (shape.construction && s.mode == 1 && s.radius <= 0)) {
        refuse(kNeedRadius);
        return false;
    }
    // This needs no test of shape.segments: run_panel starts from a zeroed record and the switch
    // is loaded only with the segment group, so it stays 0 in the other panels.
    if (s.tate_bai_sw == 1 && s.tate_bai_ritu == 0) {
        refuse(kNeedRatio);
        return false;
    }
    if (shape.segments) {
        if (s.type == 0 && s.angle <= 0) {
            refuse(kNeedAngle);
            return false;
        }
        if (s.type == 1 && s.length <= 0) {
            refuse(kNeedSide);
            return false;
        }
        if (s.type == 2 && s.number <= 0) {
            refuse(kNeedCount);
            return false;
        }
    }
    return true;
}

// The outer loop builds the panel, the inner one handles its input. A refused click or a changed
// control stays in the inner loop, a radius pick leaves it with building still true so that the
// panel is rebuilt, and a finished or ended panel clears building.
bool run_panel(CircleSettings& out, const Shape& shape)
{
    CircleSettings s{};
    int32_t set = stdcmd::read_memory_number(kMemoryNumberKey);
    circle_settings_load(s, set, shape.kind(), shape.segments);
    bool result = false;
    for (bool building = true; building;) {
        build(s, &set, shape);
        for (;;) {
            // The memory row writes straight into set, so the old number has to be kept before the
            // input. Going from set 2 to set 5 saves the shown values under 2 and then loads 5;
            // saving under set would overwrite 5 with the values of 2.
            const int remembered = set;
            if (stdcmd::panel_input(kPanelPrompt)) {
                const int key = stdcmd::panel_key();
                if (key == stdcmd::kMemoryKey) {
                    circle_settings_save(s, remembered, shape.kind(), shape.segments);
                    circle_settings_load(s, set, shape.kind(), shape.segments);
                    refresh_shown_fields(s, shape);
                    if (shape.construction) grey_radius_row(s, 2);
                } else if (key == kPickKey) {
                    // The pick takes its own input from the drawing, so the panel is closed first.
                    // The edited values survive in s, and the rebuilt panel shows them with the
                    // new radius, or with the old one if the user gave up.
                    stdcmd::panel_close();
                    double radius = s.radius;
                    circle_pick_radius(s.radius, radius);
                    s.radius = radius;
                    break;  // the panel is built again
                } else if (key == kModeKey && shape.construction) {
                    grey_radius_row(s, 2);
                }
                continue;
            }
            // Input outside the panel: a result of 1 goes on to the checks, while any other ends
            // the command with result still false.
            if (stdcmd::input_result() != 1) {
                building = false;
                break;
            }
            if (!accepted(s, shape)) continue;
            result = true;
            building = false;
            break;
        }
    }
    // Both ways out pass here, so the values and the set number are kept, and out is filled, even
    // when the function returns false; in that case they have not been through accepted().
    stdcmd::panel_close();
    circle_settings_save(s, set, shape.kind(), shape.segments);
    stdcmd::write_memory_number(kMemoryNumberKey, set);
    out = s;
    return result;
}

}  // namespace

bool circle_panel(CircleSettings& out, bool construction, bool segments)
{
    return run_panel(out, Shape{false, construction, segments});
}

bool circle_offset_panel(CircleSettings& out, bool segments) { return run_panel(out, Shape{true, false, segments}); }

// Repeats until a primitive is hit or the user gives up. Setting radius to current at the start
// means that a false return leaves the caller with its old value.
bool circle_pick_radius(double current, double& radius)
{
    radius = current;
    for (;;) {
        if (!stdcmd::ask_pick(kPickPrompt)) return false;
        stdcmd::set_snapped_point(stdcmd::input_point());
        // Cleared before the search so that a miss can be told from a hit: without this, an index
        // left by an earlier operation would pass as the picked circle.
        stdcmd::last_primitive() = -1;
        stdcmd::host<&Xproc::pick_primitive_filtered>(0, 1, 0, 0, 0, 0, 0);
        const int picked = stdcmd::last_primitive();
        if (picked < 0 || stdcmd::drawing() == nullptr) {
            stdcmd::notice_sound();
            continue;
        }
        // The stored radius is in drawing units; the factor turns it into the millimetres that
        // CircleSettings holds.
        radius = stdcmd::drawing()->slot_array[5][picked] * stdcmd::unit_factor();
        return true;
    }
}

}  // namespace arccut
