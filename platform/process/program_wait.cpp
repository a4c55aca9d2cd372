/*
 * Runs a program from an argument list and blocks until it ends, giving its exit status, or -1
 * when the spawn or the wait fails or a signal ended the program.
 */
#include "platform/process/program_wait.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace platform {

int run_program_and_wait(const std::string& program, const std::vector<std::string>& args, bool search_path)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int r = search_path ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                              : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (r != 0) return -1;
    int status = 0;
    // A signal handled in this process can interrupt the wait while the child still runs, so EINTR
    // waits again; returning then would lose the status and leave the child unreaped.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
