/*
 * Wraps libcrypto's cleansing, comparison and random calls with handling for null and empty input,
 * and builds the owned secret on them. Assigning and resizing both go through reset, which wipes
 * the old bytes before their memory is released.
 */
#include "platform/crypto/secret_bytes.h"

#include <climits>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace platform {

void wipe_memory(void* p, std::size_t n)
{
    if (p != nullptr && n > 0) OPENSSL_cleanse(p, n);
}

bool equal_in_constant_time(const void* a, const void* b, std::size_t n)
{
    if (n == 0) return true;
    if (a == nullptr || b == nullptr) return false;
    return CRYPTO_memcmp(a, b, n) == 0;
}

bool random_bytes(unsigned char* out, std::size_t n)
{
    // RAND_bytes takes an int count, so larger requests go in pieces of at most INT_MAX.
    while (n > 0) {
        const int piece = n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
        if (RAND_bytes(out, piece) != 1) return false;
        out += piece;
        n -= static_cast<std::size_t>(piece);
    }
    return true;
}

void SecretBytes::assign(const void* data, std::size_t n)
{
    reset();
    // Reserve first, so that the bytes are never moved by growth and left
    // behind unwiped.
    bytes_.reserve(n);
    const auto* p = static_cast<const unsigned char*>(data);
    if (p != nullptr) bytes_.assign(p, p + n);
}

void SecretBytes::reset()
{
    // Must come before clear(), after which size() is 0 and nothing would be wiped.
    wipe_memory(bytes_.data(), bytes_.size());
    bytes_.clear();
    bytes_.shrink_to_fit();
}

void SecretBytes::resize_zeroed(std::size_t n)
{
    reset();
    bytes_.assign(n, 0);
}

}  // namespace platform
