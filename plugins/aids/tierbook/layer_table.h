// The layer tools' table on its own: the list's orders, sorting the layers
// by name, the renumbering of LChange, the layer-set table's lines (".LAT")
// as the layer tools read them, the list's cells and its scroll bar.  Pure,
// for the commands, their tests and the fuzz target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/aids/tierbook/layer_name_file.h"

namespace tierbook {

// The list's order (`field`): 0 by layer number, 1 named layers first, then
// unnamed layers that hold primitives, then the rest, 2 by name without
// regard to letter case, unnamed layers last; ties in number order.
void display_order(const LayerNameTable& table, const int32_t exists[kNamedLayers], int field,
                   int order[kNamedLayers]);

// Sorts layers 1..255 by name (layer 0 stays; unnamed layers after named
// ones; names in byte order).  old_of[n] is the layer whose entry now
// stands at n; true when anything moved.
bool sort_by_name(LayerNameTable& table, int old_of[kNamedLayers]);

// LChange's map: each named layer i of the drawing goes to the first entry
// j of the file's table with the same name (letter case aside), and j takes
// layer i's shown flag; other layers keep their number.
void renumber_by_name(const std::string drawing_names[kNamedLayers], const LayerNameTable& file,
                      const int32_t shown[kNamedLayers], int map[kNamedLayers], int32_t new_shown[kNamedLayers]);

// A layer-set table's lines: five pages, a title line and ten items of
// eight lines each (name, layer, group, colour, line type and three lines
// skipped); an item with a layer 0..255 sets that layer's name and group,
// its colour when 1..15 and its style when 1..8.  The table is reset first.
LayerNameTable read_layer_set_lines(const std::vector<std::string>& lines);
// A number line of a layer-set table: its leading integer ("12.000000" is
// 12, "abc" 0; out of the int range: -1).
int layer_set_number(const std::string& line);

// The group a row's group text makes active: a number, or for "*n" the
// start n of the search for a free group (`search` set); -1 for no number.
int group_of_text(const std::string& text, bool& search);

// The cell of Tierbook's list under a click `offset` pixels right of the
// list's left edge, columns `w` pixels wide.
enum class ListCell { kNone, kLayer, kGroup, kColourSwatch, kColourNumber, kStyleSample, kStyleNumber, kName };
ListCell list_cell_at(double offset, double w);

// The list's scroll bar: arrows of one row at both ends, the thumb between.
struct ScrollBar {
    double top = 0;     // pixels of the bar's top edge
    double height = 0;  // of the whole bar, arrows included
    double arrow = 0;   // height of one arrow
    int rows = 1;       // rows shown
};
// The thumb's top and height.
void thumb_of(const ScrollBar& bar, int first_row, double& top, double& height);
// The first row after a click at y: left or right button.
int scrolled_first_row(const ScrollBar& bar, int first_row, double y, bool left);
// The first row for the thumb dragged to y.
int dragged_first_row(const ScrollBar& bar, double y);
int clamped_first_row(int first_row, int rows);

}  // namespace tierbook
