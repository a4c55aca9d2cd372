#include "main/shell/app/update_command.h"

#include <cstdint>
#include <cstdio>

#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/table/xval_fields.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/app/waiting_dialog.h"
#include "platform/crypto/signatures.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/regular_file_read.h"
#include "platform/net/fetch_area.h"
#include "platform/net/http_fetch.h"
#include "platform/process/program_start.h"
#include "platform/system/message_box.h"

namespace {

// Line 3 of the version file, trimmed, as 64 lower-case hexadecimal digits.
std::string update_command_hash_line(const std::string& text)
{
    size_t at = 0;
    for (int line = 0; line < 2; ++line) {
        at = text.find('\n', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    std::string hash = text.substr(at, text.find('\n', at) == std::string::npos ? std::string::npos
                                                                                 : text.find('\n', at) - at);
    while (!hash.empty() && (hash.back() == '\r' || hash.back() == ' ' || hash.back() == '\t')) hash.pop_back();
    while (!hash.empty() && (hash.front() == ' ' || hash.front() == '\t')) hash.erase(0, 1);
    if (hash.size() != 64) return {};
    for (char& c : hash) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    }
    return hash;
}

std::string update_command_base(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '/')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return {};
    const size_t host = s.find("://") + 3;
    if (host >= s.size() || s.find_first_of("/@?#\\", host) != std::string::npos) return {};
    return s;
}

// The caps of the update command's fetches: the version file, its
// signature and the updater program (the version file names it by its hash
// only); the same as the updater's own.
constexpr std::int64_t kUpdateCommandTextCap = 2LL << 20;
constexpr std::int64_t kUpdateCommandSignatureCap = 1024;
constexpr std::int64_t kUpdateCommandProgramCap = 64LL << 20;

UpdateFetchFailure update_command_failure(platform::HttpFetchEnd end)
{
    if (end == platform::HttpFetchEnd::kTooLarge) return UpdateFetchFailure::kTooLarge;
    if (end == platform::HttpFetchEnd::kTimedOut) return UpdateFetchFailure::kTimedOut;
    return UpdateFetchFailure::kFailed;
}

bool update_command_fetch(const std::string& folder, UpdateFetchFailure& failure)
{
    const std::string ini = folder + "Quorvel-UP.INI";
    const std::string base = update_command_base(platform::ini_read_string(ini, "UPDATE", "SERVER", ""));
    std::string key;
    if (base.empty() || !platform::base64_decode(platform::ini_read_string(ini, "UPDATE", "PUBLIC_KEY", ""), key) ||
        key.size() != platform::kEd25519PublicKeySize)
        return false;
    platform::HttpFetchOptions options;
    const int timeout = platform::ini_read_int(ini, "UPDATE", "CONNECT_TIMEOUT", 0);
    if (timeout > 0 && timeout <= 600) options.connect_timeout_seconds = timeout;
    const int deadline = platform::ini_read_int(ini, "UPDATE", "FETCH_TIMEOUT", 0);
    if (deadline > 0 && deadline <= 3600) options.deadline_seconds = deadline;

    // Into an area of the temporary folder; one that a killed program left
    // is removed first.
    platform::FetchArea area;
    if (!area.make("quorvel-update-")) return false;
    const std::string fresh = area.folder() + "Quorvel-UP";
    auto fetch = [&](const std::string& address, std::int64_t cap, std::string* text) {
        options.max_bytes = cap;
        const platform::HttpFetchEnd end = platform::http_fetch_file(address, fresh, options);
        if (end != platform::HttpFetchEnd::kOk) {
            failure = update_command_failure(end);
            return false;
        }
        return text == nullptr || platform::read_file(fresh, *text);
    };
    const std::string version_address = base + "/quorvelupdate/Quorvel-UP.txt";
    std::string version, signature;
    if (!fetch(version_address, kUpdateCommandTextCap, &version) ||
        !fetch(version_address + ".sig", kUpdateCommandSignatureCap, &signature) ||
        !platform::ed25519_verify(key, version, signature))
        return false;
    const std::string hash = update_command_hash_line(version);
    if (hash.empty() || !fetch(base + "/quorvelupdate/Quorvel-UP.exe", kUpdateCommandProgramCap, nullptr) ||
        platform::sha256_file_hex(fresh) != hash)
        return false;
    platform::PlacedCopy how;
    how.mode = 0755;
    return platform::place_file_copy(fresh, folder + "Quorvel-UP", how);
}

}  // namespace

bool update_fetch_updater(const std::string& folder, UpdateFetchFailure* why)
{
    UpdateFetchFailure failure = UpdateFetchFailure::kFailed;
    const bool ok = update_command_fetch(folder, failure);
    if (why != nullptr) *why = ok ? UpdateFetchFailure::kNone : failure;
    return ok;
}

bool update_command_run(const std::string& folder)
{
    HostNeighbours& hooks = host_neighbours();
    if (hooks.file_confirm_save != nullptr) {
        if (hooks.file_confirm_save() != 1) return false;
    } else {
        const Xval* x = host_xval();
        const ZumenRecord* z = host_current_drawing();
        if ((x != nullptr && x->changed_flag != 0) || (z != nullptr && z->edit_flag != 0)) return false;
    }
    const std::string updater = folder + "Quorvel-UP";
    const bool present = platform::is_regular_file(updater);
    bool fetched = present;
    UpdateFetchFailure why = UpdateFetchFailure::kNone;
    if (!present) {
        // The waiting window while the server is asked.
        CDLGMatte waiting;
        waiting.create();
        fetched = update_fetch_updater(folder, &why);
        waiting.destroy();
    }
    if (!fetched || !platform::start_program(updater, {})) {
        std::string text = "アップデートプログラムのダウンロードに失敗しました。";
        if (why == UpdateFetchFailure::kTooLarge)
            text += "\n（サーバーから受け取るデータが大きすぎるため、中止して削除しました。）";
        if (why == UpdateFetchFailure::kTimedOut)
            text += "\n（ダウンロードが時間内に終わらなかったため、中止して削除しました。）";
        platform::message_box(host_text(text.c_str()), host_text("Quorvel-CAD サーバー"), platform::MB_OK_ONLY);
        return false;
    }
    host_request_exit();
    if (shell_window().post_close) shell_window().post_close();
    return true;
}
