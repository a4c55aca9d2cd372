/*
 * Gives the peer of a socket as numeric text, and reduces IPv4 addresses mapped into IPv6 to their
 * plain form, so that an IPv4 host reads the same whichever family the socket uses.
 */
#include "platform/net/socket_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace platform::net {

std::string socket_peer_text(int fd)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (fd < 0 || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&peer);
        return inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) != nullptr ? std::string(text) : std::string();
    }
    if (peer.ss_family != AF_INET6) return {};
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&peer);
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
        in_addr v4{};
        // The last 4 of the 16 bytes hold the IPv4 address, already in network order as inet_ntop
        // expects.
        std::memcpy(&v4, v6->sin6_addr.s6_addr + 12, 4);
        return inet_ntop(AF_INET, &v4, text, sizeof text) != nullptr ? std::string(text) : std::string();
    }
    return inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text) != nullptr ? std::string(text) : std::string();
}

std::string plain_address_text(const std::string& text)
{
    if (text.rfind("::ffff:", 0) == 0 && text.find('.') != std::string::npos) return text.substr(7);
    return text;
}

}  // namespace platform::net
