// Painting a drawing as it would be printed, with the print display options
// of the settings: print pen colours and widths, locked layers hidden or
// unlocked as "print_lock_sw" says, white background, the real-size flag of
// "print_real_sw", the resolution of the paper scale, fills and pictures by
// "print_nurikomi_sw" and "print_bmp_sw", no text origins or link lines.
// Every value of the drawing that the pass changes is put back afterwards.
// The paper view and the paper repaint of the view use it; plug-ins reach it
// through slot 598.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

// Slot 598: paints the primitives from the start index (negative: nothing)
// of the drawing (null: the current one) on the context (null: the view
// surface) with the transform: each point turned by the angle (degrees)
// and scaled about the centre, then moved by the offset.  A background
// colour of 0 or more first fills the drawing's screen rectangle.  Returns
// the drawing library's result (1 finished, 0 interrupted or nothing drawn).
int paint_drawing_with_options(ZumenRecord* z, HostDC dc, int start, double offset_x,
                               double offset_y, double scale_x, double scale_y, double angle,
                               double center_x, double center_y, int back_color);

// Built-in command 281: the whole current drawing painted as printed on
// white, with the floating bars taken off the screen first and put back at
// their places afterwards.  Nothing while the view may not be repainted.
void repaint_as_printed(ZumenRecord* z);
