/*
 * Turns or scales a selected block of figures in the current drawing, each command running its own
 * loop of panel, selection, centre or base point, and measured angle or factors. A right button
 * generally leads one step back in that chain. The measuring functions hand their result back
 * through reference parameters, and the drawing is then changed through host calls that read their
 * input from shared host state. While a point is sought with a live preview, g_turn or g_scale
 * carries the block and its current angle or factors to the rubber-band functions at the end,
 * which draw nothing unless the matching flag is on.
 */
#include "plugins/standard/editcmds/rotate_scale.h"

#include <algorithm>
#include <cmath>
#include <string>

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

constexpr char kTurnWord[] = "\x89\xF1\x93]";                    // 回転
constexpr char kTurnPanel[] = "\x90}\x8C`\x89\xF1\x93]";         // 図形回転
// The text is Shift-JIS bytes. The literal is split after \x83 because a hex escape takes in every
// hex digit that follows, and the next byte is the letter f; joined, the two would be read as one
// escape. The same holds wherever a literal here is split.
constexpr char kOriginals[] = "\x8C\xB3\x83" "f\x81[\x83^";      // 元データ
constexpr char kErase[] = "\x8F\xC1\x8B\x8E";                    // 消去
constexpr char kKeep[] = "\x8E" "c\x82\xB7";                     // 残す
constexpr char kAngle[] = "\x8Ap\x93x";                          // 角度
constexpr char kByPoints[] = "\x90}\x96\xCA\x82\xA9\x82\xE7\x93_\x82\xC5\x8Ew\x92\xE8";  // 図面から点で指定
constexpr char kByLines[] = "\x90}\x96\xCA\x82\xA9\x82\xE7\x90\xFC\x82\xC5\x8Ew\x92\xE8";  // 図面から線で指定
constexpr char kWhileTurning[] = "\x89\xF1\x93]\x82\xB3\x82\xB9\x82\xC8\x82\xAA\x82\xE7  ";  // 回転させながら
constexpr char kCentre[] = "\x89\xF1\x93]\x92\x86\x90S";          // 回転中心
constexpr char kFrom[] = "\x82\xC7\x82\xB1\x82\xA9\x82\xE7";      // どこから
constexpr char kTo[] = "\x82\xC7\x82\xB1\x82\xDC\x82\xC5";        // どこまで
constexpr char kWhichLine[] = "\x82\xC7\x82\xCC\x90\xFC\x82\xF0";  // どの線を
constexpr char kParallelTo[] = "\x82\xC7\x82\xCC\x90\xFC\x82\xC6\x95\xBD\x8Ds\x82\xC9";  // どの線と平行に
// 回転角度？(%s)Ｙ・Ｎ(%s)
constexpr char kWhichAngle[] = "\x89\xF1\x93]\x8Ap\x93x\x81H(%s)\x82x\x81" "E\x82m(%s)";
// 回転角が0°のため回転しません（どこからとどこまでを別の方向に指示してください）
constexpr char kNoTurn[] =
    "\x89\xF1\x93]\x8Ap\x82\xAA" "0\x81\x8B\x82\xCC\x82\xBD\x82\xDF\x89\xF1\x93]\x82\xB5\x82\xDC\x82\xB9\x82\xF1"
    "\x81i\x82\xC7\x82\xB1\x82\xA9\x82\xE7\x82\xC6\x82\xC7\x82\xB1\x82\xDC\x82\xC5\x82\xF0\x95\xCA\x82\xCC"
    "\x95\xFB\x8C\xFC\x82\xC9\x8Ew\x8E\xA6\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81j";
constexpr char kScalePanel[] = "\x8Ag\x91\xE5\x81" "E\x8Fk\x8F\xAC";  // 拡大・縮小
constexpr char kFactorX[] = "\x94{\x97\xA6x";                        // 倍率x
constexpr char kRotateScaleRowY[] = "    y";
constexpr char kMeasureEqual[] = "\x90}\x96\xCA\x82\xA9\x82\xE7\x8Ew\x92\xE8(\x93\x99\x94{)";    // 図面から指定(等倍)
constexpr char kMeasureUnequal[] = "\x90}\x96\xCA\x82\xA9\x82\xE7\x8Ew\x92\xE8(\x95\xCF\x94{)";  // 図面から指定(変倍)
constexpr char kMeasureLines[] = "\x90}\x96\xCA\x82\xA9\x82\xE7\x90\xFC\x82\xC5\x8Ew\x92\xE8  ";  // 図面から線で指定
constexpr char kRotateScaleDrag[] = "\x83h\x83\x89\x83" "b\x83O";            // ドラッグ
constexpr char kScaleWord[] = "\x8Ag\x91\xE5\x8Fk\x8F\xAC";          // 拡大縮小
constexpr char kScaleBase[] = "\x8Ag\x91\xE5\x8Fk\x8F\xAC \x8A\xEE\x93_";  // 拡大縮小 基点
constexpr char kWhere[] = "\x82\xC7\x82\xB1\x82\xF0";              // どこを
constexpr char kWhither[] = "\x82\xC7\x82\xB1\x82\xD6";            // どこへ
// どの線と同じ長さにしますか
constexpr char kSameLength[] =
    "\x82\xC7\x82\xCC\x90\xFC\x82\xC6\x93\xAF\x82\xB6\x92\xB7\x82\xB3\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x82\xA9";

// With this selection type both commands go back to the panel after a finished edit; with the
// others they ask for the next block straight away.
constexpr int kRotateScaleGroupByNumber = 3;
constexpr int kRubberTwoLines = 10;  // lines from the base point to the cursor and to rubber point 3

// One column of the slot table, indexed by primitive. For a line, columns 3 and 4 hold x and y of
// one end and columns 5 and 6 those of the other; bits 8 to 15 of column 0 hold the kind of
// primitive.
int32_t* rotate_scale_words(int k) { return stdcmd::drawing()->slot_array[k]; }

// A point input with the block at `first` passed over by the snaps.
bool ask_point_skipping(int first, const char* prompt, int pen, int rubber)
{
    set_marker(first, -2);
    const bool left = stdcmd::ask_point(prompt, pen, rubber);
    // Put back before the result is looked at, so the block takes part in snapping again whichever
    // button ended the input.
    set_marker(first, 0);
    return left;
}

// The second line of kRubberTwoLines runs to this point, so it has to be set before the input that
// uses that mode starts.
void set_rubber_point3(Point p)
{
    stdcmd::xv()->rubber_params[8] = p.x;
    stdcmd::xv()->rubber_params[9] = p.y;
}

// A line picked at a clicked point: its index, or -1 for the right button;
// the warning sound and a new pick when no line is there.
int pick_line(int first, const char* prompt, int rubber = stdcmd::kNoRubber)
{
    for (;;) {
        set_marker(first, -2);
        stdcmd::set_prompt(prompt);
        stdcmd::input_kind() = 4;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = rubber;
        stdcmd::input_result() = 0;
        host<&Xproc::host_pick_primitive>();
        set_marker(first, 0);
        if (stdcmd::input_result() != 1) return -1;
        stdcmd::set_snapped_point(stdcmd::input_point());
        // Cleared first so that a pick that finds nothing can be told from one that leaves the
        // index of an earlier primitive.
        stdcmd::last_primitive() = -1;
        host<&Xproc::snap_pick_line>();
        const int i = stdcmd::last_primitive();
        // The snap may report another kind of primitive, so the kind byte is tested too; callers
        // read columns 3 to 6 as the two ends of a line and depend on this.
        if (i >= 0 && ((rotate_scale_words(0)[i] >> 8) & 0xFF) == 2) return i;
        stdcmd::warning_sound();
    }
}

// ---------------------------------------------------------------- ROTATE

struct RotateSettings {
    // mode is the source of the angle: 0 typed on the panel, 1 two points, 2 two lines, 3 two
    // points with the block turning along. move_mode 0 turns the originals themselves, 1 leaves
    // them and turns a copy.
    int32_t mode = 3, move_mode = 0, group_mode = 0, group = 0;
    double angle = 0;
};

// The table is static and holds pointers into s, so s must live as long as the table is in use,
// and a second call redirects the same table to other settings. The number of rows, 5, is repeated
// at each load, save and panel call and must change with the table.
const stdcmd::Setting* rotate_table(RotateSettings& s)
{
    static stdcmd::Setting t[5];
    t[0] = {"c91_Mode", nullptr, &s.mode, 3};
    t[1] = {"c91_MoveMode", nullptr, &s.move_mode, 0};
    t[2] = {"c91_Angle", &s.angle, nullptr, 0};
    t[3] = {"C91_GroupMode", nullptr, &s.group_mode, 0};
    t[4] = {"C91_GroupNumber", nullptr, &s.group, 0};
    return t;
}

// Turns the block (or, keeping it, a copy of it) about the centre.
void rotation_step(const RotateSettings& s, const Block& b, Point centre, double a)
{
    // Tested before this function erases or copies anything, so a turn that would carry the
    // block's extents out of range is refused without touching the primitives.
    if (!transformed_box_in_range(selection_extents(), centre, centre, 1, 1, a)) {
        stdcmd::warning_sound();
        return;
    }
    // Slot b.first is the block's marker, so its primitives start one behind it. With first 10 and
    // last 15 the originals start at slot 11, and a copy, when one is kept, starts at 16.
    int from = b.first + 1;
    if (s.move_mode == 1) {
        Xval* x = stdcmd::xv();
        x->last_text_end = b.first + 1;
        x->range_last = b.last;
        x->range_target = b.last + 1;
        if (host<&Xproc::move_command_range>() == 0) {
            stdcmd::warning_sound();
            return;
        }
        from = b.last + 1;
        set_marker(b.last, 0);
        // Group and links are changed from the first slot of the copy on, so the originals in
        // front of it keep theirs.
        apply_group(s.group_mode, s.group, from);
        renumber_links(from);
    } else {
        erase_block(from);
    }
    // The rotate call takes no arguments: it works from the first primitive, the angle and the
    // centre set here, so all three must be in place before it. The centre loses any fraction in
    // the cast.
    stdcmd::last_primitive() = from;
    stdcmd::transform_angle() = a;
    stdcmd::set_transform_centre(static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y));
    host<&Xproc::rotate_current_primitive>();
    draw_block(from);
}

// The live turn: the block's working copy behind its end marker, drawn by
// the rubber-band hook turned about the centre by the angle from the first
// direction point to the cursor.
struct TurnDrag {
    // on is true just while the second direction is being sought. from and drag are the two
    // directions as points in the drawing, a1 is the angle of the first one, and copy is the first
    // slot of the working copy, or -1 for none.
    bool on = false;
    Point centre, from, drag;
    double a1 = 0, angle = 0;
    int copy = -1;
};
TurnDrag g_turn;

Point to_screen(Point p) { return {host<&Xproc::world_to_screen_x>(p.x), host<&Xproc::world_to_screen_y>(p.y)}; }

// Both ends are screen coordinates, so drawing points go through to_screen first. The call
// overwrites the host's rubber-band pen, shape and work line.
void rubber_line(Point a, Point b)
{
    Xval* x = stdcmd::xv();
    x->rubber_pen_color = 7;
    x->rubber_cursor_kind = 1;
    stdcmd::rubber_draw_code() = 1;
    x->rubber_shape = 0;
    stdcmd::set_work_line(a, b);
    host<&Xproc::rubber_draw_default>();
}

// The working copy of the block from `first` to `last` behind `last`, its
// first slot; -1 when the drawing has no room for it.
int working_copy(int first, int last)
{
    Xval* x = stdcmd::xv();
    x->last_text_end = first + 1;
    x->range_last = last;
    x->range_target = last + 1;
    return host<&Xproc::move_command_range>() == 0 ? -1 : last + 1;
}

// Asks for the first direction, makes a working copy, then lets rotate_rubber_band draw that copy
// turned while the second point is sought. The angle is first direction minus second: from 90 to
// 30 degrees gives 60. It also goes into s.angle, so the panel shows it next time.
bool drag_angle(RotateSettings& s, const Block& b, Point centre, double& a)
{
    const int f = b.first;
    for (;;) {
        if (!ask_point_skipping(f, kFrom, 2, stdcmd::kRubberFromBase)) return false;
        for (;;) {
            const Point p1 = stdcmd::input_point();
            g_turn.centre = centre;
            // Both directions start at the same point, so the preview begins unturned until the
            // cursor supplies a second direction.
            g_turn.from = g_turn.drag = p1;
            g_turn.a1 = stdcmd::vector_angle(p1.x - centre.x, p1.y - centre.y);
            g_turn.angle = 0;
            g_turn.copy = working_copy(f, b.last);
            if (g_turn.copy < 0) {
                stdcmd::warning_sound();
                return false;
            }
            // When the originals are to be replaced they leave the screen during the drag, so that
            // just the turning copy is seen; the right-button path below must therefore draw them
            // again.
            if (s.move_mode == 0) erase_block(f + 1);
            set_rubber_point3(p1);
            stdcmd::set_prompt(kTo);
            stdcmd::input_kind() = 3;
            stdcmd::cursor_pen() = 1;
            stdcmd::rubber_mode() = stdcmd::kRubberOwn;
            set_marker(f, -2);
            stdcmd::input_result() = 0;
            // The flag surrounds the input call closely: rotate_rubber_band relies on the centre,
            // first direction and copy filled in above, and must stay idle during other inputs.
            g_turn.on = true;
            host<&Xproc::host_get_point>();
            g_turn.on = false;
            set_marker(f, 0);
            if (stdcmd::input_result() == 1) {
                const Point p2 = stdcmd::input_point();
                // Worked out afresh from the accepted point, since g_turn.angle follows the cursor
                // and need not match the point the input finally returned.
                a = s.angle = g_turn.a1 - stdcmd::vector_angle(p2.x - centre.x, p2.y - centre.y);
                return true;
            }
            // The right button: the block back on the screen, a new first
            // point (its right button goes back to the centre).
            if (s.move_mode == 0) draw_block(f + 1);
            if (!ask_point_skipping(f, kFrom, 2, stdcmd::kRubberFromBase)) return false;
        }
    }
}

// The angle of the chosen source; false for the right button (a new centre).
bool measure_angle(RotateSettings& s, const Block& b, Point centre, double& a)
{
    const int f = b.first;
    // Sources 1 to 3 also write the result to s.angle, so a measured angle is saved and shown like
    // a typed one; source 0 uses the typed angle and asks nothing.
    switch (s.mode) {
    case 0:
        a = s.angle;
        return true;
    case 2: {
        for (;;) {
            const int la = pick_line(f, kWhichLine);
            if (la < 0) return false;
            const int lb = pick_line(f, kParallelTo);
            // The right button at the second line goes back to the first line; at the first line
            // it gives up the measurement.
            if (lb < 0) continue;
            // The y difference is taken the opposite way to x, which reverses the sense of the
            // angle. The second line minus the first therefore has the same sign as first minus
            // second direction in the point sources.
            auto angle_of = [](int i) {
                return stdcmd::vector_angle(rotate_scale_words(5)[i] - double(rotate_scale_words(3)[i]), rotate_scale_words(4)[i] - double(rotate_scale_words(6)[i]));
            };
            // A line has no direction, so parallel leaves two possible turns half a circle apart.
            // The difference is brought into 0 to 180 and the other choice is 180 less: -30
            // becomes 150, offered against -30, and 200 becomes 20, offered against -160.
            double d = angle_of(lb) - angle_of(la);
            while (d < 0) d += 180;
            while (d > 180) d -= 180;
            const char* first = host<&Xproc::host_format_number>(d, 0);
            // Copied before the second formatting call, so the first number stays intact even if
            // both calls return the same buffer.
            std::string t = first != nullptr ? first : "";
            const char* second = host<&Xproc::host_format_number>(d - 180, 0);
            std::string prompt = kWhichAngle;
            prompt.replace(prompt.find("%s"), 2, t);
            prompt.replace(prompt.find("%s"), 2, second != nullptr ? second : "");
            stdcmd::set_prompt(prompt.c_str());
            stdcmd::input_result() = 0;
            host<&Xproc::prompt_wait_current>();
            // The left button takes the first angle in the question; any other answer takes the
            // second, so this question has no way back.
            a = s.angle = stdcmd::input_result() == 1 ? d : d - 180;
            return true;
        }
    }
    case 1:
        // Two points.
        for (;;) {
            if (!ask_point_skipping(f, kFrom, 2, stdcmd::kRubberFromBase)) return false;
            const Point p1 = stdcmd::input_point();
            set_rubber_point3(p1);
            if (!ask_point_skipping(f, kTo, 2, kRubberTwoLines)) continue;
            const Point p2 = stdcmd::input_point();
            const double a1 = stdcmd::vector_angle(p1.x - centre.x, p1.y - centre.y);
            const double a2 = stdcmd::vector_angle(p2.x - centre.x, p2.y - centre.y);
            // The difference is not reduced to one turn. The no-turn check in command_rotate takes
            // the remainder by 360 for that reason, so a full circle counts as no turn too.
            a = s.angle = a1 - a2;
            return true;
        }
    default:
        return drag_angle(s, b, centre, a);
    }
}

}  // namespace

// Three nested loops: the panel, the selection of a block, and the centre with its angle. The
// right button at the centre leads to a new selection, at the selection to the panel, and leaving
// the panel ends the command.
void command_rotate()
{
    RotateSettings s;
    const stdcmd::Setting* table = rotate_table(s);
    int32_t set = memory_set();
    stdcmd::load_settings(table, 5, set);
    const bool sets = stdcmd::memory_switch_on();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 8 : 7, 22);
        host<&Xproc::panel_add_selection_modes>(0);
        stdcmd::add_control(1, 0, 7, stdcmd::kPushButton, 0, kOriginals, -1, 0, 0, 0, nullptr, nullptr, 0);
        stdcmd::add_options(1, 8, 15, &s.move_mode, 0, 0, {kErase, kKeep});
        // The four option rows share s.mode, with the values 0 to 3 in row order, so they act as
        // one choice although each is added separately.
        stdcmd::add_options(2, 0, 3, &s.mode, 0, 0, {kAngle});
        stdcmd::add_real_row(2, "", 1, nullptr, 0, 0, &s.angle, nullptr, -stdcmd::kLargest, stdcmd::kLargest, 15, 0,
                             stdcmd::kAngle, 4, -1, 0, false);
        stdcmd::set_decimals(0, &s.angle, 3);
        stdcmd::add_options(3, 0, 19, &s.mode, 1, 0, {kByPoints});
        stdcmd::add_options(4, 0, 19, &s.mode, 2, 0, {kByLines});
        stdcmd::add_options(5, 0, 19, &s.mode, 3, 0, {kWhileTurning});
        host<&Xproc::panel_add_group_row>(6, &s.group, &s.group_mode, 3);
        if (sets) stdcmd::add_memory_row(7, &set);
        stdcmd::panel_show();
        // An angle typed on the panel is the angle to turn by, whichever
        // source was chosen before: its option is chosen at once, where the
        // panel shows it.  A memory set loaded in between brings its own
        // angle and source.
        double shown_angle = s.angle;
        int32_t shown_set = set;
        const bool go = panel_loop(kTurnPanel, table, 5, set, [&](int) {
            if (set == shown_set && s.angle != shown_angle && s.mode != 0) {
                s.mode = 0;
                stdcmd::panel_show();  // every control drawn again, the options too
            }
            shown_angle = s.angle;
            shown_set = set;
            return true;
        });
        if (!go) {
            end_with_set(table, 5, set);
            return;
        }
        stdcmd::save_settings(table, 5, set);
        for (;;) {
            Block b;
            if (!select_block(kTurnWord, b)) break;
            // The block is joined before it is tested, as both the emptiness check and the slots
            // used later refer to the joined block.
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                break;
            }
            bool turned = false;
            while (!turned) {
                if (!ask_point_skipping(b.first, kCentre, 1, stdcmd::kNoRubber)) break;
                const Point centre = stdcmd::input_point();
                // Makes the centre the base point, from which the rubber lines of the following
                // inputs start.
                stdcmd::base_point_from_click();
                double a = 0;
                if (!measure_angle(s, b, centre, a)) continue;
                rotation_step(s, b, centre, a);
                // Points in one direction from the centre give no turn: say
                // so instead of silently changing nothing.
                if (s.mode != 0 && std::fabs(std::remainder(a, 360.0)) < 1e-9) {
                    stdcmd::warning_sound();
                    host<&Xproc::prompt_wait_input>(kNoTurn);
                }
                turned = true;
            }
            if (turned && selection_type() == kRotateScaleGroupByNumber) break;
        }
        // Saved a second time because measuring may have put a new angle into s.
        stdcmd::save_settings(table, 5, set);
        stdcmd::modified() = 1;
    }
}

// ----------------------------------------------------------------- SCALE

namespace {

// mode 0 takes the typed factors, 1 measures one factor for both axes, 2 one for each axis, and 3
// the ratio of two line lengths. drag matters to modes 1 and 2, where it replaces the two rubber
// lines by a preview of the block.
struct ScaleSettings {
    int32_t mode = 0, drag = 1;
    double fx = 1, fy = 1;
};

const stdcmd::Setting* scale_table(ScaleSettings& s)
{
    static stdcmd::Setting t[4];
    t[0] = {"c95_Mode", nullptr, &s.mode, 0};
    t[1] = {"c95_drag_mode", nullptr, &s.drag, 1};
    t[2] = {"c95_BairituX", &s.fx, nullptr, 1};
    t[3] = {"c95_BairituY", &s.fy, nullptr, 1};
    return t;
}

// The first operand is converted before subtracting, so ends far apart, such as -2000000000 and
// 2000000000, do not overflow 32 bits.
double length_of(int i)
{
    return std::hypot(double(rotate_scale_words(5)[i]) - rotate_scale_words(3)[i], double(rotate_scale_words(6)[i]) - rotate_scale_words(4)[i]);
}

// The preview while the second point is sought: the block drawn scaled
// about the base point by the factors the cursor would give.
struct ScaleDrag {
    // first is the block's own first primitive, not a copy as in the turn: the preview scales
    // while drawing and leaves the stored coordinates alone.
    bool on = false;
    int mode = 1, first = -1;
    Point base, p1;
    double sx = 1, sy = 1;
};
ScaleDrag g_scale;

// Factors from two points about the base point (mode 1: one factor, mode
// 2: one per axis); false for the right button at the first point.
bool measure_by_points(int mode, int f, Point base, bool drag, double& sx, double& sy)
{
    for (;;) {
        // A refused first point has become the current input point, so the base is restored for
        // the rubber line on every round.
        stdcmd::set_input_point(base);
        stdcmd::base_point_from_click();
        if (!ask_point_skipping(f, kWhere, 1, stdcmd::kRubberFromBase)) return false;
        const Point p1 = stdcmd::input_point();
        // Both quotients divide by P1's distance from the base point along
        // its axis: a P1 level with or straight above the base is refused.
        if (p1.x == base.x || p1.y == base.y) {
            stdcmd::warning_sound();
            continue;
        }
        for (;;) {
            set_rubber_point3(p1);
            // The preview flag is the user's drag setting; with it off scale_rubber_band does
            // nothing and the input below shows two rubber lines instead.
            g_scale = {drag, mode, f + 1, base, p1, 1, 1};
            const bool left = ask_point_skipping(f, kWhither, 1, drag ? stdcmd::kRubberOwn : kRubberTwoLines);
            g_scale.on = false;
            if (!left) break;
            const Point p2 = stdcmd::input_point();
            if (p2.x == base.x || p2.y == base.y) {
                stdcmd::warning_sound();
                continue;
            }
            // With base (100,100), first point (200,150) and second point (300,250) the factors
            // are 2 and 3. A second point on the other side of the base gives a negative factor,
            // which mirrors the block along that axis.
            const double fx = (p2.x - base.x) / (p1.x - base.x);
            const double fy = (p2.y - base.y) / (p1.y - base.y);
            if (mode == 1) {
                // One factor must serve both axes and the smaller is taken, 2 in the case of 2 and
                // 3. Smaller goes by sign, so -1 wins over 2. scale_rubber_band chooses the same
                // way, so preview and result agree.
                const double m = fx < fy ? fx : fy;
                if (m == 1 || m == 0) {
                    stdcmd::warning_sound();
                    continue;
                }
                sx = sy = m;
            } else {
                if ((fx == 1 && fy == 1) || fx == 0 || fy == 0) {
                    stdcmd::warning_sound();
                    continue;
                }
                sx = fx;
                sy = fy;
            }
            stdcmd::set_input_point(base);
            stdcmd::base_point_from_click();
            return true;
        }
        stdcmd::set_input_point(base);
    }
}

// The ratio of two line lengths; false for the right button at the first.
bool measure_by_lines(int f, double& sx, double& sy)
{
    for (;;) {
        const int a = pick_line(f, kWhichLine);
        if (a < 0) return false;
        const double l1 = length_of(a);
        // A line without length cannot be the divisor, so another one is asked for.
        if (l1 == 0) continue;
        // The rubber line starts at the middle of the first line. The sum is made in 64 bits
        // because two coordinates near 2000000000 would overflow 32 bits before the halving.
        stdcmd::set_rubber_point(0, {double((rotate_scale_words(3)[a] + static_cast<int64_t>(rotate_scale_words(5)[a])) / 2),
                                     double((rotate_scale_words(4)[a] + static_cast<int64_t>(rotate_scale_words(6)[a])) / 2)});
        for (;;) {
            const int b = pick_line(f, kSameLength, stdcmd::kRubberFromPoint0);
            if (b < 0) break;
            // A first line of 50 and a second of 125 give 2.5: the block grows as the first line
            // would have to grow to match the second. A ratio of 1 changes nothing and 0 would
            // collapse the block, so both are refused.
            const double r = length_of(b) / l1;
            if (r == 1 || r == 0) {
                stdcmd::warning_sound();
                continue;
            }
            sx = sy = r;
            return true;
        }
    }
}

// Coordinates are stored in 32 bits. Scaling about a point is linear on each axis, so testing the
// edges of the extents covers the whole block, for negative factors too. With base 0, an edge at
// 1500000000 and factor 2 give 3000000000, which is refused.
bool scaled_in_range(const Extents& e, Point base, double sx, double sy)
{
    auto ok = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
    return ok((e.x1 - base.x) * sx + base.x) && ok((e.x2 - base.x) * sx + base.x) &&
           ok((e.y1 - base.y) * sy + base.y) && ok((e.y2 - base.y) * sy + base.y);
}

}  // namespace

void command_scale()
{
    ScaleSettings s;
    const stdcmd::Setting* table = scale_table(s);
    int32_t set = memory_set();
    stdcmd::load_settings(table, 4, set);
    const bool sets = stdcmd::memory_switch_on();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 8 : 7, 22);
        host<&Xproc::panel_add_selection_modes>(0);
        stdcmd::add_options(1, 0, 1, &s.mode, 0, 0, {""});
        stdcmd::add_real_row(1, kFactorX, 0.1, nullptr, 0, 0, &s.fx, &s.fy, -stdcmd::kLargest, stdcmd::kLargest, 1, 0,
                             stdcmd::kPlainNumber, 2, -1, 0, false);
        stdcmd::set_decimals(0, &s.fx, 1);
        stdcmd::add_real_row(2, kRotateScaleRowY, 0.1, nullptr, 0, 0, &s.fy, &s.fx, -stdcmd::kLargest, stdcmd::kLargest, 1, 0,
                             stdcmd::kPlainNumber, 2, -1, 0, false);
        stdcmd::set_decimals(0, &s.fy, 1);
        stdcmd::add_options(3, 0, 23, &s.mode, 1, 0, {kMeasureEqual});
        stdcmd::add_options(4, 0, 23, &s.mode, 2, 0, {kMeasureUnequal});
        stdcmd::add_options(5, 0, 23, &s.mode, 3, 0, {kMeasureLines});
        stdcmd::add_control(6, 0, 9, stdcmd::kCheckBox, 1, kRotateScaleDrag, 0, 1, 0, 1, &s.drag, nullptr, 0);
        if (sets) stdcmd::add_memory_row(7, &set);
        stdcmd::panel_show();
        if (!panel_loop(kScalePanel, table, 4, set, [](int) { return true; })) {
            end_with_set(table, 4, set);
            return;
        }
        stdcmd::save_settings(table, 4, set);
        // Typed factors that would change nothing or flatten the block bring the panel back before
        // a selection is asked for; measured factors get the same test where they are measured.
        if (s.mode == 0 && ((s.fx == 1 && s.fy == 1) || s.fx == 0 || s.fy == 0)) continue;
        Block b;
        if (!select_block(kScaleWord, b)) continue;
        for (;;) {
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                break;
            }
            const int f = b.first;
            bool scaled = false;
            for (;;) {
                if (!ask_point_skipping(f, kScaleBase, 2, stdcmd::kNoRubber)) break;
                const Point base = stdcmd::input_point();
                stdcmd::base_point_from_click();
                // The typed factors serve mode 0 as they are; the measuring modes overwrite both.
                double sx = s.fx, sy = s.fy;
                if (s.mode == 1 || s.mode == 2) {
                    if (!measure_by_points(s.mode, f, base, s.drag == 1, sx, sy)) continue;
                } else if (s.mode == 3) {
                    if (!measure_by_lines(f, sx, sy)) continue;
                }
                if (!scaled_in_range(selection_extents(), base, sx, sy)) {
                    stdcmd::warning_sound();
                    continue;
                }
                // The block is erased while its coordinates still match the picture on the screen,
                // then changed, then drawn anew. The transform call takes its first primitive,
                // centre and factors from the shared state set in between.
                erase_block(f + 1);
                stdcmd::set_transform_centre(static_cast<int32_t>(base.x), static_cast<int32_t>(base.y));
                stdcmd::last_primitive() = f + 1;
                stdcmd::draw_mode() = 2;
                stdcmd::set_direction_vector(sx, sy);
                host<&Xproc::transform_current_primitive>();
                draw_block(f + 1);
                // The factors just used become the panel's values, so a measured scale can be
                // repeated with mode 0.
                s.fx = sx;
                s.fy = sy;
                stdcmd::save_settings(table, 4, set);
                stdcmd::modified() = 1;
                scaled = true;
                break;
            }
            if (scaled && selection_type() == kRotateScaleGroupByNumber) break;
            if (!select_block(kScaleWord, b)) break;
        }
    }
}

void rotate_rubber_band()
{
    if (!g_turn.on || g_turn.copy < 0) return;
    Xval* x = stdcmd::xv();
    ZumenRecord* z = stdcmd::drawing();
    const Point base{x->base_screen_x, x->base_screen_y};
    rubber_line(base, to_screen(g_turn.from));
    // While the cursor is not drawn, the last drag point and angle are kept, so the same picture
    // is produced again.
    if (stdcmd::cursor_drawn() == 1) {
        const Point c = stdcmd::cursor_point();
        Point p{host<&Xproc::screen_to_world_x_raw>(c.x), host<&Xproc::screen_to_world_y_raw>(c.y)};
        // Shift: level with the base point or straight above or below it.
        if ((host<&Xproc::get_modifier_keys>() & 1) != 0) {
            // The larger offset decides the direction: a cursor 300 across and 40 up from the base
            // point is drawn level with it. Equal offsets count as level.
            const Point o = stdcmd::base_point();
            if (std::fabs(p.y - o.y) <= std::fabs(p.x - o.x))
                p.y = o.y;
            else
                p.x = o.x;
        }
        g_turn.drag = p;
        g_turn.angle = g_turn.a1 - stdcmd::vector_angle(p.x - g_turn.centre.x, p.y - g_turn.centre.y);
    }
    rubber_line(base, to_screen(g_turn.drag));
    // The limit counts from this picture, so that drawing and erasing it
    // draw the same primitives.
    z->draw_limit = stdcmd::preview_limit();
    z->draw_counter = 0;
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), g_turn.copy, 7, stdcmd::temp_draw_width(),
                                      g_turn.centre.x, g_turn.centre.y, 1.0, 1.0, g_turn.angle, 0.0, 0.0);
}

void scale_rubber_band()
{
    if (!g_scale.on) return;
    ZumenRecord* z = stdcmd::drawing();
    const Point b = g_scale.base, p1 = g_scale.p1;
    if (stdcmd::cursor_drawn() == 1) {
        const Point c = stdcmd::cursor_point();
        if (g_scale.mode == 1) {
            const double dx = host<&Xproc::screen_to_world_x_raw>(c.x) - b.x;
            const double dy = host<&Xproc::screen_to_world_y_raw>(c.y) - b.y;
            double k = 1;
            // A cursor level with the base, or straight above or below it, would give factor 0 and
            // an invisible block, so the preview stays at full size there.
            if (dx != 0 && dy != 0) k = std::min(dy / (p1.y - b.y), dx / (p1.x - b.x));
            g_scale.sx = g_scale.sy = k;
        } else {
            const double dx = host<&Xproc::screen_to_world_x>(c.x) - b.x;
            const double dy = host<&Xproc::screen_to_world_y>(c.y) - b.y;
            // The divisors cannot be zero, because measure_by_points refuses a first point that
            // shares x or y with the base before the preview starts.
            g_scale.sy = dy / (p1.y - b.y);
            g_scale.sx = dx != 0 ? dx / (p1.x - b.x) : 1;
            if (dx == 0 && dy == 0) g_scale.sx = g_scale.sy = 1;
        }
    }
    // The limit counts from this picture, so that drawing and erasing it
    // draw the same primitives; the pens are those already made.
    z->draw_limit = stdcmd::preview_limit();
    z->draw_counter = 0;
    stdcmd::pen_width_refresh() = 0;
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), g_scale.first, 7, stdcmd::temp_draw_width(),
                                      b.x, b.y, g_scale.sx, g_scale.sy, 0.0, 0.0, 0.0);
}

}  // namespace editcmds
