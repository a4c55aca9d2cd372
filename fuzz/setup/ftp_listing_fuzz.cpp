// A server's listing may hold any bytes: the MLSD and LIST line readers and
// the name checks must take any line, and a name they let through may never
// lead out of the folder it was listed in.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "setup/ftp/ftp_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= reply.size()) {
        size_t end = reply.find('\n', at);
        if (end == std::string_view::npos) end = reply.size();
        const std::string_view line = reply.substr(at, end - at);
        at = end + 1;
        ftpeasy::ListedEntry e;
        for (int kind = 0; kind < 2; ++kind) {
            const bool parsed = kind == 0 ? ftpeasy::parse_mlsd_line(line, e) : ftpeasy::parse_list_line(line, e, 2026, 6);
            if (!parsed) continue;
            if (e.size < 0) __builtin_trap();
            for (bool utf8 : {true, false}) {
                std::string name;
                if (!ftpeasy::accepted_remote_name(e.name, utf8, name)) continue;
                if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
                    name.find('/') != std::string::npos || std::memchr(name.data(), 0, name.size()) != nullptr)
                    __builtin_trap();
            }
        }
        (void)ftpeasy::wildcard_match(line.substr(0, line.size() / 2), line.substr(line.size() / 2));
    }
    return 0;
}
