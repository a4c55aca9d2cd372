/*
 * Reads the link's settings from ini files and turns written address lists into address and mask
 * pairs. lan_settings_read keeps the lists as text, so a malformed item shows only when
 * lan_parse_subnets drops it. lan_parse_addresses is a filter over that same parse.
 */
#include "main/classroom/link/lan_settings.h"

#include <cstdlib>

#include "platform/files/ini_file.h"
#include "platform/net/net_address.h"

// Each field's default is handed in as the fallback for its key, so the defaults stand only in
// LanSettings.
LanSettings lan_settings_read(const std::string& ini, const std::string& install_ini)
{
    LanSettings s;
    const char* c = "CONFIG";
    s.group_address = platform::ini_read_string(ini, c, "lan_group_address", s.group_address);
    s.group_port = platform::ini_read_int(ini, c, "lan_group_port", s.group_port);
    s.relay_address = platform::ini_read_string(ini, c, "lan_relay_address", s.relay_address);
    s.relay_port = platform::ini_read_int(ini, c, "lan_relay_port", s.relay_port);
    s.port_first = platform::ini_read_int(ini, c, "lan_port_first", s.port_first);
    s.port_last = platform::ini_read_int(ini, c, "lan_port_last", s.port_last);
    s.block_port = platform::ini_read_int(ini, c, "lan_block_port", s.block_port);
    s.bind_address = platform::ini_read_string(ini, c, "lan_bind_address", s.bind_address);
    s.own_address = platform::ini_read_string(ini, c, "lan_own_address", s.own_address);
    s.allowed_peers = platform::ini_read_string(ini, c, "lan_allowed_peers", s.allowed_peers);
    const int mib = platform::ini_read_int(ini, c, "lan_largest_block_mib", 256);
    // Outside 1 to 2047 the default stays. The upper limit keeps the byte count below 2^31: 2047
    // MiB is 2146435072.
    if (mib > 0 && mib <= 2047) s.largest_block = static_cast<int64_t>(mib) * 1024 * 1024;
    if (!install_ini.empty()) s.teacher_address = platform::ini_read_string(install_ini, c, "lan_teacher_address", "");
    return s;
}

std::vector<uint32_t> lan_parse_addresses(const std::string& text)
{
    std::vector<uint32_t> out;
    for (const LanSubnet& s : lan_parse_subnets(text))
        if (s.mask == 0xFFFFFFFFu) out.push_back(s.address);
    return out;
}

std::vector<LanSubnet> lan_parse_subnets(const std::string& text)
{
    std::vector<LanSubnet> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || text[i] == ';' || text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ',' && text[j] != ';' && text[j] != ' ' && text[j] != '\t') ++j;
        if (j == i) break;
        std::string item = text.substr(i, j - i);
        // Moved on before the checks, so that a dropped item cannot be read again for ever.
        i = j;
        int bits = 32;
        const size_t slash = item.find('/');
        if (slash != std::string::npos) {
            const std::string b = item.substr(slash + 1);
            // One or two digits only: "/", "/-1" and "/024" drop the item.
            if (b.empty() || b.size() > 2 || b.find_first_not_of("0123456789") != std::string::npos) continue;
            bits = std::atoi(b.c_str());
            if (bits > 32) continue;
            item.erase(slash);
        }
        LanSubnet s;
        if (!platform::net::parse_ipv4(item, s.address)) continue;
        // Shifting a 32-bit value by 32 is undefined, so /0 gets its mask separately; /24 shifts
        // by 8 to 0xFFFFFF00.
        s.mask = bits == 0 ? 0u : 0xFFFFFFFFu << (32 - bits);
        out.push_back(s);
    }
    return out;
}
