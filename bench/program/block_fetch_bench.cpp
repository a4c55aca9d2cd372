// A block fetched from another running copy over loopback (two links on
// 127.0.0.2 and 127.0.0.3 with a small relay on 127.0.0.1) against the
// same block extracted from the file, and the transfer of its bytes with
// the link's acknowledgements (one per 1024 bytes) against one plain
// stream of the same bytes over a loopback connection.  Counters:
// fetch_to_file_extraction and transfer_to_plain_copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/state/host_test_support.h"
#include "main/classroom/link/block_extract.h"
#include "main/classroom/link/block_fetch.h"
#include "main/classroom/link/lan_datagram.h"
#include "main/classroom/link/lan_link.h"
#include "main/classroom/link/testing/link_ui_thread.h"
#include "main/classroom/link/lan_transfer.h"
#include "platform/net/tcp_socket.h"
#include "platform/net/udp_socket.h"
#include "platform/files/win_paths.h"

namespace {

using FetchClock = std::chrono::steady_clock;

uint32_t fetch_bench_ip(const char* text)
{
    uint32_t a = 0;
    platform::net::parse_ipv4(text, a);
    return a;
}

// The relay: counts one copy and asks it.
class FetchBenchRelay {
public:
    FetchBenchRelay()
    {
        // Port 0 lets the system choose; the number is read back before the thread starts, and
        // hello and the links' settings pass it on.
        socket_.open();
        socket_.bind(fetch_bench_ip("127.0.0.1"), 0);
        port = socket_.local_port();
        thread_ = std::thread([this] {
            char buffer[1100];
            for (;;) {
                uint32_t from = 0;
                // A negative result is the loop's only way out; zero just waits again.
                const long n = socket_.receive(buffer, 1023, 60000, &wakeup_, &from, nullptr);
                if (n < 0) return;
                if (n == 0) continue;
                const LanDatagram d = lan_datagram_parse(buffer, static_cast<size_t>(n), platform::net::ipv4_text(from));
                if (!lan_command_is(d.command, lan_command::kAskCount)) continue;
                // The asker gets a count of 1, sent to the port named in its datagram rather than
                // the port it came from. The request then goes on to the copy as kHaveBlock with
                // the asker's text, port and extra unchanged.
                const std::string count = lan_datagram_bytes(lan_command::kCount, "", 1, "");
                socket_.send_to(from, static_cast<uint16_t>(d.port), count.data(), count.size());
                const std::string ask = lan_datagram_bytes(lan_command::kHaveBlock, d.text, d.port, d.extra);
                socket_.send_to(copy_address, copy_port, ask.data(), ask.size());
            }
        });
    }
    ~FetchBenchRelay()
    {
        // The notice must come before the join, or the join would wait on a thread still blocked
        // in receive. Joining here, in the body, also keeps the socket and the wakeup alive until
        // the thread has ended.
        wakeup_.notify();
        thread_.join();
    }
    void hello(uint32_t address, uint16_t p)
    {
        const std::string b = lan_datagram_bytes(lan_command::kServer, "", port, "");
        socket_.send_to(address, p, b.data(), b.size());
    }
    uint16_t port = 0;
    // The thread reads these two when it passes a request on, so they must be set before the first
    // kAskCount; the benchmark fills them before it calls hello.
    uint32_t copy_address = 0;
    uint16_t copy_port = 0;

private:
    platform::net::UdpSocket socket_;
    platform::net::Wakeup wakeup_;
    std::thread thread_;
};

int fetch_bench_free_port()
{
    // The listener lives only inside this call, which leaves the port number for a link to listen
    // on.
    platform::net::TcpListener l;
    l.listen(fetch_bench_ip("127.0.0.1"), 0, 1);
    return l.local_port();
}

// Lets the link's block functions run over a plain TCP stream. It only borrows the stream, which
// must outlive it.
class FetchBenchStream : public LanStream {
public:
    explicit FetchBenchStream(platform::net::TcpStream& s) : s_(s) {}
    long receive(char* data, size_t size, int timeout_ms) override
    {
        const long n = s_.receive(data, size, timeout_ms);
        return n < 0 ? -1 : n;
    }
    bool send(const char* data, size_t size) override { return s_.send_all(data, size, kLanStepMs); }

private:
    platform::net::TcpStream& s_;
};

// Seconds of moving the bytes through one loopback connection: with the
// link's steps (plain false) or in one stream.
double fetch_bench_transfer(const std::string& bytes, bool plain)
{
    platform::net::TcpListener listener;
    // Listening starts before the sender thread, so its connect finds the port open. A return of 0
    // means failure, and the benchmark treats it so.
    if (!listener.listen(fetch_bench_ip("127.0.0.1"), 0, 1)) return 0;
    const uint16_t port = listener.local_port();
    const auto t0 = FetchClock::now();
    // The thread takes the locals by reference, which holds because it is joined before the
    // function returns. Its start and the connect are timed for both kinds of transfer, so the
    // ratio compares like with like.
    std::thread sender([&] {
        platform::net::TcpStream c;
        if (!c.connect(fetch_bench_ip("127.0.0.1"), port, 5000)) return;
        if (plain) {
            c.send_all(bytes.data(), bytes.size(), 5000);
            return;
        }
        FetchBenchStream s(c);
        std::string messages;
        lan_send_block_stream(s, "C:\\a.gyw", "B", bytes, messages);
    });
    platform::net::TcpStream r;
    size_t got = 0;
    if (listener.accept(r, nullptr, 5000, nullptr) == 1) {
        if (plain) {
            std::string buffer(65536, '\0');
            // Ends at the full count, at the end of the stream or on an error; a short count then
            // makes the function return 0.
            for (long n; got < bytes.size() && (n = r.receive(buffer.data(), buffer.size(), 5000)) > 0;)
                got += static_cast<size_t>(n);
        } else {
            FetchBenchStream s(r);
            LanReceived received;
            if (lan_receive_block(s, bytes.size(), received) == 0) got = received.data.size();
        }
    }
    // Joined before the clock is read, so the sender's last steps are in the time too.
    sender.join();
    const auto t1 = FetchClock::now();
    return got == bytes.size() ? std::chrono::duration<double>(t1 - t0).count() : 0;
}

void BM_BlockFetchOverTheLink(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    host_test::TempInstall install;
    if (install.start() != 1) {
        state.SkipWithError("the host did not start");
        return;
    }
    const std::string path = platform::to_stored_path(install.user + "parts.gyw");
    {
        ScopedDrawing source;
        ZumenRecord* d = source.get();
        // The frame must enclose the whole grid. For 100,000 lines the side is 111,000, while the
        // lines reach x = 100,050 and y = 10,050.
        const double side = 101000.0 + 100.0 * (count / 1000);
        xtov_set_line(d, nullptr, 0, 0, 0, 0, side, 0, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, side, 0, side, side, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, side, side, 0, side, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 0, side, 0, 0, 1, 5, 1, 1);
        // This text inside the frame gives the block the name B, by which the fetch and the
        // extraction ask for it.
        xtov_set_text(d, nullptr, 0, 0, "DEF;;B", 5, 10, 10, 10, 10, 0, 0, 0, 0, 1, 5, 1, 1);
        // A thousand lines to a row: i = 2345 starts at x = 34,600, y = 300.
        for (int i = 0; i < count; ++i)
            xtov_set_line(d, nullptr, 0, 0, 100 + i % 1000 * 100, 100 + i / 1000 * 100, 150 + i % 1000 * 100,
                          150 + i / 1000 * 100, 1, 1, 1, 1);
        if (xtov_write(d, path.c_str(), 0, -1.0) != 1) {
            state.SkipWithError("the drawing was not written");
            return;
        }
    }
    // The relay and the UI thread are declared before the links and so outlive them; b's hook
    // keeps a reference to ui.
    FetchBenchRelay relay;
    LinkUiThread ui;
    auto settings_for = [&](const char* own) {
        LanSettings s;
        s.own_address = s.bind_address = own;
        s.relay_address = "127.0.0.1";
        // Relay and group traffic both go to the relay's one socket, which stands in for the whole
        // network.
        s.relay_port = s.group_port = relay.port;
        s.group_address = "127.0.0.1";
        // Each process gets 50 ports by its id: 12345 % 700 is 445, which gives 42250 to 42299.
        // The highest range ends at 54999, within the valid ports.
        s.port_first = 20000 + static_cast<int>(::getpid() % 700) * 50;
        s.port_last = s.port_first + 49;
        s.block_port = fetch_bench_free_port();
        s.allowed_peers = "127.0.0.0/8";
        return s;
    };
    LanSettings sa = settings_for("127.0.0.2"), sb = settings_for("127.0.0.3");
    // The two calls chose different block ports, but both links are to use one number; their
    // different addresses let them listen on it side by side.
    sb.block_port = sa.block_port;
    LanLinkHooks ha;
    ha.extract_into = lan_extract_into;
    // Both links can place a block into a drawing; only b, which publishes the file, also gets the
    // hooks for packing one and for calls to the UI thread.
    LanLinkHooks hb = ha;
    hb.post_to_ui = [&ui](std::function<void()> call) { ui.post(std::move(call)); };
    hb.extract_packed = lan_extract_packed;
    LanLink a(sa, ha), b(sb, hb);
    if (a.start(1) != 0 || b.start(1) != 0) {
        state.SkipWithError("the links did not start");
        return;
    }
    b.publish(path, true);
    relay.copy_address = fetch_bench_ip("127.0.0.3");
    relay.copy_port = b.listening_port();
    relay.hello(fetch_bench_ip("127.0.0.2"), a.listening_port());
    // Waits at most about a second for the hello to reach a. If it does not, the run goes on and
    // the check of the fetch's result decides.
    for (int i = 0; i < 500 && a.server_known() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::string packed;
    // Packed once outside the loop, so both transfers move the same bytes and the packing is not
    // in their times.
    if (!lan_extract_packed(path, "B", packed)) {
        state.SkipWithError("no block");
        return;
    }
    ScopedDrawing target;
    double fetch = 0, file = 0, transfer = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = FetchClock::now();
        const int got = a.fetch(target.get(), path.c_str(), "B");
        const auto t1 = FetchClock::now();
        const int read = block_extract(path.c_str(), "B", target.get(), nullptr);
        const auto t2 = FetchClock::now();
        const double t = fetch_bench_transfer(packed, false), p = fetch_bench_transfer(packed, true);
        // The fetch counts only with result 2, and a transfer time of 0 is a failed transfer;
        // either way the iteration's figures are left out of the sums.
        if (got != 2 || read != 1 || t == 0 || p == 0) {
            state.SkipWithError("the block did not come over the link");
            break;
        }
        fetch += std::chrono::duration<double>(t1 - t0).count();
        file += std::chrono::duration<double>(t2 - t1).count();
        transfer += t;
        plain += p;
        // Only the fetch is the benchmark's own time; the extraction and the two transfers show up
        // in the counters alone.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Both sums cover the same iterations, so their ratio is that of the means: 30 ms against 20
    // ms gives 1.5.
    if (file > 0) state.counters["fetch_to_file_extraction"] = fetch / file;
    if (plain > 0) state.counters["transfer_to_plain_copy"] = transfer / plain;
    state.counters["file_ms"] = 1000 * file / static_cast<double>(state.iterations());
    state.counters["block_bytes"] = static_cast<double>(packed.size());
    a.stop();
    b.stop();
}
BENCHMARK(BM_BlockFetchOverTheLink)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
