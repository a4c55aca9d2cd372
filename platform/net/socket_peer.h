// The numeric address of a connected socket's peer, for a caller that must
// know where a connection came from (the FTP client module's active-mode
// data connections).  Compiled into the FTP client module as well, which
// calls nothing else of the platform.
#pragma once

#include <string>

namespace platform::net {

// "a.b.c.d" for IPv4 (an IPv4 address mapped into IPv6 too), the IPv6 text
// otherwise; "" when the descriptor has no peer.
std::string socket_peer_text(int fd);
// The same text rule for a numeric address as text ("::ffff:1.2.3.4" is
// "1.2.3.4").
std::string plain_address_text(const std::string& text);

}  // namespace platform::net
