// The datagrams of the classroom link: the text "command,text,port,extra"
// with its terminating zero byte in one UDP datagram.  On receipt the text
// is cut at 1023 bytes and split at the commas outside double quotes: the
// command, the text (an empty one stands for the sender's address), the
// port (decimal, a non-number reads 0) and the rest, which may hold commas.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kLanDatagramText = 1023;  // bytes of text a receiver keeps

// The command names, compared ignoring case.
namespace lan_command {
inline constexpr const char* kAreYouThere = "c-IRU?";
inline constexpr const char* kHere = "c-YOO";
inline constexpr const char* kServer = "c-I am your Machine Server.";
inline constexpr const char* kCount = "c-The number of Quorvels is";
inline constexpr const char* kAskCount = "c-Please send the number of Quorvels.";
inline constexpr const char* kHaveBlock = "c-Do you have a block?";
inline constexpr const char* kEditing = "c-I edit it now.";
inline constexpr const char* kNotEditing = "c-I dont know.";
inline constexpr const char* kSendData = "c-Please send DATA";
inline constexpr const char* kServerEnd = "c-OWARI";
inline constexpr const char* kBye = "c-byebye";
inline constexpr const char* kEnd = "end";
}  // namespace lan_command

struct LanDatagram {
    std::string command;
    std::string text;   // the sender's address when the datagram's text was empty
    int port = 0;
    std::string extra;
    bool text_was_empty = false;
};

// The bytes of one datagram (the zero byte included).
std::string lan_datagram_bytes(const std::string& command, const std::string& text, int port,
                               const std::string& extra);

// Reads a datagram's bytes; `source` is the sender's address text.
LanDatagram lan_datagram_parse(const char* data, size_t size, const std::string& source);

// Whether the datagram's bytes end a listener: its first four characters
// are "end," in any case.
bool lan_datagram_is_end(const char* data, size_t size);

// Command comparison of the link (ASCII case ignored).
bool lan_command_is(const std::string& command, const char* name);
