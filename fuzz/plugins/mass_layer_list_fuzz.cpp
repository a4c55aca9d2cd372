// MASS reads its target layers from its settings file and from what the
// user types: any list text of up to 1023 bytes gives exactly 256 flags of
// "0" and "1", the list built from them gives the same flags again, and
// splitting any text at delimiters only ever shortens it.
#include <cstdint>
#include <string>

#include "plugins/detail/mass/layer_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size < 2048 ? size : 2048);
    const std::string flags = mass::layer_flags_from_list(text);
    if (flags.size() != 256 || flags.find_first_not_of("01") != std::string::npos) __builtin_trap();
    if (mass::layer_flags_from_list(mass::layer_list_from_flags(flags)) != flags) __builtin_trap();
    if (mass::normalized_flags(text).size() != 256) __builtin_trap();
    std::string rest = text, head;
    for (size_t before = rest.size(); mass::split_at_delimiter(rest, head, {",", "-", "aNd"}); before = rest.size())
        if (rest.size() >= before || head.size() > before) __builtin_trap();
    return 0;
}
