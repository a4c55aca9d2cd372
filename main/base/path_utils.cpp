// Stored-path helpers: separators, normalisation, resolving against a base
// folder, relative paths, splitting, and deleting a drawing's files.
//
// A backslash is a separator only on a character boundary: the walk starts
// at the beginning of the text, so the trail byte 0x5C of a double-byte
// character (表, ソ) is never taken for one, whatever the lead byte before it.
//
// Paths built here into result-ring texts or into the caller's buffer are
// bounded at 1023 bytes (the program's 1024-byte path buffers).  A result
// that would be longer is refused: it comes out empty rather than cut, since
// a cut path can name another, existing file.
#include "main/base/basic_utils.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "main/base/path_text.h"
#include "main/base/host_strings.h"
#include "main/base/result_ring.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr size_t PATH_LIMIT = 1023;

inline bool path_utils_is_lead(char c)
{
    return host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD;
}

// Byte length of the character at position p of the text.
inline size_t char_length(std::string_view s, size_t p)
{
    return path_utils_is_lead(s[p]) && p + 1 < s.size() ? 2 : 1;
}

// Position of the first separator, or npos.
size_t first_separator(std::string_view s)
{
    for (size_t p = 0; p < s.size(); p += char_length(s, p))
        if (s[p] == '\\') return p;
    return std::string_view::npos;
}

// Position of the last separator before the position end, or npos.
size_t last_separator_before(std::string_view s, size_t end)
{
    size_t found = std::string_view::npos;
    for (size_t p = 0; p < s.size() && p < end; p += char_length(s, p))
        if (s[p] == '\\') found = p;
    return found;
}

// Position of the last "." on a character boundary at or after from, or npos.
size_t last_dot_from(std::string_view s, size_t from)
{
    size_t found = std::string_view::npos;
    for (size_t p = 0; p < s.size(); p += char_length(s, p))
        if (p >= from && s[p] == '.') found = p;
    return found;
}

// First occurrence of the pattern on a character boundary, or -1.
long find_on_boundary(const std::string& s, const char* pattern)
{
    return host_find_substring2(0, s.c_str(), pattern);
}

std::string slashes_to_backslashes(std::string s)
{
    // "/" (0x2F) is never a trail byte.
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

std::string path_utils_normalized(std::string s)
{
    s = slashes_to_backslashes(std::move(s));
    for (;;) {
        long p = find_on_boundary(s, "\\..\\");
        if (p <= 0) break;
        size_t q = last_separator_before(s, static_cast<size_t>(p));
        if (q == std::string::npos || q == 0) break;
        s.erase(q + 1, static_cast<size_t>(p) + 4 - (q + 1));
    }
    for (;;) {
        long p = find_on_boundary(s, "\\.\\");
        if (p < 0) break;
        s.erase(static_cast<size_t>(p) + 1, 2);  // keep the first separator only
    }
    if (s.size() >= 2 && s[0] == '.' && s[1] == '\\') s.erase(0, 2);
    return s;
}

// The file code's normalisation (path_normalize), on a std::string.
std::string file_normalized(std::string s)
{
    if (s.empty()) return s;
    path_normalize_in_place(s.data());
    s.resize(std::strlen(s.c_str()));
    return s;
}

const char* ring_path(const std::string& s)
{
    return host_ring_store(s.size() <= PATH_LIMIT ? s.c_str() : "");
}

bool starts_with_nocase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    std::string head(text.substr(0, prefix.size()));
    std::string whole(prefix);
    return host_compare_nocase(head.c_str(), whole.c_str()) == 0;
}

// The path relative to the base folder (which ends in "\").
std::string relative_path(std::string_view base, std::string_view path)
{
    if (base.empty()) return std::string(path);
    if (starts_with_nocase(path, base))
        return file_normalized(".\\" + std::string(path.substr(base.size())));
    // The last separator of the base before the first differing byte.
    size_t s = std::string_view::npos;
    size_t i = 0;
    for (; i < base.size() && i < path.size() && base[i] == path[i]; i += char_length(base, i)) {
        if (base[i] == '\\') s = i;
        if (char_length(base, i) == 2 && (i + 1 >= path.size() || base[i + 1] != path[i + 1])) break;
    }
    if (i == 0 || s == std::string_view::npos) return std::string(path);
    if (s == 1 && base[0] == '\\' && base[1] == '\\') return std::string(path);  // other server
    std::string result;
    for (size_t p = s + 1; p < base.size(); p += char_length(base, p))
        if (base[p] == '\\') result += "..\\";
    result += path.substr(s + 1);
    return file_normalized(result);
}

// A relative result that would not fit is given as the path itself (still
// naming the same file) when that fits, else empty.
std::string bounded_relative(std::string_view base, std::string_view path)
{
    std::string r = relative_path(base, path);
    if (r.size() <= PATH_LIMIT) return r;
    if (path.size() <= PATH_LIMIT) return std::string(path);
    return std::string();
}

void copy_limited(const std::string& s, char* out)
{
    if (s.size() > PATH_LIMIT) {
        out[0] = '\0';
        return;
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
}

// Copies at most 511 bytes of the part, cut on a character boundary.
void put_part(std::string_view part, char* out)
{
    if (out == nullptr) return;
    size_t n = 0;
    while (n < part.size()) {
        size_t len = char_length(part, n);
        if (n + len > 511) break;
        n += len;
    }
    if (n != 0) std::memcpy(out, part.data(), n);
    out[n] = '\0';
}

}  // namespace

bool host_path_is_absolute(const char* path)
{
    if (path == nullptr || path[0] == '\0') return false;
    unsigned char c = static_cast<unsigned char>(path[0]);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter && path[1] == ':') return true;
    return path[0] == '\\' && path[1] == '\\';
}

int host_is_backslash_at(const char* text, int position)
{
    if (position < 0) return 0;
    int p = 0;
    while (p < position) {
        if (text[p] == '\0') return 0;
        p += path_utils_is_lead(text[p]) && text[p + 1] != '\0' ? 2 : 1;
    }
    return p == position && text[p] == '\\' ? 1 : 0;
}

char* host_normalize_path(const char* source, char* out)
{
    // Never longer than the source.
    std::string s = path_utils_normalized(source);
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

char* host_resolve_path_into(const char* base, const char* path, char* out)
{
    std::string s;
    if (host_path_is_absolute(path))
        s = path;
    else if (path[0] == '.' && path[1] == '\\')
        s = std::string(base) + (path + 1);  // keeps the backslash after the base
    else
        s = std::string(base) + path;
    copy_limited(path_utils_normalized(std::move(s)), out);
    return out;
}

const char* host_resolve_path(const char* base, const char* path)
{
    std::string s;
    if (host_path_is_absolute(path))
        s = path;
    else if (path[0] == '.' && path[1] == '\\')
        s = std::string(base) + (path + 2);
    else
        s = std::string(base) + path;
    return ring_path(file_normalized(std::move(s)));
}

const char* host_make_relative_path(const char* base, const char* path)
{
    return ring_path(bounded_relative(base, path));
}

char* host_make_relative_path_string(char* old, const char* path, const char* base1,
                                     const char* base2)
{
    std::string base = std::string(base1 != nullptr ? base1 : "") + (base2 != nullptr ? base2 : "");
    std::string rel = bounded_relative(base, path != nullptr ? path : "");
    // The marked form doubles single-byte characters; it is built in a
    // 1024-byte buffer and left unmarked when it would not fit.
    char buffer[PATH_LIMIT + 1];
    std::memcpy(buffer, rel.c_str(), rel.size() + 1);
    host_mark_halfwidth_runs(buffer);
    return host_string_assign(old, buffer, nullptr, 0);
}

char* host_make_absolute_path(char* buffer, const char* folder1, const char* folder2)
{
    if (!host_path_is_absolute(buffer)) {
        std::string s = std::string(folder1 != nullptr ? folder1 : "") +
                        (folder2 != nullptr ? folder2 : "") + buffer;
        copy_limited(s, buffer);
    }
    path_normalize_in_place(buffer);
    return buffer;
}

void host_split_path_into(const char* path, char* drive, char* folder, char* name,
                          char* extension)
{
    std::string_view s(path);
    std::string_view d;
    if (s.size() >= 2 && s[1] == ':' && !path_utils_is_lead(s[0])) {
        d = s.substr(0, 2);
        s.remove_prefix(2);
    }
    size_t last = std::string_view::npos;
    for (size_t p = 0; p < s.size(); p += char_length(s, p))
        if (s[p] == '\\' || s[p] == '/') last = p;
    std::string_view dir = last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
    std::string_view file = last == std::string_view::npos ? s : s.substr(last + 1);
    size_t dot = last_dot_from(file, 0);
    std::string_view base = dot == std::string_view::npos ? file : file.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    put_part(d, drive);
    put_part(dir, folder);
    put_part(base, name);
    put_part(ext, extension);
}

int host_split_path_parts(const char* path, char* part1, char* part2, char* part3, char* part4)
{
    std::string s = slashes_to_backslashes(path);
    auto put = [](std::string_view v, char* out) {
        if (!v.empty()) std::memcpy(out, v.data(), v.size());
        out[v.size()] = '\0';
    };
    size_t first = first_separator(s);
    if (first == std::string::npos) {
        put(s, part1);
        put({}, part2);
        put({}, part3);
        put({}, part4);
        return 0;
    }
    size_t last = last_separator_before(s, s.size());
    std::string_view v(s);
    put(v.substr(0, first), part1);
    put(v.substr(first, last + 1 - first), part2);
    std::string_view file = v.substr(last + 1);
    size_t dot = last_dot_from(file, 0);
    if (dot == std::string_view::npos) {
        put(file, part3);
        put({}, part4);
    } else {
        put(file.substr(0, dot), part3);
        put(file.substr(dot), part4);
    }
    return 0;
}

char* host_to_backslashes(const char* source, char* out)
{
    size_t n = std::strlen(source);
    for (size_t i = 0; i <= n; ++i) out[i] = source[i] == '/' ? '\\' : source[i];
    return out;
}

char* host_to_forward_slashes(const char* source, char* out)
{
    size_t n = std::strlen(source);
    for (size_t i = 0; i <= n; ++i) {
        if (path_utils_is_lead(source[i]) && source[i + 1] != '\0') {
            out[i] = source[i];
            out[i + 1] = source[i + 1];
            ++i;
        } else {
            out[i] = source[i] == '\\' ? '/' : source[i];
        }
    }
    return out;
}

void host_delete_drawing_files(const char* path)
{
    std::string_view s(path);
    size_t last = last_separator_before(s, s.size());
    size_t dot = last_dot_from(s, last == std::string_view::npos ? 0 : last + 1);
    std::string stem(dot == std::string_view::npos ? s : s.substr(0, dot));
    for (const std::string& stored : {std::string(s), stem + ".dim", stem + ".lay"}) {
        std::string posix = platform::resolve_stored_path(stored);
        if (platform::is_directory(posix)) continue;  // files only
        std::remove(posix.c_str());                   // a missing file is no error
    }
}
