// The number calculator: a pocket calculator popped up over the view when
// a number field is edited with the calculator button.  Its look is a
// drawing (the layout): layer 200 is the body, whose extents are the
// outline; each group on layer 199 holding lines and a single-byte text
// "code style" is a key over the bounding box of its lines; the other
// layers are the picture.  Invisible widgets lie over the drawn keys.
#pragma once

#include <vector>

#include "main/host/table/panel_records.h"

// Shows the calculator with its bottom-left corner at (x, y) of the view
// and returns the number chosen, or the value unchanged after a right
// click outside or when the layout cannot be used (a message then says
// so).  A null path takes "dentaku.gyw" of the system folder.
double calculator_run(double value, const char* layout_path, int x, int y);
// Builds the picture widget and the key widgets (in ascending group
// order) from the layout; 1, or 0 when the file cannot be read.
int calculator_load_layout(const char* path, std::vector<Widget*>& widgets);
