// Font names of the sixteen text font slots.
#include <cstring>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/field_copy.h"

namespace {

// Only text is folded to lower case, so prefix must already be lower case. A text shorter than
// prefix fails at its terminating zero and is not read further.
bool begins_nocase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != *prefix) return false;
    }
    return true;
}

// The font-name table chosen by the kind word, or null.
char (*font_table(ZumenRecord* z, const char* kind))[32]
{
    if (!kind) return nullptr;
    if (begins_nocase(kind, "text") || begins_nocase(kind, "kanji")) return z->kanji_font_name;
    if (begins_nocase(kind, "ank")) return z->ank_font_name;
    return nullptr;
}

}  // namespace

// An unknown kind or a slot outside 0 to 15 returns 0 before anything is written or bound.
int xtov_set_string(ZumenRecord* z, const char* kind, int slot, const char* name)
{
    char (*table)[32] = font_table(z, kind);
    if (!table || slot < 0 || slot > 15) return 0;
    drawlib_copy_field(table[slot], sizeof table[slot], name);
    drawlib_bind_fonts(z);
    return 1;
}

int xtov_get_string(ZumenRecord* z, const char* kind, int slot, char* buffer)
{
    char (*table)[32] = font_table(z, kind);
    if (!table || slot < 0 || slot > 15 || !buffer) return 0;
    // A name may fill all 32 bytes without a terminator, hence the bounded length. The buffer
    // therefore needs room for 33 bytes, and it is left untouched when 0 is returned.
    const size_t n = strnlen(table[slot], sizeof table[slot]);
    std::memcpy(buffer, table[slot], n);
    buffer[n] = 0;
    return 1;
}
