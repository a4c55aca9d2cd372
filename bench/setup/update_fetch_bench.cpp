// The update's costs against plain tools, in the same run on the same
// loopback server and disk: the HTTP fetch of a 100 MB file against curl's
// command-line tool (aim: at most 1.2 times), an update of 2,000 files of
// 10 KB with the size and hash checks, the replacement by rename and the
// stamps against copying the same files with the platform's file copy
// alone (aim: at most 3 times), and the wizard's copy of a tree against
// `cp -a` (aim: at most 1.5 times).  Counters: seconds of ours, of the
// twin, and their ratio.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crypto/signatures.h"
#include "platform/files/file_copies.h"
#include "platform/net/http_fetch.h"
#include "platform/net/testing/http_test_server.h"
#include "setup/common/signed_data.h"
#include "setup/updater/file_replace.h"
#include "setup/wizard/install_copy.h"

namespace {

// Runs the update's steps in turn with a plain tool on the same input and reports mean seconds a
// round and their ratio. Inputs are built before the timed loop in a new temporary folder, which
// also takes the output of both sides. A run that reaches its end reports first and then removes
// that folder, through the form that returns an error code, so a failed removal throws nothing.
double update_bench_seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string update_bench_folder(const char* name)
{
    // The six X are the pattern mkdtemp overwrites in place with a unique ending, so runs at the
    // same time get separate folders. A failure gives an empty string.
    std::string t = std::filesystem::temp_directory_path().string() + "/" + name + "XXXXXX";
    return ::mkdtemp(t.data()) != nullptr ? t : std::string();
}

void update_bench_report(benchmark::State& state, double ours, double twin, int rounds)
{
    // With 2.4 s against 2.0 s over 3 rounds the means are 0.8 and 0.67 and the ratio 1.2; a twin
    // time of zero gives a ratio of 0 instead of a division by it.
    state.counters["ours_s"] = ours / rounds;
    state.counters["twin_s"] = twin / rounds;
    state.counters["ratio_to_twin"] = twin > 0 ? ours / twin : 0;
}

void BM_HttpLoadFile100MB(benchmark::State& state)
{
    if (std::system("curl --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("curl is not installed");
        return;
    }
    ::setenv("no_proxy", "127.0.0.1", 1);
    const std::string top = update_bench_folder("qv-http-bench-");
    // Only this subfolder is served; both downloads land beside it, outside the server's tree.
    const std::string root = top + "/root";
    std::filesystem::create_directories(root);
    {
        // The scope closes the file before the server can hand it out.
        std::ofstream big(root + "/big.bin", std::ios::binary);
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
        for (int n = 0; n < 100; ++n) big.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    http_test::HttpTestServer server;
    std::string why;
    if (!server.start(root, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::string url = server.base() + "/big.bin";
    // A payload's cap, as the updater gives one (its listed size).
    platform::HttpFetchOptions options;
    // Exactly the size of the file written above, 104,857,600 bytes, so the two must be changed
    // together or the payload would exceed its cap.
    options.max_bytes = 100LL << 20;
    double ours = 0, twin = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Each side keeps one target name for all rounds, so from the second round on it meets its
        // own earlier file.
        if (platform::http_load_file(url, top + "/ours.bin", options) != 1) state.SkipWithError("the fetch failed");
        ours += update_bench_seconds(start);
        start = std::chrono::steady_clock::now();
        if (std::system(("curl -s -o '" + top + "/curl.bin' '" + url + "'").c_str()) != 0)
            state.SkipWithError("curl failed");
        twin += update_bench_seconds(start);
        ++rounds;
    }
    update_bench_report(state, ours, twin, rounds);
    // The server stops before its folder is deleted.
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
}
BENCHMARK(BM_HttpLoadFile100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateReplace2000Files(benchmark::State& state)
{
    constexpr int files = 2000;
    const std::string top = update_bench_folder("qv-update-bench-");
    std::filesystem::create_directories(top + "/fetched");
    std::filesystem::create_directories(top + "/ours");
    std::filesystem::create_directories(top + "/twin");
    std::vector<std::string> names, hashes;
    for (int i = 0; i < files; ++i) {
        std::string bytes(10240, '\0');
        // The file's number shifts the pattern, so neighbouring files differ and a hash set
        // against the wrong neighbour would not match: byte 2 of file 5 is 2 * 31 + 5 = 67.
        for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>((k * 31 + i) & 0xFF);
        const std::string name = "/f" + std::to_string(i) + ".dat";
        std::ofstream(top + "/fetched" + name, std::ios::binary) << bytes;
        names.push_back(name);
        // Hashed from memory, and added in step with the name, so one index finds both.
        hashes.push_back(platform::sha256_hex(bytes));
    }
    double ours = 0, twin = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < files; ++i) {
            const std::string from = top + "/fetched" + names[i], to = top + "/ours" + names[i];
            // The order matters: a file is put in place only after its size and hash match, and
            // the stamp is set on the file at its final path. The fetched file must survive this,
            // because the plain copy below and the next round read it again.
            if (setupkit::CheckPayload(from, 10240, hashes[i]) != setupkit::PayloadCheck::Ok ||
                !updater::ReplaceFile(from, to) || !updater::SetFileStamp(to, 20080201, 93000))
                state.SkipWithError("the update failed");
        }
        ours += update_bench_seconds(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < files; ++i)
            if (!platform::copy_file_bytes(top + "/fetched" + names[i], top + "/twin" + names[i]))
                state.SkipWithError("the copy failed");
        twin += update_bench_seconds(start);
        ++rounds;
    }
    update_bench_report(state, ours, twin, rounds);
    // For example, 1.5 s over 3 rounds is 500 ms a round, or 0.25 ms for each of the 2,000 files.
    state.counters["ours_ms_per_file"] = ours * 1000 / rounds / files;
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
}
BENCHMARK(BM_UpdateReplace2000Files)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WizardCopyTree(benchmark::State& state)
{
    const std::string top = update_bench_folder("qv-wizard-bench-");
    const std::string source = top + "/source/";
    // A tree like the release folder: a few large programs, many small
    // system files in folders.
    for (int f = 0; f < 20; ++f) {
        const std::string folder = source + "STD_SYS/sub" + std::to_string(f) + "/";
        // Needed first, because opening an output stream does not create folders. It also makes
        // the source folder that the large programs are written to below.
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 50; ++i)
            std::ofstream(folder + "file" + std::to_string(i) + ".dat", std::ios::binary) << std::string(8192, 'x');
    }
    // These four hold 83,886,080 bytes against 8,192,000 in the 1,000 small files, so the tree
    // tests both bulk copying and the cost per file.
    for (int p = 0; p < 4; ++p)
        std::ofstream(source + "program" + std::to_string(p), std::ios::binary) << std::string(size_t(20) << 20, 'p');
    double ours = 0, twin = 0;
    int rounds = 0;
    for (auto _ : state) {
        const std::string ours_target = top + "/ours" + std::to_string(rounds) + "/";
        // Left uncreated on purpose: cp makes it as the copy itself, but would put the source
        // inside it if it existed. The round number gives both sides a new target each time.
        const std::string twin_target = top + "/twin" + std::to_string(rounds);
        std::filesystem::create_directories(ours_target);
        auto start = std::chrono::steady_clock::now();
        if (wizard::CopyFolderTree(source, ours_target, {}).failures != 0) state.SkipWithError("the copy failed");
        ours += update_bench_seconds(start);
        start = std::chrono::steady_clock::now();
        if (std::system(("cp -a '" + source + "' '" + twin_target + "'").c_str()) != 0) state.SkipWithError("cp failed");
        twin += update_bench_seconds(start);
        ++rounds;
    }
    update_bench_report(state, ours, twin, rounds);
    std::error_code ec;
    // The targets of all rounds stay until here: after three rounds that is the source and six
    // copies, about 645 million bytes.
    std::filesystem::remove_all(top, ec);
}
BENCHMARK(BM_WizardCopyTree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
