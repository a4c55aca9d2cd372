// The signature rules of the update data.  Every text the updater reads
// from the server ("Quorvel-UP.txt", "plv_list.txt", a set's file list) has
// a detached Ed25519 signature beside it, the same name with ".sig" (64
// bytes over the file's exact bytes); an unsigned or badly signed text
// counts as not fetched.  A downloaded file is copied or run only when its
// size and its SHA-256 match its line.  The key is the setting PUBLIC_KEY.
//
// Every fetch is bounded: a text by kUpdateTextCap (its signature by
// kUpdateSignatureCap), a file of a set by the size its signed line gives
// plus kUpdatePayloadMargin, the new updater by kUpdaterProgramCap, and each
// by the deadline FETCH_TIMEOUT (seconds) of the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/http_fetch.h"

namespace setupkit {

// Far above the 1000 lines of 999 bytes a list is read to.
inline constexpr std::int64_t kUpdateTextCap = 2LL << 20;
// A detached signature is 64 bytes.
inline constexpr std::int64_t kUpdateSignatureCap = 1024;
// Only the first line of a comment counts (255 bytes).
inline constexpr std::int64_t kUpdateCommentCap = 64 << 10;
inline constexpr std::int64_t kUpdatePayloadMargin = 4096;
// The version file names the new updater by its hash only.
inline constexpr std::int64_t kUpdaterProgramCap = 64LL << 20;
inline std::int64_t PayloadCap(long long listed_size)
{
    return (listed_size > 0 ? listed_size : 0) + kUpdatePayloadMargin;
}

// The update server as the settings give it.
struct UpdateServer {
    std::string base;        // "http://host:port", no trailing "/"
    std::string public_key;  // 32 bytes
    platform::HttpFetchOptions fetch;  // the caps are set per fetch
};

// Quorvel-UP.INI, section UPDATE, beside the programs: SERVER, PUBLIC_KEY,
// CONNECT_TIMEOUT and FETCH_TIMEOUT (seconds, 1 to 3600; default 600).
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
    TooLarge,      // the text or its signature passed its cap: stopped, nothing kept
    TimedOut,      // the deadline passed
    Cancelled,     // the user stopped the fetch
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
