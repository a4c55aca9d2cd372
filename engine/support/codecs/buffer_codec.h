// The buffer codec of protected drawings: zlib compression, AES in block
// mode and the verifier digest.  Each routine returns 0 on success and hands
// back a new buffer (freed with BufferFree) and its length; on failure the
// out pointer is null and the length 0.  Lengths are those of the stored
// file: 32-bit.
#pragma once

#include <cstdint>

// Deflate at the zlib default level.
int BufferDeflate(const uint8_t* input, int length, uint8_t** output, int* outputLength);
// Deflate at a level (-1 the default, 0..9) in the zlib format: -1 empty
// input, -5 no memory, -10 a level outside -1 and 0..9, -2 the stream
// cannot be started, -3 a compression error, -4 the stream cannot be ended.
int BufferDeflateLevel(const uint8_t* input, int length, int level, uint8_t** output, int* outputLength);
// Inflate a zlib stream, producing at most limit bytes (the plain size the
// file records; a negative limit allows what a 32-bit length can hold):
// -1 empty input, -5 no memory, -2 the stream cannot be started, -3 corrupt
// or truncated data or more output than the limit, -4 the stream cannot be
// ended.  Bytes after the end of the stream (the zero padding of
// enciphering) are ignored.
int BufferInflate(const uint8_t* input, int length, uint8_t** output, int* outputLength, int64_t limit = -1);

// AES (FIPS-197).  The key length chooses the key size: up to 16 bytes
// AES-128, 17 to 24 AES-192, 25 and above AES-256; a shorter key is padded
// with zero bytes and bytes beyond 32 are not used.  The input is processed
// in 16-byte blocks, the last one padded with zeros, so the output is the
// input length rounded up to a multiple of 16 (deciphered output keeps the
// padding).  Mode 0 (each block on its own) is the only mode; vector is not
// used.  -1 empty input, -2 key length 0, -3 no memory, -4 another mode or a
// cipher failure.
int BufferEncrypt(const uint8_t* key, int keyLength, const uint8_t* input, int length, int mode,
                  const uint8_t* vector, uint8_t** output, int* outputLength);
int BufferDecrypt(const uint8_t* key, int keyLength, const uint8_t* input, int length, int mode,
                  const uint8_t* vector, uint8_t** output, int* outputLength);

// The verifier digest of protected drawings: the SHA-256 round function with
// its own padding, byte order and additions (see legacy_digest.cpp); 32
// bytes per 64-byte block of the padded input.  -3 no memory.
int BufferDigest(const uint8_t* input, int length, uint8_t** output, int* outputLength);

void BufferFree(uint8_t* buffer);
