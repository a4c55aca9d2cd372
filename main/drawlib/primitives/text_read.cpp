// Reading a text primitive back as CP932 bytes.
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

// Word 5 of the head gives the character count in its low half. Characters start two slots after
// the head, six to a slot in words 1 to 6, so eight of them fill one slot and two words of the
// next.
std::string zumen_text_bytes(const ZumenRecord* z, int index)
{
    std::string out;
    if (index < 0 || index > z->mat || zumen_type16(z, index) <= 0) return out;
    const int kind = zumen_kind(z, index);
    if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) return out;
    const int n = z->slot_array[5][index] & 0xFFFF;
    int read = 0;
    for (int slot = index + 2; read < n && slot <= z->mat; ++slot) {
        // Keeps a count that is too large from running into the next primitive.
        if ((z->slot_array[0][slot] & 0xFFFF) != SLOT_CONTINUATION) break;
        for (int word = 1; word <= 6 && read < n; ++word, ++read) {
            const int32_t v = z->slot_array[word][slot];
            if (kind == KIND_TEXT_SB) {
                // A zero character is left out but still counted, so the result can be shorter
                // than the count.
                if (v & 0xFF) out += static_cast<char>(v & 0xFF);
                continue;
            }
            const unsigned c = static_cast<unsigned>(v) & 0xFFFF;
            if (!c) continue;
            // JIS 3021 becomes 889F and goes out high byte first; a code with no counterpart is
            // kept as it is.
            unsigned code = host_jis_to_sjis(c);
            if (!code) code = c;
            // A stray code below 0x100 would end the text early.
            if (code >> 8) out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    return out;
}

// The buffer must hold up to two bytes a character plus the terminator, as no size is passed.
int xtov_getchar(ZumenRecord* z, int index, char* buffer)
{
    buffer[0] = 0;
    const std::string text = zumen_text_bytes(z, index);
    if (index < 0 || index > z->mat || zumen_type16(z, index) <= 0) return 0;
    const int kind = zumen_kind(z, index);
    if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) return 0;
    // The character words are left holding only what was read.
    const int n = z->slot_array[5][index] & 0xFFFF;
    int read = 0;
    for (int slot = index + 2; read < n && slot <= z->mat; ++slot) {
        if ((z->slot_array[0][slot] & 0xFFFF) != SLOT_CONTINUATION) break;
        for (int word = 1; word <= 6 && read < n; ++word, ++read)
            z->slot_array[word][slot] &= kind == KIND_TEXT_SB ? 0xFF : 0xFFFF;
    }
    // The copy adds no terminator, so it is set separately.
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}
