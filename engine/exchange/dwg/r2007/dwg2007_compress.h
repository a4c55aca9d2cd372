// The compression of R2007 DWG files: literal runs (whose bytes are stored
// in a shuffled order, 8-byte groups reversed) and copies from earlier
// output.  The reader refuses a stream that asks for more than it holds,
// reaches before the start of its output or grows beyond the size its page
// announces; the writer finds copies through a hash of three bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a compressed stream of size bytes, which must make exactly
// expected bytes; refuses the file (part named) otherwise.
std::string dwg2007Decompress(const uint8_t* data, size_t size, size_t expected, const char* part);

// The compressed stream of the bytes (empty for none).
std::string dwg2007Compress(const std::string& plain);
