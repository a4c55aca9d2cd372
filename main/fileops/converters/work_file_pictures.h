// The pasted pictures of a drawing handed to the engine.  The program names
// a picture relative to the drawing's own folder, but the work file the
// engine reads lies in the conversion's private folder: there the work
// file names each picture by its whole path, so the engine finds it (and
// keeps that path in what it writes).
#pragma once

#include <string>

// Rewrites the Gyw work file at the stored path so that every pasted
// picture whose name is relative is named by its path resolved against the
// drawing's folder (stored, with its last backslash).  True when the file
// holds no such picture or was written again; false when it cannot be read
// or written (it is left as it was).
bool name_work_file_pictures_whole(const std::string& work_stored, const std::string& drawing_folder_stored);
