// Reading and writing the layer-name file.
#include "main/files/exchange/layer_name_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr size_t kLineLimit = 1000;  // longer lines are cut here

// A null part counts as empty and nothing is put between the parts, so the folder must bring its
// own separators and the name must come without an extension: "C:", "\data\" and "plan" give
// "C:\data\plan.LAY".
std::string lay_path(const char* drive, const char* folder, const char* name)
{
    std::string stored;
    stored += drive ? drive : "";
    stored += folder ? folder : "";
    stored += name ? name : "";
    stored += ".LAY";
    return platform::resolve_stored_path(stored);
}

void set_name(char*& slot, const char* text)
{
    char* made = host_string_build(slot, text, nullptr, 0);
    // Out of memory: the layer keeps no name rather than a dangling one.
    slot = made;
}

// Gives the size of the string when only blanks are left, so callers must check the index before
// they use it.
size_t skip_blanks(const std::string& s, size_t i)
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

// The first token must be the whole header, in upper or lower case. It ends at a blank, tab or
// comma, so "  [layer], x" opens the section and "[Layer]x" does not.
bool starts_section(const std::string& line)
{
    static const char kHeader[] = "[Layer]";
    const size_t i = skip_blanks(line, 0);
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',') ++end;
    const std::string token = line.substr(i, end - i);
    return host_compare_nocase(token.c_str(), kHeader) == 0;
}

// The value token after "=": a double-quoted text without its quotes, or a
// run up to a blank, comma, tab or the line end.
std::string value_token(const std::string& line, size_t i)
{
    i = skip_blanks(line, i);
    if (i < line.size() && line[i] == '"') {
        // Inside quotes blanks and commas belong to the name: "Wall, outer" is kept whole, while
        // unquoted it would end at the comma. If the closing quote is missing, the rest of the
        // line is taken.
        const size_t close = line.find('"', i + 1);
        return line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    }
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '\t') ++end;
    return line.substr(i, end - i);
}

// The position of the first "=" outside double quotes, or npos.
size_t equals_sign(const std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '=' && !quoted) return i;
    }
    return std::string::npos;
}

void read_entry(ZumenRecord* z, const std::string& line)
{
    const size_t eq = equals_sign(line);
    if (eq == std::string::npos) return;  // not an entry: skipped
    const std::string number = line.substr(0, eq);
    const long n = std::strtol(number.c_str(), nullptr, 10);
    // The bounds protect the 256 entries of layer_name. A number too large for long comes back
    // from strtol as its largest or smallest value and is dropped here too.
    if (n < 0 || n > 255) return;
    const std::string value = value_token(line, eq + 1);
    // When a layer is listed twice, the later line replaces the earlier.
    set_name(z->layer_name[n], value.c_str());
}

}  // namespace

// Resets group names, colours and styles too. The layer-name file holds none of these, so a read
// with clear set to 1 leaves them reset.
void layer_names_clear(ZumenRecord* z)
{
    for (int l = 0; l < 256; ++l) {
        set_name(z->layer_name[l], "");
        set_name(z->layer_group_name[l], "");
        z->layer_color[l] = -1;
        z->layer_style[l] = -1;
    }
}

int layer_names_write_lay(ZumenRecord* z, const char* drive, const char* folder, const char* name)
{
    const std::string path = lay_path(drive, folder, name);
    std::string text = "[Layer]\r\n";
    int count = 0;
    for (int l = 0; l < 256; ++l) {
        const char* n = z->layer_name[l];
        // Unnamed layers get no line; layer 3 named Wall gives 3="Wall".
        if (!n || !n[0]) continue;
        text += std::to_string(l) + "=\"" + n + "\"\r\n";
        ++count;
    }
    if (count == 0 || !platform::write_file_atomic(path, text)) {
        // With no names, or after a failed write, an older file is removed so that its outdated
        // names are not read later. The folder check is needed because remove can also delete an
        // empty directory on POSIX systems.
        if (!platform::is_directory(path)) std::remove(path.c_str());
        return 0;
    }
    return count;
}

int layer_names_read_lay(ZumenRecord* z, const char* drive, const char* folder, const char* name,
                         int clear)
{
    const std::string path = lay_path(drive, folder, name);
    if (platform::is_directory(path)) return 0;
    std::string bytes;
    if (!platform::read_file(path, bytes)) return 0;
    // Clearing waits until the file has been read, so a missing file leaves the present names
    // alone. With other values of clear the names are merged: layers that are not listed keep
    // theirs.
    if (clear == 1) layer_names_clear(z);

    bool in_section = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // A last line without a newline is still read; pos then passes the end and stops the loop.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kLineLimit) line.resize(kLineLimit);
        const size_t nul = line.find('\0');
        // Text after a zero byte is dropped, as it would be in a C string.
        if (nul != std::string::npos) line.resize(nul);

        if (!in_section) {
            in_section = starts_section(line);
            continue;
        }
        // A line beginning with "[" ends the section and is not itself
        // looked at as a header.
        const size_t first = skip_blanks(line, 0);
        if (first < line.size() && line[first] == '[') {
            // A further "[Layer]" after some other section opens the section again, but one that
            // directly follows an open section only closes it.
            in_section = false;
            continue;
        }
        read_entry(z, line);
    }
    return 1;
}
