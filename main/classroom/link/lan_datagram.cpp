/*
 * Turns the link's four fields into comma-separated bytes and back. Parsing copies the bytes into
 * a terminated buffer and takes three tokens off its front, so what remains is the extra part with
 * its commas intact.
 */
#include "main/classroom/link/lan_datagram.h"

#include <cstdlib>
#include <strings.h>
#include <vector>

#include "main/base/basic_utils.h"

std::string lan_datagram_bytes(const std::string& command, const std::string& text, int port,
                               const std::string& extra)
{
    std::string out = command + "," + text + "," + std::to_string(port) + "," + extra;
    out.push_back('\0');
    return out;
}

LanDatagram lan_datagram_parse(const char* data, size_t size, const std::string& source)
{
    LanDatagram d;
    if (data == nullptr) size = 0;
    size_t length = 0;
    while (length < size && length < kLanDatagramText && data[length] != '\0') ++length;
    std::vector<char> rest(data, data + length);
    rest.push_back('\0');
    // Without a comma the whole text becomes one token, so the buffer needs its full length and a
    // zero.
    std::vector<char> token(length + 1, '\0');
    host_split_token(rest.data(), token.data(), ",");
    d.command = token.data();
    host_split_token(rest.data(), token.data(), ",");
    d.text = token.data();
    host_split_token(rest.data(), token.data(), ",");
    // atoi's reading, without its overflow: the digits after blanks and a sign.
    const long long port = std::strtoll(token.data(), nullptr, 10);
    // Clamped before the narrowing: 99999999999999 reads as 2147483647.
    d.port = port > 2147483647LL ? 2147483647 : port < -2147483647LL ? -2147483647 : static_cast<int>(port);
    d.extra = rest.data();
    if (d.text.empty()) {
        d.text = source;
        d.text_was_empty = true;
    }
    return d;
}

bool lan_datagram_is_end(const char* data, size_t size)
{
    // The size is checked first because received bytes need not end in a zero.
    return data != nullptr && size >= 4 && strncasecmp(data, "end,", 4) == 0;
}

bool lan_command_is(const std::string& command, const char* name)
{
    return strcasecmp(command.c_str(), name) == 0;
}
