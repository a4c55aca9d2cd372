// Secrets the program keeps for the current user (the passwords of FTP
// logins in a plug-in's settings file): protected with AES-256-GCM under a
// random key of this user, kept in a file of mode 0600 below
// $XDG_DATA_HOME/quorvel/ (never in a settings file or the install tree).
// A protected value is the text "QVSEC1:" followed by Base64 of the nonce,
// the ciphertext and the tag; it opens only with the same key, and a value
// changed in any byte does not open at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/secret_bytes.h"

namespace platform {

inline constexpr std::string_view kProtectedSecretMark = "QVSEC1:";

// The protected text of a secret; empty when no key could be made or read.
std::string protect_user_secret(const SecretBytes& clear);

enum class SecretRead {
    Opened,  // a protected value, opened
    Clear,   // a value without the mark: a clear secret, as it stands
    Failed,  // a protected value that does not open (key lost, value changed)
};
// The secret of a stored value (empty on failure).
SecretRead unprotect_user_secret(std::string_view stored, SecretBytes& clear);

// The key file (made on first use): for the tests.
std::string user_secret_key_path();

}  // namespace platform
