// Copies of whole files kept beside others: the backup of a drawing before
// it is replaced, and a private copy of a file to be read under another
// name.  Names are POSIX/UTF-8.
#pragma once

#include <string_view>

namespace platform {

// Makes `copy` hold what `original` holds now: an existing `copy` is
// removed first, then `copy` becomes a hard link to the original (a later
// replacement of the original by a rename leaves the link with the old
// contents) or, where no link can be made (another file system, a symbolic
// link), a byte copy.  False when the original is missing or not an
// ordinary file, or nothing could be made; `copy` is then absent.
bool keep_file_copy(std::string_view original, std::string_view copy);

// A byte copy of an ordinary file to a new name (an existing one is
// replaced).  False on failure, and then no partial copy is left.
bool copy_file_bytes(std::string_view source, std::string_view target);

// Copies what the open descriptor `in` has left to read into `out`, to its
// end (interrupted calls retried); false when a read or write fails.
bool copy_descriptor_bytes(int in, int out);

// How place_file_copy sets up the copy.
struct PlacedCopy {
    int mode = -1;                     // permission bits; -1: the source's, with owner read and write
    bool keep_times = false;           // the source's access and write times
    bool source_link_refused = false;  // a symbolic link at the source's name is refused
};

// Puts a copy of an ordinary file in place whole: the bytes go to a new file
// beside the target (created exclusively, never through a link), which gets
// the mode and, when asked, the source's times, is flushed to disk and is
// renamed over the target.  On failure nothing is left beside the target and
// the target is as it was.
bool place_file_copy(std::string_view source, std::string_view target, const PlacedCopy& how);

// Removes a file (not a folder); true when it is gone afterwards.
bool remove_file(std::string_view path);

}  // namespace platform
