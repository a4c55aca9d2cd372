// Which tile of the layer grid and which zone of it a pointer position
// hits.  A tile's left and right strips (16 pixels) move a picked layer
// before or after it, its middle picks it up or swaps with it, and the
// squares at its bottom left toggle the shown and locked flags and set the
// fill colour; its bottom band renames it.  Pure.
#pragma once

#include <cstdint>

namespace laytools {

enum TileZone : int {
    kZoneBefore = -1,
    kZoneMiddle = 0,
    kZoneAfter = 1,
    kZoneFill = 10,
    kZoneName = 12,
    kZoneShown = 21,
    kZoneLocked = 22,
};

struct GridLayout {
    int tile_width, tile_height, across;
    int grid_start;             // list position of the top-left tile
    const int* layer_list;      // 256 entries, -1 unused
    const int32_t* locked;      // the drawing's locked flags
    int selected;               // the layer picked up, -1 none
};

struct TileHit {
    int layer = -1;  // -1: no tile
    int zone = 0;
};

TileHit hit_tile(const GridLayout& g, int x, int y);

}  // namespace laytools
