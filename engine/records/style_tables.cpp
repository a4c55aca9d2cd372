/*
 * Fills a fixed-size, zero-padded text field and cuts cp932 text only between whole characters.
 */
#include "engine/records/style_tables.h"

#include "platform/text/cp932.h"

void SetFixedText(uint8_t* p, int size, std::string_view text)
{
    std::memset(p, 0, static_cast<std::size_t>(size));
    std::size_t n = 0;
    std::size_t limit = size > 0 ? static_cast<std::size_t>(size - 1) : 0;
    while (n < text.size() && text[n] != '\0') {
        std::size_t step = platform::cp932_is_lead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        // With size 4 the limit is 3, so "ab" plus a double-byte character keeps "ab".
        if (n + step > limit) break;
        n += step;
    }
    std::memcpy(p, text.data(), n);
}
