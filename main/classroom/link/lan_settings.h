// The settings of the classroom link (section CONFIG of the host's settings
// file).  Addresses are numeric; an empty relay address means this
// machine, an empty own address the address of the default route's
// interface, an empty list of allowed peers the own interface's subnet.
// The teacher's address is the installation's: it is read from the
// settings file of the installation's system folder, never from the user's
// own copy, and without it no copy hands its drawing to another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanSubnet {
    uint32_t address = 0;
    uint32_t mask = 0xFFFFFFFFu;
    bool contains(uint32_t a) const { return (a & mask) == (address & mask); }
};

struct LanSettings {
    std::string group_address = "234.5.6.7";
    int group_port = 19649;
    std::string relay_address;  // empty: this machine
    int relay_port = 19649;
    int port_first = 19700;     // the own port: the first free of first..last
    int port_last = 19799;
    int block_port = 59649;
    std::string bind_address = "0.0.0.0";
    std::string own_address;    // empty: the default route's interface
    std::string allowed_peers;  // "a.b.c.d[/bits]" separated by commas or blanks; empty: own subnet
    std::string teacher_address;  // "a.b.c.d", several separated by commas or blanks; empty: nobody
    int64_t largest_block = 256LL * 1024 * 1024;
    int multicast_ttl = 1;
};

// The settings from the host's settings file (defaults for missing keys),
// with the teacher's address from the installation's settings file.
LanSettings lan_settings_read(const std::string& ini_posix_path, const std::string& install_ini_posix_path = "");

// "a.b.c.d" or "a.b.c.d/bits" items separated by commas, semicolons or
// blanks; items that are not numeric addresses are left out.
std::vector<LanSubnet> lan_parse_subnets(const std::string& text);
// The same, single addresses only (an item with a shorter mask is left out).
std::vector<uint32_t> lan_parse_addresses(const std::string& text);
