// The clipboard text comes from any program: the line splitter must take
// any bytes, give lines that hold no terminator, never a line over the
// limit, and lose no byte before the point where it stops.
#include <cstdint>
#include <string_view>

#include "main/host/services/clipboard_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A small limit so that the fuzzer reaches the long-line stop.
    const size_t limit = size > 0 ? 1 + data[0] % 64 : 1;
    const auto lines = split_clipboard_lines(text, limit);
    size_t consumed = 0;
    for (const std::string& line : lines) {
        if (line.size() > limit) __builtin_trap();
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) __builtin_trap();
        // Each line is the text at the running position.
        if (text.substr(consumed, line.size()) != line) __builtin_trap();
        consumed += line.size();
        if (consumed < size) {
            if (text[consumed] == '\r' && consumed + 1 < size && text[consumed + 1] == '\n') ++consumed;
            ++consumed;
        }
    }
    if (consumed > size + 1) __builtin_trap();
    return 0;
}
