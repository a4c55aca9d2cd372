// zlib's one-shot compress and uncompress, and a stream for callers that
// manage their own output buffers, with zlib's result codes.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// zlib result codes the callers see.
enum : int {
    ZLIB_OK = 0,
    ZLIB_STREAM_END = 1,
    ZLIB_STREAM_ERROR = -2,
    ZLIB_DATA_ERROR = -3,
    ZLIB_MEM_ERROR = -4,
    ZLIB_BUF_ERROR = -5,
    ZLIB_VERSION_ERROR = -6,
};

// compress() at the default level (or compress2() at a level 0..9):
// *dest_size holds the room in dest and receives the bytes written.  zlib's
// result code.
int zlib_compress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                  unsigned long source_size, int level = -1);
// uncompress(): the same conventions.
int zlib_uncompress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                    unsigned long source_size);

// zlib's crc32(): the CRC-32 of the bytes (the gzip and PNG check,
// polynomial 0xEDB88320 reflected, start and final XOR 0xFFFFFFFF), carried
// on from crc (0 to start).
unsigned long zlib_crc32(unsigned long crc, const unsigned char* data, std::size_t size);
// zlib's adler32(): the Adler-32 of the bytes carried on from adler (1 to
// start).  zlib answers 1 for no data at all (a null pointer).
unsigned long zlib_adler32(unsigned long adler, const unsigned char* data, std::size_t size);

// One deflate or inflate stream in the zlib format.  The caller feeds input
// and output room piece by piece (as zlib's deflate() and inflate() with
// Z_NO_FLUSH or Z_FINISH) and owns both buffers.
class ZlibStream {
public:
    enum class Kind { Deflate, Inflate };
    ZlibStream();
    ~ZlibStream();
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;

    // Starts the stream: deflate at a level (-1 the default, 0..9) or
    // inflate.  zlib's result code (ZLIB_OK, ZLIB_STREAM_ERROR for a bad
    // level, ZLIB_MEM_ERROR, ZLIB_VERSION_ERROR).
    int begin(Kind kind, int level = -1);
    // Gives input and output room; consumed and produced receive how much of
    // each was used.  finish asks zlib to end the stream once the input is
    // used (deflate) or to finish in one go (inflate).  zlib's result code:
    // ZLIB_OK, ZLIB_STREAM_END, ZLIB_BUF_ERROR when no progress was
    // possible, or an error.
    int run(const unsigned char* in, std::size_t in_size, unsigned char* out, std::size_t out_room, bool finish,
            std::size_t& consumed, std::size_t& produced);
    // Ends the stream; zlib's result code.  The destructor ends a stream
    // that is still open.
    int end();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
