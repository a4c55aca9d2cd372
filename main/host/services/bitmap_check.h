// A check that a file is a readable Windows bitmap (BMP): the picture files
// of the system folder are tested with it before anything draws them.
#pragma once

#include <string>

// True when the file holds an uncompressed (or bit-field) BMP whose header,
// size and pixel data are consistent.  Also gives the picture's size.
bool host_bitmap_file_ok(const std::string& posix_path, int* width = nullptr,
                         int* height = nullptr);
