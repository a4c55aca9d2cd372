// The layer table against the drawing: loaded from the drawing's layer
// names, group texts, colours and styles and written back into them, the
// layers renumbered in every live primitive, the active layer taken from a
// row, and the grey display with one layer in yellow.
#pragma once

#include "main/host/table/xval.h"
#include "plugins/aids/tierbook/layer_name_file.h"

namespace tierbook {

LayerNameTable table_of_drawing(const ZumenRecord* z);
// Writes what differs into the drawing; true (and drawing_changed) when
// anything did.
bool apply_layer_table(ZumenRecord* z, const LayerNameTable& table);

// Every live primitive's layer byte l becomes new_of[l]; with colours
// (styles), a primitive takes the colour (style) of its new layer when
// it is given (colour 0 or more, style above 0).  True when any changed.
bool renumber_primitives(ZumenRecord* z, const int new_of[kNamedLayers], const LayerNameTable* colours,
                         const LayerNameTable* styles);

// The layer order of a sort (old_of[n]: the layer now numbered n) carried
// into the drawing: shown, locked and paint tables, names, every primitive.
void apply_layer_sort(ZumenRecord* z, const LayerNameTable& sorted, const int old_of[kNamedLayers]);

// The row's layer made active, with group, colour and style as the
// switches say.
struct ActiveSwitches {
    bool group = false, colour = false, style = false;
};
void make_row_active(ZumenRecord* z, const LayerNameTable& table, int layer, ActiveSwitches on);

// The view drawn in grey (on) or in the drawing's colours (off).
void grey_display(ZumenRecord* z, bool on);
// One layer drawn over the view in a colour (0x00BBGGRR).
void draw_layer_in(ZumenRecord* z, int layer, int colour);

constexpr int kGreyColour = 0x808080;
constexpr int kYellowColour = 0x00FFFF;

}  // namespace tierbook
