#include "main/commands/erase_by_target.h"

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"

using namespace builtin_cmd;

namespace {

constexpr int kBlockMarker = 0xFFFE;
constexpr int kEndMarker = 0xFFFF;

int erase_by_target_type16(const ZumenRecord* z, int i) { return z->slot_array[0][i] & 0xFFFF; }

// The last erase of this selection loop.
struct EraseByTargetTakeBack {
    bool set = false;
    int anchor = 0, end = 0, third = 0, token = 0;
};

void erase_by_target_build_panel(int* type)
{
    Xval* x = xv();
    if (*type == 8) *type = 9;
    hw_panel_begin(3, 24, -1, -1);
    t()->panel_add_selection_modes(0);
    t()->panel_add_selection_modes_numbered(1);
    const std::string cut = sj("切取"), box = sj("□"), circle = sj("○"), figure = sj("▲"), inside = sj("中"),
                      outside = sj("外"), keep = sj("残□");
    hw_panel_add_control(2, 0, 3, kOptionButton, 1, cut.c_str(), 9, 0, 0, 0, type, nullptr, nullptr, nullptr,
                         nullptr, 701, -1, -1, -1, -1);
    hw_panel_add_option_buttons(2, 5, 12, &x->TAG_KIRITORI_METHOD, 0, 702, box.c_str(), circle.c_str(),
                                figure.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    hw_panel_add_option_buttons(2, 14, 17, &x->TAG_SELECT_AREA, 0, 702, inside.c_str(), outside.c_str(), nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    add_control(2, 19, 22, kCheckBox, 1, keep.c_str(), 0, 0, 0, 1, &x->TAG_KIRITORI_BASE_1, 702);
    t()->panel_set_controls_enabled(*type >= 8 ? 1 : 0, 702, 0);
    t()->panel_redraw_all();
}

// The panel until an input that does not go to it; false for a right click.
bool erase_by_target_run_panel()
{
    Xval* x = xv();
    erase_by_target_build_panel(&x->TAGMD);
    while (panel_input()) {
        const int key = x->panel_result;
        if (key == 701 || key == 110000 || key == 110001 || key == 110002)
            t()->panel_set_controls_enabled(x->TAGMD >= 8 ? 1 : 0, 702, 2);
    }
    t()->panel_reset();
    return x->input_result == 1;
}

// Erases the selection just made; false when the command goes back to the
// panel.
bool erase_selection(EraseByTargetTakeBack& back)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    const int first = x->block_first, last = x->block_last, third = x->block_end;
    if (x->TAGMD != 9) {
        if (last - first <= 1) {
            t()->play_notice_sound();
            return false;
        }
        draw_block_from(first + 1, 2);
        z->slot_array[0][first] = kEndMarker;
        back = EraseByTargetTakeBack{true, first, 0, 0, erase_by_target_type16(z, first + 1)};
        x->changed_flag = 1;
        return x->TAGMD != 3 && x->TAGMD != 7;
    }
    if (third - last <= 1) {
        t()->play_notice_sound();
        return false;
    }
    if (x->TAG_SELECT_AREA == 0) {
        z->slot_array[0][first] = 0;
        draw_block_from(third + 1, 2);
        draw_block_from(first + 1, 0);
        back = EraseByTargetTakeBack{true, first, third, third, erase_by_target_type16(z, first + 1)};
    } else {
        t()->host_redraw_view();
        back = EraseByTargetTakeBack{true, 0, last, third, erase_by_target_type16(z, 1)};
    }
    x->changed_flag = 1;
    return true;
}

// Takes the last erase back; false when the command goes back to the panel.
bool erase_by_target_take_back(EraseByTargetTakeBack& back)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (!back.set) return false;
    if (x->TAGMD != 9) {
        if (erase_by_target_type16(z, back.anchor) == kEndMarker && erase_by_target_type16(z, back.anchor + 1) == back.token) {
            z->slot_array[0][back.anchor] = 0;
            back.set = false;
            draw_block_from(back.anchor + 1, 3);
            x->changed_flag = 1;
            return true;
        }
    } else if ((back.anchor == 0 || erase_by_target_type16(z, back.anchor) == 0) && erase_by_target_type16(z, back.anchor + 1) == back.token) {
        if (x->TAG_SELECT_AREA == 1) z->slot_array[0][back.third] = 0;
        t()->drawing_zero_primitive_range(z, back.anchor, back.end);
        t()->xtov_gpack(z, back.anchor, -1, -1);
        back.set = false;
        t()->host_redraw_view();
        x->changed_flag = 1;
        return true;
    }
    t()->play_notice_sound();
    return false;
}

}  // namespace

void cmd_erase_by_target()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    hw_undo_save_generation(1);
    const int saved_type = x->TAGMD;
    int mode = static_cast<int>(hw_host_ini_read_double("C61_target_mode", nullptr, nullptr, 0));
    x->TAGMD = mode == 8 ? 9 : mode;
    // The word before the selection prompts says what the right button
    // does now: take the last erase back, or go back to the panel.
    const std::string prompt = sj("消去");
    const std::string prompt_back = sj("消去［右クリック：元に戻す　Esc：終了］");
    const std::string prompt_panel = sj("消去［右クリック：パネルへ　Esc：終了］");
    while (erase_by_target_run_panel()) {
        EraseByTargetTakeBack back;
        for (;;) {
            xval_set_text(x->command_title, back.set ? prompt_back : prompt_panel);
            t()->select_by_mode();
            // A closing program, and Escape or another command ending this
            // one, keep what was erased.
            if (host_exit_requested() || host_commands_ending()) break;
            const bool go_on = x->input_result == 1 ? erase_selection(back) : erase_by_target_take_back(back);
            if (!go_on) break;
        }
    }
    // A selection left unfinished (the program closing) rejoins the
    // drawing instead of staying behind a block marker.
    if (x->block_first >= 0 && x->block_first <= z->mat && erase_by_target_type16(z, x->block_first) == kBlockMarker)
        z->slot_array[0][x->block_first] = 0;
    x->last_text_end = 0;
    x->range_last = -1;
    t()->pack_command_range();
    hw_host_ini_write_double("C61_target_mode", x->TAGMD, nullptr, nullptr);
    x->TAGMD = saved_type;
    hw_undo_save_generation(1);
}
