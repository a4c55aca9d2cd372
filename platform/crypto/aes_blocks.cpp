/*
 * Encrypts and decrypts whole 16-byte blocks with AES in ECB mode through OpenSSL. Both public
 * functions share one routine that checks the input, sets up a context and feeds the data through
 * in pieces.
 */
#include "platform/crypto/aes_blocks.h"

#include <climits>
#include <memory>
#include <openssl/evp.h>

namespace platform {

namespace {

// The key length picks the variant: 16, 24 or 32 bytes for AES-128, 192 or 256. Null for another
// length makes run fail.
const EVP_CIPHER* cipher_for(int key_bytes)
{
    switch (key_bytes) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}

bool run(bool encrypt, const unsigned char* key, int key_bytes, const unsigned char* in, std::size_t length,
         unsigned char* out)
{
    const EVP_CIPHER* cipher = cipher_for(key_bytes);
    if (cipher == nullptr || key == nullptr || length % 16 != 0) return false;
    // Empty input succeeds without touching the buffers, but the key has already been checked.
    if (length == 0) return true;
    if (in == nullptr || out == nullptr) return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1) return false;
    // With padding on, encryption would add a block and decryption would hold the last one back,
    // breaking the length check below.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // EVP takes int lengths: long inputs go in pieces of whole blocks.
    constexpr std::size_t kPiece = (INT_MAX / 16) * 16;
    std::size_t done = 0;
    while (done < length) {
        // 3,000,000,000 bytes go as 2,147,483,632 and then 852,516,368.
        const std::size_t piece = length - done < kPiece ? length - done : kPiece;
        int written = 0;
        if (EVP_CipherUpdate(ctx.get(), out + done, &written, in + done, static_cast<int>(piece)) != 1 ||
            written != static_cast<int>(piece))
            return false;
        done += piece;
    }
    int tail = 0;
    return EVP_CipherFinal_ex(ctx.get(), out + done, &tail) == 1 && tail == 0;
}

}  // namespace

bool aes_encrypt_blocks(const unsigned char* key, int key_bytes, const unsigned char* in, std::size_t length,
                        unsigned char* out)
{
    return run(true, key, key_bytes, in, length, out);
}

bool aes_decrypt_blocks(const unsigned char* key, int key_bytes, const unsigned char* in, std::size_t length,
                        unsigned char* out)
{
    return run(false, key, key_bytes, in, length, out);
}

}  // namespace platform
