// The tablet command (J30): switches the digitizer tablet off, on with the
// drawing's stored calibration, or on after calibrating it anew (two points
// clicked on the drawing and the same two touched on the tablet give the
// rotation and scale kept in the drawing's header).  The panel also shows
// the puck buttons' standard or custom layout from the settings (read,
// never written).  Without a tablet a left click outside the panel says so
// and the panel stays.
#pragma once

void cmd_tablet();
