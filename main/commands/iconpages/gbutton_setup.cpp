/*
 * Edits the 20 slots of the G bar on a panel, each slot being a command string and a 16 x 15
 * picture. The user selects a slot by its number, and a left click on a button of the pop-up bar
 * copies that button's command and picture into it and selects the next slot. The edits collect in
 * one GButtonSlots object that lives as long as the command, and the panel's controls point
 * straight into it. They reach the settings and the picture strip gun_key.bmp only through commit,
 * after the user has agreed.
 */
#include "main/commands/iconpages/gbutton_setup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "main/base/host_strings.h"
#include "main/commands/command_support.h"
#include "main/host/input/command_keys.h"
#include "main/host/input/input_source.h"
#include "main/host/settings/key_tables.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/bars/dib_helpers.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/system/message_box.h"

using namespace builtin_cmd;

namespace {

constexpr int kFace = 0xC0C0C0;

const char* gbutton_setup_text_of(const char* t) { return t != nullptr ? t : ""; }

// The top 16 x 15 pixels of a live button's picture into a slot picture.
void copy_button_picture(OffscreenBitmap* to, int index)
{
    const Xval* x = xv();
    const FloatBar* bar = x != nullptr ? x->popup_bar : nullptr;
    if (to == nullptr || bar == nullptr || bar->image == nullptr) return;
    int page = 0, column = 0, row = 0;
    icon_index_split(index, &page, &column, &row);
    // The bar's image holds its pages side by side, and the 2 skips the button's edge. With a page
    // width of 200 and a pitch of 20, page 1, column 3, row 2 is read from (262, 42).
    const int sx = page * bar->page_width + column * bar->button_pitch + 2;
    const int sy = row * bar->button_pitch + 2;
    to->dc->bit_blt(0, 0, 16, 15, bar->image->dc, sx, sy, platform::BLT_SRCCOPY);
}

void draw_slot_number(OffscreenBitmap* to, int slot)
{
    if (to == nullptr || to->dc == nullptr) return;
    // The new pointer stays local, so the slot sees the number only if the call hands back the
    // same bitmap for the unchanged size of 16 x 15.
    to = offscreen_create(to, 16, 15, kFace, OFFSCREEN_SAME_SIZE);
    char n[8];
    std::snprintf(n, sizeof n, "%02d", slot);
    // Transparent text background, so that the grey face shows around the digits; the old mode is
    // put back afterwards.
    const int mode = to->dc->set_bk_mode(1);
    to->dc->text_out(1, 1, n, 2);
    to->dc->set_bk_mode(mode);
}

}  // namespace

// Gives the button's command text with "_" at its end. A first key such as "J12" gives way to the
// second key when there is one; a "J" without a digit after it does not. No button gives "_"
// alone.
std::string gbutton_command_of(const IconButton* b)
{
    if (b == nullptr) return "_";
    const std::string key1 = gbutton_setup_text_of(b->keys[0]), key2 = gbutton_setup_text_of(b->keys[1]);
    const bool j_number = key1.size() >= 2 && (key1[0] == 'J' || key1[0] == 'j') &&
                          std::isdigit(static_cast<unsigned char>(key1[1]));
    const std::string command = j_number && !key2.empty() ? key2 : key1;
    return command_text_lower(command) + "_";
}

// Loads both halves of each slot: the command from the key settings, a missing one read as empty,
// and the picture from the saved strip, where slot 3 starts at x = 48. The strings and bitmaps
// belong to this object.
GButtonSlots::GButtonSlots()
{
    for (int i = 0; i < 20; ++i) {
        const char* raw = host_key_raw(KEYS_GROUP, i);
        commands[static_cast<size_t>(i)] = host_string_assign(nullptr, gbutton_setup_text_of(raw), nullptr, 0);
        pictures[static_cast<size_t>(i)] = offscreen_create(nullptr, 16, 15, kFace, OFFSCREEN_SAME_SIZE);
    }
    // The pictures G bar 1 shows now: its saved strip, else what it builds.
    const std::string path = system_file_read_path("gun_key.bmp");
    OffscreenBitmap* strip = path.empty() ? nullptr : offscreen_create(nullptr, 320, 15, kFace, OFFSCREEN_SAME_SIZE);
    if (strip != nullptr) {
        if (OffscreenBitmap* loaded = dib_load_bmp_file(nullptr, path.c_str())) {
            strip->dc->bit_blt(0, 0, 320, 15, loaded->dc, 0, 0, platform::BLT_SRCCOPY);
            offscreen_free(loaded);
            for (int i = 0; i < 20; ++i)
                pictures[static_cast<size_t>(i)]->dc->bit_blt(0, 0, 16, 15, strip->dc, 16 * i, 0,
                                                               platform::BLT_SRCCOPY);
        } else {
            restore_pictures();
            // restore_pictures sets the flag. Left on, it would make the command ask about saving
            // although the user had changed nothing.
            changed = false;  // what G bar 1 shows without a saved strip
        }
        offscreen_free(strip);
    }
}

// Releases what the constructor made, so the panel bound to these strings and bitmaps must be
// finished with before the object goes.
GButtonSlots::~GButtonSlots()
{
    for (char*& c : commands) c = static_cast<char*>(host_string_free(c));
    for (OffscreenBitmap*& p : pictures) p = offscreen_free(p);
}

// Fills the selected slot from a live button. After slot 19 nothing is selected (-1), and further
// calls return false until a slot number is pressed; a bad index or an empty button also gives
// false and leaves the slot as it was.
bool GButtonSlots::take(int index)
{
    const Xval* x = xv();
    if (selected < 0 || selected > 19 || x == nullptr || index < 0 || index >= XVAL_ICON_BUTTONS) return false;
    const IconButton* b = x->icon_buttons[index];
    if (b == nullptr) return false;
    const size_t s = static_cast<size_t>(selected);
    commands[s] = host_string_assign(commands[s], gbutton_command_of(b).c_str(), nullptr, 0);
    copy_button_picture(pictures[s], index);
    changed = true;
    selected = selected < 19 ? selected + 1 : -1;
    return true;
}

// Draws each picture anew from the slot's command: the command is turned into keys, and its first
// line is looked up among the icon buttons. The commands themselves are not touched.
void GButtonSlots::restore_pictures()
{
    for (int i = 0; i < 20; ++i) {
        char* keys = command_string_to_keys(nullptr, commands[static_cast<size_t>(i)]);
        std::string command = gbutton_setup_text_of(keys);
        host_string_free(keys);
        // Keeps the text before the first line break; without one the whole string stays.
        command = command.substr(0, command.find_first_of("\r\n"));
        const int index = command.empty() ? -1 : find_icon_button(command.c_str());
        // An index of 0 or below, which includes the -1 for an empty command, gets the slot's
        // number as its picture.
        if (index > 0)
            copy_button_picture(pictures[static_cast<size_t>(i)], index);
        else
            draw_slot_number(pictures[static_cast<size_t>(i)], i);
    }
    changed = true;
}

// The commands are stored first, so they are in the settings even when 0 comes back; the result
// speaks of the picture strip alone. The path goes into failed only when the writing itself fails,
// not when the strip bitmap cannot be made.
int GButtonSlots::commit(std::string* failed)
{
    for (int i = 0; i < 20; ++i) host_set_key_raw(KEYS_GROUP, i, commands[static_cast<size_t>(i)]);
    OffscreenBitmap* strip = offscreen_create(nullptr, 320, 15, kFace, OFFSCREEN_SAME_SIZE);
    if (strip == nullptr) return 0;
    for (int i = 0; i < 20; ++i)
        strip->dc->bit_blt(16 * i, 0, 16, 15, pictures[static_cast<size_t>(i)]->dc, 0, 0, platform::BLT_SRCCOPY);
    const std::string path = system_file_write_path("gun_key.bmp");
    const bool written = page_picture_write(platform::to_posix_path(path), page_picture_of(strip, 0, 0, 320, 15), false);
    offscreen_free(strip);
    // Runs after the file is written and the keys are set, and also after a failed write, since
    // the commands have changed by then.
    if (shell_window().rebuild_g_bar) shell_window().rebuild_g_bar();
    if (!written && failed != nullptr) *failed = path;
    return written ? 1 : 0;
}

// Tries the right of the pop-up, then the left, below and above, and takes the first place that
// fits. With the pop-up at x 100, 80 wide, and a panel of 200, the right side needs 382 pixels of
// view width and starts at 182. On false, left and top keep their old values, and the caller stays
// with the pointer position.
bool gbutton_panel_place(const FloatBar* popup, int w, int h, int view_w, int view_h, int* left, int* top)
{
    if (popup == nullptr || popup->shown != 1 || popup->width <= 0 || popup->height <= 0) return false;
    constexpr int gap = 2;
    const int bx = popup->x, by = popup->y, bw = popup->width, bh = popup->height;
    const auto clamp = [](int v, int low, int high) { return std::max(low, std::min(v, high)); };
    {
        // A panel taller than the view starts at its top.
        const int y = h <= view_h ? clamp(by, 0, view_h - h) : 0;
        if (bx + bw + gap + w <= view_w) {
            *left = bx + bw + gap;
            *top = y;
            return true;
        }
        if (bx - gap - w >= 0) {
            *left = bx - gap - w;
            *top = y;
            return true;
        }
    }
    if (w <= view_w) {
        // Below or above, the panel lines up with the pop-up's left edge and is pushed left only
        // as far as the view demands.
        const int x = clamp(bx, 0, view_w - w);
        if (by + bh + gap + h <= view_h) {
            *left = x;
            *top = by + bh + gap;
            return true;
        }
        if (by - gap - h >= 0) {
            *left = x;
            *top = by - gap - h;
            return true;
        }
    }
    return false;
}

namespace {

// The pointer position hw_panel_begin takes for a panel whose top left
// corner is to be at (left, top): the panel opens 2 pixels beside it.
constexpr int kPanelOffset = 2;

// Builds the panel; returns nothing, the controls are bound to the slots.
void gbutton_setup_build_panel(GButtonSlots& slots, int columns, int left, int top)
{
    // 22 rows: the title, the slots in rows 1 to 20, and the buttons in row 21.
    hw_panel_begin(22, columns, left, top);
    add_control(0, 0, columns - 1, kLabel, 0, sj("Ｇﾎﾞﾀﾝ設定").c_str(), 0, 0, 0, 0, nullptr, 0);
    for (int i = 0; i < 20; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", i);
        // The selected slot's number gets state -1 and the others 1, so the panel has to be built
        // again whenever the selection changes.
        add_control(1 + i, 0, 4, kButton, i == slots.selected ? -1 : 1, number, 0, 0, 0, 0, nullptr, 600 + i);
        // The control is bound to the slot's own string pointer, so an edit lands in slots
        // directly, and slots has to outlive the panel.
        hw_panel_add_control(1 + i, 5, columns - 5, 11, -1, "", 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                             &slots.commands[static_cast<size_t>(i)], 500, -1, -1, -1, -1);
        hw_panel_add_control(1 + i, columns - 4, columns - 3, 20, 0, "", 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                             reinterpret_cast<char**>(&slots.pictures[static_cast<size_t>(i)]), 600 + i, -1, -1, -1, -1);
    }
    add_control(21, 0, 11, kButton, 1, sj("イメージ復旧").c_str(), 0, 0, 0, 0, nullptr, 101);
    add_control(21, columns - 2, columns - 1, kButton, 1, "//", 0, 0, 0, 0, nullptr, -2);
    t()->panel_redraw_all();
}

}  // namespace

// The outer loop builds the panel, the inner one waits for input until ending or rebuild is set.
// An ending of 1 means a left click outside the panel and the pop-up, 2 any other click there or
// the program's exit. The slots keep their contents through each rebuild.
void cmd_gbutton_setup()
{
    Xval* x = xv();
    if (x == nullptr) return;
    GButtonSlots slots;
    int columns = std::max(static_cast<int>(t()->host_ini_read_double("GUN_NF", nullptr, nullptr, 32)), 10);
    // The panel opens beside the pop-up menu (else beside the pointer) and
    // stays there while it is rebuilt.
    int left = static_cast<int>(x->cursor_x), top = static_cast<int>(x->cursor_y);
    int beside_x = 0, beside_y = 0;
    if (gbutton_panel_place(x->popup_bar, columns * panel_cell_width(), 22 * panel_row_height(),
                            host_view_client_width(), host_view_client_height(), &beside_x, &beside_y)) {
        // hw_panel_begin opens the panel 2 pixels beside the position it is given, so the offset
        // is taken off first to hit the computed corner.
        left = beside_x - kPanelOffset;
        top = beside_y - kPanelOffset;
    }
    for (;;) {
        gbutton_setup_build_panel(slots, columns, left, top);
        int ending = 0;
        bool rebuild = false;
        while (ending == 0 && !rebuild) {
            hw_prompt_wait_confirm("");
            if (host_exit_requested()) {
                ending = 2;
                break;
            }
            // Inside this loop left is the mouse button and hides the panel coordinate of the same
            // name.
            const bool left = x->input_result == 1;
            if (t()->panel_poll() == 1) {
                const int key = x->panel_result;
                if (key == -2) {
                    // The new width runs from the panel's edge to the pointer: 260 pixels with
                    // cells of 10 make 26 columns, and fewer than 10 are not accepted.
                    const double width = std::fabs(x->panel_rect[0] - x->cursor_x) / panel_cell_width();
                    columns = std::max(static_cast<int>(std::lround(width)), 10);
                    rebuild = true;
                } else if (key == 101) {
                    if (t()->prompt_wait_input(sj("各コマンドのデフォルトのイメージに差し替えますか？").c_str()) == 1)
                        slots.restore_pictures();
                    rebuild = true;
                } else if (key == 500) {
                    // The text is already in the slot through the bound pointer; only the flag is
                    // missing.
                    slots.changed = true;
                } else if (key >= 600 && key < 620) {
                    slots.selected = key - 600;
                    rebuild = true;
                }
                // A click taken by the panel must not go on to the pop-up test below, which would
                // treat it as a click outside and end the command.
                continue;
            }
            const FloatBar* popup = x->popup_bar;
            const int px = static_cast<int>(std::lround(x->cursor_x)), py = static_cast<int>(std::lround(x->cursor_y));
            int in_extension = 0;
            const int index = floatbar_contains(popup, px, py) == 1 ? popup_button_at(px, py, &in_extension) : -1;
            if (index < 0) {
                ending = left ? 1 : 2;
                break;
            }
            const IconButton* b = x->icon_buttons[index];
            if (b != nullptr && std::strcmp(gbutton_setup_text_of(b->keys[0]), "J1") == 0) {
                // The page-switch button turns the page (or the side column's).
                FloatBar* bar = x->popup_bar;
                if (in_extension == 1) {
                    const int pages = std::max(bar->page_count, 1);
                    // The remainder of a negative number is negative in C++, hence the added
                    // pages: from page 0 of 5, one step back gives -1, then 4.
                    bar->extend_show_page = ((bar->extend_show_page + (left ? 1 : -1)) % pages + pages) % pages;
                } else {
                    floatbar_cycle_page(4, left ? 1 : -1);
                }
                floatbar_show_at(4, bar->x, bar->y, 0);
                continue;
            }
            // Only a left click fills a slot. A right click on a button, or a left one with no
            // slot selected, just gives the sound.
            if (left && slots.take(index)) {
                rebuild = true;
            } else {
                t()->play_notice_sound();
            }
        }
        // Runs after each pass of the inner loop, so a new width is stored even when the slots are
        // discarded later.
        t()->host_ini_write_double("GUN_NF", columns, nullptr, nullptr);
        t()->panel_reset();
        if (rebuild) continue;
        if (!slots.changed) return;
        if (ending == 1) {
            // Any answer but 1 goes back to the panel with the edits still there.
            if (t()->prompt_wait_input(sj("データの変更がありました。記録します。").c_str()) != 1) continue;
            std::string failed;
            if (slots.commit(&failed) != 1)
                t()->host_message_box((sj("Ｇボタンの絵を書き込めません。\n") + failed).c_str(), sj("エラー").c_str(),
                                      platform::MB_OK_ONLY | platform::MB_ICON_ERROR);
            return;
        }
        // On 1 the edits are dropped with the slots object; otherwise the loop builds the panel
        // again.
        if (t()->prompt_wait_input(sj("データの変更がありました。がこのまま終わりますか？").c_str()) == 1) return;
    }
}
