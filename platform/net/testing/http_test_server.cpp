/*
 * Runs a Python HTTP server as a child process, with a temporary folder for its log. start() forks
 * and waits up to about 20 s for the port number on a pipe; stop() ends the child and deletes the
 * folder, so log() has to be read before stop().
 */
#include "platform/net/testing/http_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmake/test_dirs.h"

namespace http_test {

bool HttpTestServer::start(const std::string& root, std::string& why)
{
    stop();
    const char* python = "/usr/bin/python3";
    const std::string script = std::string(QV_SOURCE_DIR) + "/platform/net/testing/http_test_server.py";
    folder_ = std::filesystem::temp_directory_path().string() + "/qv-http-server-XXXXXX";
    if (mkdtemp(folder_.data()) == nullptr) {
        folder_.clear();
        why = "no temporary folder";
        return false;
    }
    log_ = folder_ + "/requests.log";
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl() took effect, no signal would come; the changed parent
        // id reveals that case.
        if (getppid() != parent) _exit(1);
        // The copy on descriptor 1 lacks the close-on-exec flag, so it survives execv() while the
        // two original pipe ends close.
        dup2(out[1], 1);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 2);
        }
        const char* argv[] = {python, script.c_str(), "--root", root.c_str(), "--log", log_.c_str(), nullptr};
        execv(python, const_cast<char**>(argv));
        _exit(127);
    }
    // With the parent's write end closed, a child that dies gives end of file instead of keeping
    // the loop below waiting until the limit.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        why = "fork failed";
        return false;
    }
    pid_ = pid;
    std::string got;
    pollfd p{out[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[64];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    // Empty output gives 0, as when execv() failed, so a missing interpreter is reported as a
    // failed start.
    port_ = std::atoi(got.c_str());
    if (port_ <= 0) {
        why = "the test HTTP server did not start (/usr/bin/python3)";
        stop();
        return false;
    }
    return true;
}

void HttpTestServer::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits until the child is gone before its log folder is removed, and leaves no zombie.
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    port_ = 0;
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

std::string HttpTestServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string HttpTestServer::log() const
{
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace http_test
