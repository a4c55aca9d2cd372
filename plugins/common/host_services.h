// The host's services beyond the callback table (PluginHostServices of
// main/host/table/plugin_abi.h): a plug-in whose command needs one defines
// the HostServices export and hands the record to keep_host_services; the
// commands then ask for the service here.  A host that offers no record, or
// a record too short for a service, answers as a cancelled dialog does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/host/table/plugin_abi.h"

namespace plugkit {

void keep_host_services(const PluginHostServices* services);

// The colour dialog starting at `start` with sixteen custom colours; true
// with the colour in `chosen` when the user confirmed.
bool choose_colour(uint32_t start, const uint32_t (&custom)[16], uint32_t& chosen);

// True once the program has been asked to close.
bool host_closing();

// Starts the program (stored path) with the arguments, each one argument
// of the program, never through a shell; true when it started.  A host
// without the service starts nothing.
bool start_program(const char* program, const std::vector<std::string>& args);
// Secrets of the user: the protected text of a secret (empty when it could
// not be protected), and the secret of a stored text.
std::string protect_secret(const std::string& secret);
enum class SecretRead { Opened, Clear, Failed };
SecretRead unprotect_secret(const std::string& stored, std::string& secret);
// Overwrites a secret's bytes and empties it.
void wipe_secret(std::string& secret);
// A new empty private file for a transfer (its extension ".xxx", letters and
// digits only, else none): its stored and POSIX paths.
bool private_transfer_file(const std::string& ext, std::string& stored, std::string& posix);
// A local folder (stored path) made, or removed when empty.
bool make_local_folder(const std::string& stored);
bool remove_local_folder(const std::string& stored);
// A new private work folder of this run (mode 0700, inside the process's
// private temporary folder): its stored path ending in "\", or empty when
// the host has no such service or could not make one.
std::string private_work_folder();
// True when the stored path names an existing folder.
bool folder_exists(const std::string& stored);
// True when a file may be written at the stored path for a drawing in the
// stored folder (inside it or below it, links followed; an ordinary file or
// absent).  A host without the service allows nothing.
bool file_target_inside(const std::string& folder, const std::string& target);
// Copies an ordinary file (stored paths) over the target; true when copied.
bool copy_ordinary_file(const std::string& source, const std::string& target);

}  // namespace plugkit
