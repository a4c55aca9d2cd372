/*
 * Checks address parsing, and the UDP and TCP classes with real sockets on loopback. The sockets
 * first bind port 0 and the tests read the chosen port back, so they don't depend on a fixed port
 * being free. Where two sides must act at once, a second thread plays the client or the notifier.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/net_address.h"
#include "platform/net/tcp_socket.h"
#include "platform/net/udp_socket.h"

namespace {

constexpr uint32_t kLoop1 = 0x7F000001u;  // 127.0.0.1
constexpr uint32_t kLoop2 = 0x7F000002u;  // 127.0.0.2

TEST(NetAddress, NumericAddressesOnly)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    for (const Case& c : {Case{"10.0.0.5", true, 0x0A000005u}, Case{"255.255.255.255", true, 0xFFFFFFFFu},
                          Case{"0.0.0.0", true, 0}, Case{"1.2.3", false, 0}, Case{"1.2.3.4.5", false, 0},
                          Case{"256.1.1.1", false, 0}, Case{"localhost", false, 0}, Case{" 1.2.3.4", false, 0},
                          Case{"1.2.3.4 ", false, 0}, Case{"01.2.3.4", false, 0}, Case{"", false, 0},
                          Case{"1..2.3", false, 0}, Case{"1234.1.1.1", false, 0}}) {
        uint32_t v = 0;
        EXPECT_EQ(platform::net::parse_ipv4(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
            // Accepted texts have to come back unchanged, which holds because leading zeros are
            // refused.
            EXPECT_EQ(platform::net::ipv4_text(v), c.text);
        }
    }
}

TEST(NetSockets, UdpCarriesTheSourceAddress)
{
    platform::net::UdpSocket a, b;
    ASSERT_TRUE(a.open() && a.bind(kLoop1, 0));
    // The sender has an address of its own, so the source check below can tell it from the
    // receiver; with one address for both it would prove little.
    ASSERT_TRUE(b.open() && b.bind(kLoop2, 0));
    // Six bytes take the terminating zero along, which the string comparison below relies on.
    ASSERT_EQ(b.send_to(kLoop1, a.local_port(), "hello", 6), 6);
    char buffer[16];
    uint32_t source = 0;
    uint16_t port = 0;
    ASSERT_EQ(a.receive(buffer, sizeof buffer, 2000, nullptr, &source, &port), 6);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(source, kLoop2);
    EXPECT_EQ(port, b.local_port());
    // Nothing more: the wait ends by its time.
    EXPECT_EQ(a.receive(buffer, sizeof buffer, 20, nullptr, nullptr, nullptr), 0);
}

TEST(NetSockets, WakeupEndsEveryWaitAtOnce)
{
    platform::net::UdpSocket a;
    ASSERT_TRUE(a.open() && a.bind(kLoop1, 0));
    platform::net::Wakeup wakeup;
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wakeup.notify();
    });
    char buffer[8];
    const auto begin = std::chrono::steady_clock::now();
    // The limit is 20 s and the elapsed time must stay under 10 s, so a wait that merely timed out
    // would fail the test.
    EXPECT_EQ(a.receive(buffer, sizeof buffer, 20000, &wakeup, nullptr, nullptr), -2);
    t.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    platform::net::TcpListener listener;
    ASSERT_TRUE(listener.listen(kLoop1, 0, 1));
    platform::net::TcpStream s;
    // The wake-up hasn't been cleared yet, so this wait ends without a second notify(); after
    // clear() the same call runs to its 10 ms limit and gives 0.
    EXPECT_EQ(listener.accept(s, nullptr, 20000, &wakeup), -2);
    wakeup.clear();
    EXPECT_EQ(listener.accept(s, nullptr, 10, &wakeup), 0);
}

TEST(NetSockets, TcpPeerAddressAndReusablePort)
{
    platform::net::TcpListener listener;
    ASSERT_TRUE(listener.listen(kLoop1, 0, 1));
    const uint16_t port = listener.local_port();
    std::thread client([&] {
        platform::net::TcpStream c;
        ASSERT_TRUE(c.connect(kLoop1, port, 2000));
        EXPECT_TRUE(c.send_all("abc", 3, 2000));
        char answer[4] = {};
        EXPECT_EQ(c.receive(answer, 3, 2000), 3);
        EXPECT_STREQ(answer, "xyz");
    });
    platform::net::TcpStream s;
    uint32_t peer = 0;
    ASSERT_EQ(listener.accept(s, &peer, 2000, nullptr), 1);
    EXPECT_EQ(peer, kLoop1);
    char buffer[8] = {};
    EXPECT_EQ(s.receive(buffer, sizeof buffer, 2000), 3);
    EXPECT_TRUE(s.send_all("xyz", 3, 2000));
    client.join();
    // The client's stream closes when its thread function ends, so after join() the receive sees
    // the end of the stream.
    EXPECT_EQ(s.receive(buffer, sizeof buffer, 2000), 0);  // closed
    s.close();
    listener.close();
    // The port can be listened on again at once.
    platform::net::TcpListener again;
    EXPECT_TRUE(again.listen(kLoop1, port, 1));
    // A refused connection and a time-out are failures, not hangs.
    again.close();
    platform::net::TcpStream c;
    EXPECT_FALSE(c.connect(kLoop1, port, 500));
}

}  // namespace
