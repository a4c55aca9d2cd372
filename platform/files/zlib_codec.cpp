/*
 * Hands one-shot compression and decompression to zlib, and checks at compile time that the
 * header's result codes equal zlib's own, so results go back untranslated.
 */
#include "platform/files/zlib_codec.h"

#include <zlib.h>

namespace platform {

static_assert(ZLIB_OK == Z_OK && ZLIB_STREAM_ERROR == Z_STREAM_ERROR &&
              ZLIB_DATA_ERROR == Z_DATA_ERROR && ZLIB_MEM_ERROR == Z_MEM_ERROR &&
              ZLIB_BUF_ERROR == Z_BUF_ERROR && ZLIB_VERSION_ERROR == Z_VERSION_ERROR);

int zlib_compress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                  unsigned long source_size)
{
    // zlib takes a uLongf pointer, so the size passes through a local and is copied back whatever
    // the result.
    uLongf size = *dest_size;
    const int r = ::compress(dest, &size, source, source_size);
    *dest_size = size;
    return r;
}

int zlib_uncompress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                    unsigned long source_size)
{
    uLongf size = *dest_size;
    const int r = ::uncompress(dest, &size, source, source_size);
    *dest_size = size;
    return r;
}

}  // namespace platform
