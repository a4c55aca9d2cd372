// Slot 336: the view window moved by fractions of its own size.
#pragma once

namespace qv_settings {

// Moves the current drawing's view window by a times its width along x and
// b times its height along y, keeping its size, and redraws the view.
void pan_view_by_window(double a, double b);

}  // namespace qv_settings
