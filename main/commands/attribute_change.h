// Changing the layer, group, colour, line style and paint code of selected
// primitives, to values on the panel (typed, or taken from a primitive) or
// to the active attributes.  The layer can go to a free layer, the group
// to one free group or to a new group for each group the primitives had.
// The panel's settings are kept in the main settings file.
#pragma once

void cmd_attribute_change();

// The settings of the command (keys of the main settings file).
struct AttributeChangeSettings {
    int layer_ch_mode = 1, group_ch_mode = 1, color_ch_mode = 1, style_ch_mode = 1, paint_ch_mode = 1;
    int active_sw = 0, keizoku_sw = 1;
    int old_layer = 1, old_group = 1, old_color = 1, old_style = 1, old_paint = 0;
};
