/*
 * Turns a pointer position into a layer and a zone of its tile. The cell gives a list position,
 * the list gives the layer, and the place within the tile picks an entry of the zone table. A
 * locked layer narrows the answer: its middle cannot be picked up, and while a layer is held only
 * the side strips respond, naming the first or last layer of the locked run.
 */
#include "plugins/utility/laytools/layers/tile_hits.h"

namespace laytools {

namespace {

int hits_zone(int v, int h)
{
    static const int zones[4][3] = {{kZoneBefore, kZoneMiddle, kZoneAfter},
                                    {kZoneShown, kZoneMiddle, kZoneAfter},
                                    {kZoneLocked, kZoneMiddle, kZoneAfter},
                                    {kZoneFill, kZoneName, kZoneName}};
    return zones[v][h];
}

}  // namespace

TileHit hit_tile(const GridLayout& g, int x, int y)
{
    TileHit none;
    const int w = g.tile_width, hgt = g.tile_height, n = g.across;
    if (w <= 0 || hgt <= 0 || n <= 0 || x < 0 || y < 0) return none;
    const int c = x / w, r = y / hgt;
    if (c >= n || r >= n) return none;
    const long k = static_cast<long>(n) * r + g.grid_start + c;
    if (k < 0 || k > 255) return none;
    const int layer = g.layer_list[k];
    if (layer < 0 || layer > 255) return none;
    int h = 1;
    if (x <= c * w + 16) h = 0;
    if (x > c * w + w - 16) h = 2;
    const int bottom = (r + 1) * hgt;
    // Rows are 16-pixel bands counted from the bottom: in a top tile 80 high, y 65 to 79 is row 3,
    // 49 to 64 row 2 and 33 to 48 row 1.
    const int v = y > bottom - 16 ? 3 : y > bottom - 32 ? 2 : y > bottom - 48 ? 1 : 0;
    const int zone = hits_zone(v, h);
    if (g.locked[layer] != 0) {
        if (g.selected < 0) return zone == kZoneMiddle ? none : TileHit{layer, zone};
        if (zone == kZoneBefore) {
            int low = layer;
            while (low > 0 && g.locked[low - 1] != 0) --low;
            return {low, zone};
        }
        if (zone == kZoneAfter) {
            int high = layer;
            while (high < 255 && g.locked[high + 1] != 0) ++high;
            return {high, zone};
        }
        return none;
    }
    return {layer, zone};
}

}  // namespace laytools
