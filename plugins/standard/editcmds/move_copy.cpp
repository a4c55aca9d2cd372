/*
 * Moves and copies a selected block, either to clicked points or by typed distances. Each command
 * shows a panel, has a block selected and then works on the slot list, where marker slots separate
 * blocks: -1 in a marker cuts off what follows, 0 joins it again. The clicked versions ask for
 * base point and destination in a loop and can drag the block along; the typed ones shift it by a
 * vector. Blocks are erased with their old coordinates and drawn with the new ones, and a marker
 * changed for a question has to be put back on every path.
 */
#include "plugins/standard/editcmds/move_copy.h"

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

constexpr char kMoveWord[] = "\x88\xDA\x93\xAE";     // 移動
constexpr char kCopyWord[] = "\x83R\x83s\x81[";      // コピー
constexpr char kMovePanel[] = "\x90}\x8C`\x88\xDA\x93\xAE";  // 図形移動
constexpr char kMoveXYPanel[] = "\x90}\x8C`\x88\xDA\x93\xAE\x82w\x82x";  // 図形移動ＸＹ
constexpr char kCopyPanel[] = "\x95\xA1\x8E\xCA";  // 複写
constexpr char kCopyXYPanel[] = "\x90\x94\x92l\x8Ew\x92\xE8\x82\xC9\x82\xE6\x82\xE9\x90}\x8C`\x95\xA1\x8E\xCA";  // 数値指定による図形複写
constexpr char kTurn[] = "\x89\xF1\x93]";      // 回転
constexpr char kTurnRow[] = "\x89\xF1\x93] ";  // 回転 (with a blank)
// Split in front of the b, which would otherwise be taken as part of the hex escape.
constexpr char kDrag[] = "\x83h\x83\x89\x83" "b\x83O";  // ドラッグ
constexpr char kMoveX[] = "\x88\xDA\x93\xAEx";          // 移動x
constexpr char kRowY[] = "    y";
constexpr char kScaleX[] = "\x8Ag\x91\xE5x";                // 拡大x
constexpr char kFromDrawing[] = "\x90}\x96\xCA\x8EQ\x8F\xC6";  // 図面参照
constexpr char kCopyCount[] = "\x83R\x83s\x81[\x90\x94";    // コピー数
constexpr char kMoveBase[] = "\x88\xDA\x93\xAE\x8A\xEE\x8F\x80\x93_";  // 移動基準点
constexpr char kMoveDest[] = "\x88\xDA\x93\xAE\x90\xE6";              // 移動先
constexpr char kCopyBase[] = "\xBA\xCB\xDF\xB0\x8A\xEE\x8F\x80\x93_";  // ｺﾋﾟｰ基準点
constexpr char kCopyDest[] = "\xBA\xCB\xDF\xB0\x90\xE6";              // ｺﾋﾟｰ先
constexpr char kAttributeSource[] = "\x91\xAE\x90\xAB\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x90}\x8C`";  // 属性を参照する図形
constexpr char kMoveCopyConfirm[] =
    "\x8Am\x92\xE8\x82\xB5\x82\xC4\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H";  // 確定してよろしいですか？
// コピーデータが作図可能範囲を超えました。全てキャンセルします。
constexpr char kOutOfRange[] =
    "\x83R\x83s\x81[\x83" "f\x81[\x83^\x82\xAA\x8D\xEC\x90}\x89\xC2\x94\x5C\x94\xCD\x88\xCD\x82\xF0\x92\xB4\x82\xA6"
    "\x82\xDC\x82\xB5\x82\xBD\x81" "B\x91S\x82\xC4\x83L\x83\x83\x83\x93\x83Z\x83\x8B\x82\xB5\x82\xDC\x82\xB7\x81" "B";

constexpr int kGroupByNumber = 3;
constexpr double kUnlimited = stdcmd::kLargest;

// One panel row with a number and, unless check is null, a switch in front of it. on is the
// highest mode of that switch, 1 for plain on and off, 2 where a copy can repeat the effect.
// copy_from is the value of the partner row, null where there is none.
void add_value_row(int row, const char* label, double label_step, int32_t* check, int on, double* value,
                   double* copy_from, double low, double high, double step, double fallback, int decimals)
{
    stdcmd::add_real_row(row, label, label_step, check, 0, on, value, copy_from, low, high, step, fallback,
                         stdcmd::kPlainNumber, check != nullptr ? 0 : 2, -1, 0, false);
    // Has to follow the row it belongs to, as it refers to the value just added.
    stdcmd::set_decimals(0, value, decimals);
}

// ---------------------------------------------------------------- MOVE

struct MoveSettings {
    // With rotate at 0 the block starts unturned, although angle still serves as the step for
    // turning it by button.
    int32_t rotate = 0;
    int32_t drag = 1;
    double angle = 0;
};

// The static entries point into the caller's s, so they hold only as long as that s and until the
// next call. The length 3 is repeated where the table is loaded and saved.
const stdcmd::Setting* move_table(MoveSettings& s)
{
    static stdcmd::Setting t[3];
    t[0] = {"c70_Rotate", nullptr, &s.rotate, 0};
    t[1] = {"c70_Drag", nullptr, &s.drag, 1};
    t[2] = {"c70_Angle", &s.angle, nullptr, 0};
    return t;
}

// Where the loop of a command resumes. Base has no branch of its own: both tests fail for it, and
// control falls through to the base point with the block still selected.
enum class Step { Panel, Select, Base };

}  // namespace

// Panel, selection, base point and destination, each step falling back to an earlier one on the
// right button. The command ends only at the panel.
void command_move()
{
    MoveSettings s;
    const stdcmd::Setting* table = move_table(s);
    stdcmd::load_settings(table, 3, -1);
    Step step = Step::Panel;
    // Kept outside the loop because a return to the base point uses the same block again.
    Block b;
    for (;;) {
        if (step == Step::Panel) {
            stdcmd::undo_checkpoint();
            stdcmd::panel_open(3, 22);
            host<&Xproc::panel_add_selection_modes>(0);
            add_value_row(1, kTurn, 1, &s.rotate, 1, &s.angle, nullptr, -kUnlimited, kUnlimited, 15, 0, 3);
            stdcmd::add_control(2, 0, 9, stdcmd::kCheckBox, 1, kDrag, 0, 1, 0, 1, &s.drag, nullptr, 0);
            stdcmd::panel_show();
            int32_t no_set = -1;
            const bool go = panel_loop(kMovePanel, table, 0, no_set, [](int) { return true; });
            stdcmd::save_settings(table, 3, -1);
            if (!go) return;
            step = Step::Select;
        }
        if (step == Step::Select) {
            if (!select_block(kMoveWord, b)) {
                step = Step::Panel;
                continue;
            }
            // An empty selection is joined back to the list before the panel takes over.
            if (b.empty()) {
                join_block(b);
                stdcmd::warning_sound();
                step = Step::Panel;
                continue;
            }
        }
        const int f = b.first;
        // The recorded list end is the block's end marker while it moves.
        stdcmd::drawing()->last_end = b.last;
        // The front marker is -2 only while the base point is asked for. It goes back to 0 before
        // the answer is looked at, so both outcomes leave the list joined.
        set_marker(f, -2);
        const bool based = stdcmd::ask_point(kMoveBase, 1, stdcmd::kNoRubber);
        set_marker(f, 0);
        if (!based) {
            // A selection by number goes back to the panel, the others to a new selection.
            step = selection_type() == kGroupByNumber ? Step::Panel : Step::Select;
            continue;
        }
        const Point base = stdcmd::input_point();
        stdcmd::base_point_from_click();
        // A working copy: the buttons may step it during the move, while the setting stays as
        // typed. A new base point starts from the setting again.
        double angle = s.rotate == 1 ? s.angle : 0;
        // Taken once, before anything moves; the range checks and the transform below refer to
        // this box.
        const Extents e = selection_extents();
        if (s.drag == 1) {
            // A dragged block is cut off the list and wiped from the screen, since it is now shown
            // at the cursor. Without dragging it stays visible until the destination is accepted.
            set_marker(f, -1);
            erase_block(f + 1);
        } else {
            set_marker(f, -2);
        }
        bool moved = false;
        for (;;) {
            if (s.drag == 1) {
                // Set again on each pass, because the angle may have been stepped since the last
                // one.
                set_drag_transform(base, 1, 1, angle, f + 1);
            } else {
                stdcmd::set_rubber_point(0, stdcmd::base_point());
                stdcmd::rubber_style() = 1;
            }
            stdcmd::set_drag_base_point(base);
            const bool left = stdcmd::ask_point(kMoveDest, 1, s.drag == 1 ? stdcmd::kRubberDragBlock
                                                                        : stdcmd::kRubberFromPoint0);
            // Tested before left: a button that only stepped the angle is neither a destination
            // nor a cancellation, and the question is repeated with the new angle.
            if (host<&Xproc::host_step_by_button>(&angle, s.angle) == 1) continue;
            if (!left) break;
            const Point dest = stdcmd::input_point();
            // Checked before the block is touched, so a refused destination needs nothing undone.
            if (!transformed_box_in_range(e, base, dest, 1, 1, angle)) {
                stdcmd::warning_sound();
                continue;
            }
            remember_displacement(base, dest);
            // Only now does the undragged block leave the list and the screen; its old coordinates
            // are still needed for erasing it.
            if (s.drag != 1) {
                set_marker(f, -1);
                erase_block(f + 1);
            }
            stdcmd::base_point_from_click();
            if (transform_block(f + 1, base, dest, 1, 1, angle, e) == 0) {
                stdcmd::warning_sound();
                // After a failed transform the state at the head of the loop is restored. An
                // undragged block is drawn and marked again; a dragged one was cut off and erased
                // there anyway.
                if (s.drag != 1) {
                    draw_block(f + 1);
                    set_marker(f, -2);
                }
                continue;
            }
            draw_block(f + 1);
            // Joins the block to the list again at its new place.
            set_marker(f, 0);
            stdcmd::modified() = 1;
            moved = true;
            break;
        }
        if (moved) {
            step = Step::Select;
            continue;
        }
        // The right button at the destination: the block back in place, a
        // new base point.
        if (s.drag == 1) draw_block(f + 1);
        set_marker(f, 0);
        step = Step::Base;
    }
}

// -------------------------------------------------------------- MOVEXY

namespace {

// A mode of 0 makes its distance count as zero, whatever number is typed in the row.
struct MoveXYSettings {
    int32_t mode_x = 0, mode_y = 0;
    double dist_x = 0, dist_y = 0;
};

// Four entries with pointers into the caller's s, valid while it lives. Switches go into the
// integer field and distances into the double field, with the other left null.
const stdcmd::Setting* movexy_table(MoveXYSettings& s)
{
    static stdcmd::Setting t[4];
    t[0] = {"c72_ModeX", nullptr, &s.mode_x, 0};
    t[1] = {"c72_ModeY", nullptr, &s.mode_y, 0};
    t[2] = {"c72_DistX", &s.dist_x, nullptr, 0};
    t[3] = {"c72_DistY", &s.dist_y, nullptr, 0};
    return t;
}

}  // namespace

// Moves by the typed vector, without base point or destination. The panel comes back after a
// cancelled, empty or numbered selection; other selections follow one another with the same
// vector.
void command_move_by_distance()
{
    MoveXYSettings s;
    const stdcmd::Setting* table = movexy_table(s);
    int32_t set = memory_set();
    stdcmd::load_settings(table, 4, set);
    // With memory sets switched on the panel gets one more row for choosing the set, and its
    // height has to allow for that.
    const bool sets = stdcmd::memory_switch_on();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 4 : 3, 22);
        host<&Xproc::panel_add_selection_modes>(0);
        add_value_row(1, kMoveX, 1, &s.mode_x, 1, &s.dist_x, &s.dist_y, -kUnlimited, kUnlimited, 10, 0, 2);
        add_value_row(2, kRowY, 1, &s.mode_y, 1, &s.dist_y, &s.dist_x, -kUnlimited, kUnlimited, 10, 0, 2);
        if (sets) stdcmd::add_memory_row(3, &set);
        stdcmd::panel_show();
        const bool go = panel_loop(kMoveXYPanel, table, 4, set, [](int) { return true; });
        // Typed lengths are divided by the unit factor to give drawing units. y is negated because
        // it grows downwards in the drawing: with a factor of 1, typing 10 gives dy -10, which is
        // up.
        const double f = stdcmd::unit_factor();
        const double dx = s.mode_x == 1 ? s.dist_x / f : 0;
        const double dy = s.mode_y == 1 ? -s.dist_y / f : 0;
        if (!go) {
            end_with_set(table, 4, set);
            return;
        }
        stdcmd::save_settings(table, 4, set);
        // Both switches off, or two zeros, would move nothing, so the panel is shown again. The
        // settings have been saved by then.
        if (dx == 0 && dy == 0) {
            stdcmd::warning_sound();
            continue;
        }
        Block b;
        if (!select_block(kMoveWord, b)) continue;
        for (;;) {
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                break;
            }
            const Extents e = selection_extents();
            // With the base at the origin the destination is the displacement itself, which lets
            // the range check serve here too.
            const Point base{0, 0};
            if (!transformed_box_in_range(e, base, {dx, dy}, 1, 1, 0)) {
                // A block that would leave the range stays as it is; the command goes on to the
                // next selection.
                stdcmd::warning_sound();
            } else {
                erase_block(b.first + 1);
                // Mode 1 makes the host take the vector as a shift. The start slot and the vector
                // must be in place before the call, and the block must already be erased.
                stdcmd::draw_mode() = 1;
                stdcmd::last_primitive() = b.first + 1;
                stdcmd::set_direction_vector(dx, dy);
                host<&Xproc::transform_current_primitive>();
                draw_block(b.first + 1);
                stdcmd::modified() = 1;
            }
            if (selection_type() == kGroupByNumber) break;
            if (!select_block(kMoveWord, b)) break;
        }
    }
}

// ---------------------------------------------------------------- COPY

namespace {

// For turn and scale, mode 1 applies the value once and mode 2 again for each further copy of a
// run. An angle of 15 gives 15, 15, 15 in mode 1 and 15, 30, 45 in mode 2.
struct CopySettings {
    int32_t layer_mode = 0, layer = 1, group_mode = 0, group = 1, rotate_mode = 0, scale_mode = 0, drag = 1;
    double angle = 0, scale_x = 1, scale_y = 1;
};

// Ten entries, the count used wherever the table is loaded, saved or handed to the panel loop. The
// pointers are those of the caller's s and must not outlive it.
const stdcmd::Setting* copy_table(CopySettings& s)
{
    static stdcmd::Setting t[10];
    t[0] = {"c73_LayerMode", nullptr, &s.layer_mode, 0};
    t[1] = {"c73_LayerNumber", nullptr, &s.layer, 1};
    t[2] = {"c73_GroupMode", nullptr, &s.group_mode, 0};
    t[3] = {"c73_GroupNumber", nullptr, &s.group, 1};
    t[4] = {"c73_RotateMode", nullptr, &s.rotate_mode, 0};
    t[5] = {"c73_ScaleMode", nullptr, &s.scale_mode, 0};
    t[6] = {"c73_DragMode", nullptr, &s.drag, 1};
    t[7] = {"c73_RotateAngle", &s.angle, nullptr, 0};
    t[8] = {"c73_ScaleX", &s.scale_x, nullptr, 1};
    t[9] = {"c73_ScaleY", &s.scale_y, nullptr, 1};
    return t;
}

// Keys of the controls that act on other controls; the handler in command_copy tells them apart by
// these numbers.
constexpr int kPickKey = 705, kAllOn = 706, kAllOff = 707;
// The click areas over the rows: layer, group, turn, and both scale rows.
constexpr int kLayerArea = 701, kGroupArea = 702, kTurnArea = 703, kScaleArea = 704;

// An invisible button over the row from column 2 to the last: a click on
// the row reaches it after the row's own controls.
void add_click_area(int row, int key)
{
    stdcmd::add_control(row, 2, stdcmd::panel_columns() - 1, stdcmd::kPushButton, 99, "", 0, 0, 0, 0, nullptr,
                        nullptr, key);
}

// The attribute pick: layer and group numbers of a picked primitive.
void pick_attributes(CopySettings& s)
{
    for (;;) {
        // The right button leaves layer and group as they were.
        if (!stdcmd::ask_pick(kAttributeSource)) return;
        stdcmd::set_snapped_point(stdcmd::input_point());
        // Preset to -1, so that a pick that finds nothing is recognised below and asked for again.
        stdcmd::last_primitive() = -1;
        // Lines, arcs and circles, both text kinds and kind 15.
        host<&Xproc::pick_primitive_filtered>(1, 1, 1, 1, 1, 0, 0);
        const int i = stdcmd::last_primitive();
        if (i < 0) {
            stdcmd::warning_sound();
            continue;
        }
        ZumenRecord* z = stdcmd::drawing();
        // The layer is the low byte of word 0. The group is the low half of word 1, read with its
        // sign, so 0xFFFF gives -1.
        s.layer = z->slot_array[0][i] & 0xFF;
        s.group = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
        return;
    }
}

// The selection's primitives (f + 1 .. l) copied behind the list's end
// marker e, cut off by it; false when the drawing has no room for them.
bool prepare_copy(int f, int l, int e)
{
    Xval* x = stdcmd::xv();
    // The end marker travels with the copy, so it is -1 while copying and the copy ends the list
    // with it. The original marker then returns to 0, as the list goes on behind the selection.
    set_marker(l, -1);
    x->last_text_end = f + 1;
    x->range_last = l;
    x->range_target = e + 1;
    const int copied = host<&Xproc::move_command_range>();
    set_marker(l, 0);
    // Hides the prepared copy: the list seems to end at e until the copy is accepted, and one that
    // is dropped needs no clearing away.
    set_marker(e, -1);
    return copied != 0;
}

}  // namespace

// Places copies one after another until the right button is pressed. Each is made from the
// original selection and waits cut off behind the list's end while its destination is chosen.
void command_copy()
{
    CopySettings s;
    const stdcmd::Setting* table = copy_table(s);
    int32_t set = memory_set();
    stdcmd::load_settings(table, 10, set);
    const bool sets = stdcmd::memory_switch_on();
    // These two boxes act as push buttons. Their values are set back to ticked and unticked after
    // each press and are not saved.
    int32_t all_on = 1, all_off = 0;
    Step step = Step::Panel;
    Block b;
    for (;;) {
        if (step == Step::Panel) {
            stdcmd::undo_checkpoint();
            bool go = false;
            // Picking attributes closes the panel, so it is built anew to show the picked numbers.
            // The value of go from the closed panel is overwritten by the next round.
            for (bool rebuild = true; rebuild;) {
                rebuild = false;
                stdcmd::panel_open(sets ? 8 : 7, 26);
                host<&Xproc::panel_add_selection_modes>(0);
                host<&Xproc::panel_add_layer_row>(1, &s.layer, &s.layer_mode, 2);
                host<&Xproc::panel_add_group_row>(2, &s.group, &s.group_mode, 3);
                add_value_row(3, kTurnRow, 1, &s.rotate_mode, 2, &s.angle, nullptr, -kUnlimited, kUnlimited, 15, 0,
                              3);
                add_value_row(4, kScaleX, 0.1, &s.scale_mode, 2, &s.scale_x, &s.scale_y, 0, 990000, 1, 0, 1);
                add_value_row(5, kRowY, 0.1, nullptr, 0, &s.scale_y, &s.scale_x, 0, 990000, 1, 0, 1);
                stdcmd::add_control(6, 0, 9, stdcmd::kCheckBox, 1, kDrag, 0, 1, 0, 1, &s.drag, nullptr, 0);
                stdcmd::add_control(6, 12, 19, stdcmd::kPushButton, 1, kFromDrawing, -1, 0, 0, 0, nullptr, nullptr,
                                    kPickKey);
                stdcmd::add_control(6, 22, 23, stdcmd::kCheckBox, 1, "", 0, 1, 0, 1, &all_on, nullptr, kAllOn);
                stdcmd::add_control(6, 24, 25, stdcmd::kCheckBox, 1, "", 0, 1, 0, 1, &all_off, nullptr, kAllOff);
                if (sets) stdcmd::add_memory_row(7, &set);
                add_click_area(1, kLayerArea);
                add_click_area(2, kGroupArea);
                add_click_area(3, kTurnArea);
                add_click_area(4, kScaleArea);
                add_click_area(5, kScaleArea);
                stdcmd::panel_show();
                go = panel_loop(kCopyPanel, table, 10, set, [&](int key) {
                    // A click on a row turns its switch from off to the
                    // first mode; a higher mode stays.
                    int32_t* area = key == kLayerArea   ? &s.layer_mode
                                    : key == kGroupArea ? &s.group_mode
                                    : key == kTurnArea  ? &s.rotate_mode
                                    : key == kScaleArea ? &s.scale_mode
                                                        : nullptr;
                    if (area != nullptr && *area == 0) {
                        *area = 1;
                        stdcmd::refresh_bound(area);
                    }
                    if (key == kAllOn || key == kAllOff) {
                        // Both buttons overwrite whatever was set: all on brings even a mode 2
                        // down to 1.
                        for (int32_t* m : {&s.layer_mode, &s.group_mode, &s.rotate_mode, &s.scale_mode}) {
                            *m = key == kAllOn ? 1 : 0;
                            stdcmd::refresh_bound(m);
                        }
                        all_on = 1;
                        all_off = 0;
                        stdcmd::refresh_bound(&all_on);
                        stdcmd::refresh_bound(&all_off);
                    } else if (key == kPickKey) {
                        stdcmd::panel_close();
                        pick_attributes(s);
                        rebuild = true;
                        // Returning false ends the panel loop; rebuild tells this case from the
                        // user leaving the panel.
                        return false;
                    }
                    return true;
                });
            }
            if (!go) {
                end_with_set(table, 10, set);
                return;
            }
            stdcmd::save_settings(table, 10, set);
            step = Step::Select;
        }
        if (step == Step::Select) {
            if (!select_block(kCopyWord, b)) {
                step = Step::Panel;
                continue;
            }
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                step = Step::Panel;
                continue;
            }
        }
        // f and l stay with the original block through the whole run, while e moves on to the end
        // of the list after each accepted copy.
        const int f = b.first, l = b.last;
        int e = end_marker_from(l);
        if (!stdcmd::ask_point(kCopyBase, 1, stdcmd::kNoRubber)) {
            step = selection_type() == kGroupByNumber ? Step::Panel : Step::Select;
            continue;
        }
        // The box of the original serves every copy, since each starts from the original
        // coordinates.
        const Extents ext = selection_extents();
        bool rebased = true;
        // A pass begins with a base point just clicked, from the question above or from the one at
        // the end of the run. Factors and angle start afresh with it.
        while (rebased) {
            rebased = false;
            const Point base = stdcmd::input_point();
            stdcmd::base_point_from_click();
            double sx = 1, sy = 1, angle = 0;
            // k is 1 for the first copy and 2 for the ones after it. The test mode >= k therefore
            // lets modes 1 and 2 act on the first copy and only mode 2 on the rest. A scale of 2
            // in mode 2 gives 2, 4, 8.
            for (int k = 1;; k = 2) {
                if (s.scale_mode >= k) {
                    sx *= s.scale_x;
                    sy *= s.scale_y;
                }
                if (s.rotate_mode >= k) angle += s.angle;
                // The copy must exist before the destination is asked for, because dragging shows
                // the slots from e + 1.
                if (!prepare_copy(f, l, e)) {
                    stdcmd::warning_sound();
                    break;
                }
                bool committed = false;
                for (;;) {
                    if (s.drag == 1) {
                        set_drag_transform(base, sx, sy, angle, e + 1);
                    } else {
                        stdcmd::set_rubber_point(0, stdcmd::base_point());
                        stdcmd::rubber_style() = 1;
                    }
                    stdcmd::set_drag_base_point(base);
                    const bool left = stdcmd::ask_point(kCopyDest, 1, s.drag == 1 ? stdcmd::kRubberDragBlock
                                                                                 : stdcmd::kRubberFromPoint0);
                    // A button that stepped the angle only repeats the question; the stepped angle
                    // also carries over to the later copies of this run.
                    if (host<&Xproc::host_step_by_button>(&angle, s.angle) == 1) continue;
                    if (!left) break;
                    const Point dest = stdcmd::input_point();
                    if (!transformed_box_in_range(ext, base, dest, sx, sy, angle)) {
                        stdcmd::warning_sound();
                        continue;
                    }
                    remember_displacement(base, dest);
                    stdcmd::base_point_from_click();
                    // After a failure the copy is still cut off behind e, and another destination
                    // can be asked for at once.
                    if (transform_block(e + 1, base, dest, sx, sy, angle, ext) == 0) {
                        stdcmd::warning_sound();
                        continue;
                    }
                    // Joined first: the new group numbers are those no
                    // primitive in front of the copy uses.
                    set_marker(e, 0);
                    if (s.layer_mode >= 1) {
                        // Mode 2 has the host look for a free layer, given the typed number; mode
                        // 1 takes that number as it is.
                        const int layer = s.layer_mode == 2 ? host<&Xproc::find_free_layer>(s.layer) : s.layer;
                        change_bytes(1, 1, layer, e + 1);
                    }
                    apply_group(s.group_mode, s.group, e + 1);
                    renumber_links(e + 1);
                    draw_block(e + 1);
                    // The copy's own end marker becomes the new end of the list, and the next copy
                    // goes behind it.
                    e = end_marker_from(e + 1);
                    stdcmd::modified() = 1;
                    committed = true;
                    break;
                }
                if (committed) continue;
                // The right button at the destination: a new base point
                // starts the run again; the right button there goes up.
                if (stdcmd::ask_point(kCopyBase, 1, stdcmd::kNoRubber)) rebased = true;
                break;
            }
        }
        step = selection_type() == kGroupByNumber ? Step::Panel : Step::Select;
    }
}

// -------------------------------------------------------------- COPYXY

namespace {

// Group mode 3 is preset, and the count is at least 1 by the limits of its row.
struct CopyXYSettings {
    int32_t mode_x = 0, mode_y = 0, count = 1, group_mode = 3, group = 1;
    double dist_x = 0, dist_y = 0;
};

// Seven entries, matching the count in the load, save and panel calls; they point into the
// caller's s.
const stdcmd::Setting* copyxy_table(CopyXYSettings& s)
{
    static stdcmd::Setting t[7];
    t[0] = {"c75_DistXMode", nullptr, &s.mode_x, 0};
    t[1] = {"c75_DistYMode", nullptr, &s.mode_y, 0};
    t[2] = {"c75_CopyCount", nullptr, &s.count, 1};
    t[3] = {"c75_GroupMode", nullptr, &s.group_mode, 3};
    t[4] = {"c75_GroupNumber", nullptr, &s.group, 1};
    t[5] = {"c75_DistanceX", &s.dist_x, nullptr, 0};
    t[6] = {"c75_DistanceY", &s.dist_y, nullptr, 0};
    return t;
}

// Written as a negated range test so that NaN counts as beyond as well.
bool beyond(double v) { return !(v >= -2147483648.0 && v <= 2147483647.0); }

// The copies of one step joined behind the block; false (all of them cut
// off again) when one would leave the coordinate range.
bool make_copies(const CopyXYSettings& s, int f, int l)
{
    // Same conversion as in moving by distance: typed lengths over the unit factor, with y turned
    // downwards.
    const double uf = stdcmd::unit_factor();
    const double dx = s.mode_x == 1 ? s.dist_x / uf : 0;
    const double dy = s.mode_y == 1 ? -s.dist_y / uf : 0;
    ZumenRecord* z = stdcmd::drawing();
    // The switch is set to 1 only for measuring the box and then gets the drawing's own value
    // back.
    const int32_t centres = z->gmxmn_center_sw;
    z->gmxmn_center_sw = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    host<&Xproc::xtov_gmxmn>(z, f + 1, &x1, &y1, &x2, &y2);
    z->gmxmn_center_sw = centres;
    Xval* x = stdcmd::xv();
    // c is the first slot of the next copy. A block f 10, l 15 fills slots 11 to 15 with its end
    // marker, so copies start at 16, 21, 26.
    int c = l + 1;
    for (int i = 1; i <= s.count; ++i) {
        // Offsets are multiples of the distance and apply to the original, so rounding does not
        // add up along the row. With dx 100 the third copy lies at 300.
        const double ox = i * dx, oy = i * dy;
        // On false the copies made so far are still in the list; the caller cuts them off at l.
        if (beyond(x1 + ox) || beyond(y1 + oy) || beyond(x2 + ox) || beyond(y2 + oy)) return false;
        // As in prepare_copy, the end marker is copied as -1 and then set back to 0 in the
        // original.
        set_marker(l, -1);
        x->last_text_end = f + 1;
        x->range_last = l;
        x->range_target = c;
        const int moved = host<&Xproc::move_command_range>();
        set_marker(l, 0);
        if (moved == 0) return false;
        host<&Xproc::xtov_gdxdy>(z, c, ox, oy);
        // Slot c - 1 is the end marker of the copy before, or l for the first one. It is joined
        // before the group numbers are given, so that the new copy belongs to the list by then.
        set_marker(c - 1, 0);
        apply_group(s.group_mode, s.group, c);
        renumber_links(c);
        draw_block(c);
        c += l - f;
    }
    return true;
}

}  // namespace

// Makes the whole row of copies first and asks afterwards whether to keep them. Refused or failed
// rows are removed together by cutting the list at the block's end.
void command_copy_by_distance()
{
    CopyXYSettings s;
    const stdcmd::Setting* table = copyxy_table(s);
    int32_t set = memory_set();
    stdcmd::load_settings(table, 7, set);
    const bool sets = stdcmd::memory_switch_on();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 6 : 5, 22);
        host<&Xproc::panel_add_selection_modes>(0);
        add_value_row(1, kMoveX, 1, &s.mode_x, 1, &s.dist_x, &s.dist_y, -kUnlimited, kUnlimited, 10, 0, 2);
        add_value_row(2, kRowY, 1, &s.mode_y, 1, &s.dist_y, &s.dist_x, -kUnlimited, kUnlimited, 10, 0, 2);
        // The row has no switch; the count runs from 1 to 990000.
        stdcmd::add_int_row(3, kCopyCount, 1, nullptr, 0, 0, &s.count, nullptr, 1, 990000, 10, 1,
                            stdcmd::kPlainNumber, 0, -1, 0);
        host<&Xproc::panel_add_group_row>(4, &s.group, &s.group_mode, 3);
        if (sets) stdcmd::add_memory_row(5, &set);
        stdcmd::panel_show();
        if (!panel_loop(kCopyXYPanel, table, 7, set, [](int) { return true; })) {
            end_with_set(table, 7, set);
            return;
        }
        stdcmd::save_settings(table, 7, set);
        Block b;
        if (!select_block(kCopyWord, b)) continue;
        for (;;) {
            join_block(b);
            if (b.empty()) {
                stdcmd::warning_sound();
                break;
            }
            const int f = b.first, l = b.last;
            if (s.count >= 1) {
                if (make_copies(s, f, l)) {
                    // The front marker is -2 only while the confirmation is awaited, and is 0
                    // again before the answer is used.
                    set_marker(f, -2);
                    stdcmd::set_prompt(kMoveCopyConfirm);
                    // Cleared so that an earlier 2 is not taken for a refusal. Any result other
                    // than 2 keeps the copies.
                    stdcmd::input_result() = 0;
                    host<&Xproc::prompt_wait_current>();
                    set_marker(f, 0);
                    if (stdcmd::input_result() == 2) {
                        // One marker is enough to drop the whole row, as the copies all lie behind
                        // l. Their slots keep their contents, so they can still be erased from the
                        // screen.
                        set_marker(l, -1);
                        erase_block(l + 1);
                    } else {
                        stdcmd::modified() = 1;
                    }
                } else {
                    // Cut off before the message appears, so the list is already back to its old
                    // end while the user reads it; the copies drawn so far are wiped afterwards.
                    set_marker(l, -1);
                    stdcmd::warning_sound();
                    host<&Xproc::prompt_wait_input>(kOutOfRange);
                    erase_block(l + 1);
                }
            }
            // A numbered selection returns to the panel, the others go on with the same distances
            // and count.
            if (selection_type() == kGroupByNumber) break;
            if (!select_block(kCopyWord, b)) break;
        }
    }
}

}  // namespace editcmds
