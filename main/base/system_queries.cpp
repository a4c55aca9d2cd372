// System queries: the Escape poll, file checks and times, the user's shell
// folders and the monitor work area.
#include "main/base/basic_utils.h"

#include <cstring>
#include <string>

#include "platform/files/file_system.h"
#include "platform/system/key_state.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

// Escape poll state for the whole run.
int g_poll_interval = 1;
int g_poll_counter = 0;

HostWorkAreaSource g_work_area_source = nullptr;

}  // namespace

int host_poll_escape(int interval)
{
    if (interval > 0) {
        g_poll_interval = interval;
        g_poll_counter = 0;
        return 0;
    }
    if (++g_poll_counter < g_poll_interval) return 0;
    g_poll_counter = 0;
    bool down = platform::key_is_down(platform::VKEY_ESCAPE);
    // One press stops one walk: wait for the release.
    platform::wait_key_released(platform::VKEY_ESCAPE);
    return down ? 1 : 0;
}

int host_load_file_raw(const char* folder, const char* name)
{
    std::string stored = std::string(folder != nullptr ? folder : "") + (name != nullptr ? name : "");
    if (stored.empty()) return 0;
    std::string posix = platform::resolve_stored_path(stored);
    if (platform::is_directory(posix)) return 0;
    std::FILE* f = std::fopen(posix.c_str(), "rb");
    if (f == nullptr) return 0;
    std::fclose(f);
    return 1;
}

uint64_t host_file_write_time(const char* name)
{
    if (name == nullptr || name[0] == '\0') return 0;
    std::vector<platform::DirEntry> found =
        platform::list_matching(platform::resolve_stored_path(name));
    if (found.empty()) return 0;
    return found.front().write_time;
}

void host_read_shell_folder(const char* value_name, char* out, int size)
{
    if (out == nullptr || size <= 0) return;
    out[0] = '\0';
    if (value_name == nullptr) return;
    std::string folder = platform::shell_folder(value_name);
    if (folder.empty()) return;
    // Stored without a trailing separator, as the registry value reads.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string stored = platform::to_stored_path(folder);
    // A value that does not fit is not read at all.
    if (stored.size() + 1 > static_cast<size_t>(size)) return;
    std::memcpy(out, stored.c_str(), stored.size() + 1);
}

int host_monitor_work_size(int x, int y, int out[2])
{
    if (g_work_area_source != nullptr) {
        g_work_area_source(x, y, out);
    } else {
        out[0] = 1280;
        out[1] = 1024;
    }
    return out[1];
}

void host_set_work_area_source(HostWorkAreaSource source) { g_work_area_source = source; }
