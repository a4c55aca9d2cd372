// Registers the filler of the shell's slots of the callback table
// (shell_slots.h) and hands the host core every service of the shell it
// calls without going through the callback table: the view services (view_services_install.h),
// the floating bars, screen zones, bar clicks, icon buttons, the saved
// input states, the window title and the cursor confinement command.  The
// view calls it before the host starts; tests
// call it to run the host with the shell.
#pragma once

void shell_install_services();
