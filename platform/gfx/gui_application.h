// The window system's application object, which fonts and text drawing
// need.  The shell makes its own; tools, tests and benchmarks call
// ensure_gui_application so that one exists.
#pragma once

namespace platform {

// Makes an application object unless one exists.  Without a display it uses
// the off-screen platform.  Puts the numeric locale back to "C" afterwards.
void ensure_gui_application();

}  // namespace platform
