/*
 * Keeps dimension texts tied to their lines through a 16-bit link code in the head slots, and
 * rewrites them when a line's length has changed. dim_link_text stores the code and the number
 * format and can pass straight on to host_update_length_text, which writes a new text, asks the
 * user if told to and deletes the old one. dim_update_linked_texts runs that rewrite over a range
 * with the help of LinkIndex. A rewrite gives the text a new index, so callers must go on with the
 * one returned. The host's last_written, last_text_end and changed_flag carry the outcome.
 */
#include "main/shell/texts/linked_dim_texts.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/text/text_display.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"
#include "main/shell/texts/dim_texts_draw.h"
#include "main/shell/texts/text_pick.h"
#include "main/shell/view/link_attributes.h"

namespace {

ZumenRecord* drawing_of(ZumenRecord* z) { return z != nullptr ? z : host_current_drawing(); }

bool linked_dim_texts_live(const ZumenRecord* z, int i) { return i >= 0 && i + 1 <= z->max && zumen_type16(z, i) > 0; }
bool linked_dim_texts_is_line(const ZumenRecord* z, int i) { return linked_dim_texts_live(z, i) && zumen_kind(z, i) == KIND_LINE; }
bool linked_dim_texts_is_text(const ZumenRecord* z, int i)
{
    return linked_dim_texts_live(z, i) && (zumen_kind(z, i) == KIND_TEXT_SB || zumen_kind(z, i) == KIND_TEXT_DB);
}
bool is_text_sb(const ZumenRecord* z, int i) { return linked_dim_texts_live(z, i) && zumen_kind(z, i) == KIND_TEXT_SB; }

// Replaces the high half and keeps the low one: 0x00050003 with value 0 becomes 0x00000003. The
// work is done unsigned, so a code above 32767 can be shifted up without signed overflow.
void linked_dim_texts_set_high(int32_t& word, uint32_t value)
{
    word = static_cast<int32_t>((static_cast<uint32_t>(word) & 0xFFFFu) | ((value & 0xFFFFu) << 16));
}

double linked_dim_texts_line_length(const ZumenRecord* z, int i)
{
    // Casting the first operand makes the subtraction run in double, so 32-bit coordinates far
    // apart cannot overflow.
    const double dx = static_cast<double>(z->slot_array[5][i]) - z->slot_array[3][i];
    const double dy = static_cast<double>(z->slot_array[6][i]) - z->slot_array[4][i];
    return std::sqrt(dx * dx + dy * dy);
}

// The end marker at or after `from` (the last slot when there is none).
int end_from(ZumenRecord* z, int from)
{
    const int e = xtov_find_type_word(z, from, -1);
    return e >= 0 ? e : z->mat;
}

// The text the length of `line` gives in the number format of `text`.
std::string length_text(const ZumenRecord* z, int line, int text)
{
    int code = 0, numeric = 0, comma = 0, zero_drop = 0, rounding = 0, unit = 0, decimals = 0;
    xtov_get_link_attribute(const_cast<ZumenRecord*>(z), text, &code, &numeric, &comma, &zero_drop,
                            &rounding, &unit, &decimals);
    // plot_scale turns the length in stored units into the value shown. The rounding code is put
    // together again from the two fields dim_link_text splits it into: a code of 3 is stored as
    // numeric 1 and rounding 1, and 1 * 2 + 1 gives 3.
    return dim_number_text(linked_dim_texts_line_length(z, line) * z->plot_scale, rounding * 2 + numeric, decimals, unit,
                           comma, 0, zero_drop);
}

// Writes the rewritten text behind `position`: the old text's place and
// look with the new string, its word 2 (style, colour, link) and word 6 of
// its continuation slot (origin, vertical flag, format).  The active
// attributes become the old text's.
int write_length_text(ZumenRecord* z, int line, int text, int position)
{
    TextValues t;
    if (!text_values_of(z, text, t)) return -1;
    const std::string shown = length_text(z, line, text);
    z->active_layer = t.layer;
    z->active_group = pw::group_of(z, text);
    z->active_color = t.color;
    z->active_style = t.style;
    const int32_t head_word2 = z->slot_array[2][text];
    const int32_t attribute_word6 = z->slot_array[6][text + 1];
    const int made = xtov_set_text(z, nullptr, 15, position < 0 ? 0 : -position, shown.c_str(), -1, t.x,
                                   t.y, t.width, t.height, t.spacing, t.rotation, t.slant,
                                   t.mode | (t.vertical << 8), t.layer, pw::group_of(z, text), t.color, t.style);
    if (made < 0) return -1;
    // The write is given neither link nor format, so the old words go on the new text afterwards.
    // Without them it would drop out of its line's group and lose its number format for the next
    // rewrite.
    z->slot_array[2][made] = head_word2;
    z->slot_array[6][made + 1] = attribute_word6;
    return made;
}

// Codes in use, for one pass over the list before `end`: the first line of
// each code and the single-byte texts of each code.
struct LinkIndex {
    // 65536 entries let a 16-bit code serve as a plain index. When several lines share a code, the
    // earliest in the list stands for it.
    std::vector<int> first_line = std::vector<int>(65536, -1);
    std::vector<std::vector<int>> texts = std::vector<std::vector<int>>(65536);

    // The index is a snapshot: rewriting deletes texts and makes new ones without updating it, so
    // an entry must be checked again before it is acted on.
    LinkIndex(const ZumenRecord* z, int end)
    {
        for (int i = 0; i < end; ++i) {
            if (zumen_type16(z, i) <= 0) continue;
            const unsigned code = pw::link_of(z, i);
            if (code == 0) continue;
            const int kind = zumen_kind(z, i);
            if (kind == KIND_LINE && first_line[code] < 0) first_line[code] = i;
            if (kind == KIND_TEXT_SB) texts[code].push_back(i);
        }
    }
};

// Shows a primitive in the highlight colour and waits for one input; true
// for a left click.  The primitive is drawn normally again afterwards.
bool confirm_primitives(int a, int b)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->prompt_wait_current == nullptr) return true;
    texts_set_display_colour(7);
    texts_draw_primitive(a, 0);
    if (b >= 0) texts_draw_primitive(b, 0);
    // The literal is split because a hex escape takes in all hex digits that follow, and the F
    // would become part of it.
    std::snprintf(x->prompt_text, sizeof x->prompt_text, "%s", "\x8Am\x94" "F");  // 確認
    x->input_result = 0;
    t->prompt_wait_current();
    const bool yes = x->input_result == 1;
    texts_set_display_colour(255);
    texts_draw_primitive(a, 0);
    if (b >= 0) texts_draw_primitive(b, 0);
    return yes;
}

}  // namespace

// A null drawing is a failure here, while the services below then use the current one. Nothing is
// reserved: the code stays free until it is written on a primitive.
int new_link_code(ZumenRecord* z)
{
    if (z == nullptr) return -1;
    const int code = xtov_get_aki(z, "LINK", 0);
    if (code < 1 || code > 65534) return -1;
    // The library answers an in-use code when none is free.
    const int end = end_from(z, 0);
    for (int i = 0; i < end; ++i)
        if (zumen_type16(z, i) > 0 && pw::link_of(z, i) == static_cast<unsigned>(code)) return -1;
    return code;
}

int host_update_length_text(ZumenRecord* z, int line, int text, int position, int confirm)
{
    z = drawing_of(z);
    Xval* x = host_xval();
    if (z == nullptr || !linked_dim_texts_is_line(z, line) || !linked_dim_texts_is_text(z, text)) return -1;
    // The new text is written while the old one still exists, so a failed write or a refusal
    // leaves the old text in the drawing.
    const int made = write_length_text(z, line, text, position);
    if (made < 0) return -1;
    const bool current = z == host_current_drawing() && x != nullptr;
    if (!current) {
        xtov_delete_primitive(z, text);
        return made;
    }
    texts_draw_primitive(text, 2);
    if (confirm == 1) {
        if (!confirm_primitives(line, made)) {
            texts_draw_primitive(made, 2);
            texts_draw_primitive(text, 3);
            xtov_delete_primitive(z, made);
            // Giving position back lets dim_update_linked_texts take the result as its next start
            // without telling a refusal from a rewrite.
            return position;
        }
    } else {
        texts_draw_primitive(made, 3);
    }
    xtov_delete_primitive(z, text);
    x->changed_flag = 1;
    return made;
}

int dim_link_text(ZumenRecord* z, int rewrite, int line, int text, int rounding_code, int decimals,
                  int comma, int unit, int zero_drop, int code, int confirm)
{
    z = drawing_of(z);
    Xval* x = host_xval();
    // Reset before the checks, so that the early returns leave -1 behind.
    if (x != nullptr) x->last_written = -1;
    if (z == nullptr || !linked_dim_texts_is_line(z, line) || !linked_dim_texts_is_text(z, text)) return -1;
    // A negative code asks for a new one even if the line already has a code. To add a text to an
    // existing group, pass the line's own code.
    if (code < 0) code = new_link_code(z);
    if (code < 0 || code > 65534) {
        texts_notice_sound();
        return -1;
    }
    link_attribute_set(z, line, code, 0, 0, 0, 0, 0, 0);
    // Bit 0 of rounding_code and the two bits above it go to separate fields: 5 is stored as 1 and
    // 2.
    link_attribute_set(z, text, code, rounding_code & 1, comma, zero_drop, (rounding_code >> 1) & 3, unit,
                       decimals);
    int result = text;
    if (x != nullptr) {
        x->last_written = text;
        x->last_text_end = text + xtov_slot_count(z, text);
    }
    if (rewrite == 1) {
        result = host_update_length_text(z, line, text, -1, confirm);
        if (x != nullptr) {
            x->last_written = result;
            if (result >= 0) x->last_text_end = result + xtov_slot_count(z, result);
        }
    }
    return result;
}

int dim_update_linked_texts(ZumenRecord* z, int first, int last, int mode, int confirm)
{
    z = drawing_of(z);
    if (z == nullptr) return 1;
    if (first < 0) first = 0;
    // Rewriting changes the drawing's active attributes, so they are saved here, and each return
    // below has to restore them.
    xtov_push_pop_active(z, 1, -1, -1, -1, -1);
    const int e = end_from(z, first);
    if (last < 0 || last > e - 1) last = e - 1;
    const bool current = z == host_current_drawing();
    if (mode == 0) {
        for (int i = first; i <= last; ++i) {
            if (zumen_type16(z, i) <= 0 || pw::link_of(z, i) == 0) continue;
            const int kind = zumen_kind(z, i);
            if (kind != KIND_LINE && kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) continue;
            if (current && confirm == 1 && !confirm_primitives(i, -1)) continue;
            linked_dim_texts_set_high(z->slot_array[2][i], 0);
        }
        xtov_push_pop_active(z, -1, 0, 0, 0, 0);
        return 1;
    }
    // Rewritten texts go behind the old end so the pass never meets them.
    if (!extend_max(z, e + 1) && e + 1 > z->max) {
        xtov_push_pop_active(z, -1, 0, 0, 0, 0);
        return 1;
    }
    // The new end marker goes one slot behind the old one, which stays until the pass is over.
    // With the old end at 10, the marker goes to 11 and the search for free slots starts there.
    z->slot_array[0][e + 1] = SLOT_END;
    int position = e + 1;
    const LinkIndex links(z, e);
    for (int i = first; i <= last; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const unsigned code = pw::link_of(z, i);
        if (code == 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind == KIND_LINE) {
            for (int text : links.texts[code]) {
                // The text may already have been rewritten, through another line with this code or
                // through its own slot earlier in the range. Its old slots are then no longer
                // live.
                if (!is_text_sb(z, text) || pw::link_of(z, text) != code) continue;
                const int r = host_update_length_text(z, i, text, position, confirm);
                if (r >= 0) position = r;
            }
        } else if (kind == KIND_TEXT_SB) {
            // This line may lie outside first..last, since the index covers the whole list before
            // the old end.
            const int line = links.first_line[code];
            if (line < 0 || !linked_dim_texts_is_line(z, line) || pw::link_of(z, line) != code) continue;
            const int r = host_update_length_text(z, line, i, position, confirm);
            if (r >= 0) position = r;
        }
    }
    xtov_push_pop_active(z, -1, 0, 0, 0, 0);
    // Left in place, the old marker would end the list in front of the rewritten texts.
    z->slot_array[0][e] = SLOT_FREE;
    return 1;
}

int link_attributes_get_text(ZumenRecord* z, int index, int* code, int* decimals, int* zero_drop,
                             int* comma, int* rounding)
{
    z = drawing_of(z);
    if (z == nullptr) return 0;
    int c = 0, numeric = 0, g = 0, p = 0, kind = 0, unit = 0, d = 0;
    if (link_attribute_get(z, index, &c, &numeric, &g, &p, &kind, &unit, &d) == 0) return 0;
    if (code != nullptr) *code = c;
    if (linked_dim_texts_is_text(z, index)) {
        if (decimals != nullptr) *decimals = d;
        if (zero_drop != nullptr) *zero_drop = p;
        if (comma != nullptr) *comma = g;
        // This is the low bit of the rounding code; the upper part lands in kind and is not handed
        // out.
        if (rounding != nullptr) *rounding = numeric;
    }
    return 1;
}

int link_attributes_set_text(ZumenRecord* z, int index, int code, int decimals, int zero_drop,
                             int comma, int rounding, int unit)
{
    z = drawing_of(z);
    if (z == nullptr) return 0;
    if (code > 65534) return 0;
    // The field for the upper part of the rounding code is given 0, so only its low part can be
    // set here.
    return link_attribute_set(z, index, code, rounding, comma, zero_drop, 0, unit, decimals);
}

int link_remove(ZumenRecord* z, int index)
{
    z = drawing_of(z);
    if (z == nullptr) return 0;
    if (linked_dim_texts_is_text(z, index)) {
        linked_dim_texts_set_high(z->slot_array[2][index], 0);
        linked_dim_texts_set_high(z->slot_array[6][index + 1], 0);
        return 1;
    }
    if (!linked_dim_texts_is_line(z, index)) return 0;
    const unsigned code = pw::link_of(z, index);
    if (code == 0) return 1;
    // The texts of the group lose their code but keep the format in word 6, unlike a text removed
    // alone.
    const int end = end_from(z, 0);
    for (int i = 0; i < end; ++i)
        if (zumen_type16(z, i) >= 0 && pw::link_of(z, i) == code) linked_dim_texts_set_high(z->slot_array[2][i], 0);
    return 1;
}

int link_code_renumber_new(ZumenRecord* z, int start)
{
    z = drawing_of(z);
    if (z != nullptr) xtov_change_new_link_code(z, start);
    return 1;
}
