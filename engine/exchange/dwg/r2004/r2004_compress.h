// The compression of the R2004 container (an LZ77 variant): literal runs
// and back-references copied from the output made so far, ended by 0x11.
// The decompressor takes every form of it; the compressor finds repeats
// up to 0x4000 bytes back (the two nearer forms of a match), and can write
// a stream of literals alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends the decompressed bytes of [data, data + size) to out, never more
// than max_out bytes.  A stream that ends early, refers back before its
// start or would pass max_out refuses the file (OdError eBadDwgFile, part
// named in the reason).
void r2004Decompress(const uint8_t* data, size_t size, size_t max_out, std::string& out, const char* part);

// The bytes as one literal run (a stream of fewer than 4 bytes is padded
// with zeros to 4, the shortest run the format has at its start).
std::string r2004CompressLiterals(const uint8_t* data, size_t size);

// The bytes compressed: literal runs and matches of the nearer forms.
std::string r2004Compress(const uint8_t* data, size_t size);
