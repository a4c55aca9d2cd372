// IPv4 addresses, the machine's interfaces and a wake-up for the waits of
// the sockets (udp_socket.h, tcp_socket.h).  Addresses are numeric only:
// nothing here looks a name up.  An address is a 32-bit value in host
// order (10.0.0.5 is 0x0A000005).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::net {

// "a.b.c.d" with four decimal parts 0..255 and nothing else; false
// otherwise (names, blanks, "1.2.3", "1.2.3.4.5", "01.2.3.4" are refused).
bool parse_ipv4(const std::string& text, uint32_t& address);
std::string ipv4_text(uint32_t address);

// An address with its network mask.
struct InterfaceAddress {
    std::string name;
    uint32_t address = 0;
    uint32_t netmask = 0;
    bool loopback = false;
    bool up = false;
};
std::vector<InterfaceAddress> interface_addresses();
// The name of the interface of the default route ("" when none).
std::string default_route_interface();

// A wake-up: notify() makes every wait that watches it end at once, until
// clear().  It may be notified from any thread.
class Wakeup {
public:
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;
    void notify();
    void clear();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Waits until the descriptor can be read (or written with `write`), the
// wake-up is notified or the milliseconds pass.  1 ready, 0 time out,
// -1 error, -2 woken.
int wait_descriptor(int fd, bool write, int timeout_ms, const Wakeup* wakeup);

}  // namespace platform::net
