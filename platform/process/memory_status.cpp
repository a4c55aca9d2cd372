// The memory available to the process, from the system's memory report.
#include "platform/process/memory_status.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::uint64_t available_memory_bytes()
{
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    std::uint64_t kib = 0;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long v = 0;
        if (std::strncmp(line, "MemAvailable:", 13) == 0 && std::sscanf(line + 13, "%llu", &v) == 1) {
            kib = v;
            break;
        }
    }
    std::fclose(f);
    return kib * 1024u;
}

}  // namespace platform
