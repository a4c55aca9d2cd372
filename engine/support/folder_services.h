// Folders and temporary files of the engine.  Paths are stored paths: CP932
// with "\" separators and drive letters (platform/files/win_paths.h maps
// them); results are given in the same form.
#pragma once

// Makes sure every folder along the path exists, the last component
// included (a final backslash is ignored).  1 when the path is an existing
// file, -1 when it is an existing folder (nothing made), 0 when the folders
// exist or were made (mode 0700), 2 when a folder cannot be made (a file of
// that name stands in the way, or no permission).
int CreateFolderPath(const char* path);

// Deletes the folder's contents recursively, and the folder itself when
// removeFolder is set.  Symbolic links inside are removed as links, never
// followed.  Read-only entries (and read-only subfolders) are deleted only
// with includeReadOnly.  1 when the folder does not exist, 2 when the path
// is not a folder, 3 when the folder is read-only and read-only entries are
// not included, else 0 (failures on single entries are ignored).
int DeleteFolderTree(const char* folder, int includeReadOnly, int removeFolder);

// Makes a new empty file with a unique name in the folder: the prefix, six
// random characters and the extension (with or without its dot), created
// exclusively (mode 0600), so no other file can be given the same name.
// 1 with its stored path in out (at most outSize bytes with the zero), 0 when
// no file can be made, the path does not fit (no file is left then) or the
// prefix or extension holds a separator ("\", "/" or ":").
int MakeTempFileName(char* out, int outSize, const char* folder, const char* prefix, const char* extension);

// A display name given by the user (a stored path, or a POSIX path) as the
// stored path of the existing file or folder it names (letters found
// ignoring case): 1 with the path in out (at most size bytes with the zero,
// and at most 260), 0 when nothing exists there or it does not fit.
int ParseDisplayPath(const char* displayName, char* out, int size);

// The shared data folder of the installation: the XDG data folder of the
// program ($XDG_DATA_HOME/quorvel), as a stored path without a final
// backslash in out (260 bytes).  1, or 0 when it cannot be found.
int GetCommonAppDataFolder(char* out);
