/*
 * Runs TCP over non-blocking sockets: sending, receiving and accepting try the system call first,
 * go to wait_descriptor() when it would block, then try again. Data or a connection already queued
 * is therefore returned even if the wake-up is notified. A stream or listener owns its descriptor,
 * with -1 meaning closed, and accept() hands a new descriptor over to a TcpStream. The time limit
 * applies to a single wait, not to the whole call.
 */
#include "platform/net/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

namespace {

sockaddr_in tcp_endpoint(uint32_t address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

void tcp_set_nonblocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

// Closes the stream's own descriptor before taking the other's and leaves -1 behind, so that one
// descriptor isn't closed by two owners. The self check keeps a stream moved onto itself open.
TcpStream& TcpStream::operator=(TcpStream&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void TcpStream::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TcpStream::connect(uint32_t address, uint16_t port, int timeout_ms, const Wakeup* wakeup,
                        uint32_t local_address)
{
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return false;
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (local_address != 0) {
        // Port 0 leaves the choice of the local port to the system; just the address is fixed.
        const sockaddr_in local = tcp_endpoint(local_address, 0);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            close();
            return false;
        }
    }
    const sockaddr_in a = tcp_endpoint(address, port);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return true;
    if (errno != EINPROGRESS) {
        close();
        return false;
    }
    if (wait_descriptor(fd_, true, timeout_ms, wakeup) != 1) {
        close();
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // Writable means the attempt is over, not that it succeeded: a refused connection also ends
    // the wait with 1. SO_ERROR tells the two apart.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        close();
        return false;
    }
    return true;
}

// The position and size move on by what the kernel took: if 3 of 10 bytes go out, the next round
// offers the other 7. On false a part may already have been sent, so repeating the call could send
// those bytes twice.
bool TcpStream::send_all(const void* data, size_t size, int timeout_ms, const Wakeup* wakeup)
{
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd_, p, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (wait_descriptor(fd_, true, timeout_ms, wakeup) != 1) return false;
            continue;
        }
        return false;
    }
    return true;
}

long TcpStream::receive(void* data, size_t size, int timeout_ms, const Wakeup* wakeup)
{
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t n = ::recv(fd_, data, size, MSG_DONTWAIT);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        const int ready = wait_descriptor(fd_, false, timeout_ms, wakeup);
        // A time-out becomes -3 because 0 already means that the peer closed; -1 and -2 pass
        // through unchanged.
        if (ready == 0) return -3;
        if (ready < 0) return ready;
    }
}

bool TcpListener::listen(uint32_t address, uint16_t port, int backlog)
{
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return false;
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = tcp_endpoint(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, backlog) != 0) {
        close();
        return false;
    }
    return true;
}

void TcpListener::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

uint16_t TcpListener::local_port() const
{
    if (fd_ < 0) return 0;
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohs(a.sin_port);
}

int TcpListener::accept(TcpStream& out, uint32_t* peer, int timeout_ms, const Wakeup* wakeup)
{
    if (fd_ < 0) return -1;
    for (;;) {
        sockaddr_in a{};
        socklen_t length = sizeof a;
        const int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&a), &length, SOCK_CLOEXEC);
        if (fd >= 0) {
            // On Linux an accepted socket doesn't inherit O_NONBLOCK from the listener, so it is
            // set here.
            tcp_set_nonblocking(fd);
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            out = TcpStream(fd);
            if (peer != nullptr) *peer = ntohl(a.sin_addr.s_addr);
            return 1;
        }
        // A connection dropped before it was accepted isn't the listener's failure, so the next
        // one is tried.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        const int ready = wait_descriptor(fd_, false, timeout_ms, wakeup);
        if (ready <= 0) return ready;
    }
}

}  // namespace platform::net
