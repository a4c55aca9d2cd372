// MAS_HITO: person marks (circles of 205 mm on layer 100) at the start of
// every selected line, or one mark moved to a new place; MAS_COUNT: the
// circles and arcs on the target layers inside a selection.
#include <cmath>
#include <cstdio>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/mass/layer_lists.h"
#include "plugins/detail/mass/mass_commands.h"
#include "plugins/detail/mass/mass_settings.h"

namespace mass {

namespace {

constexpr double kPersonRadiusMm = 205;
// New marks go on layer 100; the move also accepts marks on layer 101.
constexpr int kPersonLayer = 100, kPersonLayer2 = 101, kPersonColour = 6, kPersonStyle = 1;
constexpr int kPersonModeKey = 999, kCountListKey = 201, kCountDesignateKey = 301;
const char* const kMovePrompt = "\x90\x6C\x82\xCC\x88\xDA\x93\xAE" /* 人の移動 */;
const char* const kTargetPrompt = "\x88\xDA\x93\xAE\x90\xE6" /* 移動先 */;

// The draw call takes no arguments: the slot, the pen and the suppression flag reach it through
// shared state, so all three are set just before it.
void person_draw(int index, int pen)
{
    plugkit::last_primitive() = index;
    plugkit::draw_mode() = pen;
    plugkit::draw_suppressed() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

void create_person_marks()
{
    ZumenRecord* z = plugkit::drawing();
    // A factor of zero or less counts as 1, which keeps the division below valid. A factor of 10
    // makes the radius 20.5 drawing units.
    const double uf = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    const double r = kPersonRadiusMm / uf;
    const int found = plugkit::host<&Xproc::find_free_group>(1);
    // Looked up once before the loop, so the marks of all selections made in this call share one
    // group. Without a free group the number is 1.
    const int group = found > 0 ? found : 1;
    for (;;) {
        if (!plugkit::select_run(kRangeWord)) return;
        // The run's two bounds are not part of the selection; the members lie strictly between
        // them. Bounds 40 and 41 hold nothing, and that ends the command.
        if (plugkit::run_end() - plugkit::run_start() < 2) return;
        const int first = plugkit::run_start(), last = plugkit::run_end();
        // The marker goes one past the closing bound, so the bound itself stays inside the
        // drawing's slots.
        plugkit::put_end_marker(last + 1);
        for (int i = first + 1; i < last; ++i) {
            // Deleted slots and other kinds are passed over; the type test comes first because
            // mass_kind does not check its index.
            if (mass_type16(i) <= 0 || mass_kind(i) != kLineKind) continue;
            const MarkPoint p = mass_line_start(i);
            plugkit::host<&Xproc::host_add_arc>(z, mass_view_dc(), -last, p.x, p.y, r, 0.0, 360.0,
                                                kPersonLayer, group, kPersonColour, kPersonStyle);
            plugkit::modified() = 1;
        }
    }
}

void move_person_mark()
{
    ZumenRecord* z = plugkit::drawing();
    bool left = mass_ask_pick(kMovePrompt);
    while (left) {
        const int i = mass_pick_at_click(false);
        // The test for a missed pick must come first, since mass_layer would otherwise read slot
        // -1. An arc on another layer is refused like a miss, and the user is asked again.
        if (i < 0 || (mass_layer(i) != kPersonLayer && mass_layer(i) != kPersonLayer2)) {
            plugkit::warning_sound();
            left = mass_ask_pick(kMovePrompt);
            continue;
        }
        // This point takes the low words of the centre and serves the drag display; the shift
        // further down uses the full centre from mass_arc. Both are read before the mark is
        // deleted.
        const MarkPoint base{double(z->slot_array[3][i]), double(z->slot_array[4][i])};
        const MassArc mark = mass_arc(i);
        const int work = plugkit::work_area_start();
        plugkit::put_end_marker(work);
        // The copy is made before the original is touched, so when it fails the mark stays as it
        // was and the next pick can follow.
        const int copy = plugkit::host<&Xproc::host_copy_primitive>(z, i, work);
        if (copy < 0) {
            plugkit::warning_sound();
            left = mass_ask_pick(kMovePrompt);
            continue;
        }
        // Drawn with pen 2 while the slot is still live; the deletion comes after it.
        person_draw(i, 2);
        plugkit::host<&Xproc::delete_primitive_current>(i);
        plugkit::set_prompt(kTargetPrompt);
        plugkit::input_kind() = 1;
        plugkit::cursor_pen() = 2;
        plugkit::set_drag_transform(base.x, base.y, 1, 1, 0);
        plugkit::rubber_mode() = plugkit::kRubberDragBlock;
        // The shape that follows the cursor is the working copy, since the original is deleted by
        // now.
        plugkit::drag_first_primitive() = copy;
        plugkit::set_drag_base_point({base.x, base.y});
        plugkit::xv()->base_x = base.x;
        plugkit::xv()->base_y = base.y;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_get_point>();
        if (plugkit::input_result() == 1) {
            // The whole centre moves to the click: the drawing library keeps
            // its two words right, whatever the high word holds.
            const plugkit::Point p = plugkit::input_point();
            // The click is rounded to whole units before the shift is taken: a click at x = 1500.4
            // with the centre at 1200 gives dx = 300.
            const double dx = std::round(p.x) - mark.centre.x, dy = std::round(p.y) - mark.centre.y;
            plugkit::host<&Xproc::xtov_gdxdy>(z, copy, dx, dy);
            plugkit::modified() = 1;
        }
        // Kept in a variable so that the later copy and draw calls cannot change the answer.
        const bool moved = plugkit::input_result() == 1;
        // Runs after a cancel too. The copy is then unshifted and puts the deleted mark back;
        // after a click it carries the new place. Either way the mark keeps slot i, and the end
        // marker set next cuts off the working copy.
        plugkit::host<&Xproc::host_copy_primitive>(z, copy, i);
        plugkit::put_end_marker(work);
        person_draw(i, 3);
        if (moved) plugkit::base_point_from_click();
        left = mass_ask_pick(kMovePrompt);
    }
}

}  // namespace

void run_person_marks()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    // The setting is stored as a double, so it is cut to a whole number for the option control.
    int32_t mode = plugkit::truncated(mass_read("command", 0));
    for (;;) {
        plugkit::undo_checkpoint();
        plugkit::panel_open(7, 24);
        mass_selection_modes();
        plugkit::add_options(1, 0, 11, &mode, 0, kPersonModeKey,
                             {"\x90\x6C\x90\xB6\x90\xAC" /* 人生成 */, "\x90\x6C\x88\xDA\x93\xAE" /* 人移動 */});
        plugkit::panel_show();
        // The body is empty because the option control is bound to mode; the loop just runs until
        // the panel's input ends.
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        // A mode other than 0 or 1, which a stored setting could hold, ends the command instead of
        // falling into the move.
        if (plugkit::input_result() != 1 || (mode != 0 && mode != 1)) break;
        if (mode == 0) create_person_marks();
        else move_person_mark();
    }
    // Reached after a cancel as well, so the last choice shown is kept for the next run.
    mass_write("command", mode);
}

void run_head_count()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    std::string flags = mass_read_text("count_target_layer", 500);
    // Later code indexes the flags by layer, 0 to 255, without a check, so a text of any other
    // length is replaced by all '0'.
    if (flags.size() != kLayerFlags) flags.assign(kLayerFlags, '0');
    char* list = nullptr;
    mass_assign(list, layer_list_from_flags(flags));
    int32_t designate = 0;
    for (;;) {
        // Reset on each pass; a tick left from the last round would start another pick as soon as
        // the panel is confirmed.
        designate = 0;
        plugkit::undo_checkpoint();
        plugkit::panel_open(7, 24);
        mass_selection_modes();
        mass_text_field(2, 0, 23, &list, kCountListKey);
        plugkit::add_control(3, 0, 11, plugkit::kCheckBox, 1, "\x90\x7D\x96\xCA\x82\xC5\x8E\x77\x92\xE8" /* 図面で指定 */,
                             0, 1, 0, 1, &designate, nullptr, kCountDesignateKey);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
            if (plugkit::panel_key() == kCountListKey) {
                // The list keeps what COUNT counts: any flag but "0".
                flags = layer_flags_from_list(list != nullptr ? list : "");
            }
            // Ticking the box leaves the panel at once, with no need to confirm it first.
            if (plugkit::panel_key() == kCountDesignateKey) break;
        }
        // A tick counts as a confirmation of its own, so the test below does not take it for a
        // cancel.
        const bool on_panel_box = plugkit::panel_key() == kCountDesignateKey && designate == 1;
        plugkit::panel_close();
        if (!on_panel_box && plugkit::input_result() != 1) break;
        if (designate == 1) {
            for (;;) {
                if (!mass_ask_pick("ON/OFF")) break;
                const int i = mass_pick_at_click(false);
                // A miss asks again, while a refused pick goes back to the panel with the flags
                // unchanged.
                if (i < 0) {
                    plugkit::warning_sound();
                    continue;
                }
                const int layer = plugkit::host<&Xproc::type_word_layer>(plugkit::drawing()->slot_array[0][i]);
                // The picked arc's layer is switched over: with "3,5" in the list, an arc on layer
                // 100 makes it "3,5,100", and picking that layer again takes it out.
                if (layer >= 0 && layer < kLayerFlags)
                    flags[static_cast<size_t>(layer)] = flags[static_cast<size_t>(layer)] == '0' ? '1' : '0';
                mass_assign(list, layer_list_from_flags(flags));
                break;
            }
            // Back to the top, so that the panel opens again with the new list.
            continue;
        }
        while (plugkit::select_run(kRangeWord)) {
            // An empty selection sounds the warning and asks for another; here it does not end the
            // command.
            if (plugkit::run_end() - plugkit::run_start() < 2) {
                plugkit::warning_sound();
                continue;
            }
            const int first = plugkit::run_start(), last = plugkit::run_end();
            plugkit::put_end_marker(last + 1);
            int count = 0;
            // Circles are counted with arcs, as both have the arc kind. mass_layer gives 0 to 255,
            // which fits the 256 flags.
            for (int i = first + 1; i < last; ++i)
                if (mass_type16(i) > 0 && mass_kind(i) == kArcKind && flags[static_cast<size_t>(mass_layer(i))] != '0')
                    ++count;
            char message[64];
            std::snprintf(message, sizeof message, "\x90\x6C\x90\x94\x81\x81 %d" /* 人数＝ %d */, count);
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::prompt_wait_input>(message);
        }
    }
    // Saved however the panel was left, so edits and picked layers last even after a cancel.
    mass_write_text("count_target_layer", flags);
    mass_release(list);
}

}  // namespace mass
