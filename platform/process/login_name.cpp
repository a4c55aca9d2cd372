/*
 * Looks up the account of the real user id in the user database and converts its name to CP932.
 */
#include "platform/process/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/text/cp932.h"

namespace platform {

std::string login_name()
{
    // The strings that pw points to live in this buffer, so it must last until the conversion is
    // done.
    std::vector<char> buf(16384);
    passwd pw;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
        return std::string();
    return utf8_to_cp932(found->pw_name);
}

}  // namespace platform
