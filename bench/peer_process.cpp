/*
 * Spawns a command, waits for it, and turns its exit status, wall time and /usr/bin/time report
 * into one PeerRun. A registered job runs by starting this same executable again: peer_job passes
 * the job's name and paths in environment variables together with a benchmark filter, and
 * BM_PeerChildJob in the child looks the name up and leaves with an agreed status. The scratch
 * folder and the generated drawing are made at first use and kept for the rest of the process.
 * peer_report hands a finished run to the benchmark library, so nothing is measured inside its
 * loop.
 */
#include "bench/peer_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "cmake/test_dirs.h"

extern char** environ;

namespace {

constexpr const char* kPeerJobVariable = "QV_PEER_JOB";
// A job of ours ends with this status when it did its work.
constexpr int kPeerJobDone = 42;

// The map is a local static because PeerJobRegistration objects in other source files may be
// constructed before this file's own globals; the first call builds it.
std::map<std::string, PeerJob>& peer_jobs()
{
    static std::map<std::string, PeerJob> jobs;
    return jobs;
}

std::string peer_self()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

struct PeerFolder {
    std::string path;
    PeerFolder()
    {
        // mkdtemp writes the real name over the X's, so this must be a writable array. On failure
        // path stays empty, which peer_drawing_dxf tests for.
        char name[] = "/tmp/qv_peer_bench_XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~PeerFolder()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

PeerRun peer_run(const std::vector<std::string>& command, const std::vector<std::string>& env_extra, int done_status)
{
    PeerRun run;
    const bool timed = access("/usr/bin/time", X_OK) == 0;
    char report_name[] = "/tmp/qv_peer_time_XXXXXX";
    // mkstemp only reserves a unique name; the descriptor is closed at once because time opens the
    // report itself through -o.
    const int report_fd = timed ? mkstemp(report_name) : -1;
    if (report_fd >= 0) close(report_fd);
    std::vector<std::string> argv;
    if (report_fd >= 0) argv = {"/usr/bin/time", "-f", "%M %U %S", "-o", report_name};
    argv.insert(argv.end(), command.begin(), command.end());
    // These pointers reach into argv's strings, so argv must not change from here until the spawn.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The extra entries go before the inherited ones: getenv takes the first match, so they win
    // over a variable of the same name already set.
    std::vector<std::string> env_store(env_extra);
    for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_store) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so without time the command's first entry must be a full
    // path.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == done_status;
    }
    if (report_fd >= 0) {
        // The last line of the report: the peak in KiB, user and system seconds.
        std::ifstream in(report_name);
        std::string line, last;
        // For a non-zero status time first writes a line saying so, and our own jobs end with 42,
        // so only the last line holds figures: "204800 1.50 0.25" gives 200 MiB and 1.75 s.
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        double kib = 0, user = 0, system = 0;
        if (std::sscanf(last.c_str(), "%lf %lf %lf", &kib, &user, &system) == 3) {
            run.peak_mib = kib / 1024.0;
            run.cpu_seconds = user + system;
        }
        std::remove(report_name);
    }
    return run;
}

PeerRun peer_best(const PeerRun& a, const PeerRun& b)
{
    if (!a.ok) return b;
    if (!b.ok) return a;
    PeerRun r = a.seconds <= b.seconds ? a : b;
    // Each minimum is taken on its own, so the result may mix runs: 2.0 s with 100 MiB and 1.8 s
    // with 120 MiB give 1.8 s with 100 MiB.
    r.peak_mib = a.peak_mib < b.peak_mib ? a.peak_mib : b.peak_mib;
    r.cpu_seconds = a.cpu_seconds < b.cpu_seconds ? a.cpu_seconds : b.cpu_seconds;
    return r;
}

PeerJobRegistration::PeerJobRegistration(const char* name, PeerJob job) { peer_jobs()[name] = job; }

PeerRun peer_job(const char* name, const std::string& in, const std::string& out,
                 const std::vector<std::string>& env_extra)
{
    std::vector<std::string> env = {std::string(kPeerJobVariable) + "=" + name, "QV_PEER_IN=" + in, "QV_PEER_OUT=" + out};
    env.insert(env.end(), env_extra.begin(), env_extra.end());
    // Iterations(1) adds "/iterations:1" to the child benchmark's name, which is what the slash in
    // the filter matches. Asking for 42 keeps a child that ended normally without running a job,
    // status 0, from counting as done.
    return peer_run({peer_self(), "--benchmark_filter=^BM_PeerChildJob/"}, env, kPeerJobDone);
}

const std::string& peer_folder()
{
    static const PeerFolder folder;
    return folder.path;
}

const std::string& peer_drawing_dxf()
{
    // A failure is remembered too: the empty string stays for the whole run and the script is not
    // started again.
    static const std::string path = [] {
        if (peer_folder().empty()) return std::string();
        const std::string out = peer_folder() + "/peer_drawing.dxf";
        const std::string script = std::string(QV_SOURCE_DIR) + "/bench/make_peer_drawing.py";
        const PeerRun made = peer_run({"/usr/bin/python3", script, out, std::to_string(kPeerDrawingEntities)});
        return made.ok && access(out.c_str(), R_OK) == 0 ? out : std::string();
    }();
    return path;
}

void peer_report(benchmark::State& state, const PeerRun& run, const char* failed)
{
    for (auto _ : state) {
        if (!run.ok) {
            state.SkipWithError(failed);
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_mib"] = run.peak_mib;
    state.counters["cpu_s"] = run.cpu_seconds;
}

namespace {

// The job of a child started by peer_job (nothing without one): the job's
// status is the process's.
void BM_PeerChildJob(benchmark::State& state)
{
    const char* name = std::getenv(kPeerJobVariable);
    for (auto _ : state) {
        const auto job = name ? peer_jobs().find(name) : peer_jobs().end();
        if (job == peer_jobs().end()) {
            state.SkipWithError("runs only as the child of a peer benchmark");
            break;
        }
        const char* in = std::getenv("QV_PEER_IN");
        const char* out = std::getenv("QV_PEER_OUT");
        const bool done = in && job->second(in, out ? out : "");
        // _Exit runs no destructors or exit handlers, so stdio's buffers are flushed by hand
        // first.
        std::fflush(nullptr);
        std::_Exit(done ? kPeerJobDone : 1);
    }
}
BENCHMARK(BM_PeerChildJob)->Iterations(1);

}  // namespace
