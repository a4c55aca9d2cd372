// The signature rules of the update data.  Every text the updater reads
// from the server ("Quorvel-UP.txt", "plv_list.txt", a set's file list) has
// a detached Ed25519 signature beside it, the same name with ".sig" (64
// bytes over the file's exact bytes); an unsigned or badly signed text
// counts as not fetched.  A downloaded file is copied or run only when its
// size and its SHA-256 match its line.  The key is the setting PUBLIC_KEY.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/http_fetch.h"

namespace setupkit {

// The update server as the settings give it.
struct UpdateServer {
    std::string base;        // "http://host:port", no trailing "/"
    std::string public_key;  // 32 bytes
    platform::HttpFetchOptions fetch;
};

// Quorvel-UP.INI, section UPDATE, beside the programs.
inline constexpr const char* kUpdateSettingsName = "Quorvel-UP.INI";
struct UpdateSettings {
    std::string server_setting, key_setting;  // as written
    UpdateServer server;                      // base empty or key empty when not usable
};
UpdateSettings ReadUpdateSettings(const std::string& program_folder);

enum class SignedText {
    Ok,
    NotFetched,    // the text could not be fetched
    Unsigned,      // the text came, its signature did not
    BadSignature,  // fetched, but the signature does not hold
};
// Fetches base + path and base + path + ".sig" through the scratch file and
// checks the signature; `bytes` holds the text only when it holds.
SignedText FetchSignedText(const UpdateServer& server, std::string_view server_path, const std::string& scratch,
                           std::string& bytes);

enum class PayloadCheck {
    Ok,
    Missing,      // the fetched file cannot be found: message (3)
    SizeDiffers,  // message (2)
    HashDiffers,
};
PayloadCheck CheckPayload(const std::string& posix_path, long long size, const std::string& sha256);

}  // namespace setupkit
