// Two copies' links in one process on 127.0.0.2 and 127.0.0.3 with a small
// relay on 127.0.0.1 that behaves as the copies expect of the machine
// server, and a scripted copy on 127.0.0.4 whose transfers go wrong on
// purpose: blocks delivered, answers counted, transfers refused, the
// listener's start and stop.
#include "main/classroom/link/lan_link.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/classroom/link/block_extract.h"
#include "main/classroom/link/block_fetch.h"
#include "main/classroom/link/lan_datagram.h"
#include "main/classroom/link/lan_pack.h"
#include "main/classroom/link/testing/link_ui_thread.h"
#include "platform/net/private_network.h"
#include "platform/net/tcp_socket.h"
#include "platform/net/udp_socket.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

using LinkClock = std::chrono::steady_clock;

uint32_t link_ip(const char* text)
{
    uint32_t a = 0;
    EXPECT_TRUE(platform::net::parse_ipv4(text, a));
    return a;
}

// The machine server: announces itself to the copies, counts them for a
// requester and asks each whether it edits the drawing.
class LinkTestRelay {
public:
    LinkTestRelay()
    {
        EXPECT_TRUE(socket_.open() && socket_.bind(link_ip("127.0.0.1"), 0));
        port = socket_.local_port();
        thread_ = std::thread([this] { run(); });
    }
    ~LinkTestRelay()
    {
        wakeup_.notify();
        thread_.join();
    }
    void hello(uint32_t address, uint16_t p)
    {
        const std::string b = lan_datagram_bytes(lan_command::kServer, "", port, "");
        socket_.send_to(address, p, b.data(), b.size());
    }
    struct Copy {
        uint32_t address;
        uint16_t port;
    };
    // The copies it counts and asks: a test may change them between
    // requests, while the relay's thread answers a late one.
    void set_copies(std::vector<Copy> copies)
    {
        std::lock_guard<std::mutex> guard(copies_lock_);
        copies_ = std::move(copies);
    }
    uint16_t port = 0;

private:
    void run()
    {
        char buffer[1100];
        for (;;) {
            uint32_t from = 0;
            const long n = socket_.receive(buffer, 1023, 10000, &wakeup_, &from, nullptr);
            if (n == -2 || n < 0) return;
            if (n == 0) continue;
            const LanDatagram d = lan_datagram_parse(buffer, static_cast<size_t>(n), platform::net::ipv4_text(from));
            if (!lan_command_is(d.command, lan_command::kAskCount)) continue;
            std::vector<Copy> copies;
            int count = 0;
            {
                std::lock_guard<std::mutex> guard(copies_lock_);
                copies = copies_;
                count = static_cast<int>(copies_.size());
            }
            const std::string answer = lan_datagram_bytes(lan_command::kCount, "", count, "");
            socket_.send_to(from, static_cast<uint16_t>(d.port), answer.data(), answer.size());
            for (const Copy& c : copies) {
                const std::string ask = lan_datagram_bytes(lan_command::kHaveBlock, d.text, d.port, d.extra);
                socket_.send_to(c.address, c.port, ask.data(), ask.size());
            }
        }
    }
    std::mutex copies_lock_;
    std::vector<Copy> copies_;
    platform::net::UdpSocket socket_;
    platform::net::Wakeup wakeup_;
    std::thread thread_;
};

// A copy on 127.0.0.4 that says it edits every drawing and then runs a
// script over the TCP connection (or, with a stranger, connects from
// another address first).
class LinkScriptedCopy {
public:
    using Script = std::function<void(platform::net::TcpStream&)>;
    explicit LinkScriptedCopy(int block_port) : block_port_(block_port)
    {
        EXPECT_TRUE(socket_.open() && socket_.bind(link_ip("127.0.0.4"), 0));
        port = socket_.local_port();
        thread_ = std::thread([this] { run(); });
    }
    ~LinkScriptedCopy()
    {
        wakeup_.notify();
        thread_.join();
    }
    // What the copy does on its next requests; the copy's thread may still
    // be answering an earlier request while the test sets the next case.
    void set(Script next, bool stranger)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        script_ = std::move(next);
        stranger_first_ = stranger;
    }
    uint16_t port = 0;

private:
    void run()
    {
        char buffer[1100];
        for (;;) {
            uint32_t from = 0;
            const long n = socket_.receive(buffer, 1023, 10000, &wakeup_, &from, nullptr);
            if (n < 0) return;
            if (n == 0) continue;
            const LanDatagram d = lan_datagram_parse(buffer, static_cast<size_t>(n), platform::net::ipv4_text(from));
            if (lan_command_is(d.command, lan_command::kHaveBlock)) {
                uint32_t to = 0;
                platform::net::parse_ipv4(d.text, to);
                const std::string b = lan_datagram_bytes(lan_command::kEditing, "", port, d.extra);
                socket_.send_to(to, static_cast<uint16_t>(d.port), b.data(), b.size());
            } else if (lan_command_is(d.command, lan_command::kSendData)) {
                Script script;
                bool stranger_first = false;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    script = script_;
                    stranger_first = stranger_first_;
                }
                if (stranger_first) {
                    platform::net::TcpStream stranger;
                    EXPECT_TRUE(stranger.connect(from, static_cast<uint16_t>(block_port_), 2000, nullptr,
                                                 link_ip("127.0.0.9")));
                    char probe[8];
                    EXPECT_EQ(stranger.receive(probe, sizeof probe, 2000), 0);  // closed at once
                }
                platform::net::TcpStream s;
                if (s.connect(from, static_cast<uint16_t>(block_port_), 2000, nullptr, link_ip("127.0.0.4")) && script)
                    script(s);
            }
        }
    }
    int block_port_;
    std::mutex mutex_;
    Script script_;
    bool stranger_first_ = false;
    platform::net::UdpSocket socket_;
    platform::net::Wakeup wakeup_;
    std::thread thread_;
};

int link_free_tcp_port()
{
    platform::net::TcpListener l;
    EXPECT_TRUE(l.listen(link_ip("127.0.0.1"), 0, 1));
    return l.local_port();
}

class LanLoopback : public commands_test::CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ScratchDrawingLease lease;
        ZumenRecord* d = lease.get();
        xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 100, 0, 100, 100, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 100, 100, 0, 100, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 0, 100, 0, 0, 1, 5, 1, 1);
        xtov_set_text(d, nullptr, 0, 0, "DEF;;DOOR", 5, 10, 20, 10, 10, 0, 0, 0, 0, 1, 5, 1, 1);
        for (int i = 0; i < 120; ++i) xtov_set_line(d, nullptr, 0, 0, 20, 10 + i % 80, 40, 30, 2, 8, 1, 1);
        path = platform::to_stored_path(folder.path() + "parts.gyw");
        ASSERT_EQ(xtov_write(d, path.c_str(), 0, 0), 1);
        block_port = link_free_tcp_port();
    }
    LanSettings settings_for(const char* own)
    {
        LanSettings s;
        s.own_address = own;
        s.bind_address = own;
        s.relay_address = "127.0.0.1";
        s.relay_port = relay.port;
        s.group_address = "127.0.0.1";
        s.group_port = relay.port;
        // A range of this process's own: test programs run side by side,
        // and two links on one address and port would hear each other.
        s.port_first = 20000 + static_cast<int>(::getpid() % 700) * 50;
        s.port_last = s.port_first + 49;
        s.block_port = block_port;
        s.allowed_peers = "127.0.0.0/8";
        s.teacher_address = "127.0.0.2";  // the copy a of the tests
        return s;
    }
    LanLinkHooks hooks_for(LinkUiThread* ui)
    {
        LanLinkHooks h;
        if (ui != nullptr) h.post_to_ui = [ui](std::function<void()> call) { ui->post(std::move(call)); };
        h.show_message = [this](const std::string& text) {
            std::lock_guard<std::mutex> lock(messages_mutex);
            messages.push_back(platform::cp932_to_utf8(text));
        };
        h.extract_packed = lan_extract_packed;
        h.extract_into = lan_extract_into;
        return h;
    }
    std::string file_block(const char* spec)
    {
        ScratchDrawingLease lease;
        EXPECT_EQ(block_extract(path.c_str(), spec, lease.get(), nullptr), 1);
        return drawing_dump(lease.get());
    }
    platform::test::ScratchFolder folder;
    std::string path;
    int block_port = 0;
    LinkTestRelay relay;
    std::mutex messages_mutex;
    std::vector<std::string> messages;
};

TEST_F(LanLoopback, TheEditingCopyDeliversItsBlock)
{
    LinkUiThread ui_b;
    LanLink a(settings_for("127.0.0.2"), hooks_for(nullptr));
    LanLink b(settings_for("127.0.0.3"), hooks_for(&ui_b));
    ASSERT_EQ(a.start(1), 0);
    ASSERT_EQ(b.start(1), 0);
    EXPECT_EQ(a.own_address_text(), "127.0.0.2");
    b.publish(path, true);
    relay.set_copies({{link_ip("127.0.0.3"), b.listening_port()}});
    // No relay known yet: the file at once.
    const auto begin = LinkClock::now();
    EXPECT_EQ(a.fetch(z, path.c_str(), "DOOR"), 1);
    EXPECT_LT(LinkClock::now() - begin, std::chrono::seconds(1));
    relay.hello(link_ip("127.0.0.2"), a.listening_port());
    for (int i = 0; i < 200 && a.server_known() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(a.server_known(), 1);
    xtov_set_line(z, nullptr, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1);
    EXPECT_EQ(a.fetch(z, path.c_str(), "DOOR"), 2);
    EXPECT_EQ(drawing_dump(z), file_block("DOOR"));
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[0], 10);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[1], 20);
    // A second fetch once the editing copy's sender is done (it may still
    // be closing its end after the block arrived): the block port is free
    // again.
    for (int i = 0; i < 500 && b.sending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(b.sending());
    EXPECT_EQ(a.fetch(z, path.c_str(), "DOOR,1"), 2);
    EXPECT_EQ(drawing_dump(z), file_block("DOOR,1"));
    // Saved in the editing copy: nobody edits it, the answers are counted
    // and the file is read before the deadline.
    for (int i = 0; i < 500 && b.sending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    b.publish(path, false);
    relay.set_copies({{link_ip("127.0.0.3"), b.listening_port()}, {link_ip("127.0.0.3"), b.listening_port()}});
    const auto counted = LinkClock::now();
    EXPECT_EQ(a.fetch(z, path.c_str(), "DOOR"), 1);
    EXPECT_LT(LinkClock::now() - counted, std::chrono::milliseconds(2500));
    EXPECT_EQ(drawing_dump(z), file_block("DOOR"));
    std::lock_guard<std::mutex> lock(messages_mutex);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Copies and programs that are not the class's teacher: a classmate's
// fetch reads the file, a request for data from another address of the
// subnet gets no connection, and "end," from anyone but the relay does not
// stop the listener.
TEST_F(LanLoopback, OnlyTheTeacherGetsADrawingAndOnlyTheRelayEndsTheLink)
{
    LinkUiThread ui_b;
    LanLink b(settings_for("127.0.0.3"), hooks_for(&ui_b));
    LanLink c(settings_for("127.0.0.6"), hooks_for(nullptr));
    ASSERT_EQ(b.start(1), 0);
    ASSERT_EQ(c.start(1), 0);
    b.publish(path, true);
    relay.set_copies({{link_ip("127.0.0.3"), b.listening_port()}});
    relay.hello(link_ip("127.0.0.6"), c.listening_port());
    for (int i = 0; i < 200 && c.server_known() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(c.server_known(), 1);
    // A classmate: the editing copy says it does not edit it.
    EXPECT_EQ(c.fetch(z, path.c_str(), "DOOR"), 1);
    EXPECT_EQ(drawing_dump(z), file_block("DOOR"));
    c.stop();

    // A program of the subnet that asks straight for the data, with its
    // listener ready on the block port: no connection comes.
    platform::net::TcpListener listener;
    ASSERT_TRUE(listener.listen(link_ip("127.0.0.5"), static_cast<uint16_t>(block_port), 1));
    platform::net::UdpSocket stranger;
    ASSERT_TRUE(stranger.open() && stranger.bind(link_ip("127.0.0.5"), 0));
    auto say = [&](platform::net::UdpSocket& from, const std::string& bytes) {
        from.send_to(link_ip("127.0.0.3"), b.listening_port(), bytes.data(), bytes.size());
    };
    say(stranger, lan_datagram_bytes(lan_command::kSendData, "", stranger.local_port(), path + ",DOOR"));
    say(stranger, lan_datagram_bytes(lan_command::kSendData, "127.0.0.5", stranger.local_port(), path + ",DOOR"));
    platform::net::TcpStream s;
    uint32_t from = 0;
    EXPECT_EQ(listener.accept(s, &from, 1500, nullptr), 0) << platform::net::ipv4_text(from);
    // "end," from it: the listener goes on (it still hears the relay).
    say(stranger, lan_datagram_bytes(lan_command::kEnd, "", 0, ""));
    relay.hello(link_ip("127.0.0.3"), b.listening_port());
    for (int i = 0; i < 200 && b.server_known() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(b.server_known(), 1);
    EXPECT_EQ(b.status(), LanLinkStatus::kRunning);
    // From the relay's address it ends.
    platform::net::UdpSocket from_relay;
    ASSERT_TRUE(from_relay.open() && from_relay.bind(link_ip("127.0.0.1"), 0));
    say(from_relay, lan_datagram_bytes(lan_command::kEnd, "", 0, ""));
    for (int i = 0; i < 200 && b.status() == LanLinkStatus::kRunning; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(b.status(), LanLinkStatus::kOff);
    EXPECT_EQ(b.stop(), 0);
}

TEST_F(LanLoopback, BadTransfersFallBackToTheFile)
{
    LanLink a(settings_for("127.0.0.2"), hooks_for(nullptr));
    ASSERT_EQ(a.start(1), 0);
    LinkScriptedCopy copy(block_port);
    relay.set_copies({{link_ip("127.0.0.4"), copy.port}});
    relay.hello(link_ip("127.0.0.2"), a.listening_port());
    for (int i = 0; i < 200 && a.server_known() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string packed;
    ASSERT_TRUE(lan_extract_packed(path, "DOOR", packed));
    struct Case {
        const char* what;
        std::string block;       // the name the copy sends
        size_t stop_after;       // data bytes it sends
        std::string size_text;   // "" for the real size
        bool stranger;
        const char* message;     // expected start of the box ("" none)
    };
    const std::vector<Case> cases = {
        {"another block name", "WINDOW", std::string::npos, "", false, ""},
        {"a sender that stops early", "DOOR", 1024, "3000", false, "取得量エラー end_sw= 0  rec= 1024 / 3000 "},
        {"a negative size", "DOOR", 0, "-5", false, "受け取るブロックの大きさ"},
        {"a stranger first", "DOOR", std::string::npos, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> lock(messages_mutex);
            messages.clear();
        }
        copy.set([&](platform::net::TcpStream& s) {
            char answer[64];
            auto say = [&](const std::string& t) {
                s.send_all(t.data(), t.size(), 2000);
                s.receive(answer, sizeof answer, 2000);
            };
            say(path);
            say(c.block);
            say(c.size_text.empty() ? std::to_string(packed.size()) : c.size_text);
            const size_t n = c.stop_after < packed.size() ? c.stop_after : packed.size();
            for (size_t at = 0; at < n; at += 1024) say(packed.substr(at, std::min<size_t>(1024, n - at)));
            if (n == packed.size()) s.send_all("c_end", 5, 2000);  // one that stops just closes
        }, c.stranger);
        xtov_set_line(z, nullptr, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1);
        const int expected = c.stranger ? 2 : 1;
        EXPECT_EQ(a.fetch(z, path.c_str(), "DOOR"), expected);
        EXPECT_EQ(drawing_dump(z), file_block("DOOR"));
        std::lock_guard<std::mutex> lock(messages_mutex);
        if (c.message[0] == '\0') {
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        }
    }
}

TEST_F(LanLoopback, StartAndStop)
{
    // Every port of the range taken: the listener still runs on a port of
    // the system's choice, announces nothing and stops at once, silently.
    platform::net::UdpSocket taken;
    ASSERT_TRUE(taken.open() && taken.bind(link_ip("127.0.0.2"), 0));
    LanSettings s = settings_for("127.0.0.2");
    s.port_first = s.port_last = taken.local_port();
    LinkUiThread ui;
    LanLink a(s, hooks_for(&ui));
    ASSERT_EQ(a.start(1), 0);
    EXPECT_EQ(a.own_port(), 0);
    EXPECT_NE(a.listening_port(), 0);
    EXPECT_EQ(a.status(), LanLinkStatus::kRunning);
    // Sends: no address, a port under 10000 and a name are refused with
    // their boxes (shown on the UI thread); a numeric address goes out.
    EXPECT_EQ(a.send("", 19700, "c-YOO", "", -1, ""), -1);
    EXPECT_EQ(a.send("127.0.0.3", 9999, "c-YOO", "", -1, ""), -1);
    EXPECT_EQ(a.send("localhost", 19700, "c-YOO", "", -1, ""), -3);
    EXPECT_EQ(a.send("127.0.0.3", 19700, "c-YOO", "", -1, ""), 0);
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard<std::mutex> lock(messages_mutex);
            if (messages.size() >= 3) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    {
        std::lock_guard<std::mutex> lock(messages_mutex);
        EXPECT_EQ(messages, (std::vector<std::string>{"send to_ipc[0]エラーです", "send to_portエラーです",
                                                      "送り先サーバー名エラーです"}));
        messages.clear();
    }
    const auto begin = LinkClock::now();
    EXPECT_EQ(a.stop(), 0);
    EXPECT_LT(LinkClock::now() - begin, std::chrono::seconds(1));
    EXPECT_EQ(a.status(), LanLinkStatus::kOff);
    // An address this machine does not have: the start reports -1 in time.
    LanSettings bad = settings_for("127.0.0.2");
    bad.bind_address = "192.0.2.1";
    LanLink b(bad, hooks_for(&ui));
    EXPECT_EQ(b.start(1), -1);
    b.stop();
    // The own port search.
    EXPECT_EQ(LanLink::find_free_port(link_ip("127.0.0.2"), taken.local_port(), taken.local_port()), 0);
    std::lock_guard<std::mutex> lock(messages_mutex);
    for (const std::string& m : messages) EXPECT_EQ(m, "bindエラーです");
}

}  // namespace

namespace {

// The group announcement after the start drawing, inside a network of the
// test's own (a namespace with multicast on its loopback).
TEST_F(LanLoopback, TheStartAnnouncementReachesTheGroup)
{
    std::string why, received;
    bool entered = false;
    std::thread inside([&] {
        entered = platform::net::enter_private_network(why);
        if (!entered) return;
        platform::net::UdpSocket group;
        ASSERT_TRUE(group.open() && group.bind(0, 0, true));
        const uint16_t group_port = group.local_port();
        ASSERT_TRUE(group.join_group(link_ip("239.255.42.7"), link_ip("127.0.0.1")));
        LanSettings s;
        s.own_address = "127.0.0.1";
        s.group_address = "239.255.42.7";
        s.group_port = group_port;
        s.port_first = 19700;
        s.port_last = 19799;
        LanLinkHooks hooks;
        ASSERT_EQ(lan_program_start_with(s, &hooks), 0);
        lan_program_title_changed(path.c_str(), 0);
        char buffer[1100];
        uint32_t from = 0;
        const long n = group.receive(buffer, 1023, 5000, nullptr, &from, nullptr);
        if (n > 0) received.assign(buffer, static_cast<size_t>(n));
        const uint16_t own = lan_program_link()->own_port();
        lan_program_stop();
        EXPECT_EQ(received, lan_datagram_bytes("c-YOO", "", own, path));
        EXPECT_EQ(from, link_ip("127.0.0.1"));
        EXPECT_GE(own, 19700);
    });
    inside.join();
    if (!entered) GTEST_SKIP() << "network namespaces are not allowed here (" << why << ")";
}

}  // namespace
