// Hands the host core the shell's view services it calls without going
// through the callback table: off-screen bitmaps and picture strips, the
// message line's text, the view surface and its double buffer, the full
// redraw, the paper repaint and the tablet point.  The view calls it before
// the host starts; tests call it to run the host with the real services.
#pragma once

void shell_install_view_services();
