#include "main/host/input/command_keys.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"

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
            // A double-byte character is copied whole: its trail byte may be
            // 0x5F or 0x7C, which are no underscore and no bar there.
            if (host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD && i + 1 < n) {
                keys += c;
                keys += command[i + 1];
                i += 2;
                continue;
            }
            if (c == '|') {
                // The two digits; a string that ends early supplies zeros and
                // the scan stops at its end.
                int high = i + 1 < n ? hex_digit(command[i + 1]) : 0;
                int low = i + 2 < n ? hex_digit(command[i + 2]) : 0;
                char byte = static_cast<char>((high * 16 + low) & 0xFF);
                if (byte == '\0') break;
                keys += byte;
                i += 3;
                continue;
            }
            keys += c == '_' ? '\r' : c;
            ++i;
        }
    }
    return host_string_assign(target, keys.c_str(), nullptr, 0);
}
