// AES as published in FIPS-197 (through libcrypto), each 16-byte block
// enciphered on its own.  The protected drawings encipher their contents
// this way; nothing here pads or chains.
#pragma once

#include <cstddef>

namespace platform {

// Enciphers or deciphers length bytes (a multiple of 16) from in to out (in
// and out may be the same).  key_bytes is 16, 24 or 32 (AES-128, -192,
// -256).  False when the key size or the length is not allowed or the
// cipher fails; out is then undefined.
bool aes_encrypt_blocks(const unsigned char* key, int key_bytes, const unsigned char* in, std::size_t length,
                        unsigned char* out);
bool aes_decrypt_blocks(const unsigned char* key, int key_bytes, const unsigned char* in, std::size_t length,
                        unsigned char* out);

}  // namespace platform
