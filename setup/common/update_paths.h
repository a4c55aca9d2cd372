// The checks of the names an update server sends, before anything is
// fetched or written: a file's name in the installation and its path on the
// server.
#pragma once

#include <string>
#include <string_view>

namespace setupkit {

// "\" becomes "/", except a backslash that is the second byte of a CP932
// double-byte character (a lead byte and its second byte go together).
std::string SlashByLeadByte(std::string_view cp932);

// The name of a file-list line as a relative POSIX path in UTF-8: "/"
// between folders (by the lead-byte rule), decoded from CP932.  False for
// an empty name, an absolute one, a drive letter, an empty part, "." or
// ".." parts, a NUL or other control byte, or bytes CP932 does not map.
bool DestinationName(std::string_view cp932_name, std::string& relative);

enum class DestinationCheck {
    Ok,
    Refused,        // the name, or a link on the way, leads out of the program folder
    FolderMissing,  // the folder that would hold it does not exist (an update makes no folders)
};
// The target of a name in the program folder (ending in "/"): the folder
// that would hold it must exist, and with every link followed it and the
// target lie inside the program folder.
DestinationCheck DestinationTarget(const std::string& program_folder, std::string_view cp932_name,
                                   std::string& target);

// A server path: exactly one "/" first, no "..", "@", "\" or "//", no
// control bytes, "?" or "#".
bool ServerPathOk(std::string_view server_path);

// The base address of the settings: "http://" or "https://" and a host
// with an optional port, no path, user or query; one trailing "/" is
// dropped.  Empty when it is not such an address.
std::string BaseAddress(std::string_view setting);

}  // namespace setupkit
