/*
 * Sends and receives single datagrams on a socket that open() creates and bind(), set_multicast()
 * and join_group() then set up. Unlike the TCP stream, receive() waits first and reads afterwards,
 * so a notified wake-up wins over a datagram already queued. The socket itself is blocking, and
 * MSG_DONTWAIT keeps the read after the wait from hanging.
 */
#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

namespace {

sockaddr_in udp_endpoint(uint32_t address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

}  // namespace

bool UdpSocket::open()
{
    close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd_ >= 0;
}

void UdpSocket::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UdpSocket::bind(uint32_t address, uint16_t port, bool reuse)
{
    if (fd_ < 0) return false;
    // Has to come before bind(), which checks the option when it decides whether the port is
    // taken.
    if (reuse) {
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    const sockaddr_in a = udp_endpoint(address, port);
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

uint16_t UdpSocket::local_port() const
{
    if (fd_ < 0) return 0;
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohs(a.sin_port);
}

bool UdpSocket::set_multicast(uint32_t interface_address, bool loop, int ttl)
{
    if (fd_ < 0) return false;
    in_addr iface{};
    iface.s_addr = htonl(interface_address);
    const unsigned char loop_value = loop ? 1 : 0;
    // The option is passed as one byte, so the value is clamped first: 300 becomes 255 and -5
    // becomes 0, where a bare cast would turn 300 into 44.
    const unsigned char ttl_value = static_cast<unsigned char>(ttl < 0 ? 0 : ttl > 255 ? 255 : ttl);
    // Stops at the first option that fails; those set before it stay in force.
    return ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface) == 0 &&
           ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP, &loop_value, sizeof loop_value) == 0 &&
           ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_TTL, &ttl_value, sizeof ttl_value) == 0;
}

bool UdpSocket::join_group(uint32_t group, uint32_t interface_address)
{
    if (fd_ < 0) return false;
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_interface.s_addr = htonl(interface_address);
    return ::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0;
}

long UdpSocket::send_to(uint32_t address, uint16_t port, const void* data, size_t size)
{
    if (fd_ < 0) return -1;
    const sockaddr_in a = udp_endpoint(address, port);
    for (;;) {
        const ssize_t n = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? -1 : static_cast<long>(n);
    }
}

long UdpSocket::receive(void* data, size_t size, int timeout_ms, const Wakeup* wakeup, uint32_t* source,
                        uint16_t* source_port)
{
    if (fd_ < 0) return -1;
    const int ready = wait_descriptor(fd_, false, timeout_ms, wakeup);
    if (ready <= 0) return ready == 0 ? 0 : ready;
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ssize_t n;
    do {
        n = ::recvfrom(fd_, data, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a), &length);
    } while (n < 0 && errno == EINTR);
    // A datagram can vanish between the wait and the read, for instance when Linux drops it for a
    // bad checksum; that counts as a time-out.
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    // Both outputs are optional and stay untouched on a time-out, wake-up or error.
    if (source != nullptr) *source = ntohl(a.sin_addr.s_addr);
    if (source_port != nullptr) *source_port = ntohs(a.sin_port);
    // An empty datagram is not a time-out: report it as one byte of zero.
    if (n == 0) {
        if (size > 0) static_cast<char*>(data)[0] = '\0';
        return size > 0 ? 1 : 0;
    }
    return static_cast<long>(n);
}

// Binds without reuse, so a port held by another socket on that address counts as taken. The
// probe's destructor closes it, and the answer holds just for that moment: another process may
// take the port before the caller binds it.
bool udp_port_free(uint32_t address, uint16_t port)
{
    UdpSocket probe;
    return probe.open() && probe.bind(address, port);
}

}  // namespace platform::net
