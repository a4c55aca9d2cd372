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

// Removes a file (not a folder); true when it is gone afterwards.
bool remove_file(std::string_view path);

}  // namespace platform
