// The undo settings command: a parameter panel for the undo switch, the
// number of generations and the undo folder, with the age in days after
// which the snapshot files of every run may be deleted and the button that
// deletes them.
#pragma once

// The panel's control keys.
enum UndoPanelKey : int {
    UNDO_KEY_BROWSE = 340,   // "参照": choose the folder with the file dialog
    UNDO_KEY_FOLDER = 341,   // the folder text
    UNDO_KEY_KEEP = 342,     // keep the files at exit
    UNDO_KEY_DAYS = 343,     // age in days
    UNDO_KEY_DELETE = 344,   // "消す"
    UNDO_KEY_CUTOFF = 345,   // the cut-off date text
};

// J112.  A left click outside the panel applies the switch, count and
// folder (a changed setting deletes this run's snapshots in the old folder
// and resets the ring); a right click discards them.  The keep-files and
// days settings change at once.  Returns 1.
int cmd_manage_undo_files();
