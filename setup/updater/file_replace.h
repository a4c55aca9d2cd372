// Putting a fetched file in place without writing into the old one: a
// running program or a loaded library keeps its file, and the new one
// appears whole or not at all.  Stamps are the update lists' local date
// (yyyymmdd) and time (hhmmss).
#pragma once

#include <string>

namespace updater {

// Copies `source` into a new file made O_EXCL in the target's folder,
// flushes it, gives it the target's mode (a new file: 0755 for an ELF
// program or library, else 0644; set-id bits never) and renames it over
// the target.  False, with nothing changed, on any failure.
bool ReplaceFile(const std::string& source, const std::string& target);

// Sets the modification time to the stamp read as local time.
bool SetFileStamp(const std::string& path, int date, int time);
// The file's modification time in local time; false when it does not exist.
bool FileStamp(const std::string& path, int& date, int& time);

// True when the file starts with the ELF magic bytes.
bool IsElfFile(const std::string& path);

}  // namespace updater
