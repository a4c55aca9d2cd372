/*
 * Cuts a path text into drive, folder, name and extension, and checks the host and text of a
 * remote location. split_drawing_path first turns slashes, then tries an "ftp:" start, a double
 * backslash and a drive letter in that order; what fits none of them is taken as host and folder
 * of a server. The scans walk from a character boundary and step over double-byte characters
 * whole, because the second byte may equal a backslash or a dot-like separator value. The parts
 * keep their separators, so joined can simply string them together.
 */
#include "plugins/sheets/netpick/drawing_locations.h"

#include <cctype>
#include <cstring>

namespace netpick {

namespace {

// The gap from 0xA0 to 0xDF is left out since half-width katakana there are single bytes; counting
// them as lead bytes would swallow a separator behind them.
bool location_is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Positions of the separators of a Shift-JIS text.
std::string::size_type location_last_backslash(const std::string& s, size_t from = 0)
{
    // Going forward is needed: seen from the end, a backslash byte cannot be told from the second
    // half of a character. A lead byte that ends the text has no partner and is taken as a single
    // byte.
    std::string::size_type last = std::string::npos;
    for (size_t i = from; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (location_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '\\') last = i;
    }
    return last;
}

std::string::size_type location_first_backslash(const std::string& s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (location_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '\\') return i;
    }
    return std::string::npos;
}

std::string::size_type location_last_dot(const std::string& s, size_t from)
{
    std::string::size_type last = std::string::npos;
    for (size_t i = from; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (location_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '.') last = i;
    }
    return last;
}

// Name and extension of the part behind the folder.
void location_split_file(const std::string& file, PathParts& parts)
{
    // The extension keeps its dot: "b.gyw" gives "b" and ".gyw", while ".gyw" gives an empty name.
    const auto dot = location_last_dot(file, 0);
    if (dot == std::string::npos) {
        parts.name = file;
        parts.ext.clear();
    } else {
        parts.name = file.substr(0, dot);
        parts.ext = file.substr(dot);
    }
}

std::string location_slashes_turned(const std::string& path)
{
    // The cut to 1023 bytes can leave half a character at the end, which the scans treat as a
    // single byte.
    std::string s = path.substr(0, kMaxLocationBytes);
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (location_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '/') s[i] = '\\';
    }
    return s;
}

}  // namespace

PathParts standard_split(const std::string& path)
{
    PathParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && !location_is_lead(static_cast<unsigned char>(rest[0]))) {
        parts.drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    const auto slash = location_last_backslash(rest);
    if (slash != std::string::npos) {
        parts.folder = rest.substr(0, slash + 1);
        rest = rest.substr(slash + 1);
    }
    location_split_file(rest, parts);
    return parts;
}

PathClass split_drawing_path(const std::string& path, PathParts& parts)
{
    std::string s = location_slashes_turned(path);
    // The slashes are already turned here, so "://" is met as a colon and two backslashes.
    if (s.size() >= 6 && std::strncmp(s.c_str() + 3, ":\\\\", 3) == 0 &&
        std::tolower(static_cast<unsigned char>(s[0])) == 'f' && std::tolower(static_cast<unsigned char>(s[1])) == 't' &&
        std::tolower(static_cast<unsigned char>(s[2])) == 'p') {
        s = s.substr(6);
        parts = PathParts{};
        const auto first = location_first_backslash(s, 0);
        parts.drive = s.substr(0, first);
        if (first == std::string::npos) return PathClass::Ftp;
        // The search starts on the first backslash itself, so it finds at least that one; with a
        // single backslash the folder is just "\".
        const auto last = location_last_backslash(s, first);
        parts.folder = s.substr(first, last - first + 1);
        location_split_file(s.substr(last + 1), parts);
        return PathClass::Ftp;
    }
    if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') {
        parts = standard_split(s);
        const auto p = location_first_backslash(parts.folder, 2);
        // For "\\srv\share\" the next backslash is at 5, and 5 - 2 = 3 lets "\\srv" become the
        // drive; "\\ab\share\" gives 4 - 2 = 2 and keeps an empty drive.
        if (p != std::string::npos && p - 2 >= 3) {
            parts.drive = parts.folder.substr(0, p);
            parts.folder = parts.folder.substr(p);
        }
        return PathClass::Share;
    }
    // Without the backslash after the colon, "C:x\y.gyw" goes on to the server case with "C:x" as
    // host.
    if (s.size() >= 3 && s[1] == ':' && s[2] == '\\' && !location_is_lead(static_cast<unsigned char>(s[0]))) {
        parts = standard_split(s);
        return PathClass::Local;
    }
    parts = PathParts{};
    const auto first = location_first_backslash(s, 0);
    parts.drive = s.substr(0, first);
    if (first == std::string::npos) return PathClass::Ftp;
    const auto last = location_last_backslash(s, first);
    parts.folder = s.substr(first, last - first + 1);
    location_split_file(s.substr(last + 1), parts);
    return PathClass::Ftp;
}

std::string joined(const PathParts& parts) { return parts.drive + parts.folder + parts.name + parts.ext; }

bool ftp_host_is_safe(const std::string& host)
{
    if (host.empty() || host.size() > 253) return false;
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (unsigned char c : port)
            if (!std::isdigit(c)) return false;
        // At most five digits get here, so std::stoi cannot overflow.
        if (std::stoi(port) < 1 || std::stoi(port) > 65535) return false;
    }
    return true;
}

bool ftp_text_is_safe(const std::string& text)
{
    // The unsigned type matters: as negative chars, the bytes of Japanese names would fall below
    // 0x20 and be refused.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return text.size() <= kMaxLocationBytes;
}

std::string last_folder_name(const std::string& folder)
{
    // The closing backslash goes first, as the name behind it would be empty: "\dir\sub\" becomes
    // "\dir\sub" and gives "sub".
    std::string f = folder;
    if (!f.empty() && f.back() == '\\' && !(f.size() >= 2 && location_is_lead(static_cast<unsigned char>(f[f.size() - 2]))))
        f.pop_back();
    const auto slash = location_last_backslash(f);
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

}  // namespace netpick
