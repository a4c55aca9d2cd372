// The password check of a protected drawing.  A drawing has an open
// password (the content's key: without it nothing can be read), an edit
// password (without it the drawing opens read-only), both or neither; the
// file keeps only their verifiers, the digests of their first 32 bytes.
// Supplied passwords are compared through their digests in constant time,
// never logged or shown, and wiped as soon as the check is over.  The
// passwords a protected save gives its file are set here too.
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/buffer_codec.h"
#include "platform/crypto/secret_bytes.h"

namespace {

// True when the supplied password's digest equals the stored verifier; a
// digest that cannot be made counts as no match.
bool Matches(const platform::SecretBytes& supplied, const uint8_t* verifier)
{
    if (supplied.empty()) return false;
    uint8_t* digest = nullptr;
    int length = 0;
    const int n = static_cast<int>(supplied.size() < kPasswordBytes ? supplied.size() : kPasswordBytes);
    if (BufferDigest(supplied.data(), n, &digest, &length) != 0 || length < 32) {
        BufferFree(digest);
        return false;
    }
    const bool equal = platform::equal_in_constant_time(digest, verifier, 32);
    platform::wipe_memory(digest, static_cast<std::size_t>(length));
    BufferFree(digest);
    return equal;
}

}  // namespace

void CTovwinDoc::SetSecurePasswords(std::string_view openPassword, std::string_view editPassword)
{
    SecureState& s = m_Secure;
    s.saveOpen.assign(openPassword.data(), openPassword.size() < kPasswordBytes ? openPassword.size() : kPasswordBytes);
    s.saveEdit.assign(editPassword.data(), editPassword.size() < kPasswordBytes ? editPassword.size() : kPasswordBytes);
    s.openPassword = s.saveOpen.empty() ? 0 : 1;
    s.editPassword = s.saveEdit.empty() ? 0 : 1;
}

void CTovwinDoc::SetSuppliedPasswords(std::string_view openPassword, std::string_view editPassword)
{
    m_Secure.suppliedOpen.assign(openPassword.data(), openPassword.size() < kPasswordBytes ? openPassword.size()
                                                                                            : kPasswordBytes);
    m_Secure.suppliedEdit.assign(editPassword.data(), editPassword.size() < kPasswordBytes ? editPassword.size()
                                                                                            : kPasswordBytes);
}

int CTovwinDoc::CheckPasswords(platform::SecretBytes& keySource, platform::SecretBytes& editPassword)
{
    keySource.reset();
    editPassword.reset();
    SecureState& s = m_Secure;
    // The supplied passwords are used up by this check.
    struct Wipe {
        SecureState& s;
        ~Wipe()
        {
            s.suppliedOpen.reset();
            s.suppliedEdit.reset();
        }
    } wipe{s};

    if (!s.openPassword && !s.editPassword) return 1;
    const bool openMatched = s.openPassword && Matches(s.suppliedOpen, s.openDigest);
    const bool editMatched = s.editPassword && Matches(s.suppliedEdit, s.editDigest);
    if (editMatched) editPassword.assign(s.suppliedEdit.data(), s.suppliedEdit.size());
    if (s.openPassword && !openMatched) {
        m_nLastError = s.suppliedOpen.empty() ? kErrOpenPasswordNeeded : kErrWrongPassword;
        editPassword.reset();
        return 0;
    }
    if (s.editPassword && !editMatched) {
        m_bSecured = 1;
        if (engineSettings.m_nSecureOpenMode == 2) {
            m_nLastError = s.suppliedEdit.empty() ? kErrEditPasswordNeeded : kErrWrongPassword;
            return 0;
        }
    }
    if (s.openPassword) {
        keySource.assign(s.suppliedOpen.data(), s.suppliedOpen.size());
        return 1;
    }
    // Only an edit password: the content's key is stored wrapped with the
    // installation's key-wrapping key.  A key made by a saver never holds a
    // zero byte, so one that does was unwrapped with another wrapping key.
    if (!engineSettings.m_bFileKeyWrappingKeySet || s.wrappedKeyLength != 32 || s.wrappedKey.empty()) {
        m_nLastError = kErrKeyNotUnwrapped;
        return 0;
    }
    uint8_t* key = nullptr;
    int length = 0;
    if (BufferDecrypt(engineSettings.m_FileKeyWrappingKey, 32, s.wrappedKey.data(), 32, 0, nullptr, &key, &length) != 0 ||
        length != 32 || std::memchr(key, 0, 32) != nullptr) {
        if (key != nullptr) platform::wipe_memory(key, static_cast<std::size_t>(length));
        BufferFree(key);
        m_nLastError = kErrKeyNotUnwrapped;
        return 0;
    }
    keySource.assign(key, 32);
    platform::wipe_memory(key, 32);
    BufferFree(key);
    return 1;
}
