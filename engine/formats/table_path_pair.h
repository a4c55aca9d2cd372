// Paths of the extension tables relative to the folder of their ".mml"
// companion file, and back.  Relative texts look like tex\w.bmp or
// ..\b\w.bmp (never a leading one-dot component); a path that cannot be
// related (another drive) stays as it is.  Paths are Shift-JIS texts with
// the backslash as separator, found as whole characters only (the trail
// byte 0x5C of a double-byte character is never one).
//
// Do not mix these with the reference pair (reference_path_pair.h): the two
// produce different relative forms.
#pragma once

#include <string>

// Takes the first component off text: head = the text up to the first
// separator, text = the rest after it; without a separator head = the whole
// text and text becomes empty.
void SplitFirstComponent(std::string& text, std::string& head, char separator = '\\');
// How many times the separator occurs in text (whole characters).
int CountSeparators(const std::string& text, char separator = '\\');

// The stored form of an absolute path against a base folder.  The first
// component (the drive) is compared exactly, the folders ignoring the case
// of letters.  A network path (two leading backslashes) stays as it is.
std::string MakeRelativeTablePath(const std::string& absolutePath, std::string baseFolder);
// The absolute path of a stored text against the base folder.  With an
// override folder (not empty) only the file name of the stored text is
// kept, inside that folder.  A network path stays as it is.
std::string MakeAbsoluteTablePath(std::string storedPath, std::string baseFolder,
                                  const std::string& overrideFolder = std::string());
