/*
 * Carries layer data between a drawing record and a LayerNameTable, and rewrites the layer byte of
 * primitives when layers get new numbers. Names and group texts go through host calls, while
 * colours, styles and flags are stored straight into the record's arrays. The table and
 * renumbering functions raise the modified flag, the first two only when a value really differs.
 * The display functions leave the stored data alone and steer drawing through the record's disp_
 * fields.
 */
#include "plugins/aids/tierbook/table_drawing.h"

#include <cstring>

#include "plugins/aids/tierbook/layer_table.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/state_fields.h"

namespace tierbook {

namespace {

using plugkit::host;

// A null pointer reads as an empty text, so an unset name and an empty one compare equal in
// apply_layer_table.
std::string drawing_text(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

LayerNameTable table_of_drawing(const ZumenRecord* z)
{
    LayerNameTable t;
    for (int i = 0; i < kNamedLayers; ++i) {
        LayerName& e = t.layers[i];
        e.name = drawing_text(z->layer_name[i]);
        e.group = drawing_text(z->layer_group_name[i]);
        e.colour = z->layer_color[i];
        e.style = z->layer_style[i];
    }
    return t;
}

// Compares before writing, so applying a table just loaded by table_of_drawing makes no host calls
// and leaves the modified flag as it was.
bool apply_layer_table(ZumenRecord* z, const LayerNameTable& table)
{
    bool changed = false;
    for (int i = 0; i < kNamedLayers; ++i) {
        const LayerName& e = table.layers[i];
        if (e.name != drawing_text(z->layer_name[i])) {
            host<&Xproc::xtov_set_layer_name>(z, i, e.name.c_str());
            changed = true;
        }
        if (e.group != drawing_text(z->layer_group_name[i])) {
            host<&Xproc::xtov_set_layer_group>(z, i, e.group.c_str());
            changed = true;
        }
        if (e.colour != z->layer_color[i]) {
            z->layer_color[i] = e.colour;
            changed = true;
        }
        if (e.style != z->layer_style[i]) {
            z->layer_style[i] = e.style;
            changed = true;
        }
    }
    if (changed) plugkit::modified() = 1;
    return changed;
}

// The low byte of a type word is the layer: 0x0203 with new_of[3] = 7 becomes 0x0207. In the
// attribute word the colour sits in bits 8 to 15 and the style in bits 0 to 7, so 0x0502 given
// colour 3 and style 4 becomes 0x0304.
bool renumber_primitives(ZumenRecord* z, const int new_of[kNamedLayers], const LayerNameTable* colours,
                         const LayerNameTable* styles)
{
    int32_t* type = z->slot_array[0];
    int32_t* attributes = z->slot_array[2];
    bool changed = false;
    // The end mark 0xFFFF has to be tested before the sign test below. As a 16-bit signed value it
    // is -1, so that test would merely skip it and the loop would run on past the end.
    for (int i = 0; (type[i] & 0xFFFF) != 0xFFFF; ++i) {
        if (static_cast<int16_t>(type[i] & 0xFFFF) <= 0) continue;  // free, marks, continuations
        const int layer = new_of[type[i] & 0xFF] & 0xFF;
        if (layer != (type[i] & 0xFF)) {
            type[i] = (type[i] & ~0xFF) | layer;
            changed = true;
        }
        // The lookup uses the new layer number, so a moved primitive takes the colour of the layer
        // it arrives in. A colour of -1 leaves the primitive's own colour, while 0 is a real
        // colour.
        if (colours != nullptr && colours->layers[layer].colour >= 0) {
            const int32_t c = (attributes[i] & ~0xFF00) | ((colours->layers[layer].colour & 0xFF) << 8);
            changed |= c != attributes[i];
            attributes[i] = c;
        }
        if (styles != nullptr && styles->layers[layer].style > 0) {
            const int32_t s = (attributes[i] & ~0xFF) | (styles->layers[layer].style & 0xFF);
            changed |= s != attributes[i];
            attributes[i] = s;
        }
    }
    if (changed) plugkit::modified() = 1;
    return changed;
}

// With old_of[0] = 5, layer 0 takes the flags of layer 5 and new_of[5] becomes 0, which sends the
// primitives of layer 5 to layer 0. old_of must hold each layer number once, otherwise entries of
// new_of stay unset. Of the table only the names are written here.
void apply_layer_sort(ZumenRecord* z, const LayerNameTable& sorted, const int old_of[kNamedLayers])
{
    int32_t shown[kNamedLayers], locked[kNamedLayers], paint[kNamedLayers], exists[kNamedLayers];
    int new_of[kNamedLayers];
    for (int n = 0; n < kNamedLayers; ++n) {
        shown[n] = z->disp_layer[old_of[n]];
        locked[n] = z->lock_layer[old_of[n]];
        paint[n] = z->paint_layer_color[old_of[n]];
        exists[n] = z->layer_exist[old_of[n]];
        new_of[old_of[n]] = n;
    }
    // The flags were gathered in separate arrays first, because reordering in place would
    // overwrite entries still to be read.
    std::memcpy(z->disp_layer, shown, sizeof shown);
    std::memcpy(z->lock_layer, locked, sizeof locked);
    std::memcpy(z->paint_layer_color, paint, sizeof paint);
    // The in-use flags move with their layers (no pass over the drawing).
    std::memcpy(z->layer_exist, exists, sizeof exists);
    for (int n = 0; n < kNamedLayers; ++n)
        host<&Xproc::xtov_set_layer_name>(z, n, sorted.layers[n].name.c_str());
    renumber_primitives(z, new_of, nullptr, nullptr);
    plugkit::modified() = 1;
}

void make_row_active(ZumenRecord* z, const LayerNameTable& table, int layer, ActiveSwitches on)
{
    if (layer < 0 || layer >= kNamedLayers) return;
    const LayerName& e = table.layers[layer];
    z->active_layer = layer;
    if (on.group && !e.group.empty()) {
        bool search = false;
        const int g = group_of_text(e.group, search);
        // When the group text asks for a search, the host call supplies the group, starting from
        // g; otherwise g is the group itself. A result of 0 or less leaves the active group as it
        // is.
        const int group = search && g >= 0 ? host<&Xproc::find_free_group>(g) : g;
        if (group > 0) z->active_group = group;
    }
    if (on.colour && e.colour >= 0) z->active_color = e.colour;
    if (on.style && e.style >= 0) z->active_style = e.style;
}

void grey_display(ZumenRecord* z, bool on)
{
    z->disp_line_color = on ? kGreyColour : -1;
    z->disp_text_color = on ? kGreyColour : -1;
    if (on) z->disp_layer_number = -1;
    host<&Xproc::host_redraw_view>();
}

// Sets the three display fields for one draw and puts them back, so a grey display switched on
// earlier stays in force. A layer of -1 draws nothing, which lets callers pass the result of
// selected_layer without testing it.
void draw_layer_in(ZumenRecord* z, int layer, int colour)
{
    if (layer < 0 || layer >= kNamedLayers) return;
    const int32_t line = z->disp_line_color, text = z->disp_text_color, number = z->disp_layer_number;
    z->disp_line_color = z->disp_text_color = colour;
    z->disp_layer_number = layer;
    plugkit::last_primitive() = 0;
    host<&Xproc::draw_current_primitive_temp>();
    z->disp_line_color = line;
    z->disp_text_color = text;
    z->disp_layer_number = number;
}

}  // namespace tierbook
