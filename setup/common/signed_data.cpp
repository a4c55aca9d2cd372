#include "setup/common/signed_data.h"

#include "platform/crypto/signatures.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/regular_file_read.h"
#include "setup/common/protocol_texts.h"
#include "setup/common/update_paths.h"

namespace setupkit {

UpdateSettings ReadUpdateSettings(const std::string& program_folder)
{
    UpdateSettings s;
    const std::string path = program_folder + kUpdateSettingsName;
    s.server_setting = platform::ini_read_string(path, "UPDATE", "SERVER", "");
    s.key_setting = platform::ini_read_string(path, "UPDATE", "PUBLIC_KEY", "");
    const int timeout = platform::ini_read_int(path, "UPDATE", "CONNECT_TIMEOUT", 0);
    const int deadline = platform::ini_read_int(path, "UPDATE", "FETCH_TIMEOUT", 0);
    s.server.base = BaseAddress(s.server_setting);
    std::string key;
    if (platform::base64_decode(Trimmed(s.key_setting), key) && key.size() == platform::kEd25519PublicKeySize)
        s.server.public_key = key;
    if (timeout > 0 && timeout <= 600) s.server.fetch.connect_timeout_seconds = timeout;
    if (deadline > 0 && deadline <= 3600) s.server.fetch.deadline_seconds = deadline;
    return s;
}

namespace {

// How a fetch that did not arrive, or was not read, counts: why it was
// stopped, else `failed`.
SignedText SignedTextOf(platform::HttpFetchEnd end, SignedText failed)
{
    switch (end) {
    case platform::HttpFetchEnd::kTooLarge: return SignedText::TooLarge;
    case platform::HttpFetchEnd::kTimedOut: return SignedText::TimedOut;
    case platform::HttpFetchEnd::kCancelled: return SignedText::Cancelled;
    case platform::HttpFetchEnd::kOk:
    case platform::HttpFetchEnd::kFailed: break;
    }
    return failed;
}

}  // namespace

SignedText FetchSignedText(const UpdateServer& server, std::string_view server_path, const std::string& scratch,
                           std::string& bytes)
{
    bytes.clear();
    if (server.base.empty() || !ServerPathOk(server_path)) return SignedText::NotFetched;
    const std::string address = server.base + std::string(server_path);
    std::string text, signature;
    platform::HttpFetchOptions options = server.fetch;
    options.max_bytes = kUpdateTextCap;
    platform::HttpFetchEnd end = platform::http_fetch_file(address, scratch, options);
    if (end != platform::HttpFetchEnd::kOk || !platform::read_file(scratch, text)) {
        platform::remove_file(scratch);
        return SignedTextOf(end, SignedText::NotFetched);
    }
    options.max_bytes = kUpdateSignatureCap;
    end = platform::http_fetch_file(address + ".sig", scratch, options);
    if (end != platform::HttpFetchEnd::kOk || !platform::read_file(scratch, signature)) {
        platform::remove_file(scratch);
        return SignedTextOf(end, SignedText::Unsigned);
    }
    platform::remove_file(scratch);
    if (server.public_key.size() != platform::kEd25519PublicKeySize ||
        !platform::ed25519_verify(server.public_key, text, signature))
        return SignedText::BadSignature;
    bytes = std::move(text);
    return SignedText::Ok;
}

PayloadCheck CheckPayload(const std::string& posix_path, long long size, const std::string& sha256)
{
    platform::DirEntry entry;
    if (!platform::is_regular_file(posix_path) || !platform::file_info(posix_path, entry)) return PayloadCheck::Missing;
    if (static_cast<long long>(entry.size) != size) return PayloadCheck::SizeDiffers;
    if (sha256.empty() || platform::sha256_file_hex(posix_path) != sha256) return PayloadCheck::HashDiffers;
    return PayloadCheck::Ok;
}

}  // namespace setupkit
