#include "main/host/settings/settings_cache.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"

namespace {

// One line of a section: a key and its value, or a line kept as it was read
// (verbatim: a comment or a line without "=").
struct CacheLine {
    std::string key;  // the whole line for a verbatim line
    std::string value;
    bool verbatim = false;
    std::string key_text;  // a key read from the file: as written before its "="
};

struct CacheSection {
    std::string name;
    std::vector<CacheLine> lines;
};

struct Cache {
    bool open = false;
    std::string file;                   // stored path
    std::vector<std::string> preamble;  // lines before the first section
    std::vector<CacheSection> sections;
};

Cache g_cache;

bool settings_cache_equal_nocase(const std::string& a, const char* b) { return host_compare_nocase(a.c_str(), b) == 0; }

// Texts written into the file stop at the first line break, so that nothing
// set can add lines of its own.
std::string one_line(const char* text)
{
    std::string s = text != nullptr ? text : "";
    size_t cut = s.find_first_of("\r\n");
    if (cut != std::string::npos) s.erase(cut);
    return s;
}

void settings_cache_copy_out(char* buffer, int size, const char* text)
{
    if (buffer == nullptr || size <= 0) return;
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Reads the file's lines by the cache's rules (platform/files/ini_file.h):
// sections merged by name compared byte for byte, the first of two equal
// keys kept, comments and lines without "=" kept where they stand, empty
// lines and lines with an empty key dropped.
void parse(const std::string& bytes)
{
    CacheSection* current = nullptr;
    for (const platform::IniLine& line : platform::ini_read_lines(bytes, platform::IniRules::Cache)) {
        if (line.kind == platform::IniLine::Section) {
            current = nullptr;
            for (CacheSection& s : g_cache.sections)
                if (s.name == line.name) {
                    current = &s;
                    break;
                }
            if (current == nullptr) {
                g_cache.sections.push_back({std::string(line.name), {}});
                current = &g_cache.sections.back();
            }
            continue;
        }
        if (line.text.empty() || line.kind == platform::IniLine::UnnamedKey) continue;
        if (current == nullptr) {
            g_cache.preamble.emplace_back(line.text);
            continue;
        }
        if (line.kind == platform::IniLine::Other) {
            current->lines.push_back({std::string(line.text), {}, true, {}});
            continue;
        }
        bool known = false;
        for (const CacheLine& l : current->lines) known = known || (!l.verbatim && l.key == line.name);
        if (!known)
            current->lines.push_back({std::string(line.name), std::string(line.value), false,
                                      std::string(line.key_text)});
    }
}

// A key line as written back: key "=" value, unless that would read back as
// another key or value (a key read from between quotes, holding "=" or a
// quote): then the key as the file wrote it, which reads back the same
// whatever the value, so that rewriting the file never changes what it
// says.
std::string key_line(const CacheLine& l)
{
    std::string line = l.key + "=" + l.value;
    if (l.key_text.empty()) return line;
    const platform::IniLine again = platform::ini_read_line(line, platform::IniRules::Cache);
    if (again.kind == platform::IniLine::Key && again.name == l.key && again.value == l.value)
        return line;
    return l.key_text + "=" + l.value;
}

std::string render()
{
    std::string out;
    for (const std::string& line : g_cache.preamble) out += line + "\r\n";
    for (const CacheSection& s : g_cache.sections) {
        if (s.lines.empty()) continue;
        out += "\r\n[" + s.name + "]\r\n";
        for (const CacheLine& l : s.lines) {
            if (l.verbatim)
                out += l.key + "\r\n";
            else
                out += key_line(l) + "\r\n";
        }
    }
    return out;
}

const char* running_command_name()
{
    Xval* x = host_xval();
    return x != nullptr ? x->command_name : "";
}

}  // namespace

double host_settings_number(const char* text)
{
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p == '+' || *p == '-') return 0.0;  // a second sign is no number
    double value = 0.0;
    auto r = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (r.ec != std::errc{}) return 0.0;  // no number, or one out of range
    return negative ? -value : value;
}

int host_ini_cache_open(const char* path)
{
    std::string file;
    if (path != nullptr) {
        file = path;
    } else {
        Xval* x = host_xval();
        if (x == nullptr) return 0;
        file = x->ini_path;
    }
    g_cache = Cache{};
    g_cache.open = true;
    g_cache.file = file;
    std::string bytes;
    if (!platform::read_file(platform::resolve_stored_path(file), bytes)) return 0;
    parse(bytes);
    return 1;
}

int host_ini_cache_close(const char* path)
{
    std::string target = path != nullptr ? std::string(path) : g_cache.file;
    int result = 1;
    if (!target.empty()) {
        std::string text = render();
        if (!platform::write_file_atomic(platform::resolve_stored_path(target), text)) result = 0;
    }
    g_cache = Cache{};
    return result;
}

bool host_ini_cache_is_open() { return g_cache.open; }
const char* host_ini_cache_file() { return g_cache.file.c_str(); }

int host_ini_cache_set(const char* section, const char* key, const char* value)
{
    if (section == nullptr || section[0] == '\0' || key == nullptr) return 0;
    std::string k = one_line(key);
    std::string v = one_line(value);
    for (CacheSection& s : g_cache.sections) {
        if (!settings_cache_equal_nocase(s.name, section)) continue;
        for (CacheLine& l : s.lines) {
            if (!l.verbatim && settings_cache_equal_nocase(l.key, k.c_str())) {
                l.value = v;
                return 1;
            }
        }
        s.lines.push_back({k, v, false, {}});
        return 1;
    }
    g_cache.sections.push_back({one_line(section), {{k, v, false, {}}}});
    return 1;
}

int host_ini_cache_get(const char* section, const char* key, const char* default_text,
                       char* buffer, int size)
{
    settings_cache_copy_out(buffer, size, default_text != nullptr ? default_text : "");
    if (section == nullptr || section[0] == '\0' || key == nullptr) return 0;
    for (const CacheSection& s : g_cache.sections) {
        if (!settings_cache_equal_nocase(s.name, section)) continue;
        for (const CacheLine& l : s.lines) {
            if (!l.verbatim && settings_cache_equal_nocase(l.key, key)) {
                settings_cache_copy_out(buffer, size, l.value.c_str());
                return 1;
            }
        }
    }
    return 0;
}

int host_ini_cache_write_string(const char* key, const char* value, const char* /*file*/,
                                const char* section)
{
    if (section == nullptr) section = running_command_name();
    return host_ini_cache_set(section, key, value);
}

void host_ini_cache_write_double(const char* key, double value, const char* file,
                                 const char* section)
{
    char text[512];
    host_format_number_into(value, 1, text);
    host_ini_cache_write_string(key, text, file, section);
}

char* host_ini_cache_read_string_into(const char* key, char* buffer, int size,
                                      const char* /*file*/, const char* section,
                                      const char* default_text)
{
    if (section == nullptr) section = running_command_name();
    host_ini_cache_get(section, key, default_text != nullptr ? default_text : "", buffer, size);
    return buffer;
}

double host_ini_cache_read_double(const char* key, const char* file, const char* section,
                                  double default_value)
{
    char fallback[512];
    host_format_number_into(default_value, 0, fallback);
    char text[1024];
    host_ini_cache_read_string_into(key, text, sizeof text, file, section, fallback);
    return host_settings_number(text);
}

char* host_ini_cache_read_string(char* old, const char* key, const char* file,
                                 const char* section, const char* default_text)
{
    char text[1024];
    host_ini_cache_read_string_into(key, text, sizeof text, file, section, default_text);
    return host_string_assign(old, text, nullptr, 0);
}
