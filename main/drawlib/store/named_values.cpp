// The named-value table and its accessors.
#include "main/drawlib/store/named_values.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/base/basic_utils.h"

namespace {

// Turns a setting's name into a typed memory location inside the drawing record and moves values
// between that location and double. Each accessor starts with lookup, which fills a Found with
// address, type code and entry count. Those that touch elements then bound the indexes, either
// refusing them through range_ok or, in the search, clamping them, and go through read_element or
// write_element, the two places where the type code selects a cast. A lookup also overwrites the
// record's value_ptr and value_type, so using an accessor replaces what an earlier lookup left
// there.
struct Found {
    void* address = nullptr;
    int type = 0;
    int entries = 0;
};

using Address = void* (*)(ZumenRecord*);

// One fixed name. The address is a function rather than an offset because the field can only be
// located once a record is given.
struct Entry {
    const char* name;
    int type;
    int entries;  // fixed count of elements
    Address address;
};

// The lambda captures nothing, so it converts to the plain function pointer in Entry. Returning
// void* drops the field's type: type_code must match the field's real element type and count must
// not exceed its length, since the compiler checks neither.
#define NV(name_text, type_code, count, field) \
    Entry { name_text, type_code, count, [](ZumenRecord* z) -> void* { return &z->field; } }

// Array fields are listed by their element [0], so the address is that of the first element and
// indexing continues from there. Two names may share a field: line_style_print_switch and
// real_draw reach the same integer, and a write through one is seen through the other.
const Entry kTable[] = {
    NV("print_pen_color", NV_INT32, 16, print_pen_color[0]),
    NV("pen_color", NV_INT32, 16, pen_color[0]),
    NV("pen_width", NV_INT32, 16, pen_width[0]),
    NV("pen_width_dot_white", NV_INT32, 16, pen_width_dot_white[0]),
    NV("text_back", NV_INT32, 16, text_back[0]),
    NV("back_color", NV_INT32, 1, back_color),
    NV("pen_width_mili", NV_DOUBLE, 16, pen_width_mili[0]),
    NV("pen_width_mili_black", NV_DOUBLE, 16, pen_width_mili[0]),
    NV("pen_width_mili_white", NV_DOUBLE, 16, pen_width_mili_white[0]),
    NV("pen_bold", NV_INT32, 16, pen_bold[0]),
    NV("pen_width_sw", NV_INT32, 1, pen_width_sw),
    NV("pen_white_width_sw", NV_INT32, 1, pen_white_width_sw),
    NV("lock_layer_color", NV_INT32, 1, lock_layer_color),
    NV("disp_layer", NV_INT32, 256, disp_layer[0]),
    NV("lock_layer", NV_INT32, 256, lock_layer[0]),
    NV("layer_exist", NV_INT32, 256, layer_exist[0]),
    NV("active_layer", NV_INT32, 1, active_layer),
    NV("active_group", NV_INT32, 1, active_group),
    NV("active_color", NV_INT32, 1, active_color),
    NV("active_style", NV_INT32, 1, active_style),
    NV("disp_mode", NV_INT32, 1, disp_mode),
    NV("disp_pen_width", NV_INT32, 1, disp_pen_width),
    NV("disp_line_color", NV_INT32, 1, disp_line_color),
    NV("disp_layer_number", NV_INT32, 1, disp_layer_number),
    NV("disp_text_color", NV_INT32, 1, disp_text_color),
    NV("disp_paint_color", NV_INT32, 1, disp_paint_color),
    NV("text_res", NV_INT32, 16, text_res[0]),
    NV("ank_res", NV_INT32, 16, ank_res[0]),
    NV("by_command", NV_INT32, 1, by_command),
    NV("by_layer", NV_INT32, 1, by_layer),
    NV("by_group", NV_INT32, 1, by_group),
    NV("by_color", NV_INT32, 1, by_color),
    NV("by_style", NV_INT32, 1, by_style),
    NV("by_ura_layer", NV_INT32, 1, by_ura_layer),
    NV("by_lock_layer", NV_INT32, 1, by_lock_layer),
    NV("dwxmin", NV_DOUBLE, 1, dwxmin),
    NV("dwymin", NV_DOUBLE, 1, dwymin),
    NV("dwxmax", NV_DOUBLE, 1, dwxmax),
    NV("dwymax", NV_DOUBLE, 1, dwymax),
    NV("disp_bscale", NV_DOUBLE, 1, disp_bscale),
    NV("dvxmin", NV_DOUBLE, 1, dvxmin),
    NV("dvymin", NV_DOUBLE, 1, dvymin),
    NV("dvxmax", NV_DOUBLE, 1, dvxmax),
    NV("dvymax", NV_DOUBLE, 1, dvymax),
    NV("paint_layer_color", NV_INT32, 256, paint_layer_color[0]),
    NV("default_color", NV_INT32, 16, default_color[0]),
    NV("default_width", NV_INT32, 16, default_width[0]),
    NV("max", NV_INT32, 1, max),
    NV("mau", NV_INT32, 1, mau),
    NV("mat", NV_INT32, 1, mat),
    NV("mem", NV_DOUBLE, 1, mem),
    NV("version", NV_DOUBLE, 1, version),
    NV("plot_scale", NV_DOUBLE, 1, plot_scale),
    NV("gentenx", NV_DOUBLE, 1, gentenx),
    NV("genteny", NV_DOUBLE, 1, genteny),
    NV("print_scale", NV_DOUBLE, 1, print_scale),
    NV("draw_limit", NV_INT32, 1, draw_limit),
    NV("draw_kanji_mode", NV_INT32, 1, draw_kanji_mode),
    NV("draw_ank_mode", NV_INT32, 1, draw_ank_mode),
    NV("marker_paint", NV_INT32, 1, marker_paint),
    NV("line_style_print_switch", NV_INT32, 1, real_draw),
    NV("real_draw", NV_INT32, 1, real_draw),
    NV("control_text_write", NV_INT32, 1, control_text_write),
    NV("control_text_read", NV_INT32, 1, control_text_read),
    NV("paint_mode", NV_INT32, 1, paint_mode),
    NV("paste_tab", NV_INT32, 1, paste_tab),
    NV("edit_flag", NV_INT32, 1, edit_flag),
    NV("meta_dpi", NV_DOUBLE, 1, meta_dpi),
    NV("fill_circle_layer", NV_INT32, 256, fill_circle_layer[0]),
    NV("layer_paint_jun", NV_INT32, 1, layer_paint_jun),
    NV("group_paint_jun", NV_INT32, 1, group_paint_jun),
    NV("disp_font_box_limit", NV_DOUBLE, 1, disp_font_box_limit),
    NV("print_device", NV_INT32, 1, print_device),
    NV("crt_dpi", NV_DOUBLE, 1, crt_dpi),
    NV("text_orgin_disp_sw", NV_INT32, 1, text_orgin_disp_sw),
    NV("text_orgin_disp_size", NV_DOUBLE, 1, text_orgin_disp_size),
    NV("gmxmn_center_sw", NV_INT32, 1, gmxmn_center_sw),
    NV("print_real_draw", NV_INT32, 1, print_real_draw),
    NV("box_kanji", NV_INT32, 1, box_kanji),
    NV("disp_moji_max_size", NV_INT32, 1, disp_moji_max_size),
    NV("lf_height_type", NV_INT32, 1, lf_height_type),
    NV("disp_text_angle_sw", NV_INT32, 1, disp_text_angle_sw),
    NV("ext_pen_sw", NV_INT32, 1, ext_pen_sw),
    NV("ext_pen_endcap", NV_INT32, 1, ext_pen_endcap),
    NV("ext_pen_join", NV_INT32, 1, ext_pen_join),
    NV("link_line_disp_sw", NV_INT32, 1, link_line_disp_sw),
    NV("arc_snap_angle_deg", NV_DOUBLE, 1, arc_snap_angle_deg),
    NV("baketu_mode", NV_INT32, 1, baketu_mode),
    NV("layer_color", NV_INT32, 256, layer_color[0]),
    NV("layer_style", NV_INT32, 256, layer_style[0]),
    NV("meta_type", NV_INT32, 1, meta_type),
    NV("lock_paint_same_color_sw", NV_INT32, 1, lock_paint_same_color_sw),
    NV("image_enable", NV_INT32, 1, image_enable),
};

#undef NV

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool lower_eq(char a, char b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(a) == lower(b);
}

// "c1".."c7" with an optional view letter: l byte 0, h byte 1, c low 16 bits.
bool slot_word_name(ZumenRecord* z, const char* name, Found* found)
{
    // The tests run left to right and stop at the first mismatch, so a name shorter than two
    // characters ends at its terminator and is not read past it.
    if (!lower_eq(name[0], 'c') || name[1] < '1' || name[1] > '7') return false;
    int type;
    if (name[2] == 0)
        type = NV_INT32;
    else if (name[3] != 0)
        return false;
    else if (lower_eq(name[2], 'l'))
        type = NV_BYTE0;
    else if (lower_eq(name[2], 'h'))
        type = NV_BYTE1;
    else if (lower_eq(name[2], 'c'))
        type = NV_LOW16;
    else
        return false;
    // The digit picks the array: "c3h" gives slot_array[2] with type NV_BYTE1. The pointer may be
    // null here; lookup turns that into a failure.
    found->address = z->slot_array[name[1] - '1'];
    found->type = type;
    // The count follows the record's current mat, so it is worked out at each lookup and not held
    // in the table.
    found->entries = z->mat + 1;
    return true;
}

bool line_style_name(ZumenRecord* z, const char* name, Found* found)
{
    static const char kPrefix[] = "line_style_data";
    constexpr size_t kLen = sizeof kPrefix - 1;
    // The check for a terminator stops the loop inside a name shorter than the prefix.
    for (size_t i = 0; i < kLen; ++i)
        if (!name[i] || !lower_eq(name[i], kPrefix[i])) return false;
    // The number after the prefix selects the row: "line_style_data3" gives row 3. With no digits
    // strtol returns 0, which selects row 0.
    const long style = std::strtol(name + kLen, nullptr, 10);
    if (style < 0 || style > 8) return false;
    found->address = z->line_style_data[style];
    found->type = NV_DOUBLE;
    found->entries = 16;
    return true;
}

// Tries the slot words first, then the table, then the line styles; the first form that accepts
// the name decides. Success requires a non-null address, so callers may use the Found without
// testing it again.
bool lookup(ZumenRecord* z, const char* name, Found* found)
{
    *found = Found{};
    // Cleared before any test, so every failing path, a null name included, leaves no pointer from
    // an earlier lookup.
    z->value_ptr = nullptr;
    z->value_type = 0;
    if (!name) return false;
    bool ok = slot_word_name(z, name, found);
    if (!ok) {
        for (const Entry& e : kTable)
            if (host_compare_nocase(name, e.name) == 0) {
                found->address = e.address(z);
                found->type = e.type;
                found->entries = e.entries;
                ok = true;
                break;
            }
    }
    if (!ok) ok = line_style_name(z, name, found);
    if (!ok || !found->address) {
        *found = Found{};
        return false;
    }
    z->value_ptr = found->address;
    z->value_type = found->type;
    return true;
}

// Truncation toward zero as the processor converts: a value outside the
// target range (or NaN) gives the "integer indefinite" of that size.
int32_t trunc32(double v)
{
    const double t = std::trunc(v);
    // Written as a negated range test because comparisons with NaN are false, which sends NaN to
    // the INT32_MIN branch too. Truncating first lets 2147483647.5 pass as 2147483647.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(t);
}

int64_t trunc64(double v)
{
    const double t = std::trunc(v);
    // The upper bound is strict because 2^63 is exactly representable as a double but does not fit
    // int64_t; the largest int64_t value has no exact double.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(t);
}

// signed_bytes affects NV_BYTE1 only: the search passes true, the getters false. A second byte of
// 0xC8 is therefore read as 200 by xtov_get_val but compared as -56 by xtov_search_array.
double read_element(const Found& f, int i, bool signed_bytes)
{
    switch (f.type) {
    case NV_INT16:
        return static_cast<const int16_t*>(f.address)[i];
    case NV_INT32:
        return static_cast<const int32_t*>(f.address)[i];
    case NV_UINT32:
        return static_cast<const uint32_t*>(f.address)[i];
    case NV_DOUBLE:
        return static_cast<const double*>(f.address)[i];
    case NV_BYTE0:
        return static_cast<const uint32_t*>(f.address)[i] & 0xFF;
    case NV_BYTE1: {
        const unsigned b = (static_cast<const uint32_t*>(f.address)[i] >> 8) & 0xFF;
        return signed_bytes ? static_cast<int8_t>(b) : static_cast<double>(b);
    }
    case NV_LOW16:
        // The cast to int16_t extends the sign: low bits 0xFFFE read as -2.
        return static_cast<int16_t>(static_cast<const uint32_t*>(f.address)[i] & 0xFFFF);
    default:
        return 0.0;
    }
}

void write_element(const Found& f, int i, double v)
{
    switch (f.type) {
    case NV_INT16:
        // Keeps the low 16 bits, so 70000 is stored as 4464. A value beyond the 32-bit range
        // becomes INT32_MIN, whose low bits are 0, and stores 0.
        static_cast<int16_t*>(f.address)[i] = static_cast<int16_t>(trunc32(v) & 0xFFFF);
        break;
    case NV_INT32:
        static_cast<int32_t*>(f.address)[i] = trunc32(v);
        break;
    case NV_UINT32:
        // Goes through 64 bits so that the upper half of the unsigned range survives: 3000000000
        // is kept, where trunc32 would give INT32_MIN. Negative values wrap, -1 becoming
        // 0xFFFFFFFF.
        static_cast<uint32_t*>(f.address)[i] = static_cast<uint32_t>(static_cast<uint64_t>(trunc64(v)));
        break;
    case NV_DOUBLE:
        static_cast<double*>(f.address)[i] = v;
        break;
    case NV_BYTE0: {
        uint32_t& w = static_cast<uint32_t*>(f.address)[i];
        w = (w & ~0xFFu) | (static_cast<uint32_t>(trunc32(v)) & 0xFF);
        break;
    }
    case NV_BYTE1: {
        uint32_t& w = static_cast<uint32_t*>(f.address)[i];
        // Clears bits 8 to 15 and puts the new byte there: writing 171 (0xAB) to 0x12345678 gives
        // 0x1234AB78. The mask on the value keeps a negative or large number out of the
        // neighbouring bits.
        w = (w & ~0xFF00u) | ((static_cast<uint32_t>(trunc32(v)) & 0xFF) << 8);
        break;
    }
    case NV_LOW16: {
        uint32_t& w = static_cast<uint32_t*>(f.address)[i];
        w = (w & ~0xFFFFu) | (static_cast<uint32_t>(trunc32(v)) & 0xFFFF);
        break;
    }
    default:
        break;
    }
}

// Checks the whole range before anything is touched, so the array functions never stop halfway.
// Single-element callers pass the index as both ends.
bool range_ok(const Found& f, int first, int last)
{
    return first >= 0 && first <= last && last < f.entries;
}

}  // namespace

int xtov_value_lookup(ZumenRecord* z, const char* name)
{
    Found f;
    return lookup(z, name, &f) ? 1 : 0;
}

// Performs a full lookup of its own, so value_ptr and value_type afterwards describe this name.
int xtov_value_entries(ZumenRecord* z, const char* name)
{
    Found f;
    return lookup(z, name, &f) ? f.entries : 0;
}

int xtov_set_val(ZumenRecord* z, const char* name, int index, double value)
{
    Found f;
    if (!lookup(z, name, &f) || !range_ok(f, index, index)) return 0;
    write_element(f, index, value);
    return 1;
}

double xtov_get_val(ZumenRecord* z, const char* name, int index)
{
    Found f;
    if (!lookup(z, name, &f) || !range_ok(f, index, index)) return 0.0;
    // Asks for unsigned bytes, so the second-byte view gives 0 to 255.
    return read_element(f, index, false);
}

int xtov_init_array(ZumenRecord* z, const char* name, double value, int first, int last)
{
    Found f;
    if (!lookup(z, name, &f) || !range_ok(f, first, last)) return 0;
    for (int i = first; i <= last; ++i) write_element(f, i, value);
    return 1;
}

int xtov_get_array(ZumenRecord* z, const char* name, double* values, int first, int last)
{
    Found f;
    // A null values pointer is refused before the lookup, which leaves value_ptr and value_type as
    // they were.
    if (!values || !lookup(z, name, &f) || !range_ok(f, first, last)) return 0;
    // values is indexed from 0 whatever first is: elements 5 to 7 land in values[0] to values[2],
    // so the buffer needs last - first + 1 doubles.
    for (int i = first; i <= last; ++i) values[i - first] = read_element(f, i, false);
    return 1;
}

int xtov_set_array(ZumenRecord* z, const char* name, const double* values, int first, int last)
{
    Found f;
    if (!values || !lookup(z, name, &f) || !range_ok(f, first, last)) return 0;
    for (int i = first; i <= last; ++i) write_element(f, i, values[i - first]);
    return 1;
}

int xtov_search_array(ZumenRecord* z, const char* name, double value, int first, int last)
{
    // Runs ahead of the lookup, and so also when the name turns out to be unknown.
    xtov_set_guards(z);
    Found f;
    if (!lookup(z, name, &f)) return -1;
    if (first < 0) first = 0;
    // Compared after first has been raised to 0, so first -5 with last -3 also selects mat as the
    // end.
    if (last < first) last = z->mat;
    // Needed because mat can exceed a short table entry: for "pen_color", with 16 entries, the end
    // becomes at most 15. If first lies beyond the end, the loop does not run and the result is
    // -1.
    if (last > f.entries - 1) last = f.entries - 1;
    for (int i = first; i <= last; ++i)
        if (read_element(f, i, true) == value) return i;
    return -1;
}
