/*
 * Lets the user edit four attributes of the current drawing through a small panel. The rows are
 * bound to local copies, so the record keeps its old values while the panel loop runs. After the
 * loop the copies are written back and the info sheet is redrawn from the new state. A missing
 * host state or drawing ends the command silently, a panel already shown ends it with the error
 * sound.
 */
#include "main/commands/attributes.h"

#include "main/commands/command_support.h"
#include "main/host/table/float_bar_record.h"
#include "main/shell/sheet/info_sheet.h"

using namespace builtin_cmd;

void cmd_active_attributes()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    // The parameter panel belongs to another command while it is open.
    if (x->panel_bar != nullptr && x->panel_bar->shown != 0) {
        t()->play_error_sound();
        return;
    }
    int layer = z->active_layer, group = z->active_group, colour = z->active_color, style = z->active_style;
    const std::string title = sj("ｱｸﾃｨﾌﾞ属性のｾｯﾄ");
    hw_panel_begin(5, 20, -1, -1);
    add_control(0, 0, 19, kLabel, 0, title.c_str(), 0, 0, 0, 0, nullptr, 0);
    hw_panel_add_layer_row(1, &layer, nullptr, 0);
    hw_panel_add_group_row(2, &group, nullptr, 0);
    hw_panel_add_color_row(3, &colour, nullptr, 0);
    hw_panel_add_line_style_row(4, &style, nullptr, 0);
    t()->panel_redraw_all();
    while (panel_input()) {
    }
    t()->panel_reset();
    // Written back without a look at input_result, so a right click keeps the edits just as a left
    // click does.
    z->active_layer = layer;
    z->active_group = group;
    z->active_color = colour;
    z->active_style = style;
    infosheet_draw(1);
}
