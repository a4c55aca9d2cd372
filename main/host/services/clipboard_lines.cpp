/*
 * Rebuilds two sets of C arrays in the host state record: the clipboard text cut into lines, and
 * the names, sizes and dates of a folder's files. Each rebuild frees the earlier arrays with their
 * strings, starts from kGrowth zeroed entries and enlarges them through grow. The arrays belong to
 * the state record, so a pointer taken from them is stale once a later call has rebuilt them.
 * Without a state record both services return 0.
 */
#include "main/host/services/clipboard_lines.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_state.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/clipboard.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kGrowth = 256;

// Grows a zero-filled array of n entries to n + kGrowth entries; null when
// memory ran out (the old array is then kept by the caller).
template <typename T>
T* grow(T* old, int n)
{
    // realloc of null acts as malloc, so grow(nullptr, 0) also makes the first block. Only the
    // added tail is zeroed; the first n entries keep their values.
    T* grown = static_cast<T*>(std::realloc(old, sizeof(T) * static_cast<size_t>(n + kGrowth)));
    if (grown != nullptr) std::memset(grown + n, 0, sizeof(T) * kGrowth);
    return grown;
}

// Turns a count of 100 ns ticks since 1601 into a local yyyymmdd number: whole seconds, less the
// 11644473600 seconds between 1601 and 1970, then the local calendar. 7 January 2026 gives
// 20260107; a time that cannot be converted gives 0.
int clipboard_lines_local_date(platform::FileTime t)
{
    const std::int64_t seconds = static_cast<std::int64_t>(t / 10000000u) - 11644473600LL;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

std::vector<std::string> split_clipboard_lines(std::string_view text, size_t max_line)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n' && c != '\0') {
            // Reached on a byte that belongs to the line, so exactly max_line bytes still pass and
            // the next one ends the split.
            if (i - start >= max_line) return lines;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair; otherwise "AB\r\nCD" would give an empty line between
        // the two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // After a closing terminator start equals the size, so "AB\r\n" gives one line and no empty
    // one after it.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

int host_read_clipboard_lines(int)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    std::string text;
    if (!platform::clipboard_get_text(text)) return 0;
    const std::vector<std::string> lines = split_clipboard_lines(text);

    // The old list is released only now, after the clipboard has given a text, which is what keeps
    // it when there is none.
    if (x->clipboard_lines != nullptr) {
        for (int32_t i = 0; i < x->clipboard_line_count; ++i) host_string_free(x->clipboard_lines[i]);
        std::free(x->clipboard_lines);
    }
    x->clipboard_line_count = 0;
    x->clipboard_line_capacity = 0;
    x->clipboard_lines = grow<char*>(nullptr, 0);
    if (x->clipboard_lines == nullptr) return 0;
    x->clipboard_line_capacity = kGrowth;
    for (const std::string& line : lines) {
        // A zero byte ends a line in the split, so c_str() carries the whole line.
        x->clipboard_lines[x->clipboard_line_count] = host_string_assign(nullptr, line.c_str(), nullptr, 0);
        ++x->clipboard_line_count;
        // Grows ahead of need, with ten entries still free: the 246th line takes the capacity from
        // 256 to 512. If memory runs out, the lines stored so far stay valid and are counted.
        if (x->clipboard_line_count + 10 >= x->clipboard_line_capacity) {
            char** grown = grow(x->clipboard_lines, x->clipboard_line_capacity);
            if (grown == nullptr) break;
            x->clipboard_lines = grown;
            x->clipboard_line_capacity += kGrowth;
        }
    }
    return x->clipboard_line_count;
}

int host_scan_folder_to_lists(const char* folder, const char* pattern, int)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    if (x->folder_file_names != nullptr) {
        for (int32_t i = 0; i < x->folder_file_count; ++i) host_string_free(x->folder_file_names[i]);
    }
    // The strings had to go first, since they are reached through this array. free accepts null,
    // so a first call needs no test here.
    std::free(x->folder_file_names);
    std::free(x->folder_file_sizes);
    std::free(x->folder_file_dates);
    x->folder_file_count = 0;
    x->folder_file_capacity = kGrowth;
    x->folder_file_names = grow<char*>(nullptr, 0);
    x->folder_file_sizes = grow<int32_t>(nullptr, 0);
    x->folder_file_dates = grow<int32_t>(nullptr, 0);
    if (x->folder_file_names == nullptr || x->folder_file_sizes == nullptr || x->folder_file_dates == nullptr) {
        x->folder_file_capacity = 0;
        return 0;
    }

    std::string search = folder != nullptr ? folder : "";
    // The empty test comes first so that the index size - 1 is never -1; an empty folder becomes a
    // single backslash before the pattern.
    if (search.empty() || !host_is_backslash_at(search.c_str(), static_cast<int>(search.size()) - 1))
        search += "\\";
    search += pattern != nullptr ? pattern : "";
    for (const platform::DirEntry& e : platform::list_matching(platform::to_posix_path(search))) {
        if (e.is_dir || e.name == "." || e.name == "..") continue;
        const int n = x->folder_file_count;
        x->folder_file_names[n] = host_string_assign(nullptr, platform::utf8_to_cp932(e.name).c_str(), nullptr, 0);
        // The list holds 32-bit sizes, so only the low 32 bits are kept.
        x->folder_file_sizes[n] = static_cast<int32_t>(static_cast<uint32_t>(e.size));
        x->folder_file_dates[n] = clipboard_lines_local_date(e.write_time);
        x->folder_file_count = n + 1;
        if (x->folder_file_count >= x->folder_file_capacity) {
            char** names = grow(x->folder_file_names, x->folder_file_capacity);
            // Each grown pointer is stored at once, because realloc has already released the old
            // block. The capacity rises only when all three arrays have grown, so it never exceeds
            // the shortest of them.
            if (names != nullptr) x->folder_file_names = names;
            int32_t* sizes = grow(x->folder_file_sizes, x->folder_file_capacity);
            if (sizes != nullptr) x->folder_file_sizes = sizes;
            int32_t* dates = grow(x->folder_file_dates, x->folder_file_capacity);
            if (dates != nullptr) x->folder_file_dates = dates;
            if (names == nullptr || sizes == nullptr || dates == nullptr) break;
            x->folder_file_capacity += kGrowth;
        }
    }
    return x->folder_file_count;
}
