// The copy and paste steps of J119.
#include "main/fileops/figure_files/figure_files.h"

#include <cmath>

#include "main/base/host_strings.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/input_source.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/pointing/range_operations.h"
#include "main/shell/selection/selection_block.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// The largest signed 32-bit integer. paste_load_file holds half the scaled width and height of a
// figure below it.
constexpr double kFigureStepsCoordinateLimit = 2147483647.0;

// Shows a text and waits for an answer. Anything but 1, including a table without the prompt
// entry, counts as "no", so copy_to_file does not overwrite a file without a confirmation.
int wait_with(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t == nullptr || t->prompt_wait_input == nullptr) return 0;
    return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

void notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

// paste_from_files calls this with 1 before the first figure and with 2 after each placed one;
// without the table entry it does nothing.
void undo_checkpoint(int mode)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->undo_save_generation != nullptr) t->undo_save_generation(mode);
}

void figure_steps_set_prompt(const std::string& text)
{
    Xval* x = host_xval();
    if (x != nullptr) xval_set_text(x->prompt_text, text);
}

// True only for an existing file. A folder of that name does not count, and neither does the empty
// name from an exhausted chosen list.
bool file_there(const std::string& stored)
{
    if (stored.empty()) return false;
    platform::DirEntry info;
    return platform::file_info(platform::resolve_stored_path(stored), info) && !info.is_dir;
}

// The entry in the host table has precedence over the function linked in, as in pack_range, so a
// replaced entry takes effect here too.
int change_bytes(int word, int kind, int value, int start)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->change_primitive_bytes != nullptr) return t->change_primitive_bytes(word, kind, 0, value, start);
    return change_primitive_bytes(word, kind, 0, value, start);
}

// Asks the host for a free layer or group, starting from the given number. Without the table entry
// the number itself is used, so switch 2 then acts like switch 1.
int free_number(bool layer, int from)
{
    Xproc* t = host_xproc();
    auto slot = layer ? (t != nullptr ? t->find_free_layer : nullptr) : (t != nullptr ? t->find_free_group : nullptr);
    return slot != nullptr ? slot(from) : from;
}

// Returns the index that paste_load_file takes as the end of the drawing; the pasted figure goes
// in right after it.
int pack_range()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->pack_command_range != nullptr) return t->pack_command_range();
    return pack_command_range();
}

// The pasted primitives from the index take the attributes of the panel.
void apply_attributes(const FigureFileSettings& s, int first, int deleted_slot)
{
    // For layer and group, switch 1 sets the panel's number and 2 a free number searched from it;
    // group also has 3, which renumbers the new groups from the freed slot. Colour and style know
    // only 1. With other values the primitives keep what the file gave them.
    if (s.layer_switch == 1) change_bytes(1, 1, s.layer, first);
    if (s.layer_switch == 2) change_bytes(1, 1, free_number(true, s.layer), first);
    if (s.group_switch == 1) change_bytes(2, 3, s.group, first);
    if (s.group_switch == 2) change_bytes(2, 3, free_number(false, s.group), first);
    if (s.group_switch == 3) host_renumber_new_groups(deleted_slot);
    if (s.colour_switch == 1) change_bytes(3, 2, s.colour, first);
    if (s.style_switch == 1) change_bytes(3, 1, s.style, first);
    if (ZumenRecord* z = host_current_drawing()) xtov_change_new_link_code(z, first);
}

}  // namespace

// Ratio of the file's scale to the drawing's, times the magnification if that is on. A file at 100
// pasted into a drawing at 50 with magnification 1.5 gives 2 * 1.5 = 3. A plot scale of 0 skips
// the division. The load check and the placement both call this, so they work with the same
// factor.
double paste_factor(const FigureFileSettings& s, double source_unit)
{
    const ZumenRecord* z = host_current_drawing();
    double factor = 1.0;
    if (s.scale_adjust == 1 && z != nullptr && z->plot_scale != 0.0) factor = source_unit / z->plot_scale;
    if (s.kakudai_switch != 0) factor *= s.kakudai_value;
    return factor;
}

// Selects figures, asks for a base point and writes the figures to the file named by the settings.
// Returns 1 only after a completed write; refusal, cancel, exit and failure all give 0.
int copy_to_file(FigureFileSettings& s)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (x == nullptr || z == nullptr || t == nullptr || t->select_by_mode == nullptr) return 0;
    const std::string path = copy_file_name(s);
    // The overwrite question comes once, before the loop, so choosing the figures again does not
    // repeat it.
    if (file_there(path) && wait_with(host_text("上書きしてもよいですか？") + path) != 1) return 0;
    for (;;) {
        xval_set_text(x->command_title, host_text("コピー図形"));
        t->select_by_mode();
        if (x->input_result == 2 || host_exit_requested()) return 0;
        // The figures start one slot after block_first, so a block with first 10 and last 11 is
        // too short and ends the copy, while 10 and 12 goes on.
        if (x->block_last - x->block_first < 2) return 0;
        const int marker = x->block_first;
        selection_set_prompt(host_text("ﾍﾞｰｽﾎﾟｲﾝﾄ ") + path);
        // The slot before the figures carries the block marker only while the base point is asked
        // for. It is freed before the result is looked at, so no way out of the loop leaves it
        // set.
        z->slot_array[0][marker] = kSelectionBlockMarker;
        const int result = selection_point_input(2, 2, 0);
        z->slot_array[0][marker] = SLOT_FREE;
        if (result != 1) {
            if (host_exit_requested()) return 0;
            continue;  // a right click: choose the figures again
        }
        // The base point goes with the file as its origin; the drawing's own
        // origin (shown coordinates) is put back after the write.
        const double origin_x = z->gentenx, origin_y = z->genteny;
        // file_save_drawing gets the whole drawing record, so the origin is swapped in the record
        // itself. It must be restored before the result is tested, or the early returns below
        // would leave the drawing with a moved origin.
        z->gentenx = x->base_x;
        z->genteny = x->base_y;
        figure_steps_set_prompt(path);
        const int saved = file_save_drawing(z, path.c_str(), marker + 1, -1.0, -1);
        z->gentenx = origin_x;
        z->genteny = origin_y;
        if (saved != FILE_DONE) {
            // A cancelled write ends silently; the warning and message are for real failures.
            if (saved == FILE_CANCELLED) return 0;
            host_warning_sound();
            std::string text = host_text("[%s]データ登録に失敗しました。");
            text.replace(text.find("%s"), 2, path);
            wait_with(text);
            return 0;
        }
        return 1;
    }
}

// Reads the file into a second drawing, measures it and appends its primitives behind the end of
// the current one. Returns 1 with *out filled, or 0 with *out untouched, after telling the user
// when the file is absent, unreadable or too large.
int paste_load_file(FigureFileSettings& s, PastedFile* out)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || out == nullptr) return 0;
    x->last_text_end = 0;
    x->range_last = -1;
    const int end = pack_range();
    const std::string path = paste_file_name(s);
    if (!file_there(path)) {
        notice_sound();
        wait_with(host_text("ﾌｧｲﾙがありません"));
        return 0;
    }
    ZumenHandle handle = ymor_open();
    ZumenRecord* other = ymor_lock(handle);
    // Each exit after the open has to run this once, even when the lock gave no record.
    auto release = [&] {
        ymor_unlock(handle);
        ymor_close(handle);
    };
    if (other == nullptr) {
        release();
        return 0;
    }
    // Copied before the read so that the temporary drawing is read under the current drawing's
    // setting.
    other->del_equ_arc = z->del_equ_arc;
    if (xtov_read(other, path.c_str(), 0) != 1) {
        release();
        notice_sound();
        wait_with(host_text("ﾌｧｲﾙが読めません"));
        return 0;
    }
    PastedFile p;
    // The base point, scale and extents must be copied out now, as the temporary drawing is
    // released before they are used for placing.
    p.end = end;
    p.base_x = other->gentenx;
    p.base_y = other->genteny;
    p.unit = other->plot_scale;
    xtov_gmxmn(other, 0, &p.xmin, &p.ymin, &p.xmax, &p.ymax);
    // The sign is dropped for the check, so a negative magnification passes while 0 is refused.
    // Writing the test as !(factor > 0.0) also catches NaN. A figure 3000000000 wide passes at
    // factor 1 (half is 1500000000) but is refused at 2 (3000000000).
    const double factor = std::fabs(paste_factor(s, p.unit));
    if (!(factor > 0.0) || !std::isfinite(factor) || (p.xmax - p.xmin) / 2.0 * factor >= kFigureStepsCoordinateLimit ||
        (p.ymax - p.ymin) / 2.0 * factor >= kFigureStepsCoordinateLimit) {
        release();
        notice_sound();
        wait_with(host_text("倍率が不正です"));
        return 0;
    }
    const int placed = xtov_bridge(other, 0, -1, z, end + 1);
    release();
    if (placed < 0) {
        notice_sound();
        wait_with(host_text("ﾌｧｲﾙが読めません"));
        return 0;
    }
    // The end mark sits directly before the appended primitives, which keeps them outside the
    // drawing until paste_from_files has placed them.
    z->slot_array[0][end] = SLOT_END;
    *out = p;
    return 1;
}

// Loads, drags, places and finishes one figure per turn of the outer loop. Stopping the input
// leaves with 0, as does a failed load, and figures placed in earlier turns stay.
int paste_from_files(FigureFileSettings& s)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (x == nullptr || z == nullptr || t == nullptr) return 0;
    undo_checkpoint(1);
    // Declared outside the loop, so an angle stepped with a button during one placement carries
    // over to the next.
    double angle = s.rotate_switch == 1 ? s.rotate_value : 0.0;
    PastedFile p;
    while (paste_load_file(s, &p) == 1) {
        const double factor = paste_factor(s, p.unit);
        const int r = p.end;
        z->slot_array[0][r] = SLOT_END;
        const std::string path = paste_file_name(s);
        // Runs until the figure is placed or the input is ended. The drag values are set anew each
        // time, since the angle may have changed in between.
        for (;;) {
            figure_steps_set_prompt(host_text("ﾍﾟｰｽﾄ(張付)") + path);
            x->drag_first = r + 1;
            x->drag_dx = p.base_x;
            x->drag_dy = p.base_y;
            x->drag_sx = factor;
            x->drag_sy = factor;
            x->drag_angle = angle;
            x->drag_anchor_x = p.base_x;
            x->drag_anchor_y = p.base_y;
            x->track_kind = 2;
            x->rubber_cursor_kind = 3;
            x->rubber_kind = 12;
            if (t->host_get_point != nullptr) t->host_get_point();
            // The rubber figure is switched off before any branch, so no way out leaves it active.
            x->rubber_kind = 0;
            // A nonzero result means the button was used for stepping the angle, not for placing;
            // the prompt and drag start again with the new angle.
            if (host_step_by_button(&angle, s.rotate_value) != 0) continue;
            if (x->input_result != 1) return 0;  // the figure stays behind the end
            if (t->set_base_point_from_click != nullptr) t->set_base_point_from_click();
            // Freeing the slot opens the drawing to the figures behind it for the transform. When
            // the transform returns 0 the end mark is put back, so that a following cancel still
            // leaves them outside.
            z->slot_array[0][r] = SLOT_FREE;
            if (host_transform_primitives_checked(z, r + 1, p.base_x, p.base_y, x->base_x, x->base_y, factor,
                                                  factor, angle, p.xmin, p.ymin, p.xmax, p.ymax) != 0)
                break;
            // The figure would leave the coordinate range: place it again.
            z->slot_array[0][r] = SLOT_END;
            host_warning_sound();
        }
        // Runs after the transform succeeded and covers the primitives from r + 1 on; slot r
        // itself is the freed one.
        apply_attributes(s, r + 1, r);
        x->last_written = r + 1;
        x->draw_mode_index = 3;
        x->last_text_end = 0;
        x->range_last = 0;
        z->edit_flag = 1;
        x->changed_flag = 1;
        if (t->draw_current_primitive_temp != nullptr) t->draw_current_primitive_temp();
        undo_checkpoint(2);
        // The loop does not advance the file numbers, so numbered and listed files go back to the
        // caller after one figure. A single named file is loaded again and can be placed
        // repeatedly.
        if (s.file_type == 1 || s.increment == 2) return 1;
    }
    return 0;
}
