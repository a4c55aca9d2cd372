// Drawing locations of Netpick: one path text names a local file ("C:\..",
// "Z:\.." is the POSIX root), a file on a network share ("\\server\..",
// which maps to nowhere here) or a file in a folder of an FTP server
// ("host\folder\..\name.ext", "host/folder/name.ext" or
// "ftp://host/folder/name.ext").  Pure: no host calls.
#pragma once

#include <string>

namespace netpick {

enum class PathClass : int { Local = 0, Share = 1, Ftp = 2 };

struct PathParts {
    std::string drive;   // "C:", "\\srv" or the FTP host
    std::string folder;  // "\dir\sub\" (may be empty)
    std::string name;    // without the extension
    std::string ext;     // ".gyw" (may be empty)
};

// The longest path text a location takes.
constexpr size_t kMaxLocationBytes = 1023;

// The standard drive/folder/name/extension split of a Windows path (Shift-
// JIS aware: a backslash that is the second byte of a double-byte
// character separates nothing).
PathParts standard_split(const std::string& path);
// Classifies and splits a path ("/" read as "\", a leading "ftp://" of any
// case dropped so that the host follows it).
PathClass split_drawing_path(const std::string& path, PathParts& parts);
std::string joined(const PathParts& parts);

// An FTP host we may connect to: letters, digits, ".", "-" and "_", with an
// optional ":port"; no blanks, control characters or anything a command
// line could carry.
bool ftp_host_is_safe(const std::string& host);
// A remote folder or name we may hand to the server: no control
// characters (CR and LF would end the command), no "/" inside a name.
bool ftp_text_is_safe(const std::string& text);

// The name after the last backslash (Shift-JIS aware), for the folder list's
// "..": the name of the folder just left.
std::string last_folder_name(const std::string& folder);

}  // namespace netpick
