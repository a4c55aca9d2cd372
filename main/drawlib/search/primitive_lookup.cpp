// Plain lookups: texts by their beginning, by their whole text or by a
// point in their outline, and primitives by their attributes.
#include <string>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/field_copy.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/search_filter.h"
#include "main/base/basic_utils.h"

namespace {

bool primitive_lookup_is_text(const ZumenRecord* z, int i)
{
    const int kind = zumen_kind(z, i);
    return kind == KIND_TEXT_SB || kind == KIND_TEXT_DB;
}

// Calls found(i) for each live head from start until it returns true;
// the index it stopped at, or -1 at the end marker (or on Escape).
template <typename Found>
int first_from(ZumenRecord* z, int start, Found found)
{
    xtov_set_guards(z);
    host_poll_escape(200);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) return -1;
        if (host_poll_escape(0)) return -1;
        if (t > 0 && found(i)) return i;
    }
    return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

int xtov_search_keyword(ZumenRecord* z, int start, const char* text)
{
    const std::string key = text ? text : "";
    return first_from(z, start, [&](int i) {
        if (!primitive_lookup_is_text(z, i)) return false;
        const std::string stored = zumen_text_bytes(z, i);
        if (stored.size() < key.size()) return false;
        for (size_t k = 0; k < key.size(); ++k)
            if (lower(stored[k]) != lower(key[k])) return false;
        return true;
    });
}

int xtov_search_data(ZumenRecord* z, int start, int kind, int layer, int group, int color,
                     int style)
{
    return first_from(z, start, [&](int i) {
        const int k = pw::kind_of(z, i);
        if (kind == 56) {
            if (k != KIND_TEXT_SB && k != KIND_TEXT_DB) return false;
        } else if (kind >= 0 && k != kind) {
            return false;
        }
        if (layer >= 0 && pw::layer_of(z, i) != layer) return false;
        if (group >= 0 && pw::group_of(z, i) != group) return false;
        if (color >= 0 && pw::color_of(z, i) != color) return false;
        if (style >= 0 && pw::style_of(z, i) != style) return false;
        return true;
    });
}

int xtov_text_at_point(ZumenRecord* z, int start, double x, double y, char* text)
{
    if (text) text[0] = 0;
    const int found = first_from(z, start, [&](int i) {
        return primitive_lookup_is_text(z, i) && xtov_filter_pass(z, i) && xtov_point_in_text(z, i, x, y);
    });
    if (found >= 0 && text) {
        // A damaged count could claim more than a text can hold; the copy
        // never passes the 1024 bytes of the buffer.
        drawlib_copy_field(text, 1024, zumen_text_bytes(z, found).c_str());
    }
    return found;
}

int xtov_search_text_exact(ZumenRecord* z, const char* text, int start)
{
    if (!text) return -1;
    return first_from(z, start, [&](int i) {
        return primitive_lookup_is_text(z, i) && xtov_filter_pass(z, i) && zumen_text_bytes(z, i) == text;
    });
}
