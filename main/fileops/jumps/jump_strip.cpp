#include "main/fileops/jumps/jump_strip.h"

#include <cmath>
#include <string>

#include "main/fileops/images/image_services.h"
#include "main/fileops/jumps/jump_editor.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/table/panel_records.h"
#include "main/host/table/xproc.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_services.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/widgets/widgets.h"
#include "main/shell/app/menu_commands.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr int kWhite = 0xFFFFFF;

void jump_strip_notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

// One input through the table (slot 496) with the text in the message line.
int wait_input(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str());
    return prompt_wait_input(text.c_str());
}

// The strip's picture: jump.bmp of the system folder stretched to the
// strip, or a white picture saying the file is missing.
OffscreenBitmap* strip_picture(int w, int h)
{
    const Xval* x = host_xval();
    OffscreenBitmap* picture = offscreen_create(nullptr, w, h, kWhite, OFFSCREEN_SAME_SIZE);
    if (picture == nullptr || x == nullptr) return picture;
    const std::string path = std::string(x->system_folder) + "jump.bmp";
    OffscreenBitmap* file = bitmap_load_bmp_file(nullptr, path.c_str());
    if (file != nullptr && file->dc != nullptr && picture->dc != nullptr) {
        stretch_blit(picture->dc, 0, 0, w, h, file->dc, 0, 0, file->width, file->height,
                     platform::BLT_SRCCOPY);
    } else if (picture->dc != nullptr) {
        const char* text = "No JUMP.BMP";
        picture->dc->text_out(1, 1, text, 11);
    }
    offscreen_free(file);
    return picture;
}

struct Strip {
    Widget* widget = nullptr;
    int x = 0, y = 0, h = 16;

    void place(int left, int top)
    {
        x = left;
        y = top;
        screen_rect_clamp_to_view(&x, &y, 4 * h, h);
        widget->left = x;
        widget->top = y;
        widget->right = x + 4 * h - 1;
        widget->bottom = y + h - 1;
    }
    bool contains(double px, double py) const
    {
        return px >= x && px < x + 4 * h && py >= y && py < y + h;
    }
};

// The prompt while the strip waits: the current drawing's path and comment
// while the name is shown.
std::string strip_prompt(const JumpList& list)
{
    const ZumenRecord* z = host_current_drawing();
    if (list.show_name != 1 || z == nullptr) return {};
    return shell_shown_path(z->file_path) + " [" + z->drawing_comment + "]";
}

// A click inside the strip; 0 ends the command.
int strip_click(Strip& strip, JumpList& list, double px, int button)
{
    switch (jump_strip_zone(static_cast<int>(px) - strip.x, strip.h)) {
    case 0: {  // drag: the strip follows the next click
        widget_erase(strip.widget);
        const Xval* x = host_xval();
        const double dx = strip.x - px, dy = strip.y - x->cursor_y;
        wait_input(std::string());
        strip.place(static_cast<int>(std::lround(x->cursor_x + dx)),
                    static_cast<int>(std::lround(x->cursor_y + dy)));
        widget_draw(strip.widget, 1);
        return 1;
    }
    case 1: {
        const int index = list.current + (button == 1 ? 1 : -1);
        if (list.count <= 0 || index < 0 || index >= list.count)
            jump_strip_notice_sound();
        else
            jump_to_entry(index);
        return 1;
    }
    case 2:
        list.show_name = list.show_name == 1 ? 0 : 1;
        return 1;
    case 3: {
        widget_erase(strip.widget);
        const int chosen = jump_list_edit();
        if (chosen < 0) return 0;
        const int button_left = host_xval()->input_result == 1;
        widget_draw(strip.widget, 1);
        if (button_left) jump_list_go_to_drawing(jump_entry_path(list, chosen), 0, chosen);
        return 1;
    }
    default:
        return 1;
    }
}

}  // namespace

int jump_strip_zone(int x, int h)
{
    if (h <= 0 || x < 0 || x >= 4 * h) return -1;
    return x / h;
}

int jump_strip_height(double magnification)
{
    const long h = std::lround(magnification * 16.0);
    return h < 1 ? 1 : h > 400 ? 400 : static_cast<int>(h);
}

void cmd_show_jump_list()
{
    JumpList* list = jump_list_of_host();
    Xval* x = host_xval();
    if (list == nullptr || x == nullptr) return;
    Strip strip;
    strip.h = jump_strip_height(x->panel_zoom);
    strip.widget = widget_create(nullptr, x->cursor_x, x->cursor_y, 4 * strip.h, strip.h, 0, 98, -1);
    if (strip.widget == nullptr) return;
    strip.widget->anchor_mode = 1;
    strip.widget->anchor_x = strip.widget->anchor_y = 0;
    strip.widget->picture = strip_picture(4 * strip.h, strip.h);
    strip.place(static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y));
    widget_draw(strip.widget, 1);
    for (;;) {
        host_update_document_title(0);
        wait_input(strip_prompt(*list));
        if (host_exit_requested()) break;
        const int button = x->input_result;
        const double px = x->cursor_x, py = x->cursor_y;
        if (button != 1 && button != 2) break;
        if (!strip.contains(px, py)) {
            if (button == 2) break;
            if (jump_to_linked_file(x->click_x, x->click_y) != 1) host_warning_sound();
            continue;
        }
        if (strip_click(strip, *list, px, button) == 0) break;
    }
    widget_erase(strip.widget);
    widget_unlink(strip.widget);
}
