// Settings files come from users and other machines: parsing, reading and
// rewriting any bytes must never crash and must keep what it does not
// understand.
#include <cstdint>
#include <string>

#include "platform/files/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::IniFile ini;
    ini.parse(text);
    for (const auto& section : ini.section_names())
        for (const auto& key : ini.key_names(section)) {
            (void)ini.get(section, key, "");
            (void)ini.get_int(section, key, 0);
        }
    ini.set("CONFIG", "mru_size", "8");
    ini.remove_key("GAMEN", "x");
    const std::string once = ini.text();
    platform::IniFile again;
    again.parse(once);
    // Rewriting what we wrote changes nothing.
    if (again.text() != once) __builtin_trap();
    return 0;
}
