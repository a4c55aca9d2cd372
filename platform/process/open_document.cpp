/*
 * Opens an existing file by absolute path through xdg-open, either without waiting or with a short
 * wait that turns the exit status into a result. Both entry points check the path first and then
 * prefer an installed replacement to the real program. The waiting one asks its own replacement
 * before the shared one, so installing the shared one alone covers both. A child still running
 * when the wait is over is left to a background thread that reaps it.
 */
#include "platform/process/open_document.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/process/program_start.h"

extern char** environ;

namespace platform {

namespace {

std::function<bool(const std::string&)>& opener()
{
    static std::function<bool(const std::string&)> f;
    return f;
}

std::function<DocumentOpening(const std::string&)>& opening()
{
    static std::function<DocumentOpening(const std::string&)> f;
    return f;
}

// xdg-open's exit status when no tool for the file's type is there.
constexpr int kOpenDocumentNoTool = 3;

// What the opener wrote to its error output, kept in memory.
std::string open_document_said(int fd)
{
    std::string out;
    char buffer[4096];
    // Reads at explicit offsets, because the child's writes moved the file position that its
    // descriptor shares with this one; a plain read would begin at the end. The size is tested
    // before each read, so sixteen full reads of 4096 bytes reach the limit and end the loop.
    for (off_t at = 0; out.size() < 65536;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return out;
}

}  // namespace

bool open_document(const std::string& posix_path)
{
    if (posix_path.empty() || posix_path.front() != '/' || !file_exists(posix_path)) return false;
    if (opener()) return opener()(posix_path);
    return spawn_detached("xdg-open", {posix_path}, true);
}

DocumentOpening open_document_waiting(const std::string& posix_path, std::string* said)
{
    if (said) said->clear();
    if (posix_path.empty() || posix_path.front() != '/' || !file_exists(posix_path)) return DocumentOpening::kFailed;
    if (opening()) return opening()(posix_path);
    if (opener()) return opener()(posix_path) ? DocumentOpening::kStarted : DocumentOpening::kFailed;

    // The opener's error output goes to a file in memory, which outlives
    // this call as long as a viewer the opener started keeps it.
    const int err = ::memfd_create("xdg-open-errors", MFD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The copy at descriptor 2 does not carry the close-on-exec flag, so it survives into xdg-open
    // while err itself is closed there. Without a memory file the child keeps this process's error
    // output, and its text does not reach *said.
    if (err >= 0) ::posix_spawn_file_actions_adddup2(&actions, err, 2);
    std::string program = "xdg-open", argument = posix_path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int r = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        if (err >= 0) ::close(err);
        if (said) *said = "xdg-open: not found";
        return DocumentOpening::kNoViewer;
    }
    int status = 0;
    bool ended = false;
    // One hundred polls 20 ms apart make about two seconds. An interrupted call uses up a step
    // without sleeping.
    for (int step = 0; step < 100 && !ended; ++step) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w < 0 && errno == EINTR) continue;
        ended = w == pid || w < 0;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        // It runs on with the viewer it started: reaped in the background.
        std::thread([pid] {
            int s = 0;
            ::waitpid(pid, &s, 0);
        }).detach();
        if (err >= 0) ::close(err);
        return DocumentOpening::kStarted;
    }
    // The text is taken only once the opener has ended; one that still runs leaves *said empty.
    if (said && err >= 0) *said = open_document_said(err);
    if (err >= 0) ::close(err);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return DocumentOpening::kStarted;
    // Status 3 gives kNoViewer; another nonzero status, such as 4, or an end by a signal falls
    // through to kFailed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kOpenDocumentNoTool) return DocumentOpening::kNoViewer;
    return DocumentOpening::kFailed;
}

void set_document_opener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

void set_document_opening(std::function<DocumentOpening(const std::string&)> f) { opening() = std::move(f); }

}  // namespace platform
