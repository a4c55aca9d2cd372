// Calls from the host services into the shell, through the callback table
// or the neighbour hooks; each does nothing (or the plain fallback noted)
// while the shell has not provided the service.
#pragma once

// Slot 604; without it the snap mode is set directly (0..max_snap_mode).
void shell_snap_mode_set(int mode);
// The information sheet's changed rows.
void shell_infosheet_draw();
// Slot 177: draws, or called a second time erases, the tracked cursor.
void shell_track_pointer();
// The view's back buffer to the window (when double buffering is on).
void shell_flush_double_buffer();
void shell_flush_rect(int left, int top, int right, int bottom);
