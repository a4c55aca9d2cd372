// Checking downloaded data: Ed25519 signatures over exact bytes and the
// SHA-256 of files, through libcrypto.  The signing half is here for the
// tool that makes update sets and for the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr size_t kEd25519PublicKeySize = 32;
inline constexpr size_t kEd25519SecretKeySize = 32;
inline constexpr size_t kEd25519SignatureSize = 64;

// True when `signature` (64 bytes) is a valid Ed25519 signature of `data`
// under the 32-byte public key.  Any other size is false.
bool ed25519_verify(std::string_view public_key, std::string_view data, std::string_view signature);

// A new key pair (32-byte secret seed and public key); false when the
// random source fails.
bool ed25519_make_key_pair(std::string& secret_key, std::string& public_key);
// The 64-byte signature of `data`, empty on failure.
std::string ed25519_sign(std::string_view secret_key, std::string_view data);

// SHA-256 as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view data);
// The SHA-256 of a file's bytes, empty when it cannot be read.
std::string sha256_file_hex(const std::string& posix_path);

// Standard base64 (with padding; blanks around it ignored); false on any
// other character or a bad length.
bool base64_decode(std::string_view text, std::string& bytes);
std::string base64_encode(std::string_view bytes);

}  // namespace platform
