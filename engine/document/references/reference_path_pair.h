// Reference paths of records relative to a base file (normally the
// drawing's own path), and back.  Paths are Shift-JIS texts with the
// backslash as separator, found as whole characters only.  Relative texts
// always begin with one or two dots (.\sym\x.gyz, ..\x.gyz); UNC paths
// (\\server\share\...) relate only to paths of the same server and share.
// out holds kPathBufferBytes (260) bytes; longer results are cut on a
// character boundary.
#pragma once

// 1 with the relative form in out; 0 with out = path when the two cannot be
// related (another drive, UNC against not UNC, another server or share), 0
// with out untouched when an input is empty or a UNC folder cannot be split.
int MakeRelativeReferencePath(const char* basePath, const char* path, char* out);
// 1 with an absolute path in out; 0 when an input is empty (out untouched),
// or with out empty when a UNC base cannot be split or two-dot components
// climb above the base's root.
int MakeAbsoluteReferencePath(const char* basePath, const char* relativePath, char* out);
// 1 when folder begins with two backslashes and holds a backslash after the
// server and after the share name: prefix receives the text before that
// third backslash and folder keeps the rest; else 0, folder unchanged.
int SplitUncPrefix(char* folder, char* prefix);
