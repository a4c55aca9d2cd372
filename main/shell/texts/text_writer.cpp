/*
 * Lets the user type texts and write them into the drawing, put them in place of existing ones, or
 * edit existing ones; the set's `replace` field selects the mode. Each mode is a loop around the
 * message line and a pick or point input, and passes its requests and results through the shared
 * host state. In write and replace mode the typed text is first stored as a preview at the
 * drawing's `mau` position, and the final text goes in at the end marker. Replace and edit mode
 * gather the picked text's values in a temporary set, which must be filled before put_in_place
 * deletes that text.
 */
#include "main/shell/texts/text_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"
#include "main/shell/texts/dim_number_format.h"
#include "main/shell/texts/dim_texts_draw.h"
#include "main/shell/texts/text_param_keywords.h"
#include "main/shell/texts/text_param_set.h"
#include "main/shell/texts/text_pick.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kTextWriterPi = 3.141592653589793;

const char kPrefixAnk[] = "ANK=>";
const char kPrefixKanji[] = "\x8A\xBF\x8E\x9A=>";  // 漢字=>
const char kPrefixAuto[] = "\x8E\xA9\x93\xAE=>";   // 自動=>
const char kWriting[] = "\x95\xB6\x8E\x9A\x8F\x91\x8D\x9E=>";  // 文字書込=>
const char kReplacing[] = "\x95\xB6\x8E\x9A\x92u\x8A\xB7=>";   // 文字置換=>
const char kPickToEdit[] = "\x95\xD2\x8FW\x82\xB7\x82\xE9\x95\xB6\x8E\x9A";  // 編集する文字

void assign(char*& field, const std::string& text) { field = host_string_assign(field, text.c_str(), nullptr, 0); }
std::string text_writer_text_of(const char* field) { return field != nullptr ? field : ""; }

// The buffer is taken as an array reference so that sizeof gives 512; a plain pointer would give
// the size of the pointer.
void text_writer_set_prompt(char (&buffer)[512], const std::string& text)
{
    texts_copy_whole_characters(buffer, sizeof buffer, text.c_str());
}

// Asks for a text on the message line, starting from `current`; false for
// the right button or an empty text.
bool ask_text(const TextParamSet* set, std::string& current)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->input_value_in_message_line == nullptr) return false;
    text_writer_set_prompt(x->prompt_text2, set->moji_type == 5 ? kPrefixAnk : set->moji_type == 6 ? kPrefixKanji : kPrefixAuto);
    text_writer_set_prompt(x->prompt_text, current);
    const int saved = x->input_modes[1];
    const bool fixed = set->moji_type == 5 || set->moji_type == 6;
    // Types 5 and 6 force input mode 1 or 2 for this one input; any other type leaves the user's
    // mode. The saved mode is put back before the result is looked at, so a cancelled input
    // restores it too.
    if (fixed) x->input_modes[1] = set->moji_type == 5 ? 1 : 2;
    x->message_input_kind = 0;
    x->input_result = 0;
    t->input_value_in_message_line(-1, 0, 0, 0);
    if (fixed) x->input_modes[1] = saved;
    if (x->input_result == 2 || x->prompt_text[0] == '\0' || host_exit_requested()) return false;
    current = x->prompt_text;
    return true;
}

std::string converted(const std::string& text, bool full)
{
    // Leaves room for every byte to become two, plus the terminator: "12.5" gets 10 bytes and
    // needs at most 8 + 1. The string is then cut at the first zero byte.
    std::string out(2 * text.size() + 2, '\0');
    if (full)
        host_to_fullwidth_into(text.c_str(), out.data());
    else
        host_to_halfwidth_into(text.c_str(), out.data());
    out.resize(std::strlen(out.c_str()));
    return out;
}

// A typed number in the set's number format, or false when the text is
// not a number (digits, "+", "-", "." only, in either width).
bool formatted_number(TextParamSet* set, const std::string& typed, std::string& out)
{
    if (set->moji_type != 5 || set->kakutyou_sw != 1 || (set->marume != 1 && set->kanma != 1)) return false;
    const std::string half = converted(typed, false);
    if (half.empty() || half.find_first_not_of("+-.0123456789") != std::string::npos) return false;
    const char* begin = half.c_str();
    // std::from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    double value = 0;
    const auto r = std::from_chars(begin, half.c_str() + half.size(), value);
    // Text such as "-" passes the character test above but holds no number, and is then written as
    // ordinary text.
    if (r.ec != std::errc()) return false;
    // Changes the caller's set, and only once the text has proved to be a number.
    set->unit = 0;
    set->maru_type = 0;
    char* made = dim_format_number(nullptr, value, set->marume, set->keta, 0, set->kanma, 0, set->toru);
    out = text_writer_text_of(made);
    // `out` holds its own copy by now, so the formatted string can be released here.
    host_string_free(made);
    return true;
}

// Callers pass the position of the last text they wrote, which saves searching from 0 again. The
// result is 0 when no marker is found.
int end_marker(ZumenRecord* z, int from)
{
    const int e = xtov_find_type_word(z, from, -1);
    return e >= 0 ? e : 0;
}

void put_end_behind(ZumenRecord* z, int next)
{
    // Ends the list right behind a preview; positions outside 1..mat are skipped to keep the write
    // within that range.
    if (next > 0 && next <= z->mat) z->slot_array[0][next] = SLOT_END;
}

// Three nested loops: the outer one asks for a text, the middle one builds the preview for the
// current angle, the inner one places copies. With `repeat` 0 one placement leads back to the text
// input; otherwise the same text is placed until the point input is given up. The function ends,
// with 0, when the text input is cancelled or empty.
int write_mode(TextParamSet* set, int repeat, int e)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    std::string typed = text_writer_text_of(set->set_string);
    for (;;) {
        if (!ask_text(set, typed)) return 0;
        assign(set->set_string, typed);
        // Has to come before the offsets and the slant are read: it fills uzumen and rzumen and
        // limits sreal.
        textparam_make_tov(set);
        std::string shown;
        const bool number = formatted_number(set, typed, shown);
        if (!number) shown = typed;
        const double du = set->umode == 1 ? -set->uzumen : 0;
        const double dr = set->rmode == 1 ? set->rzumen : 0;
        double angle = set->amode != 0 ? set->areal : 0;
        const double slant = set->smode != 0 ? set->sreal : 0;
        // The vertical flag goes above the origin code: tateyoko 1 and ozumen 5 give 261.
        const int flags = set->tateyoko * 256 + set->ozumen;
        bool back_to_input = false;
        while (!back_to_input) {
            const double rad = angle / 180.0 * kTextWriterPi;
            // Turns the offset with the text. At angle 0 it is (dr, du); at 90 degrees with dr = 5
            // and du = 0 it becomes (0, -5). The preview and the placed text use the same offset,
            // so the text lands where it was shown.
            const double ox = dr * std::cos(rad) + du * std::sin(rad);
            const double oy = -dr * std::sin(rad) + du * std::cos(rad);
            const int preview = host_add_text_with_defaults(shown.c_str(), z->mau, set->moji_type, ox, oy, set->wzumen,
                                                            set->hzumen, set->dzumen, angle, slant, flags);
            if (preview < 0 || x->last_written < 0) break;
            put_end_behind(z, x->last_text_end);
            if (!number) {
                // Takes over the text as the drawing stored it. A formatted number is left out, so
                // that set_string keeps what was typed and not the formatted form.
                shown = zumen_text_bytes(z, preview);
                assign(set->set_string, shown);
            }
            for (;;) {
                text_writer_set_prompt(x->prompt_text, kWriting + shown);
                x->drag_first = preview;
                x->drag_anchor_x = 0;
                x->drag_anchor_y = 0;
                x->rubber_kind = 12;
                x->track_kind = 2;
                x->cursor_kind = 2;
                x->input_result = 0;
                if (t->host_get_point != nullptr) t->host_get_point();
                if (t->host_step_by_button != nullptr) {
                    double stepped = angle;
                    // Looked at before input_result, so a button that stepped the angle does not
                    // count as giving up. The break leaves only the placing loop; offset and
                    // preview are then made again.
                    if (t->host_step_by_button(&stepped, set->areal) != 0 && stepped != angle) {
                        angle = stepped;
                        break;  // the preview again at the new angle
                    }
                }
                if (x->input_result != 1 || host_exit_requested()) {
                    back_to_input = true;
                    break;
                }
                if (t->set_base_point_from_click != nullptr) {
                    t->set_base_point_from_click();
                } else {
                    x->base_x = x->click_x;
                    x->base_y = x->click_y;
                }
                // The end marker moves behind each text written, so it is looked up again before
                // every write. The position is passed negated, unlike that of the preview.
                e = end_marker(z, e);
                const int made = host_add_text_with_defaults(shown.c_str(), -e, set->moji_type, x->base_x + ox,
                                                             x->base_y + oy, set->wzumen, set->hzumen, set->dzumen,
                                                             angle, slant, flags);
                if (made >= 0) {
                    e = made;
                    x->changed_flag = 1;
                    texts_draw_primitive(made, 3);
                }
                if (repeat == 0) {
                    back_to_input = true;
                    break;
                }
            }
        }
    }
}

// Writes the temporary set's text in place of the picked text.
void put_in_place(TextParamSet* temp, int old, int& e)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    // The old text is drawn with mode 2 before it is deleted, while its data can still be read.
    texts_draw_primitive(old, 2);
    if (t->delete_primitive_current != nullptr)
        t->delete_primitive_current(old);
    else
        xtov_delete_primitive(z, old);
    // Converts the real values in the set to stored units under the current scales, because
    // host_add_text_from_param_set writes from the stored ones.
    textparam_make_tov(temp);
    e = end_marker(z, e);
    const int made = host_add_text_from_param_set(temp, -e);
    if (made >= 0) {
        x->changed_flag = 1;
        texts_draw_primitive(made, 3);
    }
}

// `set` supplies the typed text and `temp` collects the values of the picked one, so the caller's
// sizes and attributes are not overwritten. Returns 1 after a single replacement with `repeat` 0,
// and 0 when the text input is given up.
int replace_mode(TextParamSet* set, int repeat, int e)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    TextParamSet* temp = textparam_new(nullptr);
    if (temp == nullptr) return 0;
    assign(temp->set_string, text_writer_text_of(set->set_string));
    std::string typed = text_writer_text_of(set->set_string);
    for (;;) {
        if (!ask_text(set, typed)) {
            assign(set->set_string, text_writer_text_of(temp->set_string));
            textparam_free(temp);
            return 0;
        }
        assign(temp->set_string, typed);
        for (;;) {
            textparam_make_tov(set);
            const int preview = host_add_text_with_defaults(typed.c_str(), z->mau, set->moji_type, 0, 0, set->wzumen,
                                                            set->hzumen, set->dzumen, set->azumen, set->szumen,
                                                            set->ozumen);
            if (preview < 0) break;
            put_end_behind(z, x->last_text_end);
            // The preview is read back, so the prompt and the replacement both use the text as the
            // drawing stores it.
            assign(temp->set_string, zumen_text_bytes(z, preview));
            bool picked = false;
            for (;;) {
                if (!texts_ask_pick((kReplacing + text_writer_text_of(temp->set_string)).c_str())) break;
                const int old = texts_text_at_pick();
                if (old < 0) {
                    texts_error_sound();
                    continue;
                }
                temp->source_index = old;
                // -1 has all flag bits set, so the insertion point is copied along with sizes,
                // format, attributes and link code, and the new text stands where the old one did.
                textparam_get_attributes(temp, -1);
                temp->moji_type = 0;
                put_in_place(temp, old, e);
                picked = true;
                break;
            }
            // The right button ends just the pick; the typed text is offered again for a change.
            if (!picked) break;  // back to text input
            if (repeat == 0) {
                textparam_free(temp);
                return 1;
            }
        }
    }
}

// Picks a text, offers its content on the message line and writes the result back in its place. It
// returns 1 on every path; when the pick is given up, the last text handled goes back into the
// caller's set.
int edit_mode(TextParamSet* set, int repeat, int e)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    TextParamSet* temp = textparam_new(nullptr);
    if (temp == nullptr) return 1;
    assign(temp->set_string, text_writer_text_of(set->set_string));
    for (;;) {
        if (!texts_ask_pick(kPickToEdit)) {
            assign(set->set_string, text_writer_text_of(temp->set_string));
            textparam_free(temp);
            return 1;
        }
        const int old = texts_text_at_pick();
        if (old < 0) {
            texts_error_sound();
            continue;
        }
        temp->source_index = old;
        textparam_get_attributes(temp, -1);
        temp->moji_type = 0;
        std::string offered = zumen_text_bytes(z, old);
        // The kind is in bits 8 to 15 of the type word: 0x0600 gives 6. Kind 6 selects input mode
        // 2, others mode 1, unless the set's own type 5 or 6 decides and converts the offered text
        // as well.
        const int kind = (z->slot_array[0][old] >> 8) & 0xFF;
        int mode = kind == 6 ? 2 : 1;
        if (set->moji_type == 5) {
            offered = converted(offered, false);
            mode = 1;
        } else if (set->moji_type == 6) {
            offered = converted(offered, true);
            mode = 2;
        }
        // Equal length is refused too, because the terminator needs a byte: with 512 bytes, 511
        // fit.
        if (offered.size() >= sizeof x->prompt_text) {
            // Longer than the edit line holds: not offered, nothing lost.
            texts_error_sound();
            continue;
        }
        assign(temp->set_string, offered);
        x->prompt_text2[0] = '\0';
        text_writer_set_prompt(x->prompt_text, offered);
        x->message_input_kind = 0;
        const int saved = x->input_modes[1];
        x->input_modes[1] = mode;
        x->input_result = 0;
        if (t->input_value_in_message_line != nullptr) t->input_value_in_message_line(-1, 0, 0, 0);
        x->input_modes[1] = saved;
        if (host_exit_requested()) {
            textparam_free(temp);
            return 1;
        }
        // The picked text has not been touched yet, so a cancelled or emptied input leaves it as
        // it was and asks for the next pick.
        if (x->input_result == 2 || x->prompt_text[0] == '\0') continue;
        assign(temp->set_string, x->prompt_text);
        put_in_place(temp, old, e);
        if (repeat == 0) {
            textparam_free(temp);
            return 1;
        }
    }
}

}  // namespace

// Copies as many whole characters as fit. With size 4, one single-byte and two double-byte
// characters, n goes to 1, then 3; the third would need 5 bytes, so 3 are copied and the
// terminator follows. A lead byte at the very end of the text counts as one byte. Null text gives
// an empty string, and memmove allows the two areas to overlap.
void texts_copy_whole_characters(char* buffer, int size, const char* text)
{
    if (buffer == nullptr || size <= 0) return;
    int n = 0;
    if (text != nullptr) {
        while (text[n] != '\0') {
            const unsigned char c = static_cast<unsigned char>(text[n]);
            const int width = platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD && text[n + 1] != '\0' ? 2 : 1;
            if (n + width > size - 1) break;
            n += width;
        }
        std::memmove(buffer, text, static_cast<size_t>(n));
    }
    buffer[n] = '\0';
}

int textparam_write_or_replace_text(TextParamSet* set, const char* initial, int repeat, void*, int)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    ZumenRecord* z = host_current_drawing();
    if (set == nullptr || x == nullptr || t == nullptr || z == nullptr) return 0;
    // Checked before `initial` is stored, so a refused call leaves the set unchanged.
    if (set->replace < 0 || set->replace > 2) return 0;
    if (initial != nullptr) assign(set->set_string, initial);
    const int e = end_marker(z, 0);
    switch (set->replace) {
    case 0: return write_mode(set, repeat, e);
    case 1: return replace_mode(set, repeat, e);
    default: return edit_mode(set, repeat, e);
    }
}
