// The undo snapshot ring.  At the start of a command that may change the
// drawing, the command takes a checkpoint (slot 471): the whole drawing is
// written as a Gyw file of the undo folder.  The files form a ring of N
// generations (setting g_undo_max) per program run; undo and redo move the
// current generation between the oldest and the newest one still reachable
// and read that snapshot back into the current drawing, keeping the view
// window where it was.
//
// The host state's changed flag means "changed since the last checkpoint";
// its undo_flag is the pending flag: after a reset the next checkpoint
// writes into the current generation without advancing.  The first
// checkpoint of a run does the same when no reset came before it.
//
// Snapshots are this run's own files: written as new files (mode 0600,
// never through a symbolic link) from the format layer's file image, read
// back through the open service of the table (the format layer while it is
// not there); the ring remembers each file it wrote (identity, size, last
// write) and reads back or deletes only a file that is still that one.  A snapshot that cannot be written leaves the
// ring as it was (the user is told once, until a snapshot succeeds again);
// a snapshot that cannot be read back leaves the drawing and the ring as
// they were and sounds the warning.
#pragma once

// Slot 471.  Mode 0 resets the ring; mode 1 writes only when the drawing
// changed since the last checkpoint; other modes (2) always write.  1 when
// the ring was reset or a snapshot written; 0 when undo is off, the count is
// below 1, mode 1 found nothing to save, or the snapshot could not be
// written.
int undo_save_generation(int mode);

// J203 and J204: 1 done; 0 at the end of the ring (warning sound).  Changes
// not recorded yet are recorded first as the newest generation.
int undo_step_back();
int undo_step_forward();
// J111: redo when Shift was held at the last input, else undo.  Returns 1.
int undo_toggle();

// The ring's indices (each 0 .. N-1).
struct UndoRingPosition {
    int oldest = 0;
    int newest = 0;
    int current = 0;
};
UndoRingPosition undo_ring_position();
// Whether the ring works at all: undo on and a count of at least 1.
bool undo_enabled();

// Deletes the snapshot files of generations 0 .. count-1 of this run in
// the folder (stored form, ending in "\") that the ring wrote and that are
// still its own files; returns how many were deleted.
int undo_delete_run_snapshots(const char* folder, int count);

// Forgets the files written, the failure notice and that the ring started
// (a new host start).
void undo_ring_forget();
