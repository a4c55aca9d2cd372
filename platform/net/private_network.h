// For tests of group datagrams: moves the calling thread (and the threads
// it starts afterwards) into a network namespace of its own, with the
// loopback interface up, multicast on it and a route of 224.0.0.0/4 to
// it.  Needs the right to make namespaces (root, or a kernel that grants
// it); false with the reason otherwise.
#pragma once

#include <string>

namespace platform::net {

bool enter_private_network(std::string& why);

}  // namespace platform::net
