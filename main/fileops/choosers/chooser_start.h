// Where a file chooser starts: the folder and the text of the name box,
// from a start path or, for an empty or relative one, from the running
// command's folder.
#pragma once

#include <string>

struct ChooserStart {
    std::string folder;  // stored form: no trailing "\" unless a drive root ("C:\")
    std::string posix;   // the folder the dialog opens
    std::string name;    // name and extension ("xxxx" and ".xxx" when missing)
};

// start_path and command_folder are stored paths (CP932).  A start path
// that is empty, or has no drive and is not a network path ("\\..."),
// gives way to the command folder.  The floppy drives "A:\" and "B:\" (old
// defaults of the choosers) open the user's home folder.
ChooserStart chooser_start(const char* start_path, const char* command_folder);
