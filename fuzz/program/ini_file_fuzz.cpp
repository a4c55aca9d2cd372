// Settings files come from users and other machines: reading any bytes by
// either set of rules must stay within each line, and parsing, reading and
// rewriting a profile file must never crash and must keep what it does not
// understand.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/ini_file.h"

namespace {

bool inside(std::string_view part, std::string_view whole)
{
    return part.empty() ||
           (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void check_lines(std::string_view text, platform::IniRules rules)
{
    for (const platform::IniLine& line : platform::ini_read_lines(text, rules)) {
        if (!inside(line.raw, text) || line.text.data() != line.raw.data() ||
            !inside(line.text, line.raw) || !inside(line.name, line.text) ||
            !inside(line.value, line.text))
            __builtin_trap();
        if (line.text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            __builtin_trap();
        if (line.kind == platform::IniLine::Key && line.name.empty()) __builtin_trap();
        if (line.kind == platform::IniLine::Other && (!line.name.empty() || !line.value.empty()))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_lines(text, platform::IniRules::Profile);
    check_lines(text, platform::IniRules::Cache);

    platform::IniFile ini;
    ini.parse(text);
    for (const auto& section : ini.section_names())
        for (const auto& key : ini.key_names(section)) {
            const std::string* value = ini.find(section, key);
            if (value == nullptr) __builtin_trap();  // every listed key is found
            (void)ini.get_int(section, key, 0);
        }
    ini.set("CONFIG", "mru_size", "8");
    ini.remove_key("GAMEN", "x");
    ini.remove_section("SETBL");
    if (ini.get("CONFIG", "mru_size", "") != "8") __builtin_trap();
    const std::string once = ini.text();
    platform::IniFile again;
    again.parse(once);
    // Rewriting what we wrote changes nothing.
    if (again.text() != once) __builtin_trap();
    return 0;
}
