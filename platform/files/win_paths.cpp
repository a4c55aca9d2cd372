#include "platform/files/win_paths.h"

#include "platform/files/drive_roots.h"
#include "platform/text/ascii_case.h"

#include "platform/text/cp932.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

// Roots set for drive letters; empty means the POSIX root.
struct DriveRoots {
    std::mutex lock;
    std::array<std::string, 26> roots;
};

DriveRoots& drive_roots()
{
    static DriveRoots d;
    return d;
}

bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }


// Splits CP932 bytes at "\" and "/" separators (a "\" that is the trail byte
// of a double-byte character is part of the name; "/" never is a trail byte,
// so a lead byte before it stands alone and the "/" still separates).  Empty components from
// repeated separators are dropped; leading/trailing report whether the text
// began or ended with a separator.
struct Split {
    std::vector<std::string> parts;
    bool leading = false;
    bool trailing = false;
};

Split split_cp932(std::string_view s)
{
    Split out;
    std::string cur;
    bool last_sep = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (cp932_is_lead(c) && i + 1 < s.size() &&
            cp932_is_trail(static_cast<unsigned char>(s[i + 1]))) {
            cur += s[i];
            cur += s[i + 1];
            ++i;
            last_sep = false;
            continue;
        }
        if (c == '\\' || c == '/') {
            if (i == 0) out.leading = true;
            if (!cur.empty()) out.parts.push_back(std::move(cur));
            cur.clear();
            last_sep = true;
            continue;
        }
        cur += s[i];
        last_sep = false;
    }
    if (!cur.empty()) out.parts.push_back(std::move(cur));
    out.trailing = last_sep;
    return out;
}

// Splits a POSIX path at "/" (UTF-8 never has "/" inside a character).
Split split_posix(std::string_view s)
{
    Split out;
    out.leading = !s.empty() && s.front() == '/';
    out.trailing = !s.empty() && s.back() == '/';
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find('/', i);
        if (j == std::string_view::npos) j = s.size();
        if (j > i) out.parts.emplace_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string join_posix(std::string prefix, const std::vector<std::string>& parts, bool trailing)
{
    std::string out = std::move(prefix);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!out.empty() && out.back() != '/') out += '/';
        out += parts[i];
    }
    if (trailing && !parts.empty()) out += '/';
    return out;
}

// Resolves "." and ".." of an absolute path by name, as Windows does: ".."
// never climbs above the root, so a stored path cannot leave the folder its
// drive maps to.
void resolve_dots(std::vector<std::string>& parts)
{
    std::vector<std::string> out;
    for (std::string& p : parts) {
        if (p == ".") continue;
        if (p == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(std::move(p));
    }
    parts = std::move(out);
}

constexpr std::string_view kUncRoot = "/dev/null/UNC/";


bool exists_no_follow(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

void set_drive_root(char letter, std::string posix_folder)
{
    unsigned char c = ascii_lower(static_cast<unsigned char>(letter));
    if (c < 'a' || c > 'z' || c == 'z') return;  // Z: is always the POSIX root
    DriveRoots& d = drive_roots();
    std::lock_guard<std::mutex> guard(d.lock);
    d.roots[c - 'a'] = std::move(posix_folder);
}

bool drive_has_root(char letter)
{
    unsigned char c = ascii_lower(static_cast<unsigned char>(letter));
    if (c == 'z') return true;
    if (c < 'a' || c > 'z') return false;
    DriveRoots& d = drive_roots();
    std::lock_guard<std::mutex> guard(d.lock);
    return !d.roots[c - 'a'].empty();
}

std::string to_posix_path(std::string_view stored)
{
    // Network paths ("\\server\share\...", also "\\?\" and "\\.\" device
    // paths) name nothing on this machine.  They are mapped below /dev/null,
    // a character device, so the result can never exist and nothing can be
    // created under it, whatever is appended; to_stored_path maps it back.
    if (stored.size() >= 2 && (stored[0] == '\\' || stored[0] == '/') &&
        (stored[1] == '\\' || stored[1] == '/')) {
        Split sp = split_cp932(stored);
        resolve_dots(sp.parts);
        std::string rest = join_posix(std::string(), sp.parts, sp.trailing);
        return std::string(kUncRoot) + cp932_to_utf8(rest);
    }

    std::string prefix;
    std::string_view body = stored;
    bool absolute = false;
    if (stored.size() >= 2 && is_ascii_letter(static_cast<unsigned char>(stored[0])) &&
        stored[1] == ':') {
        // A drive: its root, or "/".  A drive-relative path ("C:x") has no
        // current folder here and counts from the drive's root.
        unsigned char c = ascii_lower(static_cast<unsigned char>(stored[0]));
        {
            DriveRoots& d = drive_roots();
            std::lock_guard<std::mutex> guard(d.lock);
            prefix = d.roots[c - 'a'];
        }
        if (prefix.empty()) prefix = "/";
        body = stored.substr(2);
        absolute = true;
    }
    Split sp = split_cp932(body);
    if (!absolute && sp.leading) {
        prefix = "/";
        absolute = true;
    }
    if (absolute) resolve_dots(sp.parts);
    std::string cp = join_posix(std::string(), sp.parts, sp.trailing);
    std::string utf8 = cp932_to_utf8(cp);
    if (!absolute) return utf8;
    if (utf8.empty()) return prefix.back() == '/' ? prefix : prefix + "/";
    if (prefix.back() != '/') prefix += '/';
    return prefix + utf8;
}

std::string to_stored_path(std::string_view posix)
{
    if (posix.substr(0, kUncRoot.size()) == kUncRoot) {
        std::string rest = utf8_to_cp932(posix.substr(kUncRoot.size()));
        std::replace(rest.begin(), rest.end(), '/', '\\');
        return "\\\\" + rest;
    }
    // "/" is ASCII in both encodings and never a trail byte, so the
    // separators can be swapped after the conversion.
    std::string cp = utf8_to_cp932(posix);
    std::replace(cp.begin(), cp.end(), '/', '\\');
    if (!posix.empty() && posix.front() == '/') return "Z:" + cp;
    return cp;
}

std::string find_existing_nocase(std::string_view posix)
{
    if (posix.empty()) return std::string();
    Split sp = split_posix(posix);
    std::string cur = sp.leading ? "/" : "";
    for (std::size_t i = 0; i < sp.parts.size(); ++i) {
        const std::string& part = sp.parts[i];
        std::string exact = cur + part;
        if (part == "." || part == ".." || exists_no_follow(exact)) {
            cur = exact;
        } else {
            // Scan the folder for names equal ignoring ASCII case; the first
            // in byte order wins when several differ only in case.
            DIR* dir = ::opendir(cur.empty() ? "." : cur.c_str());
            if (!dir) return std::string(posix);
            std::string best;
            while (dirent* e = ::readdir(dir)) {
                std::string_view name = e->d_name;
                if (equal_ascii_nocase(name, part) && (best.empty() || name < best))
                    best = std::string(name);
            }
            ::closedir(dir);
            if (best.empty()) return std::string(posix);
            cur += best;
        }
        if (i + 1 < sp.parts.size() || sp.trailing) cur += '/';
    }
    return cur;
}

std::string resolve_stored_path(std::string_view stored)
{
    return find_existing_nocase(to_posix_path(stored));
}

}  // namespace platform
