// zlib's one-shot compress and uncompress, with zlib's result codes.
#pragma once

#include <cstddef>

namespace platform {

// zlib result codes the callers see.
enum : int {
    ZLIB_OK = 0,
    ZLIB_STREAM_ERROR = -2,
    ZLIB_DATA_ERROR = -3,
    ZLIB_MEM_ERROR = -4,
    ZLIB_BUF_ERROR = -5,
    ZLIB_VERSION_ERROR = -6,
};

// compress() at the default level: *dest_size holds the room in dest and
// receives the bytes written.  zlib's result code.
int zlib_compress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                  unsigned long source_size);
// uncompress(): the same conventions.
int zlib_uncompress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                    unsigned long source_size);

}  // namespace platform
