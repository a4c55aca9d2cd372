// The list file (.tvj): three lines per entry, CR LF written explicitly,
// CR stripped on reading, atomic writes.
#include <cstdlib>
#include <string>
#include <vector>

#include "main/files/format/codec/file_numbers.h"
#include "main/fileops/jumps/jump_list.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr size_t kLineBuffer = 512;  // a longer line is read in pieces
constexpr size_t kStampBytes = 31;   // a stamp field holds 32 bytes with its zero

// The lines as a reader with a 512-byte buffer sees them: each piece of a
// long line counts as a line; every line is cut at its first CR or LF.
std::vector<std::string> buffered_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = at;
        while (end < bytes.size() && end - at < kLineBuffer - 1) {
            if (bytes[end++] == '\n') break;
        }
        std::string line = bytes.substr(at, end - at);
        const size_t cut = line.find_first_of("\r\n");
        if (cut != std::string::npos) line.resize(cut);
        lines.push_back(std::move(line));
        at = end;
    }
    return lines;
}

std::string jump_list_file_field(const std::string& text, size_t& at)
{
    const size_t comma = text.find(',', at);
    std::string out = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? text.size() : comma + 1;
    if (out.size() > kStampBytes) out.resize(kStampBytes);
    return out;
}

}  // namespace

std::string jump_list_to_text(const JumpList& list)
{
    std::string out;
    for (int i = 0; i < list.count; ++i) {
        const JumpListEntry& e = list.entries[i];
        out += e.folder + "\r\n" + e.name + "\r\n";
        out += std::to_string(e.fix) + "," + e.save_time + "," + e.open_time + "\r\n";
    }
    return out;
}

void jump_list_from_text(JumpList& list, const std::string& bytes)
{
    for (JumpListEntry& e : list.entries) e = JumpListEntry{};
    list.count = 0;
    const std::vector<std::string> lines = buffered_lines(bytes);
    for (size_t i = 0; i + 2 < lines.size() && list.count < JumpList::kCapacity; i += 3) {
        JumpListEntry& e = list.entries[list.count++];
        e.folder = lines[i];
        e.name = lines[i + 1];
        const std::string& marks = lines[i + 2];
        size_t at = 0;
        const std::string fix = jump_list_file_field(marks, at);
        e.fix = file_text_to_int(fix.c_str());
        e.save_time = jump_list_file_field(marks, at);
        e.open_time = jump_list_file_field(marks, at);
    }
    list.current = 0;
    list.page = 0;
}

int jump_list_read(JumpList& list, const std::string& stored_path)
{
    std::string bytes;
    const std::string posix = platform::resolve_stored_path(stored_path);
    if (!platform::is_directory(posix) && platform::read_file(posix, bytes)) {
        jump_list_from_text(list, bytes);
        return 1;
    }
    return 0;
}

int jump_list_write(JumpList& list, const std::string& stored_path)
{
    const std::string posix = platform::resolve_stored_path(stored_path);
    return platform::write_file_atomic(posix, jump_list_to_text(list)) ? 1 : 0;
}
