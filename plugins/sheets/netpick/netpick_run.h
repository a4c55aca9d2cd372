// The command of Netpick and the stages it runs.
#pragma once

#include <string>

namespace netpick {

// FTPSELFILE: the file selector, then the action panel that opens or stores.
void run_ftpselfile();

// The file selector: true when it was left with the left button (the host's
// file-selection fields then hold the chosen folder, name and extension).
bool ftp_file_selector(int x, int y, const std::string& drive, const std::string& folder, const std::string& name,
                       const std::string& ext);

// The server memories: the path to use (after a left-click exit, the chosen
// memory's, whose login the command then uses).
std::string ftp_server_memories(const std::string& current, int x, int y);

// The comment cut to 80 bytes on a character boundary.
std::string comment_for_store(const std::string& comment);

}  // namespace netpick
