/*
 * Turns dotted IPv4 text into a host-order number and back, lists the machine's IPv4 interfaces,
 * and waits on a descriptor with a time limit. The wait polls the caller's descriptor together
 * with the eventfd of a Wakeup, so a notify() from another thread cuts it short. The eventfd stays
 * readable until clear() reads it, so a notification sent before the wait begins isn't lost.
 */
#include "platform/net/net_address.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::net {

bool parse_ipv4(const std::string& text, uint32_t& address)
{
    uint32_t value = 0;
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        const size_t start = i;
        unsigned part = 0;
        // Reads up to four digits, one more than is valid, so that 1234 is caught by the length
        // check below while part can't pass 9999 and overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 4) {
            part = part * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
        }
        if (i - start > 3 || part > 255) return false;
        if (i - start > 1 && text[start] == '0') return false;
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
    }
    if (i != text.size()) return false;
    address = value;
    return true;
}

std::string ipv4_text(uint32_t address)
{
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 255u, (address >> 16) & 255u,
                  (address >> 8) & 255u, address & 255u);
    return text;
}

std::vector<InterfaceAddress> interface_addresses()
{
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress entry;
        entry.name = a->ifa_name != nullptr ? a->ifa_name : "";
        entry.address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        if (a->ifa_netmask != nullptr)
            entry.netmask = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
        entry.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        entry.up = (a->ifa_flags & IFF_UP) != 0;
        out.push_back(entry);
    }
    freeifaddrs(list);
    return out;
}

std::string default_route_interface()
{
    // /proc/net/route: interface, destination, gateway, ... in hexadecimal.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the heading
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, refs, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
        // Destination and mask must both be zero: a zero destination with a longer mask is a
        // narrower route. The first such row wins.
        if (destination == "00000000" && mask == "00000000") return name;
    }
    return {};
}

Wakeup::Wakeup() { fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
Wakeup::~Wakeup()
{
    if (fd_ >= 0) ::close(fd_);
}
void Wakeup::notify()
{
    if (fd_ < 0) return;
    const uint64_t one = 1;
    ssize_t ignored = ::write(fd_, &one, sizeof one);
    (void)ignored;
}
void Wakeup::clear()
{
    if (fd_ < 0) return;
    uint64_t value = 0;
    ssize_t ignored = ::read(fd_, &value, sizeof value);
    (void)ignored;
}

int wait_descriptor(int fd, bool write, int timeout_ms, const Wakeup* wakeup)
{
    pollfd fds[2];
    fds[0] = {fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
    nfds_t n = 1;
    if (wakeup != nullptr && wakeup->fd() >= 0) {
        fds[1] = {wakeup->fd(), POLLIN, 0};
        n = 2;
    }
    for (;;) {
        const int r = ::poll(fds, n, timeout_ms < 0 ? 0 : timeout_ms);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) return 0;
        // The wake-up is looked at first, so -2 is returned even when the descriptor is ready too.
        if (n == 2 && (fds[1].revents & POLLIN) != 0) return -2;
        // Errors and hang-ups count as ready as well; the caller learns of them from its next call
        // on the descriptor.
        if (fds[0].revents != 0) return 1;
        return 0;
    }
}

}  // namespace platform::net
