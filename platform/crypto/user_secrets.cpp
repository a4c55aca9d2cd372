/*
 * Seals a secret into marked text and opens it again with AES-256-GCM. Both directions first load
 * the user's key, which is created when its file does not exist, and both rely on the same layout
 * of nonce, ciphertext and tag. The Base64 pair turns that binary layout into text and back. Text
 * without the mark skips the key and the cipher and is handed over unchanged.
 */
#include "platform/crypto/user_secrets.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/user_folders.h"

namespace platform {

namespace {

// The 12 bytes are the default GCM nonce length; no call sets another, so changing this constant
// alone would break the match with the cipher. Stored values are split by these sizes, so other
// sizes would leave existing ones unreadable.
constexpr size_t kSecretKeyBytes = 32, kSecretNonceBytes = 12, kSecretTagBytes = 16;

// The user's key: read from its file, or made and written exclusively
// when there is none.  A key file that is not a regular file of this user
// with mode 0600 and 32 bytes is not used.
bool secret_load_key(SecretBytes& key)
{
    const std::string path = user_secret_key_path();
    // The second pass serves the case where another process creates the file between the failed
    // open and the exclusive create; its key is then read instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st{};
            unsigned char buf[kSecretKeyBytes];
            // Checks and reads through the same descriptor, so the file examined is the file used.
            // The mask 077 picks the group and other bits: 0600 gives 0, while 0644 gives 044 and
            // is refused.
            const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                            (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kSecretKeyBytes) &&
                            read(fd, buf, sizeof buf) == static_cast<ssize_t>(sizeof buf);
            close(fd);
            if (ok) key.assign(buf, sizeof buf);
            wipe_memory(buf, sizeof buf);
            return ok;
        }
        // Just a missing file leads to a new key. With any other error a key may exist, and
        // replacing it would make earlier values unreadable.
        if (errno != ENOENT) return false;
        unsigned char fresh[kSecretKeyBytes];
        if (!random_bytes(fresh, sizeof fresh)) return false;
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            wipe_memory(fresh, sizeof fresh);
            if (errno == EEXIST) continue;  // another run made it first
            return false;
        }
        const bool written = write(out, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && fsync(out) == 0;
        close(out);
        // The key is handed out once it is completely on disk; a partly written file is removed,
        // because its wrong size would be refused on later runs.
        if (written) key.assign(fresh, sizeof fresh);
        else unlink(path.c_str());
        wipe_memory(fresh, sizeof fresh);
        return written;
    }
    return false;
}

const char kSecretAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string secret_base64(const std::vector<unsigned char>& in)
{
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // Packs up to three bytes into 24 bits, with zeros for absent ones. The single byte 0x61
        // gives 0x610000, whose digits 24 and 16 are 'Y' and 'Q', so the result is "YQ==".
        const uint32_t v = static_cast<uint32_t>(in[i]) << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                           (i + 2 < in.size() ? in[i + 2] : 0);
        out += kSecretAlphabet[v >> 18 & 63];
        out += kSecretAlphabet[v >> 12 & 63];
        out += i + 1 < in.size() ? kSecretAlphabet[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? kSecretAlphabet[v & 63] : '=';
    }
    return out;
}

bool secret_unbase64(std::string_view in, std::vector<unsigned char>& out)
{
    if (in.size() % 4 != 0) return false;
    out.clear();
    for (size_t i = 0; i < in.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = in[i + k];
            // strchr would match the terminator for a zero character and yield index 64, hence the
            // separate test.
            const char* p = c != 0 ? std::strchr(kSecretAlphabet, c) : nullptr;
            // Padding counts just in the last two places of the final group; once one is seen, a
            // following digit is refused, as in "YQ=Q".
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            if (p == nullptr || pad > 0) return false;
            v = v << 6 | static_cast<uint32_t>(p - kSecretAlphabet);
        }
        out.push_back(static_cast<unsigned char>(v >> 16));
        if (pad < 2) out.push_back(static_cast<unsigned char>(v >> 8));
        if (pad < 1) out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

}  // namespace

std::string user_secret_key_path() { return user_data_folder() + "secret.key"; }

std::string protect_user_secret(const SecretBytes& clear)
{
    SecretBytes key;
    if (!secret_load_key(key)) return {};
    std::vector<unsigned char> sealed(kSecretNonceBytes + clear.size() + kSecretTagBytes);
    // The nonce must be new for each call, because repeating one under the same key breaks GCM's
    // protection.
    if (!random_bytes(sealed.data(), kSecretNonceBytes)) return {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    // GCM output is as long as its input, so the tag lands directly behind the ciphertext. An
    // empty secret seals to 12 + 0 + 16 = 28 bytes, or 40 Base64 characters after the mark.
    const bool ok = ctx != nullptr && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
                    EVP_EncryptUpdate(ctx, sealed.data() + kSecretNonceBytes, &n, clear.data(),
                                      static_cast<int>(clear.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, sealed.data() + kSecretNonceBytes + n, &m) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kSecretTagBytes),
                                        sealed.data() + kSecretNonceBytes + clear.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    return std::string(kProtectedSecretMark) + secret_base64(sealed);
}

SecretRead unprotect_user_secret(std::string_view stored, SecretBytes& clear)
{
    // Emptied first, so each Failed return leaves no earlier secret behind. stored must therefore
    // not view the bytes of clear.
    clear.reset();
    if (stored.substr(0, kProtectedSecretMark.size()) != kProtectedSecretMark) {
        clear.assign(stored.data(), stored.size());
        return SecretRead::Clear;
    }
    std::vector<unsigned char> sealed;
    if (!secret_unbase64(stored.substr(kProtectedSecretMark.size()), sealed) ||
        sealed.size() < kSecretNonceBytes + kSecretTagBytes)
        return SecretRead::Failed;
    SecretBytes key;
    if (!secret_load_key(key)) return SecretRead::Failed;
    const size_t length = sealed.size() - kSecretNonceBytes - kSecretTagBytes;
    SecretBytes out;
    // The extra byte keeps the buffer non-empty when the secret itself has length 0.
    out.resize_zeroed(length + 1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, m = 0;
    const bool ok =
        ctx != nullptr && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
        EVP_DecryptUpdate(ctx, out.data(), &n, sealed.data() + kSecretNonceBytes, static_cast<int>(length)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kSecretTagBytes),
                            sealed.data() + kSecretNonceBytes + length) == 1 &&
        EVP_DecryptFinal_ex(ctx, out.data() + n, &m) == 1;
    EVP_CIPHER_CTX_free(ctx);
    wipe_memory(sealed.data(), sealed.size());
    if (!ok) return SecretRead::Failed;
    // Decryption writes to out before the tag is checked in the final call, so the bytes reach the
    // caller just after that has succeeded. On failure out is wiped by its destructor.
    clear.assign(out.data(), length);
    return SecretRead::Opened;
}

}  // namespace platform
