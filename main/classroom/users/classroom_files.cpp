#include "main/classroom/users/classroom_files.h"

#include <cstdlib>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/state/host_paths.h"
#include "main/settings/settings_text_file.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

constexpr size_t kClassroomLineBytes = 1024;
constexpr uint64_t kClassroomRosterBytes = 16u * 1024 * 1024;

// The stored path of a file in STD_SYS of the program folder.
std::string classroom_system_file(const std::string& program_folder, const char* utf8_name)
{
    return host_stored_folder(program_folder) + "STD_SYS\\" + platform::utf8_to_cp932(utf8_name);
}

// The first line of a file (stored path), trimmed; false when the file
// cannot be read.
bool classroom_first_line(const std::string& stored, std::string& line)
{
    std::string bytes;
    const std::string posix = platform::resolve_stored_path(stored);
    if (platform::read_regular_file_prefix(posix, kClassroomLineBytes, bytes) != platform::FileReadStatus::kOk)
        return false;
    const size_t end = bytes.find_first_of("\r\n");
    if (end != std::string::npos) bytes.erase(end);
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.erase(zero);
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    host_trim_blanks_quotes(buffer.data());
    line = buffer.data();
    return !line.empty();
}

}  // namespace

bool classroom_marker_present(const std::string& program_folder)
{
    for (const char* name : {"教室.TXT", "授業.TXT"})
        if (platform::file_exists(platform::resolve_stored_path(classroom_system_file(program_folder, name))))
            return true;
    return false;
}

bool classroom_log_folder(const std::string& program_folder, std::string& p2_posix)
{
    std::string p1, p2;
    if (!classroom_first_line(classroom_system_file(program_folder, "V3_MEIBO_ENTRANCE.TXT"), p1)) return false;
    if (!classroom_first_line(p1 + "V3_MEIBO_PATH.TXT", p2)) return false;
    std::string posix = platform::resolve_stored_path(p2);
    if (posix.empty() || !platform::is_directory(posix)) return false;
    if (posix.back() != '/') posix += '/';
    p2_posix = posix;
    return true;
}

int roster_find(const std::string& bytes, long number, RosterEntry& out)
{
    size_t at = 0;
    int line_number = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, std::min(end - at, kClassroomLineBytes - 1));
        at = end + 1;
        if (++line_number <= 2) continue;  // the headings
        const size_t zero = line.find('\0');
        if (zero != std::string::npos) line.erase(zero);
        qv_settings::SettingsFields fields(line.c_str());
        if (!fields.next() || fields.empty()) continue;
        if (std::atol(fields.text()) != number) continue;
        std::string* targets[4] = {&out.name, &out.school, &out.course, &out.klass};
        for (std::string* t : targets) *t = fields.next() ? classroom_log_field(fields.text()) : std::string();
        return 1;
    }
    return 0;
}

int roster_lookup_in(const std::string& p2_posix, long number, RosterEntry& out)
{
    std::string bytes;
    const std::string stored = platform::to_stored_path(p2_posix) + "V3_MEIBO.TXT";
    if (platform::read_regular_file(platform::resolve_stored_path(stored), kClassroomRosterBytes, bytes) !=
        platform::FileReadStatus::kOk)
        return -1;
    return roster_find(bytes, number, out);
}

std::string classroom_file_name_part(const std::string& utf8)
{
    std::string out;
    for (unsigned char c : utf8) out.push_back(c < 0x20 || c == 0x7F || c == '/' || c == '\\' ? '_' : static_cast<char>(c));
    for (size_t p = out.find(".."); p != std::string::npos; p = out.find("..", p)) out.replace(p, 2, "__");
    if (!out.empty() && out[0] == '.') out[0] = '_';
    if (out.empty()) out = "_";
    return out;
}

std::string classroom_log_field(const std::string& cp932)
{
    std::string out;
    for (unsigned char c : cp932)
        if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
    return out;
}
