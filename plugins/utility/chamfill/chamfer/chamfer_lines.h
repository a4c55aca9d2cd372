// The two lines of a corner in the drawing: their points, drawing and
// highlighting them, their attributes, and the input of the corner's plan
// taken from them.
#pragma once

#include <cstdint>

#include "plugins/utility/chamfill/chamfer/chamfer_state.h"
#include "plugins/utility/chamfill/chamfer/corner_geometry.h"

namespace chamfill {

CornerPt chamfer_line_start(int index);
CornerPt chamfer_line_end(int index);
void chamfer_set_line_start(int index, CornerPt p);  // rounded by the host
// last_written := the line, draw_mode := mode (2 erase, 3 draw), drawn.
void chamfer_draw_line(int index, int mode);
// Shows the line in colour 7, style 1 while a prompt refers to it; its
// word 2 is kept for chamfer_unhighlight.
int32_t chamfer_highlight(int index);
void chamfer_unhighlight(int index, int32_t kept_word2);

// Layer, group, colour and line style of a line.
struct ChamferLook {
    int layer = 0, group = 0, colour = 0, style = 0;
};
ChamferLook chamfer_look_of(int index);
ChamferLook chamfer_active_look();
void chamfer_set_active(const ChamferLook& look);

// The plan's input for the lines of the working state (first points toward
// the corner) and the current type and setbacks.
CornerInput chamfer_input_of(const ChamferSettings& s, const ChamferWork& w, CornerPt l1a, CornerPt l1b,
                             CornerPt l2a, CornerPt l2b);

}  // namespace chamfill
