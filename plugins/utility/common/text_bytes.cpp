/*
 * Measures and cuts texts by whole characters: cut_to_fit takes its cut from
 * boundary_at_or_before, which steps with char_bytes.
 */
#include "plugins/utility/common/text_bytes.h"

namespace utilkit {

size_t char_bytes(const std::string& text, size_t at)
{
    if (at >= text.size()) return 0;
    if (lead_byte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) return 2;
    return 1;
}

size_t boundary_at_or_before(const std::string& text, size_t at)
{
    // Walks from the start because a trail byte can have a lead byte's value, so looking backwards
    // could misjudge a boundary.
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = char_bytes(text, i);
        if (i + n > at) break;
        i += n;
    }
    return i;
}

std::string cut_to_fit(const std::string& text, size_t limit)
{
    if (text.size() < limit) return text;
    return text.substr(0, boundary_at_or_before(text, limit - 1));
}

}  // namespace utilkit
