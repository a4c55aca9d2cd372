// The run state of LAYCHANGE (one command run; the plug-in is loaded
// afresh for every run): its settings, the list of layers in grid order,
// the working copies of the shown flags and names, what the start saved to
// put back at the end, and the geometry of the grid.
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/plugin_abi.h"
#include "plugins/utility/laytools/layers/chooser_colours.h"
#include "plugins/utility/laytools/layers/layer_moves.h"
#include "plugins/utility/laytools/layers/tile_hits.h"

namespace laytools {

struct LayerRun {
    // Settings (section "LAYCHANGE").
    int32_t tiles_across = 5, start_layer = 0, list_all = 1, zoom_mode = 0;
    int layer_list[kLayerCount] = {};
    int list_count = 0;
    int grid_start = -1;
    int32_t layer_in_use[kLayerCount] = {};
    int32_t shown_edit[kLayerCount] = {};
    int32_t shown_saved[kLayerCount] = {};
    int32_t fill_saved[kLayerCount] = {};
    int32_t locked_saved[kLayerCount] = {};
    int32_t layer_origin[kLayerCount] = {};
    char* name_edit[kLayerCount] = {};
    int tile_x[kLayerCount] = {}, tile_y[kLayerCount] = {};
    int selected_layer = -1, other_layer = -1;
    int tile_width = 1, tile_height = 1;
    OffscreenBitmap* tile_bitmap = nullptr;
    int grid_margin = 0;
    double view_width_saved = 0, view_height_saved = 0;
    double window_y_saved = 0;
    double extents[4] = {};
    double pixels_per_unit = 1;
    double saved_window[4] = {};
    std::string saved_wheel_forward, saved_wheel_back;
    double saved_pan_ratio = 0;
    int rebuild_requested = 0;
    bool names_applied = false;
    // The colour dialog of this load.
    uint32_t last_chosen_colour = kFirstChosenColour;
    ClassicRandom random;
};

// The state of this load (it lives from StartDLL to EndDLL).
LayerRun& layer_run();

// The tables that travel with a layer, over the run and the drawing.
LayerBook layer_book();
// The primitives' type words of the current drawing.
TypeWords drawing_type_words();
// layer_in_use and layer_list rebuilt from the drawing and list_all.
void rebuild_layer_list();
// The first list position whose layer is at least start_layer (none: the
// last position).
int list_position_from(int start_layer);

// ---- the grid (layer_grid.cpp) ----
// The device context the view shows.
HostDC view_device();
// Tile size from the view's size, tiles_across and the margin.
void measure_tiles();
// The grid from grid_start on the device context.
void draw_grid(HostDC dc);
// One tile again at its place on the view, with its own grey pen.
void redraw_tile(int layer);
// The repaint step (UDRAW, and after the panel's keys).
void repaint_grid(HostDC dc);
// Left button held to the right of the grid: every 10 pixels of vertical
// drag move the grid by one row.
void drag_grid();

// ---- the tiles (tile_operations.cpp) ----
// An input with the pointer over the grid.
void tile_input();
// "ＯＫ" and "名称更新": the edited names into the drawing.
void apply_layer_names();
// "ｷｬﾝｾﾙ": every primitive back on its layer of the start, the shown, fill
// and locked tables as they were.
void revert_layer_edits();

}  // namespace laytools
