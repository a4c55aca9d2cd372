// The file objects of one companion save or load: the new file (written
// through a temporary file renamed over the old one when it is whole) with
// the bytes gathered for it, and the ordinary file read with its position.
#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/stream_files.h"

struct MmlWriteFile {
    platform::ReplacingFile out;
    std::string bytes;
};

struct MmlReadFile {
    platform::InputFile in;
    std::uint64_t pos = 0;
    std::uint64_t size = 0;
    bool ended = false;  // a read past the end was asked for: nothing more is read
};
