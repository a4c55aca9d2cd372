// The two halves of the pointer tracker's figures (pointer_tracker.h): the
// cursor by its kind and the rubber band by its mode, drawn on the view
// surface.  (px, py) is the preview point (world).
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

void tracker_draw_cursor(Xval* x, ZumenRecord* z, int keys);
void tracker_draw_rubber_band(Xval* x, ZumenRecord* z, int keys, double px, double py);
