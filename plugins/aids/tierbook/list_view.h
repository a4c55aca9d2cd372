// The layer list that the layer tools draw into the parameter panel's
// picture: one row per layer in the display order (row number, layer
// number with "*" for a layer holding primitives, group text, colour
// swatch and number, line-style sample and number, name), the selected row
// in the panel's highlight colours, and the scroll bar beside it.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"
#include "plugins/aids/tierbook/layer_name_file.h"
#include "plugins/aids/tierbook/layer_table.h"

namespace tierbook {

// Where the texts of a row stand, in panel columns from the list's left
// edge (-1: not shown).
struct ListColumns {
    double layer, group, swatch, colour, sample, style, name;
};
constexpr ListColumns kTierbookColumns = {5, 10, 17, 19, 21.5, 24, 28};
constexpr ListColumns kLChangeColumns = {5, -1, 10.5, 12, 14.5, 17, 21};

struct ListView {
    ListColumns columns = kTierbookColumns;
    int first_panel_row = 2;  // the panel row of the list's first row
    int rows = 1;             // rows shown
    double x = 0, y = 0;      // the list's top left corner in the panel picture
    double width = 0;         // the rows' width, without the scroll bar
    double w = 8, h = 16;     // column width and row height
    ScrollBar bar;
    double bar_x = 0, bar_width = 0;
    int top = 0;        // the first row shown
    int selected = -1;  // the selected row (a place in `order`), -1 none
    int order[kNamedLayers] = {};
};

// The list's place for a panel of `columns` columns whose list takes
// `rows` rows from panel row `first_row`.
void place_list(ListView& v, int first_row, int rows, int columns);

// Draws every row shown and the scroll bar, and puts them on the screen.
void draw_list(const ListView& v, const LayerNameTable& table, const ZumenRecord* z);

// The place in `order` of the row under panel pixel y, or -1.
int row_at(const ListView& v, double y);
// The layer of the selected row, or -1.
int selected_layer(const ListView& v);
// The place in the order of a layer.
int place_of(const ListView& v, int layer);

// A click on the scroll bar at panel pixel y (left or right button): the
// first row moves; a press on the thumb drags it while the button is held.
void scroll_bar_click(ListView& v, const LayerNameTable& table, const ZumenRecord* z, double y, bool left);

}  // namespace tierbook
