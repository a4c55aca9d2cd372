// What counts as a referenced file here: a stored absolute path (a drive, a
// network path or a POSIX root) that names an ordinary file, found ignoring
// case.  Network paths, devices, pipes and folders name nothing, and a
// relative path is never looked up from the current folder.
#pragma once

#include <string>

// A path in its stored form: a POSIX path becomes "Z:\..."; a stored path
// stays as it is.
std::string ReferenceStoredForm(const char* path);
// 1 when the stored path names an ordinary file by the rules above.
int ReferenceFileExists(const char* stored);
// A stored path with a drive ("C:\...") or a network path.
bool ReferenceIsAbsolutePath(const std::string& stored);
// A file path as a record keeps it: the stored form with "/" as "\", and
// a relative one ("img\pic.png", ".\sub\p.png", "..\x.png") made
// absolute against the base or, without one, the drawing's own path; a
// relative path with nothing to resolve it against stays as given (and so
// names nothing: it is never looked up from the current folder).
std::string ReferenceAbsoluteForm(const char* base, const char* drawingPath, const char* file);
// The drive and folder of a stored path with the file name and extension of
// another ("" when either is empty).
std::string ReferenceBesideBase(const char* base, const char* path);
// The file name and extension of a stored path.
std::string ReferenceFileName(const char* path);
