/*
 * Moves the calling thread into a new network namespace, then uses a short-lived socket there to
 * switch on loopback and add a route for group addresses. The socket has to be made after the
 * move, since a socket belongs to the namespace it was created in. A failure after unshare()
 * returns false with the thread already in the new namespace.
 */
#include "platform/net/private_network.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

bool enter_private_network(std::string& why)
{
    if (::unshare(CLONE_NEWNET) != 0) {
        why = std::string("no network namespace: ") + std::strerror(errno);
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = "no socket in the namespace";
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_MULTICAST);
    // The && skips the second ioctl when the first failed, so errno still holds the first cause
    // for the message.
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (!ok) why = std::string("loopback not brought up: ") + std::strerror(errno);
    if (ok) {
        rtentry route{};
        auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
        auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
        dst->sin_family = mask->sin_family = AF_INET;
        dst->sin_addr.s_addr = htonl(0xE0000000u);
        mask->sin_addr.s_addr = htonl(0xF0000000u);
        route.rt_flags = RTF_UP;
        char device[] = "lo";
        route.rt_dev = device;
        ok = ::ioctl(fd, SIOCADDRT, &route) == 0;
        if (!ok) why = std::string("no group route: ") + std::strerror(errno);
    }
    ::close(fd);
    return ok;
}

}  // namespace platform::net
