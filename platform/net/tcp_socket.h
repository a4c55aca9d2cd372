// TCP connections on numeric IPv4 addresses (net_address.h): a listener
// that accepts with a time-out, and streams that connect, send and
// receive with time-outs.  Every wait may watch a wake-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/net/net_address.h"

namespace platform::net {

class TcpStream {
public:
    TcpStream() = default;
    explicit TcpStream(int fd) : fd_(fd) {}
    ~TcpStream() { close(); }
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;
    TcpStream(TcpStream&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TcpStream& operator=(TcpStream&& other) noexcept;

    bool is_open() const { return fd_ >= 0; }
    void close();
    // Connects within the time, from the local address when it is not 0;
    // false on refusal, time-out or wake-up.
    bool connect(uint32_t address, uint16_t port, int timeout_ms, const Wakeup* wakeup = nullptr,
                 uint32_t local_address = 0);
    // Sends every byte (each wait for room within the time); false otherwise.
    bool send_all(const void* data, size_t size, int timeout_ms, const Wakeup* wakeup = nullptr);
    // Up to `size` bytes: their number, 0 when the peer closed, -1 on an
    // error, -2 when woken, -3 when the time ran out.
    long receive(void* data, size_t size, int timeout_ms, const Wakeup* wakeup = nullptr);

private:
    int fd_ = -1;
};

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener() { close(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds the address and port (0 = chosen by the system; the port is
    // reusable at once after a close) and listens.
    bool listen(uint32_t address, uint16_t port, int backlog);
    bool is_open() const { return fd_ >= 0; }
    void close();
    uint16_t local_port() const;
    // One connection with its peer's address: 1, 0 when the time ran out,
    // -1 on an error, -2 when woken.
    int accept(TcpStream& out, uint32_t* peer, int timeout_ms, const Wakeup* wakeup);

private:
    int fd_ = -1;
};

}  // namespace platform::net
