/*
 * Signs and verifies with Ed25519, hashes with SHA-256 and converts base64, all through
 * libcrypto's EVP calls. Failures come back as false or an empty string, and the libcrypto objects
 * are freed on success and failure alike. The hash functions share one hexadecimal writer. Keys
 * and signatures pass through as raw bytes held in strings, so they may contain zero bytes and
 * need base64 or the like wherever text is expected.
 */
#include "platform/crypto/signatures.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace platform {

bool ed25519_verify(std::string_view public_key, std::string_view data, std::string_view signature)
{
    if (public_key.size() != kEd25519PublicKeySize || signature.size() != kEd25519SignatureSize) return false;
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(public_key.data()),
                                                public_key.size());
    if (key == nullptr) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The digest argument stays null because Ed25519 does its own hashing; it also has no update
    // steps, so the whole message goes in with one call.
    bool ok = ctx != nullptr && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                               reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    // Both free calls accept null, so this also serves the case where no context could be made.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

bool ed25519_make_key_pair(std::string& secret_key, std::string& public_key)
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    bool ok = ctx != nullptr && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &key) == 1;
    if (ok) {
        // In and out values: they give the room in each buffer and come back as the bytes written,
        // which is why they are compared again below.
        size_t sn = kEd25519SecretKeySize, pn = kEd25519PublicKeySize;
        secret_key.assign(sn, '\0');
        public_key.assign(pn, '\0');
        ok = EVP_PKEY_get_raw_private_key(key, reinterpret_cast<unsigned char*>(secret_key.data()), &sn) == 1 &&
             EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(public_key.data()), &pn) == 1 &&
             sn == kEd25519SecretKeySize && pn == kEd25519PublicKeySize;
    }
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(ctx);
    return ok;
}

std::string ed25519_sign(std::string_view secret_key, std::string_view data)
{
    if (secret_key.size() != kEd25519SecretKeySize) return {};
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char*>(secret_key.data()),
                                                 secret_key.size());
    if (key == nullptr) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Sized in full beforehand, since EVP_DigestSign writes into it and takes the room available
    // from n.
    std::string signature(kEd25519SignatureSize, '\0');
    size_t n = signature.size();
    const bool ok = ctx != nullptr && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &n,
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1 &&
                    n == kEd25519SignatureSize;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok ? signature : std::string();
}

namespace {

std::string signatures_hex(const unsigned char* bytes, unsigned n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        // High half first: 0xba gives 'b' (11) and then 'a' (10).
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string sha256_hex(std::string_view data)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    // n is set to the digest length, 32 for SHA-256, which makes 64 digits.
    if (EVP_Digest(data.data(), data.size(), md, &n, EVP_sha256(), nullptr) != 1) return {};
    return signatures_hex(md, n);
}

std::string sha256_file_hex(const std::string& posix_path)
{
    const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx != nullptr && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1;
    unsigned char buffer[65536];
    // Hashes in pieces of up to 64 KiB, so memory use does not grow with the file. A read of 0 is
    // the end and keeps ok true: an empty file yields the digest of no bytes, not an empty string.
    // A directory may open but fails on read.
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) ok = false;
        if (got <= 0) break;
        ok = EVP_DigestUpdate(ctx, buffer, static_cast<size_t>(got)) == 1;
    }
    ::close(fd);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    if (ok) ok = EVP_DigestFinal_ex(ctx, md, &n) == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? signatures_hex(md, n) : std::string();
}

bool base64_decode(std::string_view text, std::string& bytes)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // Cleared before the checks, so a refused text leaves bytes empty.
    bytes.clear();
    if (text.empty()) return true;
    if (text.size() % 4 != 0) return false;
    // EVP_DecodeBlock by itself tolerates some surrounding white space; this check refuses blanks
    // and line breaks inside the text.
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '='))
            return false;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as decoded zero bytes. "YQ==" returns n = 3 with pad = 2,
    // which leaves the single byte 'a'.
    size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    // "=" only at the end.
    if (text.find('=') < text.size() - pad) return false;
    out.resize(static_cast<size_t>(n) - pad);
    bytes = std::move(out);
    return true;
}

std::string base64_encode(std::string_view bytes)
{
    // Four characters for each started group of three bytes, plus one for the zero byte
    // EVP_EncodeBlock appends. Four bytes need 2 * 4 + 1 = 9, and the resize below cuts that to 8.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

}  // namespace platform
