// The line-input and snap-mode commands: they only set host state.
#pragma once

namespace kitpage_a {

// hukusenMode (1) and TansenMode (2): the line input draws continuous or
// single lines from the next click on, and the notice sound says so.
void set_line_mode(int mode);
// The snap mode of a snap export (SnapFree .. SnapAnyEdgeAndCross), or -1
// for a name that is none.
int snap_mode_of(const char* export_name);
// One snap export: the host's snap mode becomes its number.
void set_snap_mode(int mode);

}  // namespace kitpage_a
