// Temporary drawing: primitives shown at a trial position over the view
// (drag previews, the current primitive of a command), usually with
// exclusive-or, through the drawing library's display with a temporary
// transform that is taken off again afterwards.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

// Slot 470: draws the live primitives from the first index with the colour
// mode (a raster operation; 7 exclusive-or) and fill mode, each point
// turned about the centre by the angle (degrees), scaled and then moved by
// the offset.  A null drawing is the current one, a null context the view
// surface; a negative first index draws nothing.  While the paper view is
// on, other colour modes paint with the paper display options instead.
// Returns 1 when drawn, 0 otherwise.
int draw_primitive_temp(ZumenRecord* z, HostDC dc, int first, int color_mode, int fill_mode,
                        double center_x, double center_y, double scale_x, double scale_y,
                        double angle, double offset_x, double offset_y);
// Slot 318: the current primitive (last_written) of the current drawing on
// the view with draw_modes[draw_mode_index], the temporary fill mode
// (temp_draw_off) and the temporary offset (temp_offset_x, temp_offset_y).
void draw_current_primitive_temp();

// A figure drawn where it now stands (draw mode index 3, as a command shows
// what it placed) must not vanish under the drag preview of the next
// placement, which stands at the same place while the pointer rests there
// and, drawn with exclusive-or in the same colours, would cancel it.  The
// input wait takes the note (true when such a figure was drawn since the
// last wait) and holds the drag preview back until the pointer moves.
bool temp_drawing_take_figure_drawn();
void temp_drawing_hold_drag_preview(bool hold);
bool temp_drawing_drag_preview_held();
// Slot 333: the value register (snap_value) chooses the display colour
// override of lines and texts: a colour number 0..15 takes that entry of
// the drawing's colour table, 255 removes the override.  The drawing's
// cached pens are released so that the next pass draws with it.
void apply_display_colour();
