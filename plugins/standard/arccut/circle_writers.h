// What the circle and arc commands of arccut share: the writers of an arc
// and of a line at a given slot, followed by an end marker, and the pattern
// of their rubber bands, which rebuild a preview block one slot past the
// end of the drawing and draw it in exclusive-or.
#pragma once

#include "plugins/standard/common/state_fields.h"

namespace arccut {

// Writes a circle or arc (angles in degrees; equal angles: the full circle)
// at `index` of the current drawing and the end marker into index + 2.
// keep = true takes the drawing's active attributes; false gives the guide
// look (layer 255, colour 7, line style 1) in the active group.  With
// `suppress` the primitive is written but not drawn.
void write_arc_at(bool suppress, bool keep, int index, double cx, double cy, double radius, double start,
                  double end);
// The same for a line, with the end marker into index + 1.
void write_line_at(bool suppress, bool keep, int index, double x1, double y1, double x2, double y2);

// The state of the running command's rubber band (module variables, so
// every run starts from zero).
struct RubberState {
    stdcmd::Point first;   // centre or first point
    stdcmd::Point second;  // the point given after it
    int preview = -1;      // first slot of the preview block
    bool drawn = false;    // toggled by every call of the hook
};
RubberState& rubber();

// Starts a new rubber band: the preview one slot past the end marker.
void rubber_start(stdcmd::Point first, stdcmd::Point second = {});

// The cursor as a stored point.
stdcmd::Point cursor_world();

// The rubber-band pattern: rebuilds the preview with `rebuild` when the
// drawn flag is 0, then draws the block in exclusive-or (offset (dx, dy))
// and toggles the flag; the tracker's erasing call thus draws the same
// picture again.
void rubber_draw(void (*rebuild)(stdcmd::Point cursor), int offset_x = 0, int offset_y = 0);

}  // namespace arccut
