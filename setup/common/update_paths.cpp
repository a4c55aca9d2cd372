#include "setup/common/update_paths.h"

#include <cctype>

#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/text/cp932.h"

namespace setupkit {

std::string SlashByLeadByte(std::string_view cp932)
{
    std::string out(cp932);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (platform::cp932_is_lead(c) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        if (c == '\\') out[i] = '/';
    }
    return out;
}

bool DestinationName(std::string_view cp932_name, std::string& relative)
{
    relative.clear();
    if (cp932_name.empty()) return false;
    for (char c : cp932_name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    const std::string slashed = SlashByLeadByte(cp932_name);
    std::string utf8;
    if (!platform::cp932_to_utf8(slashed, utf8).ok) return false;
    if (utf8[0] == '/') return false;
    if (utf8.size() >= 2 && std::isalpha(static_cast<unsigned char>(utf8[0])) && utf8[1] == ':') return false;
    size_t at = 0;
    while (true) {
        const size_t end = utf8.find('/', at);
        const std::string_view part = std::string_view(utf8).substr(at, end == std::string::npos ? end : end - at);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    relative = std::move(utf8);
    return true;
}

DestinationCheck DestinationTarget(const std::string& program_folder, std::string_view cp932_name,
                                   std::string& target)
{
    target.clear();
    std::string relative;
    if (!DestinationName(cp932_name, relative)) return DestinationCheck::Refused;
    std::string folder = program_folder;
    if (folder.empty() || folder[0] != '/') return DestinationCheck::Refused;
    if (folder.back() != '/') folder += '/';
    const std::string path = folder + relative;
    const std::string parent = path.substr(0, path.rfind('/'));
    if (!platform::file_exists(parent)) return DestinationCheck::FolderMissing;
    if (!platform::is_directory(parent)) return DestinationCheck::Refused;
    const std::string root = platform::canonical_path(folder);
    const std::string where = platform::canonical_path(parent);
    if (root.empty() || where.empty()) return DestinationCheck::Refused;
    if (where != root && !platform::path_is_inside(where, root)) return DestinationCheck::Refused;
    if (!platform::file_target_inside(folder, path)) return DestinationCheck::Refused;
    target = path;
    return DestinationCheck::Ok;
}

bool ServerPathOk(std::string_view p)
{
    if (p.size() < 2 || p[0] != '/' || p[1] == '/') return false;
    for (char c : p)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '@' || c == '\\' || c == '?' || c == '#')
            return false;
    return p.find("..") == std::string_view::npos && p.find("//") == std::string_view::npos;
}

std::string BaseAddress(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    if (!s.empty() && s.back() == '/') s.remove_suffix(1);
    size_t host_at = 0;
    if (s.substr(0, 7) == "http://") host_at = 7;
    else if (s.substr(0, 8) == "https://") host_at = 8;
    else return {};
    const std::string_view host = s.substr(host_at);
    if (host.empty()) return {};
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return {};
    return std::string(s);
}

}  // namespace setupkit
