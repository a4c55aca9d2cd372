#include "setup/common/signed_data.h"

#include "platform/crypto/signatures.h"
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
    s.server.base = BaseAddress(s.server_setting);
    std::string key;
    if (platform::base64_decode(Trimmed(s.key_setting), key) && key.size() == platform::kEd25519PublicKeySize)
        s.server.public_key = key;
    if (timeout > 0 && timeout <= 600) s.server.fetch.connect_timeout_seconds = timeout;
    return s;
}

SignedText FetchSignedText(const UpdateServer& server, std::string_view server_path, const std::string& scratch,
                           std::string& bytes)
{
    bytes.clear();
    if (server.base.empty() || !ServerPathOk(server_path)) return SignedText::NotFetched;
    const std::string address = server.base + std::string(server_path);
    std::string text, signature;
    if (platform::http_load_file(address, scratch, server.fetch) != 1 || !platform::read_file(scratch, text))
        return SignedText::NotFetched;
    if (platform::http_load_file(address + ".sig", scratch, server.fetch) != 1 ||
        !platform::read_file(scratch, signature))
        return SignedText::Unsigned;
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
