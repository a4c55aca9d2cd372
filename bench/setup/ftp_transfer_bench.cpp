// FTP transfers of the client module against curl's command-line tool, on
// the same loopback server in the same run (passive mode, plain FTP, curl's
// login from a private netrc file): a listing of a folder of 2,000 files,
// a 50 MB download and a 50 MB upload.  And Netpick's compressed transfer
// form against zlib's Huffman-only deflate on the same 20 MB Gyw drawing.
// Counters: seconds of ours, of the twin, and their ratio (transfers: ours
// over curl, aim below 1.5 for the listing and 1.2 for the files; the
// codec: its throughput over zlib's, aim above 0.5).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "plugins/sheets/netpick/transfer_codec.h"
#include "setup/ftp/ftp_easy.h"
#include "setup/ftp/testing/ftp_test_server.h"

namespace {

// Does each piece of work twice a round, first through our code and then through a reference, and
// turns the two sums of seconds into counters. The transfers share one server object, whose
// constructor fills the served folder, starts the server and ends either ready or with a reason,
// so they test its state before their loops. Each side is timed with its own clock readings,
// because the time the library reports covers both. The codec comparison needs no server: it packs
// and unpacks one drawing held in memory.
constexpr int kFtpListedFiles = 2000;
// 52,428,800 bytes, a whole number of the 1 MiB blocks written below, so the file ends at exactly
// this size after 50 writes.
constexpr size_t kFtpBigBytes = size_t(50) << 20;

double ftp_bench_seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The root folder is served and the work folder holds the login and local copies. Both names stay
// empty until the folder is made, which is what the destructor tests before removing them.
struct FtpBenchServer {
    std::string root, work, netrc, why;
    ftp_test::FtpTestServer server;
    bool ready = false;

    FtpBenchServer()
    {
        // Tested before any folder is made, so a machine without curl has nothing to remove
        // afterwards.
        if (std::system("curl --version > /dev/null 2>&1") != 0) {
            why = "curl is not installed";
            return;
        }
        root = ftp_test::private_folder("qv-ftp-bench");
        ::mkdir((root + "/dir").c_str(), 0700);
        for (int i = 0; i < kFtpListedFiles; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/dir/F%04d.GYW", i);
            std::ofstream(root + name) << "drawing " << i;
        }
        {
            // The inner scope closes the stream, so the file is wholly written before the server
            // starts.
            std::ofstream big(root + "/big.bin", std::ios::binary);
            std::vector<char> block(1 << 20);
            // A repeatable byte pattern that needs no random source: bits 13 to 20 of the product
            // are kept, so index 0 gives 0 and index 1 gives 324027, cut to the byte 187.
            for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
            for (size_t n = 0; n < kFtpBigBytes; n += block.size()) big.write(block.data(), block.size());
        }
        if (!server.start(root, "bench", "bench-pass", {}, why)) return;
        // The login for curl and the local copies, outside the served folder.
        work = ftp_test::private_folder("qv-ftp-bench-work");
        netrc = work + "/netrc";
        // The unnamed stream closes at the end of this statement, so the login is on disk before
        // its mode is narrowed and curl reads it.
        std::ofstream(netrc) << "machine 127.0.0.1 login bench password bench-pass\n";
        ::chmod(netrc.c_str(), 0600);
        FtpEasyConfigure(1, nullptr, 1);
        ready = true;
    }
    ~FtpBenchServer()
    {
        // The server stops before the folder it serves is removed.
        server.stop();
        if (!work.empty()) ftp_test::remove_tree(work);
        if (!root.empty()) ftp_test::remove_tree(root);
    }
    std::string url(const std::string& path) const
    {
        // The port comes from the server, so this is of use only once it has started; the path
        // must begin with a slash.
        return "ftp://127.0.0.1:" + std::to_string(server.port()) + path;
    }
    // curl with the private login; 0 when it ran well.
    int curl(const std::string& arguments) const
    {
        // The shell splits the arguments, so callers put single quotes around each path and
        // address. Only standard output is dropped; a file named with -o is still written.
        return std::system(("curl -s --netrc-file '" + netrc + "' " + arguments + " > /dev/null").c_str());
    }
    bool connect() { return FtpEasyConnect("127.0.0.1", "bench", "bench-pass", server.port()) == 1; }
};

// Built on the first call and kept until the program ends, so the folder is filled once, outside
// the timed loops.
FtpBenchServer& ftp_bench_server()
{
    static FtpBenchServer s;
    return s;
}

void ftp_bench_report(benchmark::State& state, double ours, double twin, int rounds)
{
    // The sums become means per round, while the ratio can use the sums directly because both
    // sides ran equally often: 3 s against 2 s over 5 rounds gives 0.6, 0.4 and 1.5.
    state.counters["ours_s"] = ours / rounds;
    state.counters["curl_s"] = twin / rounds;
    state.counters["ratio_to_curl"] = twin > 0 ? ours / twin : 0;
}

void BM_FtpListing2000(benchmark::State& state)
{
    FtpBenchServer& s = ftp_bench_server();
    if (!s.ready) {
        state.SkipWithError(s.why.c_str());
        return;
    }
    double ours = 0, twin = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int listed = 0;
        // Connecting and changing the folder are inside our time, since every curl run also has to
        // log in afresh. The tests stop at the first failure, and the return skips the report.
        if (!s.connect() || FtpEasySetDir("/dir") != 1 || FtpEasyFindFirst("*.*") != 1) {
            state.SkipWithError("the listing failed");
            return;
        }
        char name[256];
        int length = 0, date = 0, time = 0;
        int64_t size = 0;
        while (FtpEasyFindNext(name, &length, &date, &time, &size, 0) == 1) ++listed;
        FtpEasyDisconnect();
        ours += ftp_bench_seconds(start);
        // Checked after our time is taken; the folder holds only the numbered files, so the count
        // must match exactly.
        if (listed != kFtpListedFiles) state.SkipWithError("the listing was not whole");
        start = std::chrono::steady_clock::now();
        // The slash at the end makes curl list the folder instead of fetching it as a file.
        if (s.curl("'" + s.url("/dir/") + "'") != 0) state.SkipWithError("curl failed");
        twin += ftp_bench_seconds(start);
        ++rounds;
    }
    ftp_bench_report(state, ours, twin, rounds);
}
BENCHMARK(BM_FtpListing2000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FtpFile50MB(benchmark::State& state)
{
    FtpBenchServer& s = ftp_bench_server();
    if (!s.ready) {
        state.SkipWithError(s.why.c_str());
        return;
    }
    const bool upload = state.range(0) == 1;
    // The target of both downloads, or the source of both uploads, depending on the argument.
    const std::string local = s.work + "/local.bin";
    double ours = 0, twin = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (upload) {
            // The file to send, fetched once outside the timing.
            if (rounds == 0 && s.curl("-o '" + local + "' '" + s.url("/big.bin") + "'") != 0)
                state.SkipWithError("curl failed");
            auto start = std::chrono::steady_clock::now();
            // Our upload and curl's go to different names on the server, so neither replaces the
            // other's file.
            if (!s.connect() || FtpEasyPut(local.c_str(), "/up.bin") != 1) state.SkipWithError("the upload failed");
            FtpEasyDisconnect();
            ours += ftp_bench_seconds(start);
            start = std::chrono::steady_clock::now();
            if (s.curl("-T '" + local + "' '" + s.url("/up2.bin") + "'") != 0) state.SkipWithError("curl failed");
            twin += ftp_bench_seconds(start);
        } else {
            auto start = std::chrono::steady_clock::now();
            if (!s.connect() || FtpEasyGet("/big.bin", local.c_str()) != 1) state.SkipWithError("the download failed");
            FtpEasyDisconnect();
            ours += ftp_bench_seconds(start);
            start = std::chrono::steady_clock::now();
            if (s.curl("-o '" + local + "' '" + s.url("/big.bin") + "'") != 0) state.SkipWithError("curl failed");
            twin += ftp_bench_seconds(start);
        }
        ++rounds;
    }
    // Removed so that the run for the other direction starts without it; the upload fetches its
    // own copy in its first round.
    std::remove(local.c_str());
    ftp_bench_report(state, ours, twin, rounds);
}
BENCHMARK(BM_FtpFile50MB)->Arg(0)->Arg(1)->ArgNames({"upload"})->Unit(benchmark::kMillisecond)->Iterations(3);

// A Gyw drawing of about 20 MB: lines, arcs and texts as a plan has them.
std::string ftp_bench_drawing()
{
    ScopedDrawing d;
    d->control_text_write = 0;
    // Of every 50 primitives one is an arc, one a text and 48 are lines, on a grid 1,000 wide and
    // 700 high. For example, 1051 lands at x 46410, y 910 and leaves remainder 1, so it is an arc.
    for (int i = 0; i < 700000; ++i) {
        const double x = (i % 1000) * 910.0, y = (i / 1000) * 910.0;
        if (i % 50 == 1)
            xtov_en_set(d.get(), -d->last_end, x, y, 450, 0, 90);
        else if (i % 50 == 2)
            xtov_text_set_active(d.get(), -d->last_end, "W1", x, y, 200, 250, 0, 0, 0, 0, 0);
        else
            xtov_line_set(d.get(), -d->last_end, x, y, x + 910, y);
    }
    std::string file;
    xtov_write_bytes(d.get(), ".GYW", 0, 0, file);
    return file;
}

void BM_TransferCodec20MB(benchmark::State& state)
{
    static const std::string file = ftp_bench_drawing();
    const auto* data = reinterpret_cast<const uint8_t*>(file.data());
    double ours = 0, twin = 0;
    size_t packed_size = 0, zlib_size = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Both directions count: our time is packing plus expanding, set against deflate plus
        // inflate.
        const std::vector<uint8_t> packed = netpick::compress_drawing_buffer(data, file.size(), 2);
        std::vector<uint8_t> back;
        if (netpick::expand_drawing_buffer(packed.data(), packed.size(), back) != netpick::ExpandResult::Expanded ||
            back.size() != file.size())
            state.SkipWithError("the transfer form did not expand back");
        ours += ftp_bench_seconds(start);
        packed_size = packed.size();

        start = std::chrono::steady_clock::now();
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY);
        // The bound is asked for after the stream is set up, as it depends on those settings. With
        // this much room a single finishing call takes the whole input.
        std::vector<uint8_t> deflated(deflateBound(&z, file.size()));
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(file.size());
        z.next_out = deflated.data();
        z.avail_out = static_cast<uInt>(deflated.size());
        deflate(&z, Z_FINISH);
        // Cut to the bytes produced, so that inflate reads no unused tail and the size ratio uses
        // the true length.
        deflated.resize(z.total_out);
        deflateEnd(&z);
        z_stream u{};
        inflateInit(&u);
        std::vector<uint8_t> inflated(file.size());
        u.next_in = deflated.data();
        u.avail_in = static_cast<uInt>(deflated.size());
        u.next_out = inflated.data();
        u.avail_out = static_cast<uInt>(inflated.size());
        inflate(&u, Z_FINISH);
        if (u.total_out != file.size()) state.SkipWithError("zlib did not inflate back");
        inflateEnd(&u);
        twin += ftp_bench_seconds(start);
        zlib_size = deflated.size();
    }
    state.counters["MB"] = file.size() / 1048576.0;
    state.counters["ours_MB_per_s"] = ours > 0 ? state.iterations() * file.size() / 1048576.0 / ours : 0;
    state.counters["zlib_MB_per_s"] = twin > 0 ? state.iterations() * file.size() / 1048576.0 / twin : 0;
    // Both sides handle the same bytes, so the throughput ratio is the seconds turned over: here
    // higher is better, unlike the ratio to curl.
    state.counters["throughput_ratio_to_zlib"] = ours > 0 ? twin / ours : 0;
    // Above 1 means our packed form is larger than zlib's.
    state.counters["size_ratio_to_zlib"] = zlib_size > 0 ? double(packed_size) / double(zlib_size) : 0;
}
BENCHMARK(BM_TransferCodec20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
