// Date and time services of the host library: the local time as texts.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/base/result_ring.h"

namespace {

// Produces the local date and time as text, reading an installed clock function when there is one
// and the system clock otherwise. Ring and _alloc variants share the same text builders and differ
// just in where the result is kept. The installed clock is one shared pointer, so setting it
// changes later readings for all callers, and setting null goes back to the system.
HostClock g_clock = nullptr;

std::string padded(int value, int width)
{
    char text[512];
    return host_format_number_into(value, width, text);
}

std::string time_text()
{
    // One reading supplies all three fields, so they cannot straddle a change of minute or hour.
    const HostLocalTime t = host_local_time();
    return padded(t.hour, 2) + ":" + padded(t.minute, 2) + ":" + padded(t.second, 2);
}

std::string date_text()
{
    const HostLocalTime t = host_local_time();
    return padded(t.year, 4) + "/" + padded(t.month, 2) + "/" + padded(t.day, 2);
}

// The ring result, also copied into the caller's buffer when one is given.
char* to_ring_and_buffer(const std::string& text, char* buffer)
{
    char* ring = host_ring_store(text.c_str());
    // The added byte carries the terminator. With two-character fields a time needs a buffer of 9
    // bytes; a date with a four-character year needs 11.
    if (buffer != nullptr) std::memcpy(buffer, text.c_str(), text.size() + 1);
    return ring;
}

}  // namespace

void host_set_clock(HostClock clock) { g_clock = clock; }

HostLocalTime host_local_time()
{
    if (g_clock != nullptr) return g_clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024 and 3.
    return HostLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

char* host_time_text(char* buffer) { return to_ring_and_buffer(time_text(), buffer); }

char* host_date_text(char* buffer) { return to_ring_and_buffer(date_text(), buffer); }

char* host_time_text_alloc(char* old)
{
    return host_string_assign(old, time_text().c_str(), nullptr, 0);
}

char* host_date_text_alloc(char* old)
{
    return host_string_assign(old, date_text().c_str(), nullptr, 0);
}

char* host_date_number_text(int yyyymmdd)
{
    // "%d年%d月%d日"
    char text[64];
    // 20240309 splits into 2024, 3 and 9; plain %d adds no leading zeros.
    std::snprintf(text, sizeof text, "%d%s%d%s%d%s", yyyymmdd / 10000, host_text("年").c_str(),
                  yyyymmdd / 100 % 100, host_text("月").c_str(), yyyymmdd % 100,
                  host_text("日").c_str());
    return host_ring_store(text);
}
