// UDP sockets on numeric IPv4 addresses (net_address.h).  Every receive
// has a time-out and may watch a wake-up, so no thread ever blocks for
// good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/net_address.h"

namespace platform::net {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    bool open();
    bool is_open() const { return fd_ >= 0; }
    void close();
    // Binds the address and port (0 = chosen by the system); with `reuse`
    // several sockets may share the port (a group's listeners).
    bool bind(uint32_t address, uint16_t port, bool reuse = false);
    // The bound port (0 when none).
    uint16_t local_port() const;
    // Options of sends to a group: the interface, loop back to this
    // machine, time to live.
    bool set_multicast(uint32_t interface_address, bool loop, int ttl);
    bool join_group(uint32_t group, uint32_t interface_address);
    // The bytes sent (all or an error: -1).
    long send_to(uint32_t address, uint16_t port, const void* data, size_t size);
    // One datagram of at most `size` bytes (longer ones are cut): its size,
    // 0 when the time ran out, -1 on an error, -2 when woken.
    long receive(void* data, size_t size, int timeout_ms, const Wakeup* wakeup, uint32_t* source,
                 uint16_t* source_port);

private:
    int fd_ = -1;
};

// Whether a UDP socket can bind the port on the address (the probe is
// closed again).
bool udp_port_free(uint32_t address, uint16_t port);

}  // namespace platform::net
