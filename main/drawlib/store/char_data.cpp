// Raw byte strings kept in continuation slots: twelve bytes a slot, two in
// each of words 1..6, the string's zero stored too.
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"

int xtov_set_char_dat(ZumenRecord* z, int index, const char* bytes)
{
    const int len = static_cast<int>(std::strlen(bytes));
    const int slots = len / 12 + 1;
    if (index < 0 || index + slots - 1 > z->mat) return 0;
    int pos = 0;
    for (int s = 0; s < slots; ++s) {
        const int slot = index + s;
        z->slot_array[0][slot] = SLOT_CONTINUATION;
        for (int word = 1; word <= 6; ++word) {
            int32_t v = 0;
            for (int b = 0; b < 2; ++b, ++pos) {
                const unsigned char c = pos <= len ? static_cast<unsigned char>(bytes[pos]) : 0;
                v |= static_cast<int32_t>(c) << (8 * b);
            }
            z->slot_array[word][slot] = v;
        }
    }
    return slots;
}

int xtov_get_char_dat(ZumenRecord* z, int index, char* buffer)
{
    int len = 0;
    buffer[0] = 0;
    if (index < 0) return 0;
    for (int slot = index; slot <= z->mat; ++slot) {
        if ((z->slot_array[0][slot] & 0xFFFF) != SLOT_CONTINUATION) break;
        for (int word = 1; word <= 6; ++word) {
            int32_t& v = z->slot_array[word][slot];
            v &= 0xFFFF;
            for (int b = 0; b < 2; ++b) {
                const char c = static_cast<char>((v >> (8 * b)) & 0xFF);
                buffer[len] = c;
                if (!c) return len;
                ++len;
            }
        }
    }
    buffer[len] = 0;
    return len;
}
