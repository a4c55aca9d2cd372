/*
 * Puts the sheet's show, hide and click functions and the three pickers into a callback table, and
 * hands the sheet's drawing function to the host neighbours, which hold it outside that table.
 */
#include "main/shell/sheet/sheet_slots.h"

#include "main/host/state/host_neighbours.h"
#include "main/shell/sheet/attribute_pickers.h"
#include "main/shell/sheet/info_sheet.h"

void sheet_fill_callback_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->infosheet_show = infosheet_show;  // 290
    t->infosheet_bar_hide = infosheet_hide;  // 291
    t->infosheet_handle_click = infosheet_click;  // 292
    t->colour_pick = colour_pick;  // 498
    t->line_style_pick = line_style_pick;  // 499
    t->snap_mode_pick = snap_mode_pick;  // 500
}

void sheet_install_hooks() { host_neighbours().infosheet_draw = infosheet_draw; }
