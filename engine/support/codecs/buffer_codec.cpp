#include "engine/support/codecs/buffer_codec.h"

#include <cstddef>
#include <cstring>

#include "engine/support/engine_memory.h"
#include "platform/crypto/aes_blocks.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/storage/zlib_codec.h"

namespace {

constexpr int64_t kMaxLength = 0x7FFFFFFF;

void Clear(uint8_t** output, int* outputLength)
{
    if (output != nullptr) *output = nullptr;
    if (outputLength != nullptr) *outputLength = 0;
}

// Grows buffer to wanted bytes; false (buffer untouched) when memory is
// short.
bool Grow(uint8_t*& buffer, std::size_t& room, std::size_t wanted)
{
    auto* grown = static_cast<uint8_t*>(engine::ReallocZeroed(buffer, room, wanted));
    if (grown == nullptr) return false;
    buffer = grown;
    room = wanted;
    return true;
}

int Cipher(bool encrypt, const uint8_t* key, int keyLength, const uint8_t* input, int length, int mode,
           uint8_t** output, int* outputLength)
{
    Clear(output, outputLength);
    if (input == nullptr || length <= 0) return -1;
    if (key == nullptr || keyLength <= 0) return -2;
    if (mode != 0 || output == nullptr || outputLength == nullptr) return -4;
    const int keyBytes = keyLength <= 16 ? 16 : keyLength <= 24 ? 24 : 32;
    uint8_t sizedKey[32] = {};
    std::memcpy(sizedKey, key, static_cast<std::size_t>(keyLength < keyBytes ? keyLength : keyBytes));
    const std::size_t padded = (static_cast<std::size_t>(length) + 15) / 16 * 16;
    if (padded > static_cast<std::size_t>(kMaxLength)) {
        platform::wipe_memory(sizedKey, sizeof sizedKey);
        return -3;
    }
    auto* out = static_cast<uint8_t*>(engine::AllocZeroed(padded));
    if (out == nullptr) {
        platform::wipe_memory(sizedKey, sizeof sizedKey);
        return -3;
    }
    std::memcpy(out, input, static_cast<std::size_t>(length));
    const bool ok = encrypt ? platform::aes_encrypt_blocks(sizedKey, keyBytes, out, padded, out)
                            : platform::aes_decrypt_blocks(sizedKey, keyBytes, out, padded, out);
    platform::wipe_memory(sizedKey, sizeof sizedKey);
    if (!ok) {
        platform::wipe_memory(out, padded);
        engine::FreeBlock(out);
        return -4;
    }
    *output = out;
    *outputLength = static_cast<int>(padded);
    return 0;
}

}  // namespace

int BufferDeflate(const uint8_t* input, int length, uint8_t** output, int* outputLength)
{
    return BufferDeflateLevel(input, length, -1, output, outputLength);
}

int BufferDeflateLevel(const uint8_t* input, int length, int level, uint8_t** output, int* outputLength)
{
    Clear(output, outputLength);
    if (input == nullptr || length <= 0) return -1;
    if (output == nullptr || outputLength == nullptr) return -1;
    std::size_t room = 0;
    uint8_t* out = nullptr;
    if (!Grow(out, room, static_cast<std::size_t>(length))) return -5;
    if (level != -1 && (level < 0 || level > 9)) {
        engine::FreeBlock(out);
        return -10;
    }
    platform::ZlibStream stream;
    if (stream.begin(platform::ZlibStream::Kind::Deflate, level) != platform::ZLIB_OK) {
        engine::FreeBlock(out);
        return -2;
    }
    std::size_t read = 0, written = 0;
    for (;;) {
        if (written == room) {
            if (room * 2 > static_cast<std::size_t>(kMaxLength) || !Grow(out, room, room * 2)) {
                engine::FreeBlock(out);
                return -5;
            }
        }
        std::size_t used = 0, made = 0;
        const int r = stream.run(input + read, static_cast<std::size_t>(length) - read, out + written,
                                 room - written, true, used, made);
        read += used;
        written += made;
        if (r == platform::ZLIB_STREAM_END) break;
        if ((r != platform::ZLIB_OK && r != platform::ZLIB_BUF_ERROR) || (used == 0 && made == 0 && written < room)) {
            engine::FreeBlock(out);
            return -3;
        }
    }
    if (stream.end() != platform::ZLIB_OK) {
        engine::FreeBlock(out);
        return -4;
    }
    *output = out;
    *outputLength = static_cast<int>(written);
    return 0;
}

int BufferInflate(const uint8_t* input, int length, uint8_t** output, int* outputLength, int64_t limit)
{
    Clear(output, outputLength);
    if (input == nullptr || length <= 0) return -1;
    if (output == nullptr || outputLength == nullptr) return -1;
    if (limit < 0 || limit > kMaxLength) limit = kMaxLength;
    const auto cap = static_cast<std::size_t>(limit);
    std::size_t first = static_cast<std::size_t>(length) * 10;
    if (first > cap) first = cap;
    if (first == 0) first = 1;
    std::size_t room = 0;
    uint8_t* out = nullptr;
    if (!Grow(out, room, first)) return -5;
    platform::ZlibStream stream;
    if (stream.begin(platform::ZlibStream::Kind::Inflate) != platform::ZLIB_OK) {
        engine::FreeBlock(out);
        return -2;
    }
    std::size_t read = 0, written = 0;
    for (;;) {
        if (written == room) {
            // Full: the stream may only go on while the limit allows.
            if (room >= cap) {
                // A stream that ends exactly here is complete; anything more
                // is past the limit.
                uint8_t probe = 0;
                std::size_t used = 0, made = 0;
                const int r = stream.run(input + read, static_cast<std::size_t>(length) - read, &probe, 1, true,
                                         used, made);
                if (r == platform::ZLIB_STREAM_END && made == 0) break;
                engine::FreeBlock(out);
                return -3;
            }
            std::size_t next = room * 2 < cap ? room * 2 : cap;
            if (!Grow(out, room, next)) {
                engine::FreeBlock(out);
                return -5;
            }
        }
        std::size_t used = 0, made = 0;
        const int r = stream.run(input + read, static_cast<std::size_t>(length) - read, out + written,
                                 room - written, true, used, made);
        read += used;
        written += made;
        if (r == platform::ZLIB_STREAM_END) break;
        const bool stalled = used == 0 && made == 0;
        if ((r != platform::ZLIB_OK && r != platform::ZLIB_BUF_ERROR) || (stalled && written < room)) {
            // A data error, or input used up before the end of the stream.
            engine::FreeBlock(out);
            return -3;
        }
    }
    if (stream.end() != platform::ZLIB_OK) {
        engine::FreeBlock(out);
        return -4;
    }
    *output = out;
    *outputLength = static_cast<int>(written);
    return 0;
}

int BufferEncrypt(const uint8_t* key, int keyLength, const uint8_t* input, int length, int mode,
                  const uint8_t* /*vector*/, uint8_t** output, int* outputLength)
{
    return Cipher(true, key, keyLength, input, length, mode, output, outputLength);
}

int BufferDecrypt(const uint8_t* key, int keyLength, const uint8_t* input, int length, int mode,
                  const uint8_t* /*vector*/, uint8_t** output, int* outputLength)
{
    return Cipher(false, key, keyLength, input, length, mode, output, outputLength);
}

void BufferFree(uint8_t* buffer) { engine::FreeBlock(buffer); }
