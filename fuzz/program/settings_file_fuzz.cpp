// The host settings file and the plug-ins' settings files are read through
// the settings cache (start-up, the key tables, slots 611-619 and 293-297
// while it is open) and through the profile functions (slots 293-297
// otherwise).  Any bytes must read without a crash; what the cache writes
// back must read back the same (a second rewrite changes nothing); and a
// header or key line the cache writes must read the same by the profile
// functions' rules.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "main/host/settings/key_tables.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_state.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"

namespace {

// Printable ASCII, no blank at either end, and none of the bytes the two
// rules treat differently.
bool plain(std::string_view s, std::string_view forbidden)
{
    if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
    for (char c : s) {
        if (c == ' ') continue;
        if (c < 0x21 || c > 0x7E || forbidden.find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::string rewrite(const std::string& stored, const std::string& posix)
{
    host_ini_cache_open(stored.c_str());
    host_ini_cache_close(nullptr);
    std::string bytes;
    platform::read_file(posix, bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    static const bool state = [] {
        host_allocate_state();
        return true;
    }();
    (void)state;
    Xval* x = host_xval();
    const std::string posix = fuzz::scratch_file("SETTINGS.INI", data, size);
    const std::string stored = platform::to_stored_path(posix);
    std::snprintf(x->ini_path, sizeof x->ini_path, "%s", stored.c_str());
    std::snprintf(x->command_name, sizeof x->command_name, "%s", "CONFIG");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int small = size > 0 ? 1 + data[0] % 24 : 8;  // a buffer size that cuts values

    // Through the cache, as start-up reads: every key of the file is found.
    host_ini_cache_open(stored.c_str());
    std::string_view section;
    bool in_section = false;
    for (const platform::IniLine& line : platform::ini_read_lines(text, platform::IniRules::Cache)) {
        if (line.kind == platform::IniLine::Section) {
            section = line.name;
            in_section = true;
            continue;
        }
        if (line.kind != platform::IniLine::Key || !in_section || section.empty()) continue;
        const std::string s(section), k(line.name);
        char buffer[64];
        FUZZ_CHECK(host_ini_cache_get(s.c_str(), k.c_str(), "", buffer, small) == 1);
        FUZZ_CHECK(std::strlen(buffer) < static_cast<size_t>(small));
        host_ini_read_string(k.c_str(), buffer, small, nullptr, s.c_str(), "-");
        (void)host_ini_read_double(k.c_str(), nullptr, s.c_str(), 1.5);
    }
    // The key tables (564 keys of section "C107") only when the file has
    // that section: they cost more than the rest together.
    const bool keys = text.find("C107") != std::string_view::npos;
    if (keys) host_read_key_tables();
    host_ini_cache_set("FUZZ", "probe", "v 1");
    host_ini_cache_close(nullptr);
    if (keys) host_free_key_tables();

    // Through the profile functions, the cache closed: listings into a
    // buffer that may be too small.
    char listing[64];
    host_get_profile_string(nullptr, nullptr, "", listing, small, stored.c_str());
    host_get_profile_string("FUZZ", nullptr, "", listing, small, stored.c_str());
    host_ini_read_string("probe", listing, small, nullptr, "FUZZ", "-");

    // What the cache writes settles after one rewrite.
    const std::string once = rewrite(stored, posix);
    const std::string twice = rewrite(stored, posix);
    FUZZ_CHECK(twice == once);

    // The lines it writes read the same by both rules: plain headers, and
    // plain keys under headers both rules read alike.
    const auto by_cache = platform::ini_read_lines(once, platform::IniRules::Cache);
    const auto by_profile = platform::ini_read_lines(once, platform::IniRules::Profile);
    FUZZ_CHECK(by_cache.size() == by_profile.size());
    bool same_section = false;
    for (size_t i = 0; i < by_cache.size(); ++i) {
        const platform::IniLine& c = by_cache[i];
        const platform::IniLine& p = by_profile[i];
        if (c.kind == platform::IniLine::Section || p.kind == platform::IniLine::Section) {
            same_section = c.kind == p.kind && c.name == p.name;
            if (c.kind == platform::IniLine::Section && plain(c.name, "[]")) FUZZ_CHECK(same_section);
        } else if (same_section && c.kind == platform::IniLine::Key && plain(c.name, "=\";[") &&
                   (c.value.empty() || plain(c.value, "\""))) {
            FUZZ_CHECK(p.kind == platform::IniLine::Key && p.name == c.name && p.value == c.value);
        }
    }
    return 0;
}
