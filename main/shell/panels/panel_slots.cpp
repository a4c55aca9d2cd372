/*
 * Makes the panel, widget and value-input functions reachable through function pointers, so that
 * host code can call them without naming them. One function fills members of an Xproc table given
 * by the caller, the other sets hooks in the shared HostNeighbours object. Both just store
 * addresses and run none of the functions, so neither depends on the other having been called
 * first. The small local functions adapt calls whose form differs from that of the function behind
 * them.
 */
#include "main/shell/panels/panel_slots.h"

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/panels/panel_texts.h"
#include "main/shell/values/expression.h"
#include "main/shell/values/number_texts.h"
#include "main/shell/values/value_input.h"
#include "main/shell/widgets/widget_lists.h"
#include "main/shell/widgets/widgets.h"

namespace {

// Gathers twenty separate label arguments into the array that panel_add_option_buttons_list takes.
// The row spans the full panel width, which is the difference from add_option_buttons, where the
// caller gives the first and last column.
int add_option_row(int row, int* variable, int base, int key, const char* l1, const char* l2,
                   const char* l3, const char* l4, const char* l5, const char* l6, const char* l7,
                   const char* l8, const char* l9, const char* l10, const char* l11,
                   const char* l12, const char* l13, const char* l14, const char* l15,
                   const char* l16, const char* l17, const char* l18, const char* l19,
                   const char* l20)
{
    // The array keeps the argument order and passes null labels on as they are; the count handed
    // over is 20 however many labels are in use.
    const char* labels[20] = {l1, l2, l3, l4, l5, l6, l7, l8, l9, l10,
                              l11, l12, l13, l14, l15, l16, l17, l18, l19, l20};
    const Xval* x = host_xval();
    // Columns count from 0 and the last one is included, so a panel of 24 columns ends at 23. The
    // same 23 is used when there is no host state to ask.
    const int last = x != nullptr ? x->panel_columns - 1 : 23;
    return panel_add_option_buttons_list(row, 0, last, variable, base, key, labels, 20);
}

int add_option_buttons(int row, int first, int last, int* variable, int base, int key,
                       const char* l1, const char* l2, const char* l3, const char* l4,
                       const char* l5, const char* l6, const char* l7, const char* l8,
                       const char* l9, const char* l10, const char* l11, const char* l12,
                       const char* l13, const char* l14, const char* l15, const char* l16,
                       const char* l17, const char* l18, const char* l19, const char* l20)
{
    // A local array of pointers: the label texts are not copied here and stay the caller's. Its
    // size and the 20 passed below must change together.
    const char* labels[20] = {l1, l2, l3, l4, l5, l6, l7, l8, l9, l10,
                              l11, l12, l13, l14, l15, l16, l17, l18, l19, l20};
    return panel_add_option_buttons_list(row, first, last, variable, base, key, labels, 20);
}

// Gives the slot a plain function taking one int and returning nothing; a result from
// panel_redraw_row, if it has one, is dropped.
void redraw_row(int row) { panel_redraw_row(row); }

}  // namespace

// The number after each line is the slot number of that member. Members are set by name, so the
// order of the lines has no effect, and a function whose signature doesn't match its member fails
// to compile. Members not named here keep what they held, and a second call stores the same
// addresses again.
void panels_fill_callback_slots(Xproc* t)
{
    // Without a table there is nothing to fill, and the call does nothing.
    if (t == nullptr) return;
    t->panel_reset = panel_reset;  // 162
    t->panel_begin = panel_begin;  // 163
    t->panel_rebuild_in_place = panel_rebuild_in_place;  // 164
    t->host_set_text_pair = host_set_text_pair;  // 202
    t->set_panel_text_cursor = panel_set_text_cursor;  // 203
    t->panel_append_text_plain = panel_append_text_plain;  // 204
    t->panel_clear_text_rows = panel_clear_text_rows;  // 205
    t->panel_append_number = panel_append_number;  // 207
    t->panel_append_text = panel_append_text;  // 208
    t->panel_refresh_row = panel_refresh_row;  // 209
    t->host_clear_panel_bitmaps = host_clear_panel_bitmaps;  // 210
    t->panel_redraw_all = panel_redraw_all;  // 234
    t->panel_redraw_row = redraw_row;  // 235
    t->panel_poll = panel_poll;  // 236
    t->panel_clear_controls = panel_clear_controls;  // 237
    t->panel_remove_row = panel_remove_row;  // 238
    t->panel_activate = panel_activate;  // 239
    t->panel_deactivate = panel_deactivate;  // 240
    t->panel_add_control = panel_add_control;  // 241
    t->panel_add_real_row = panel_add_real_row;  // 242
    t->panel_add_int_row = panel_add_int_row;  // 243
    // This slot and the next point to the local adapters, because their callers pass labels one by
    // one rather than as an array.
    t->panel_add_option_row = add_option_row;  // 244
    t->panel_add_option_buttons = add_option_buttons;  // 245
    t->panel_refresh_bound_controls = panel_refresh_bound_controls;  // 246
    t->panel_draw_cell_box = panel_draw_cell_box;  // 247
    // Both box slots lead to the same function, so a change to panel_draw_cell_box reaches the
    // callers of either.
    t->panel_draw_cell_box2 = panel_draw_cell_box;  // 248
    t->input_value_in_message_line = input_value_in_message_line;  // 283
    t->free_number_for_value = free_number_for_value;  // 307
    t->layer_value_from_text = layer_value_from_text;  // 308
    t->group_value_from_text = group_value_from_text;  // 309
    t->show_choice_label = show_choice_label;  // 334
    t->evaluate_expression_text = evaluate_expression_text;  // 335
    t->host_widget_list_command = host_widget_list_command;  // 340
    // Replacing one of the widget entries affects only callers that go through the table. The
    // panel lists call widget_create, widget_draw and widget_destroy directly by name.
    t->widget_create = widget_create;  // 341
    t->widget_unlink = widget_unlink;  // 342
    t->widgets_free_all = widgets_free_all;  // 343
    t->widget_erase = widget_erase;  // 344
    t->widget_draw = widget_draw;  // 345
    t->host_draw_all_widgets = host_draw_all_widgets;  // 346
    t->host_find_widget_at = host_find_widget_at;  // 347
    t->widget_handle_click = widget_handle_click;  // 348
    t->widget_create_button = widget_create_button;  // 349
    t->widget_destroy = widget_destroy;  // 350
    t->input_text_in_edit_box = input_text_in_edit_box;  // 356
    t->widgets_hide_for_redraw = widgets_hide_for_redraw;  // 501
    t->widgets_redraw_marked = widgets_redraw_marked;  // 502
    t->panel_redraw_keyed = panel_redraw_keyed;  // 512
    t->panel_enable_keyed = panel_enable_keyed;  // 513
    t->panel_disable_keyed = panel_disable_keyed;  // 514
    t->panel_find_control = panel_find_control;  // 519
    t->widget_list_fill_folders = widget_list_fill_folders;  // 521
    t->panel_add_real_row_keyed = panel_add_real_row_keyed;  // 524
    // Stepping the TAGEXT label calls this function and its disabling partner directly, so it too
    // bypasses the table.
    t->panel_enable_controls = panel_enable_controls;  // 525
    t->panel_disable_controls = panel_disable_controls;  // 526
    t->panel_add_int_row_keyed = panel_add_int_row_keyed;  // 527
    t->panel_set_controls_enabled = panel_set_controls_enabled;  // 542
    t->panel_set_controls_by_group = panel_set_controls_by_group;  // 583
    t->panel_set_group_keys = panel_set_group_keys;  // 584
}

// Writes to the one object returned by host_neighbours, so there is no table to pass in and no
// null case. The hooks have to be installed before host code can reach these functions through
// them.
void panels_install_hooks()
{
    HostNeighbours& h = host_neighbours();
    // The create and free hooks are set as a pair, and so are the reset and free hooks of the
    // widgets below, so set-up and release stay with the same code.
    h.panel_controls_create = panel_controls_create;
    h.panel_controls_free = panel_controls_free;
    h.widgets_reset = widgets_reset;
    h.widgets_free = widgets_free;
    // The names differ here: the hook for value labels runs init_choice_labels.
    h.value_labels_init = init_choice_labels;
}
