/*
 * Runs a Python FTP server as a child process for tests. start() first checks the interpreter's
 * modules, then makes a private folder for the log and certificate, forks, passes the password
 * through one pipe and waits on the other for the port number. stop() ends and reaps the child and
 * deletes that folder; start() calls it first, and again when no port arrives, so one object can
 * be started repeatedly. log() reads the command file straight from the folder, so it must be
 * called before stop().
 */
#include "setup/ftp/testing/ftp_test_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <thread>

#include "cmake/test_dirs.h"

namespace ftp_test {

std::string server_script() { return std::string(QV_SOURCE_DIR) + "/setup/ftp/testing/ftp_test_server.py"; }

std::string private_folder(const char* prefix)
{
    std::string t = std::filesystem::temp_directory_path().string() + "/" + prefix + "XXXXXX";
    if (mkdtemp(t.data()) == nullptr) return {};
    return t;
}

void remove_tree(const std::string& folder)
{
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

bool FtpTestServer::start(const std::string& root, const std::string& user, const std::string& password,
                          ServerOptions options, std::string& why)
{
    stop();
    const char* python = "/usr/bin/python3";
    if (std::system("/usr/bin/python3 -c 'import pyftpdlib' >/dev/null 2>&1") != 0) {
        why = "the test FTP server needs the Debian package python3-pyftpdlib";
        return false;
    }
    if ((options.tls || options.tls_required) &&
        std::system("/usr/bin/python3 -c 'import OpenSSL' >/dev/null 2>&1") != 0) {
        why = "the test FTP server's TLS needs the Debian package python3-openssl";
        return false;
    }
    folder_ = private_folder("qv-ftp-server-");
    log_ = folder_ + "/commands.log";
    cert_ = folder_ + "/server.pem";
    int in[2], out[2];
    // The pipe ends close themselves at exec. The dup2 copies on descriptors 0 and 1 don't carry
    // the flag, so the server keeps those two and no stray copy of the pipes, and closing in[1]
    // below gives it end of input.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        why = "no pipes";
        return false;
    }
    const std::string script = server_script();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork() and prctl(), no death signal would come; the changed
        // parent id shows that case.
        if (getppid() != parent) _exit(1);
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        const std::string trickle = std::to_string(options.trickle_bytes_per_second);
        const std::string list_trickle = std::to_string(options.list_trickle_bytes_per_second);
        const char* argv[] = {python, script.c_str(), "--root", root.c_str(), "--user", user.c_str(),
                              "--log", log_.c_str(), "--cert", cert_.c_str(), nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr};
        // Ten entries are filled above, so 10 is the first free slot. With all options set, one
        // TLS flag and three flag-value pairs take slots 10 to 16, and slot 17 stays null as the
        // end that execv() needs.
        int at = 10;
        if (options.tls_required) argv[at++] = "--tls-required";
        else if (options.tls) argv[at++] = "--tls";
        if (options.trickle_bytes_per_second > 0) {
            argv[at++] = "--trickle";
            argv[at++] = trickle.c_str();
        }
        if (!options.hijack_from.empty()) {
            argv[at++] = "--hijack-from";
            argv[at++] = options.hijack_from.c_str();
        }
        if (options.list_trickle_bytes_per_second > 0) {
            argv[at++] = "--list-trickle";
            argv[at++] = list_trickle.c_str();
        }
        execv(python, const_cast<char**>(argv));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        why = "fork failed";
        return false;
    }
    pid_ = pid;
    const std::string line = password + "\n";
    const bool sent = write(in[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(in[1]);
    std::string got;
    pollfd p{out[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // poll() waits in slices of 200 ms so that the 20-second limit is checked even when the child
    // is silent. A failed password write skips the loop, leaving got empty and the port 0.
    while (sent && got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[64];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    port_ = std::atoi(got.c_str());
    if (port_ <= 0) {
        why = "the test FTP server did not start";
        stop();
        return false;
    }
    return true;
}

void FtpTestServer::stop()
{
    // Without this guard kill(-1, ...) would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    port_ = 0;
    remove_tree(folder_);
    folder_.clear();
}

std::string FtpTestServer::log() const
{
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ftp_test
