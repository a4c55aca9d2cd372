/*
 * Reads and writes host settings by key, choosing for each call between the open settings cache
 * and a file on disk. The string services make that choice; the number services turn values into
 * text and back around them. A call that is not for the cache gets its null file and section
 * filled in from the host state, then goes to the profile functions. Those load the file anew at
 * each read, so nothing is held here between calls.
 */
#include "main/host/settings/settings_services.h"

#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/settings/settings_cache.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"

namespace {

// A null file goes to the cache even when the running command has a settings file of its own.
// Named files are compared as stored paths, ignoring case.
bool served_by_cache(const char* file)
{
    if (!host_ini_cache_is_open()) return false;
    return file == nullptr || host_compare_nocase(file, host_ini_cache_file()) == 0;
}

// The section argument: given, the command name for null ("untitled_section"
// without a host state), and null (the list of sections) for an empty one.
const char* chosen_section(const char* section)
{
    if (section == nullptr) {
        Xval* x = host_xval();
        return x != nullptr ? x->command_name : "untitled_section";
    }
    if (section[0] == '\0') return nullptr;
    return section;
}

bool ends_with_ini(const char* path)
{
    size_t n = std::strlen(path);
    // The length test keeps path + n - 4 from pointing before the text.
    return n >= 4 && host_compare_nocase(path + n - 4, ".INI") == 0;
}

// Copies a list of texts, each followed by a zero byte, the list by a second
// one; a list that does not fit is cut and ended by two zero bytes.
int settings_services_copy_list(const std::vector<std::string>& names, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0) return 0;
    std::string all;
    for (const std::string& name : names) {
        all += name;
        all += '\0';
    }
    const size_t room = static_cast<size_t>(size);
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // The extra byte is the zero that ends the list. For A and B, all holds 4 bytes, so a buffer
    // of 5 is just enough and the result is 4.
    if (all.size() + 1 <= room) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        // An empty list has no zero from a last name, so the second one is set here; room is at
        // least 2 at this point.
        if (all.empty()) buffer[1] = '\0';
        return static_cast<int>(all.size());
    }
    // Two bytes are held back for the closing zeros. With A and B and a size of 3, one byte is
    // copied and the result is 1.
    std::memcpy(buffer, all.data(), room - 2);
    buffer[room - 2] = '\0';
    buffer[room - 1] = '\0';
    return size - 2;
}

// Copies at most size - 1 bytes and always ends them with a zero: "abc" into 3 bytes gives "ab"
// and the result 2.
int copy_text(const std::string& text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0) return 0;
    size_t n = text.size();
    if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

int host_get_profile_string(const char* section, const char* key, const char* default_text,
                            char* buffer, int size, const char* file)
{
    platform::IniFile ini;
    // With a null file ini stays empty, so look-ups end in the default and lists are empty.
    if (file != nullptr) ini.load(platform::resolve_stored_path(file));
    // The section is tested before the key, so a null section lists the sections whatever the key
    // is.
    if (section == nullptr) return settings_services_copy_list(ini.section_names(), buffer, size);
    if (key == nullptr) return settings_services_copy_list(ini.key_names(section), buffer, size);
    if (const std::string* value = ini.find(section, key)) return copy_text(*value, buffer, size);
    std::string fallback = default_text != nullptr ? default_text : "";
    // Only the default loses its trailing blanks and tabs; a value found in the file is copied as
    // it is.
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
        fallback.pop_back();
    return copy_text(fallback, buffer, size);
}

int host_write_profile_string(const char* section, const char* key, const char* value,
                              const char* file)
{
    if (section == nullptr || file == nullptr) return 0;
    return platform::ini_write_string(platform::resolve_stored_path(file), section, key, value)
               ? 1
               : 0;
}

char* host_ini_read_string(const char* key, char* buffer, int size, const char* file,
                           const char* section, const char* default_text)
{
    // This comes before a null file is replaced by ini_path; otherwise the cache would miss calls
    // without a file.
    if (served_by_cache(file))
        return host_ini_cache_read_string_into(key, buffer, size, file, section, default_text);
    const char* fallback = default_text != nullptr ? default_text : "";
    Xval* x = host_xval();
    if (file == nullptr) {
        if (x == nullptr) {
            copy_text(fallback, buffer, size);
            return buffer;
        }
        file = x->ini_path;
    }
    host_get_profile_string(chosen_section(section), key, fallback, buffer, size, file);
    return buffer;
}

double host_ini_read_double(const char* key, const char* file, const char* section,
                            double default_value)
{
    char fallback[512];
    // The default travels as text and is parsed like a stored value, so it comes back with at most
    // fifteen significant digits. A key that exists but holds no number gives 0, not the default.
    host_format_number_into(default_value, 0, fallback);
    char text[1024];
    host_ini_read_string(key, text, sizeof text, file, section, fallback);
    return host_settings_number(text);
}

char* host_ini_read_string_alloc(char* old, const char* key, const char* file,
                                 const char* section, const char* default_text)
{
    char text[1024];
    host_ini_read_string(key, text, sizeof text, file, section, default_text);
    // The old string is replaced only after the read has finished. Callers must go on with the
    // returned pointer.
    return host_string_assign(old, text, nullptr, 0);
}

int host_ini_write_string(const char* key, const char* value, const char* file,
                          const char* section)
{
    if (served_by_cache(file)) return host_ini_cache_write_string(key, value, file, section);
    if (file == nullptr) {
        Xval* x = host_xval();
        // The check applies only to the implied file; a file named by the caller is written
        // whatever its ending.
        if (x == nullptr || !ends_with_ini(x->ini_path)) return 0;
        file = x->ini_path;
    }
    // An empty section becomes null here, which host_write_profile_string refuses with 0.
    return host_write_profile_string(chosen_section(section), key, value, file);
}

int host_ini_write_double(const char* key, double value, const char* file, const char* section)
{
    char text[512];
    // The number is made into text before the cache is chosen, so it looks the same in the cache
    // and in a file: 0.1 is stored as " 0.1".
    host_format_number_into(value, 0, text);
    return host_ini_write_string(key, text, file, section);
}
