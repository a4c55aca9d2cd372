// The font slots of a drawing: binding slot names to the stroke fonts of
// the store, the slot accessors, the default logical font and measuring
// face texts.
#include <cstring>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/text/text_reuse.h"
#include "main/base/basic_utils.h"
#include "platform/gfx/image_dc.h"

namespace {

// True when any part occurs anywhere in name, not only at its end, and with the same case:
// "KANJI.FNT.old" matches ".FNT", "kanji.Fnt" matches neither ".FNT" nor ".fnt".
bool contains_any(const char* name, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (std::strstr(name, p)) return true;
    return false;
}

bool is_kanji_file(const char* name) { return contains_any(name, {".FNT", ".fnt", ".IDX", ".idx"}); }
bool is_ank_file(const char* name) { return contains_any(name, {".ANK", ".ank", ".BIN", ".bin"}); }

// Fills all 32 bytes of dst, so the fixed 32-byte copies made by the slot accessors carry a
// terminated name and nothing left over from an earlier one.
void copy_name(char* dst, const char* src)
{
    // Slot names are 32-byte buffers: longer names are cut, whole characters
    // only.
    int n = 0;
    while (src[n] && n < 31) {
        const bool lead = host_sjis_byte_class(static_cast<unsigned char>(src[n])) == SJIS_LEAD;
        // A two-byte character is taken whole or not at all. With 30 bytes copied and a lead byte
        // next, 30 + 1 >= 31 stops the loop at 30; a lead byte at the very end of src is dropped
        // too.
        if (lead && (n + 1 >= 31 || !src[n + 1])) break;
        n += lead ? 2 : 1;
    }
    std::memcpy(dst, src, static_cast<size_t>(n));
    std::memset(dst + n, 0, 32 - static_cast<size_t>(n));
}

}  // namespace

// Recomputes the kind and data of all 16 slots from their names: kind 2 for a kanji file, 1 for an
// ank file, 0 for any other name. The data pointers refer to records of the store and are not
// owned here, so call this again after a name or the store changes.
void xtov_bind_text_fonts(ZumenRecord* z)
{
    StrokeFontStore* store = z->font_store;
    for (int s = 0; s < 16; ++s) {
        const char* ank = z->ank_font_name[s];
        // Cleared before the lookup, so a slot whose font is missing from the store keeps its kind
        // but has null data.
        z->ank_font_data[s] = nullptr;
        // The kanji test comes first here and below: a name holding both ".FNT" and ".BIN" gets
        // kind 2. In the ank table such a name is not looked up and its data stays null.
        if (is_kanji_file(ank)) {
            z->ank_font_kind[s] = 2;
        } else if (is_ank_file(ank)) {
            z->ank_font_kind[s] = 1;
            if (store)
                for (int k = 0; k < store->ank_count && k < STROKE_FONT_MAX; ++k) {
                    // The search runs on past a match, so of several records with one name the
                    // last decides. The kanji search below stops at its first match.
                    StrokeFontRecord* r = store->ank[k];
                    if (r && host_compare_nocase(r->name, ank) == 0)
                        z->ank_font_data[s] = r->data ? r : nullptr;
                }
        } else {
            z->ank_font_kind[s] = 0;
        }
        const char* kanji = z->kanji_font_name[s];
        z->kanji_font_data[s] = nullptr;
        if (is_kanji_file(kanji)) {
            z->kanji_font_kind[s] = 2;
            if (store)
                for (int k = 0; k < store->kanji_count && k < STROKE_FONT_MAX; ++k) {
                    StrokeFontRecord* r = store->kanji[k];
                    if (r && host_compare_nocase(r->name, kanji) == 0) {
                        z->kanji_font_data[s] = r->data ? r : nullptr;
                        break;
                    }
                }
        } else if (is_ank_file(kanji)) {
            // An ank file in the kanji table sets the kind only; its data stays null.
            z->kanji_font_kind[s] = 1;
        } else {
            z->kanji_font_kind[s] = 0;
        }
    }
}

// Puts the same name in the ank and the kanji table of the slot and binds again. To give the two
// tables different names, write the name field directly and call xtov_bind_text_fonts afterwards.
// Returns 0 for a slot outside 0 to 15 or a null name.
int xtov_set_text_font(ZumenRecord* z, int slot, const char* name)
{
    if (slot < 0 || slot > 15 || !name) return 0;
    copy_name(z->ank_font_name[slot], name);
    copy_name(z->kanji_font_name[slot], name);
    xtov_bind_text_fonts(z);
    return 1;
}

// Gives the kanji table's name, which differs from the ank one when the tables were set apart. The
// buffer must hold 32 bytes.
int xtov_get_text_font(ZumenRecord* z, int slot, char* buffer)
{
    if (slot < 0 || slot > 15) return 0;
    std::memcpy(buffer, z->kanji_font_name[slot], 32);
    buffer[31] = 0;
    return 1;
}

// Finds the slot through the text's color, then reads the ank tables for KIND_TEXT_SB and the
// kanji tables for other kinds. Each output may be null; on 0 none of them is written.
int xtov_text_font_slot(ZumenRecord* z, int index, int* kind, int* natural, char* name)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    const int s = text_font_slot_of(t.color);
    const bool ank = t.kind == KIND_TEXT_SB;
    if (kind) *kind = ank ? z->ank_font_kind[s] : z->kanji_font_kind[s];
    if (natural) *natural = ank ? z->ank_res[s] : z->text_res[s];
    if (name) {
        std::memcpy(name, ank ? z->ank_font_name[s] : z->kanji_font_name[s], 32);
        name[31] = 0;
    }
    return 1;
}

int xtov_get_font(ZumenRecord* z, int index, char* buffer)
{
    return xtov_text_font_slot(z, index, nullptr, nullptr, buffer);
}

platform::LogFont xtov_logfont_default()
{
    platform::LogFont lf;
    lf.height = 24;
    lf.weight = 400;
    lf.char_set = 1;
    lf.quality = 3;
    // "ＭＳ Ｐゴシック"
    const char face[] = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
    // sizeof takes in the terminator: 15 bytes of Shift_JIS and one zero.
    std::memcpy(lf.face_name, face, sizeof face);
    return lf;
}

int xtov_text_extent(DrawDC* dc, const char* text, platform::Font* font, int* cx, int* cy)
{
    return text_reuse_extent(dc, font, text, cx, cy) ? 1 : 0;
}

// Width of the text as a multiple of pixel_height. A null text is measured as "G".
double xtov_text_width_ratio(DrawDC* dc, const char* text, platform::Font* font, int pixel_height)
{
    if (!text) text = "G";
    int cx = 0, cy = 0;
    // The second context is asked only when the first cannot measure; cx comes from whichever
    // succeeded. A height of zero or less gives 0.0 instead of a division.
    if (xtov_text_extent(dc, text, font, &cx, &cy) ||
        xtov_text_extent(&platform::measuring_dc(), text, font, &cx, &cy))
        return pixel_height > 0 ? static_cast<double>(cx) / pixel_height : 0.0;
    bool single = true;
    for (const char* p = text; *p; ++p)
        single &= host_sjis_byte_class(static_cast<unsigned char>(*p)) == SJIS_SINGLE;
    // The estimate when neither context measures goes by bytes: "ABC" gives 0.7 * 3 = 2.1, two
    // double-byte characters give 0.9 * 4 = 3.6.
    return (single ? 0.7 : 0.9) * static_cast<double>(std::strlen(text));
}

double xtov_measure_text_ratio(DrawDC* dc, const char* face, const char* text, int pixel_height,
                               int width_request, int bold, int height_type, int italic)
{
    platform::LogFont lf = xtov_logfont_default();
    lf.height = height_type == 1 ? -pixel_height : pixel_height;
    lf.width = width_request;
    lf.weight = bold == 1 ? 700 : 400;
    lf.italic = italic ? 1 : 0;
    // The default face is wiped first, so a null face leaves an empty name, and strncpy with one
    // byte less than the buffer stays terminated.
    std::memset(lf.face_name, 0, sizeof lf.face_name);
    if (face) std::strncpy(lf.face_name, face, sizeof lf.face_name - 1);
    platform::Font* font = platform::create_font(lf);
    const double ratio = xtov_text_width_ratio(dc, text, font, pixel_height);
    // The font was made directly, not through text_reuse_font, so it is deleted here. Extents kept
    // for it stay usable, being keyed by the logical font and not by the pointer.
    platform::delete_object(font);
    return ratio;
}
