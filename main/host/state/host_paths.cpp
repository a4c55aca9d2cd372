#include "main/host/state/host_paths.h"

#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

std::string g_program_folder;
std::string g_user_folder;
std::vector<std::string> g_plugin_folders;
bool g_plugin_folders_set = false;
bool g_trace = false;

std::string with_slash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The canonical form of an existing folder, else the folder as given.
std::string canonical_folder(const std::string& folder)
{
    std::string c = platform::canonical_path(folder);
    return with_slash(c.empty() ? folder : c);
}

}  // namespace

void host_set_program_folder(const std::string& posix_folder)
{
    g_program_folder = posix_folder.empty() ? std::string() : canonical_folder(posix_folder);
}

const std::string& host_program_folder()
{
    if (g_program_folder.empty()) g_program_folder = canonical_folder(platform::program_folder());
    return g_program_folder;
}

void host_set_user_settings_folder(const std::string& posix_folder)
{
    g_user_folder = with_slash(posix_folder);
}

const std::string& host_user_settings_folder()
{
    if (g_user_folder.empty()) g_user_folder = with_slash(platform::user_config_folder());
    return g_user_folder;
}

void host_set_plugin_folders(const std::vector<std::string>& posix_folders)
{
    g_plugin_folders.clear();
    for (const std::string& f : posix_folders) {
        std::string c = platform::canonical_path(f);
        if (!c.empty()) g_plugin_folders.push_back(with_slash(c));
    }
    g_plugin_folders_set = !posix_folders.empty();
}

const std::vector<std::string>& host_plugin_folders()
{
    if (!g_plugin_folders_set) {
        g_plugin_folders.clear();
        g_plugin_folders.push_back(host_program_folder());
        std::string user = platform::canonical_path(platform::user_data_folder() + "plugins");
        if (!user.empty()) g_plugin_folders.push_back(with_slash(user));
    }
    return g_plugin_folders;
}

void host_set_startup_trace(bool on) { g_trace = on; }
bool host_startup_trace() { return g_trace; }

std::string host_stored_folder(const std::string& posix_folder)
{
    std::string stored = platform::to_stored_path(posix_folder);
    if (stored.empty() || stored.back() != '\\') stored += '\\';
    return stored;
}

std::string host_user_copy_path(const std::string& posix_install_path)
{
    const std::string& program = host_program_folder();
    if (posix_install_path.compare(0, program.size(), program) == 0 &&
        posix_install_path.size() > program.size())
        return host_user_settings_folder() + posix_install_path.substr(program.size());
    return posix_install_path;
}

std::string host_prepare_user_copy(const std::string& posix_install_path)
{
    std::string user = host_user_copy_path(posix_install_path);
    if (user == posix_install_path) return user;
    size_t slash = user.rfind('/');
    if (slash != std::string::npos) platform::make_folders(user.substr(0, slash + 1));
    if (!platform::file_exists(user)) {
        std::string install = platform::find_existing_nocase(posix_install_path);
        std::string bytes;
        if (platform::file_exists(install) && platform::read_file(install, bytes))
            platform::write_file_atomic(user, bytes);
    }
    return user;
}
