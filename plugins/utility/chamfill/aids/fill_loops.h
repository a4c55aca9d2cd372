// The click loops of V3PAINT: painting, erasing and referring to the fill
// of a layer (the drawing's layer fill table) or of a group (its group fill
// text), each with one step of undo on the right button while it runs.
#pragma once

namespace chamfill {

// The layer fill value of the line-colour mark ("線色").
constexpr int kFillLineColourMark = -2;

// Paints the layers of the primitives clicked with `value` (a colour or the
// line-colour mark) until the right button with nothing to undo, a click
// on nothing or a second click on the layer just painted.
void fill_layer_paint_loop(int value);
// Takes the colour fills off the layers clicked.
void fill_layer_erase_loop();
// Paints the groups clicked with the colour through their group fill text.
void fill_group_paint_loop(int colour);
// Takes the group fill texts out of the groups clicked.
void fill_group_erase_loop();
// The colour of the layer or group clicked; `given` when the user ends
// with the right button.
int fill_layer_reference_loop(int given);
int fill_group_reference_loop(int given);

// Sets one layer's fill with the layer's primitives drawn again; gives the
// fill it had.  A layer outside 0..255 changes nothing.
int fill_set_layer(int layer, int value);

// The group fill texts of the whole drawing deleted (hidden layers too);
// gives how many.
int fill_delete_group_texts();

}  // namespace chamfill
