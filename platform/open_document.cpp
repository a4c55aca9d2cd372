/*
 * Hands an existing file with an absolute path to the desktop's viewer, or to a replacement
 * function when one is installed. The path checks run before either route, so a replacement sees
 * only paths that passed them. True from the real route means that the opener process was spawned,
 * not that a viewer appeared.
 */
#include "platform/open_document.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/file_system.h"

extern char** environ;

namespace platform {

namespace {

std::function<bool(const std::string&)>& opener()
{
    static std::function<bool(const std::string&)> f;
    return f;
}

bool spawn_xdg_open(const std::string& path)
{
    std::string program = "xdg-open";
    // posix_spawnp finds the end of the list by its null pointer. The path is a single element, so
    // blanks in it do not split it.
    std::vector<char*> argv{program.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The viewer outlives the opener; reap the opener without waiting here.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool open_document(const std::string& posix_path)
{
    if (posix_path.empty() || posix_path.front() != '/' || !file_exists(posix_path)) return false;
    if (opener()) return opener()(posix_path);
    return spawn_xdg_open(posix_path);
}

void set_document_opener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

}  // namespace platform
