/*
 * Converts a text parameter set between sizes in real units and the integer sizes a drawing
 * stores, and moves it to and from settings sections and existing text primitives. The real fields
 * are what a settings section keeps; the zumen fields are derived from them with the plot scale of
 * the current drawing, and with its print scale when print_size_sw is set. Reading a section
 * therefore ends by deriving the integers again, and so does picking a text. The keyword entry
 * point reaches the same steps by name, without regard to case.
 */
#include "main/shell/texts/text_param_keywords.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "main/host/settings/settings_cache.h"
#include "main/shell/texts/text_pick.h"

namespace {

enum class Kind { Int, Double };

// One row per stored field. The kind must match the field's declared type, because the accessors
// reinterpret the bytes at the offset without any check.
struct TextParamKeywordsKey {
    const char* name;
    size_t offset;
    Kind kind;
    double fallback;
};

// The field name itself becomes the settings key, so renaming a field in the set would orphan
// values already saved under the old name.
#define QV_INT(f, d) {#f, offsetof(TextParamSet, f), Kind::Int, d}
#define QV_DBL(f, d) {#f, offsetof(TextParamSet, f), Kind::Double, d}

// Every field with a settings key, in the set's order; set_string is
// handled apart.
const TextParamKeywordsKey kKeys[] = {
    QV_INT(hmode, 0),       QV_DBL(hreal, 100),      QV_INT(wmode, 0),
    QV_DBL(wreal, 100),     QV_INT(dmode, 0),        QV_DBL(dreal, 0),
    QV_INT(amode, 0),       QV_DBL(areal, 0),        QV_INT(smode, 0),
    QV_DBL(sreal, 0),       QV_INT(omode, 0),        QV_INT(oreal, 0),
    QV_INT(umode, 0),       QV_DBL(ureal, 0),        QV_INT(rmode, 0),
    QV_DBL(rreal, 0),       QV_INT(imode, 0),        QV_INT(tagm_axis, 0),
    QV_INT(tagm_dist, 0),   QV_INT(tagm_area, 0),    QV_INT(tagm_angle, 0),
    QV_INT(link_code, 0),   QV_INT(unit, 0),         QV_INT(marume, 0),
    QV_INT(keta, 0),        QV_INT(kanma, 0),        QV_INT(toru, 0),
    QV_INT(make_moji, 0),   QV_INT(moji_type, 0),    QV_DBL(last_length, 0),
    QV_DBL(sum_length, 0),  QV_DBL(sum_area, 0),     QV_INT(area_close, 0),
    QV_DBL(last_angle, 0),  QV_INT(replace, 0),      QV_INT(option, 0),
    QV_INT(kind, 0),        QV_INT(print_size_sw, 0), QV_INT(disp_mode, 0),
    QV_INT(kiroku_number, 0), QV_INT(kiroku_sw, 0),  QV_INT(kakutyou_sw, 0),
    QV_INT(tateyoko, 0),    QV_INT(old_tateyoko, 0), QV_INT(tmode, 0),
    QV_INT(kakunin, 0),     QV_INT(maru_type, 0),    QV_INT(hudou_sw, 0),
};

#undef QV_INT
#undef QV_DBL

const char kDefaultText[] = "Quorvel-CAD";

int32_t& int_field(TextParamSet* set, const TextParamKeywordsKey& k)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(set) + k.offset);
}
double& double_field(TextParamSet* set, const TextParamKeywordsKey& k)
{
    return *reinterpret_cast<double*>(reinterpret_cast<char*>(set) + k.offset);
}

const char* or_null(const char* text) { return text != nullptr && text[0] != '\0' ? text : nullptr; }

// Null gives -1, which has every bit set, so leaving the flags out asks for all parts; text
// without a leading number gives 0 and copies nothing.
int parse_flags(const char* text)
{
    if (text == nullptr) return -1;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// With a unit factor of 50 and s of 1, a real size of 250 is stored as 5; with s of 100, a real
// size of 2.5 gives the same 5.
int stored(double real, double unit_factor, double s)
{
    return host_round_to_int(real / unit_factor * s);
}

// Falls back to 1 without a drawing or a positive scale, since callers divide by the result.
double unit_factor_of(const ZumenRecord* z)
{
    return z != nullptr && z->plot_scale > 0 ? z->plot_scale : 1.0;
}

}  // namespace

// The result lies in 0 to 360 with both ends allowed: -90 gives 270, 390 gives 30, 720 gives 360,
// and a value that is not finite gives 0.
double textparam_fold_angle(double a)
{
    if (!std::isfinite(a)) return 0;
    if (a < 0) {
        a = std::fmod(a, 360.0);
        // fmod keeps the sign of its first argument, so -450 leaves -90 here and needs one more
        // turn to become 270.
        if (a < 0) a += 360.0;
    } else if (a > 360) {
        a = std::fmod(a, 360.0);
        if (a == 0) a = 360;  // a whole number of turns stays a full turn
    }
    return a;
}

// Keeps a slant within 80 degrees of upright on either side, moving to the limit on its own side:
// 100 becomes 80, 200 becomes 280, and -85 folds to 275 and becomes 280.
double textparam_limit_slant(double a)
{
    a = textparam_fold_angle(a);
    if (a >= 80 && a < 180) return 80;
    if (a >= 180 && a < 280) return 280;
    return a;
}

// Not a pure query: a print scale of 0 or less is set to 100 in the drawing and the title
// refreshed, even if the set is null or does not use it. The result is thus positive and can be
// divided by.
double textparam_scale_factor(const TextParamSet* set)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return 1.0;
    if (z->print_scale <= 0) {
        z->print_scale = 100;
        host_update_document_title(0);
    }
    return set != nullptr && set->print_size_sw != 0 ? z->print_scale : 1.0;
}


void textparam_make_tov(TextParamSet* set)
{
    if (set == nullptr) return;
    const double s = textparam_scale_factor(set);
    const double f = unit_factor_of(host_current_drawing());
    // The limited slant is written back to the real field too, whereas areal keeps its value and
    // only azumen is folded.
    set->sreal = textparam_limit_slant(set->sreal);
    set->wzumen = stored(set->wreal, f, s);
    set->hzumen = stored(set->hreal, f, s);
    set->dzumen = stored(set->dreal, f, s);
    set->uzumen = stored(set->ureal, f, s);
    set->rzumen = stored(set->rreal, f, s);
    set->azumen = textparam_fold_angle(set->areal);
    set->szumen = textparam_fold_angle(set->sreal);
    set->ozumen = set->oreal;
}

// The reverse of textparam_make_tov, but fractions lost in rounding to integers do not come back.
void textparam_make_real(TextParamSet* set)
{
    if (set == nullptr) return;
    const double s = textparam_scale_factor(set);
    const double f = unit_factor_of(host_current_drawing());
    set->azumen = textparam_fold_angle(set->azumen);
    set->szumen = textparam_fold_angle(set->szumen);
    set->wreal = set->wzumen * f / s;
    set->hreal = set->hzumen * f / s;
    set->dreal = set->dzumen * f / s;
    set->ureal = set->uzumen * f / s;
    set->rreal = set->rzumen * f / s;
    set->areal = set->azumen;
    // Only the real slant is limited: a szumen of 100 stays 100 while sreal becomes 80, until
    // textparam_make_tov brings them together.
    set->sreal = textparam_limit_slant(set->szumen);
    set->oreal = set->ozumen;
}

// Example: 0x0223 gives marume 1, kanma 1, toru 0, maru_type 0, unit 1 and keta 2.
void textparam_unpack_format(TextParamSet* set, int word)
{
    set->format_word = word & 0xFFFF;
    set->marume = word & 1;
    set->kanma = (word >> 1) & 1;
    set->toru = (word >> 2) & 1;
    set->maru_type = (word >> 3) & 3;
    set->unit = (word >> 5) & 7;
    // The high byte is signed, so 0xFF means -1.
    set->keta = static_cast<int8_t>((word >> 8) & 0xFF);
}

// Copies the parts chosen by flags from the text at source_index, which spans two slots:
// attributes and position in the first, sizes, angles and format in the second. The set stays
// untouched if the index does not lead to a text.
void textparam_get_attributes(TextParamSet* set, int flags)
{
    ZumenRecord* z = host_current_drawing();
    const int i = set != nullptr ? set->source_index : -1;
    // The range tests come first because the type lookup indexes the drawing, and i + 1 must exist
    // for the second slot.
    if (z == nullptr || i < 0 || i + 1 >= z->max || zumen_type16(z, i) <= 0) return;
    const int kind = zumen_kind(z, i);
    if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) return;
    int32_t* const* w = z->slot_array;
    if (flags & kTextCopySize) {
        set->wzumen = w[1][i + 1];
        set->hzumen = w[2][i + 1];
        set->dzumen = w[3][i + 1];
        // Angles are stored in millionths of a degree: 270000000 reads as 270.
        set->azumen = w[4][i + 1] / 1000000.0;
        set->szumen = w[5][i + 1] / 1000000.0;
        set->ozumen = w[6][i + 1] & 15;
        const double s = textparam_scale_factor(set);
        const double f = unit_factor_of(z);
        // Worked out here instead of through textparam_make_real, which would also overwrite ureal
        // and rreal from integers this text did not supply.
        set->wreal = set->wzumen * f / s;
        set->hreal = set->hzumen * f / s;
        set->dreal = set->dzumen * f / s;
        set->areal = set->azumen;
        set->sreal = textparam_limit_slant(set->szumen);
        set->oreal = set->ozumen;
    }
    if (flags & kTextCopyFormat) {
        // One word holds three things: the origin in bits 0-3, the vertical flag in bit 8 and the
        // format in the upper half.
        textparam_unpack_format(set, static_cast<int>(static_cast<uint32_t>(w[6][i + 1]) >> 16));
        set->tateyoko = (w[6][i + 1] >> 8) & 1;
    }
    if (flags & kTextCopyAttributes) {
        set->layer = w[0][i] & 0xFF;
        set->group = w[1][i];
        set->colour = (w[2][i] >> 8) & 0xFF;
        set->line_style = w[2][i] & 0xFF;
    }
    if (flags & kTextCopyLink) set->link_code = static_cast<int>(pw::link_of(z, i));
    if (flags & kTextCopyPoint) {
        set->text_x = w[3][i];
        set->text_y = w[4][i];
    }
}

int textparam_read_settings(TextParamSet* set, const char* file, const char* section)
{
    section = or_null(section);
    host_ini_cache_open(file);
    for (const TextParamKeywordsKey& k : kKeys) {
        const double v = host_ini_cache_read_double(k.name, nullptr, section, k.fallback);
        if (k.kind == Kind::Int) {
            // Truncated towards zero, kept within the int range.
            const double t = std::trunc(v);
            int_field(set, k) = t >= 2147483647.0 ? 2147483647 : t <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(t);
        } else {
            double_field(set, k) = std::isfinite(v) ? v : k.fallback;
        }
    }
    set->set_string = host_ini_cache_read_string(set->set_string, "set_string", nullptr, section, kDefaultText);
    host_ini_cache_close("");
    // Derives the integers for the drawing current now, and limits a slant that was out of range
    // in the file.
    textparam_make_tov(set);
    return 1;
}

// The set must not be null; the keyword entry point checks that before calling.
int textparam_write_settings(const TextParamSet* set, const char* file, const char* section)
{
    section = or_null(section);
    host_ini_cache_open(file);
    // The cast only satisfies the shared accessors; nothing is written through it.
    TextParamSet* s = const_cast<TextParamSet*>(set);
    for (const TextParamKeywordsKey& k : kKeys) {
        const double v = k.kind == Kind::Int ? int_field(s, k) : double_field(s, k);
        host_ini_cache_write_double(k.name, v, nullptr, section);
    }
    host_ini_cache_write_string("set_string", set->set_string != nullptr ? set->set_string : "", nullptr, section);
    return host_ini_cache_close(nullptr);
}

// Returns 0 only for a null set; an unknown keyword or a pick without a text still gives 1. The
// argument a is a file name for the settings keywords and flags for the copying ones.
int textparam_keyword_op(const char* keyword, TextParamSet* set, const char* a, const char* b)
{
    if (set == nullptr) return 0;
    if (keyword == nullptr) return 1;
    if (host_compare_nocase(keyword, "GetINI") == 0) {
        textparam_read_settings(set, a, b);
    } else if (host_compare_nocase(keyword, "SetINI") == 0) {
        textparam_write_settings(set, a, b);
    } else if (host_compare_nocase(keyword, "MakeTov") == 0) {
        textparam_make_tov(set);
    } else if (host_compare_nocase(keyword, "MakeReal") == 0) {
        textparam_make_real(set);
    } else if (host_compare_nocase(keyword, "GetAtr") == 0) {
        textparam_get_attributes(set, parse_flags(a));
    } else if (host_compare_nocase(keyword, "FromDraw") == 0) {
        const int text = textparam_pick_text_from_drawing();
        if (text >= 0) {
            // Must be set before the copy, which finds the text through it.
            set->source_index = text;
            textparam_get_attributes(set, parse_flags(a));
            // Brings szumen in line with the limited sreal, a step GetAtr leaves to its caller.
            textparam_make_tov(set);
        }
    }
    return 1;
}
