// The layer commands of laytools: LAYCHANGE, the layer editing grid.
#pragma once

namespace laytools {

void edit_layers();
// The repaint step of the grid (from UDRAW while LAYCHANGE draws the view).
void layer_grid_repaint();

}  // namespace laytools
