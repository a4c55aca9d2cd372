// The name the user logged in with (the account name, not the full name),
// as CP932 bytes; empty when the system knows none.
#pragma once

#include <string>

namespace platform {

std::string login_name();

}  // namespace platform
