// A check that a file is a readable Windows bitmap (BMP): the picture files
// of the system folder are tested with it before anything draws them.  It
// reads the headers with the reader the shell's picture loader uses
// (main/base/dib_layout.h), so a picture passes exactly when it would load.
#pragma once

#include <cstddef>
#include <string>

// True when the file holds a BMP whose headers, colour table and pixel rows
// check.  Also gives the picture's size (rows, whatever their order).
bool host_bitmap_file_ok(const std::string& posix_path, int* width = nullptr,
                         int* height = nullptr);
// The same check on a file's bytes.
bool host_bitmap_bytes_ok(const void* data, size_t size, int* width = nullptr,
                          int* height = nullptr);
