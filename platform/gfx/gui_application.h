// The window system's application object, which fonts and text drawing
// need.  The shell makes its own; tools, tests and benchmarks call
// ensure_gui_application so that one exists.
#pragma once

namespace platform {

// Makes an application object unless one exists.  Without a display it uses
// the off-screen platform.  Puts the caller's locale back afterwards (the
// window system sets it from the environment), so a program whose numeric
// locale is "C" keeps it.
void ensure_gui_application();

}  // namespace platform
