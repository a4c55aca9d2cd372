// The grid (mesh) of the view: dots at the grid spacing of the current
// drawing, thinned so that neighbouring dots are more than 10 pixels apart,
// with the label "mesh[x,y]" of the drawn steps.
#pragma once

#include "main/host/table/xval.h"

// Switches grid_on and draws (or erases) the grid on the view surface.
void host_toggle_grid();
// Draws (show 1) or erases (show 0) the grid and its label on a device
// context (null: the view surface); returns mesh_size.
int host_draw_grid(int show, HostDC dc);
