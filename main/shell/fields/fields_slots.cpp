/*
 * Connects the field builders to the host: one function puts their addresses into the callback
 * table, the other hands over the functions that forget the name tables.
 */
#include "main/shell/fields/fields_slots.h"

#include "main/host/state/host_neighbours.h"
#include "main/shell/fields/attribute_fields.h"
#include "main/shell/fields/selection_mode_fields.h"
#include "main/shell/fields/string_choices.h"

void fields_fill_callback_slots(Xproc* t)
{
    // A null table is left alone. Entries not named here keep what they held, so the table's other
    // parts may be filled before or after.
    if (t == nullptr) return;
    t->panel_add_selection_modes = panel_add_selection_modes;  // 298
    t->panel_add_selection_modes_numbered = panel_add_selection_modes_numbered;  // 299
    t->panel_add_layer_row = panel_add_layer_row;  // 301
    t->panel_add_group_row = panel_add_group_row;  // 302
    t->panel_add_color_row = panel_add_color_row;  // 303
    t->panel_add_line_style_row = panel_add_line_style_row;  // 304
    t->set_string_choices = set_string_choices;  // 305
    t->free_string_range = free_string_range;  // 306
    t->panel_add_layer_field = panel_add_layer_field;  // 532
    t->panel_add_group_field = panel_add_group_field;  // 533
    t->panel_add_color_field = panel_add_color_field;  // 534
    t->panel_add_line_style_field = panel_add_line_style_field;  // 535
}

void fields_install_hooks()
{
    HostNeighbours& h = host_neighbours();
    h.panel_labels_reset = attribute_names_reset;
    h.panel_labels_free = attribute_names_free;
}
