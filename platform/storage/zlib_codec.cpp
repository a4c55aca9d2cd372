/*
 * Passes calls on to zlib and keeps its types out of the header. The one-shot functions and
 * checksums hold no state; a ZlibStream keeps its z_stream in a State that begin() sets up, run()
 * advances and end() releases. The open flag ties them together: without it run() answers an error
 * and end() does nothing.
 */
#include "platform/storage/zlib_codec.h"

#include <zlib.h>

namespace platform {

// Results are returned untranslated, so the build must stop if the header's numbers differ from
// zlib's.
static_assert(ZLIB_OK == Z_OK && ZLIB_STREAM_END == Z_STREAM_END && ZLIB_STREAM_ERROR == Z_STREAM_ERROR &&
              ZLIB_DATA_ERROR == Z_DATA_ERROR && ZLIB_MEM_ERROR == Z_MEM_ERROR &&
              ZLIB_BUF_ERROR == Z_BUF_ERROR && ZLIB_VERSION_ERROR == Z_VERSION_ERROR);

int zlib_compress(unsigned char* dest, unsigned long* dest_size, const unsigned char* source,
                  unsigned long source_size, int level)
{
    uLongf size = *dest_size;
    const int r = level < 0 ? ::compress(dest, &size, source, source_size)
                            : ::compress2(dest, &size, source, source_size, level);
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

unsigned long zlib_crc32(unsigned long crc, const unsigned char* data, std::size_t size)
{
    return ::crc32_z(crc, data, size);
}

unsigned long zlib_adler32(unsigned long adler, const unsigned char* data, std::size_t size)
{
    return ::adler32_z(adler, data, size);
}

struct ZlibStream::State {
    z_stream z{};
    Kind kind = Kind::Deflate;
    bool open = false;
};

ZlibStream::ZlibStream() : state_(std::make_unique<State>()) {}

ZlibStream::~ZlibStream() { end(); }

int ZlibStream::begin(Kind kind, int level)
{
    // Releases an earlier stream first; clearing z while it is open would leak zlib's memory.
    end();
    // Null allocator fields make zlib use its own allocator.
    state_->z = z_stream{};
    state_->kind = kind;
    const int r = kind == Kind::Deflate ? ::deflateInit(&state_->z, level) : ::inflateInit(&state_->z);
    state_->open = r == Z_OK;
    return r;
}

int ZlibStream::run(const unsigned char* in, std::size_t in_size, unsigned char* out, std::size_t out_room,
                    bool finish, std::size_t& consumed, std::size_t& produced)
{
    consumed = 0;
    produced = 0;
    if (!state_->open) return Z_STREAM_ERROR;
    z_stream& z = state_->z;
    // zlib counts in uInt: a larger piece is given in parts by the caller's
    // next call.
    constexpr std::size_t kMax = 1u << 30;
    const std::size_t in_piece = in_size < kMax ? in_size : kMax;
    const std::size_t out_piece = out_room < kMax ? out_room : kMax;
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(in_piece);
    z.next_out = out;
    z.avail_out = static_cast<uInt>(out_piece);
    // Z_FINISH promises that no input follows, so it waits for the last part: 3 GiB, if used up 1
    // GiB a call, gets it on the third call.
    const int flush = finish && in_piece == in_size ? Z_FINISH : Z_NO_FLUSH;
    const int r = state_->kind == Kind::Deflate ? ::deflate(&z, flush) : ::inflate(&z, flush);
    // zlib counts the avail fields down: 100 bytes offered and 30 left means 70 consumed.
    consumed = in_piece - z.avail_in;
    produced = out_piece - z.avail_out;
    return r;
}

int ZlibStream::end()
{
    if (!state_->open) return Z_OK;
    // Cleared first, so that the destructor does not release the stream again.
    state_->open = false;
    return state_->kind == Kind::Deflate ? ::deflateEnd(&state_->z) : ::inflateEnd(&state_->z);
}

}  // namespace platform
