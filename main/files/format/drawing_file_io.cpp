/*
 * Moves whole files or their first bytes between the disk and memory, starting from stored paths
 * that are first resolved to paths of the host system. Reads and writes resolve differently, since
 * a write may name a file that does not exist yet. Platform status codes are turned into messages
 * for the user here, except for prefix reads, which report just success or failure.
 */
#include "main/files/format/drawing_file_io.h"

#include "main/files/format/file_errors.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

namespace {

// Returns true when the read went well and false with a message otherwise, so callers can return
// its result directly. kError leaves the switch for the general message at the end.
bool read_refused(platform::FileReadStatus status, std::string* error)
{
    using platform::FileReadStatus;
    switch (status) {
    case FileReadStatus::kOk: return true;
    case FileReadStatus::kMissing: return file_refuse(error, "ファイルが見つかりません。");
    case FileReadStatus::kDirectory:
        return file_refuse(error, "フォルダです。図面ファイルではありません。");
    case FileReadStatus::kNotRegular:
        return file_refuse(error,
                           "装置やパイプなどの特殊なファイルです。図面ファイルとして読み込めません。");
    case FileReadStatus::kTooLarge:
        return file_refuse(error, "ファイルが大きすぎて読み込めません。");
    case FileReadStatus::kNoMemory:
        return file_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    case FileReadStatus::kError: break;
    }
    return file_refuse(error, "ファイルを読み取れません（読み取りの権限がないか、読み取り中にエラーが起きました）。");
}

}  // namespace

std::string drawing_file_posix_for_read(const char* stored_path)
{
    return platform::resolve_stored_path(stored_path ? stored_path : "");
}

// An existing file that differs in case is reused, so saving "A.GYW" over "a.gyw" makes no second
// file. Otherwise the folder is matched without regard to case and the new name keeps its
// spelling: "/work/New.gyw" splits into "/work" and "/New.gyw". With no slash, or just a leading
// one, there is no folder part to look up.
std::string drawing_file_posix_for_write(const char* stored_path)
{
    const std::string posix = platform::to_posix_path(stored_path ? stored_path : "");
    const std::string existing = platform::find_existing_nocase(posix);
    if (platform::file_exists(existing)) return existing;
    const size_t slash = posix.rfind('/');
    if (slash == std::string::npos || slash == 0) return posix;
    return platform::find_existing_nocase(posix.substr(0, slash)) + posix.substr(slash);
}

bool drawing_file_read(const char* stored_path, std::string& bytes, std::string* error,
                       std::uint64_t max_size)
{
    const std::string posix = drawing_file_posix_for_read(stored_path);
    return read_refused(platform::read_regular_file(posix, max_size, bytes), error);
}

// Gives no reason on failure. A file shorter than limit is for the caller to detect by the size of
// bytes.
bool drawing_file_read_prefix(const char* stored_path, size_t limit, std::string& bytes)
{
    const std::string posix = drawing_file_posix_for_read(stored_path);
    return platform::read_regular_file_prefix(posix, limit, bytes) == platform::FileReadStatus::kOk;
}

bool drawing_file_write(const char* stored_path, std::string_view bytes, std::string* error)
{
    const std::string posix = drawing_file_posix_for_write(stored_path);
    if (posix.empty()) return file_refuse(error, "保存先のファイル名がありません。");
    platform::DirEntry existing;
    // These checks apply when something already has that name; a new file goes straight to the
    // write. The folder test comes first so that a folder gets its own message rather than the one
    // for special files.
    if (platform::file_info(posix, existing)) {
        // Replacing a read-only file would defeat the protection its owner
        // gave it; other programs refuse as well.
        if (existing.is_dir)
            return file_refuse(error, "同じ名前のフォルダがあるため保存できません。");
        if (!platform::is_regular_file(posix))
            return file_refuse(error, "装置やパイプなどの特殊なファイルには保存できません。");
        if (existing.is_read_only)
            return file_refuse(error, "読み取り専用のファイルには上書き保存できません。");
    }
    // The atomic write is what lets callers promise that a failed save leaves the old file in
    // place.
    if (!platform::write_file_atomic(posix, bytes))
        return file_refuse(error, "ファイルを書き込めません（フォルダに書き込む権限がないか、ディスクがいっぱいです）。");
    return true;
}
