#include "main/host/command_keys.h"

#include <cstring>
#include <string>

#include "main/host/host_strings.h"

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

char* command_string_to_keys(char* target, const char* command)
{
    std::string keys;
    if (command != nullptr) {
        const size_t n = std::strlen(command);
        for (size_t i = 0; i < n;) {
            char c = command[i];
            if (c == '|') {
                // The two digits and the character after them; a string that
                // ends early supplies zeros and the scan stops at its end.
                int high = i + 1 < n ? hex_digit(command[i + 1]) : 0;
                int low = i + 2 < n ? hex_digit(command[i + 2]) : 0;
                char byte = static_cast<char>((high * 16 + low) & 0xFF);
                if (byte == '\0') break;
                keys += byte;
                i += 4;
                continue;
            }
            keys += c == '_' ? '\r' : c;
            ++i;
        }
    }
    return host_string_assign(target, keys.c_str(), nullptr, 0);
}
