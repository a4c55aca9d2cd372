// UTL_C155: architectural dimension lines.  Two points, the side and any
// intermediate points give extension lines with their gaps, the dimension
// line, a chain row, small circles at the measured points and a linked
// dimension text on every dimension line; the rubber band shows the whole
// dimension while the side and the points are chosen.  The settings come
// in nine memo sets (sections "UTL_C155" and "C155-1" .. "C155-8").
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/drafting/dimension_geometry.h"
#include "plugins/utility/textdraft/drafting/drafting_commands.h"
#include "plugins/utility/textdraft/text/edit_modes.h"

namespace textdraft {

namespace {

constexpr int kC155TextButton = 512;
constexpr int kC155RadiusButton = 518;
constexpr int kC155StoreSet = 8;
constexpr int kC155RecallSet = 9;

struct C155Values {
    double l1 = 1.0, l2 = 1.0, l3 = 1.0, rr = 1.0;
    int32_t l1f = 1, l2f = 1, l3f = 1, rrf = 1;
    int32_t en_color = 2, line_layer = 1, line_color = 1, text_layer = 1, text_color = 2;
    int32_t group_div = 1, move_sw = 0;
};

struct C155Key {
    const char* key;
    double C155Values::*real;
    int32_t C155Values::*integer;
    double fallback;
};

const C155Key kC155Keys[] = {
    {"C155L1", &C155Values::l1, nullptr, 1.0},        {"C155L1F", nullptr, &C155Values::l1f, 1},
    {"C155L2", &C155Values::l2, nullptr, 1.0},        {"C155L2F", nullptr, &C155Values::l2f, 1},
    {"C155L3", &C155Values::l3, nullptr, 1.0},        {"C155L3F", nullptr, &C155Values::l3f, 1},
    {"C155RR", &C155Values::rr, nullptr, 1.0},        {"C155RRF", nullptr, &C155Values::rrf, 1},
    {"en_color", nullptr, &C155Values::en_color, 2},  {"line_layer", nullptr, &C155Values::line_layer, 1},
    {"line_color", nullptr, &C155Values::line_color, 1}, {"text_layer", nullptr, &C155Values::text_layer, 1},
    {"text_color", nullptr, &C155Values::text_color, 2}, {"group_div", nullptr, &C155Values::group_div, 1},
    {"m155_move_sw", nullptr, &C155Values::move_sw, 0},
};

struct C155Run {
    C155Values v;
    int32_t set_number = 0;
    TextParamSet* set = nullptr;
    // The dimension being given.
    DimFrame frame;
    DimPoint end;
    double length = 0;
    DimLevels lv;
    double text_height = 0;
    int g1 = 1, g2 = 1;
    // Rubber band: phase 0 geometry, 1 a text being moved; stage 1 side,
    // 2 positions.
    int phase = 0, stage = 0;
    DimPoint mid;
    double cos_phi = 1, sin_phi = 0;
};

C155Run* g_c155 = nullptr;

const char* c155_command() { return plugkit::xv()->command_name; }

std::string c155_section(int n) { return n == 0 ? std::string() : "C155-" + std::to_string(n); }
std::string c155_real_section(int n) { return std::string(c155_command()) + "-real-" + std::to_string(n); }

void c155_text_keys(C155Run& r, const char* op, const char* section)
{
    if (r.set == nullptr) return;
    r.set->kiroku_number = r.set_number;
    plugkit::host<&Xproc::textparam_keyword_op>(op, r.set, static_cast<const char*>(nullptr), section);
    r.set->kiroku_number = r.set_number;
}

void c155_load_set(C155Run& r, int n)
{
    const std::string section = c155_section(n);
    const char* sec = n == 0 ? nullptr : section.c_str();
    const std::string real = c155_real_section(n);
    if (r.set != nullptr) {
        r.set->kiroku_number = n;
        plugkit::host<&Xproc::textparam_keyword_op>("GETINI", r.set, static_cast<const char*>(nullptr),
                                                    real.c_str());
        r.set->kiroku_number = n;
    }
    for (const C155Key& k : kC155Keys) {
        const double v = plugkit::served<&Xproc::host_ini_read_double>()
                             ? plugkit::table()->host_ini_read_double(k.key, nullptr, sec, k.fallback)
                             : k.fallback;
        if (k.real != nullptr) r.v.*k.real = v;
        if (k.integer != nullptr) r.v.*k.integer = plugkit::truncated(v);
    }
}

void c155_save_set(C155Run& r, int n)
{
    const std::string section = c155_section(n);
    const char* sec = n == 0 ? nullptr : section.c_str();
    const std::string real = c155_real_section(n);
    if (r.set != nullptr) {
        r.set->kiroku_number = n;
        plugkit::host<&Xproc::textparam_keyword_op>("SetINI", r.set, static_cast<const char*>(nullptr),
                                                    real.c_str());
        r.set->kiroku_number = n;
    }
    for (const C155Key& k : kC155Keys) {
        const double v = k.real != nullptr ? r.v.*k.real : static_cast<double>(r.v.*k.integer);
        plugkit::host<&Xproc::host_ini_write_double>(k.key, v, static_cast<const char*>(nullptr), sec);
    }
}

// ---- the panel ----

void c155_toggle(int row, int c0, int c1, const char* label, int32_t* var)
{
    plugkit::add_control(row, c0, c1, 6, 1, label, 1, 0, 0, 1, var, nullptr, 0);
}
void c155_check(int row, int c0, int32_t* var)
{
    plugkit::add_control(row, c0, c0 + 1, 6, 1, nullptr, 0, 0, 0, 1, var, nullptr, 0);
}
void c155_number(int row, int c0, int c1, double* var)
{
    plugkit::add_control(row, c0, c1, 11, 1, "%.2f", 1, 0, 0, plugkit::kLargest, nullptr, var, 0);
}
void c155_colour(int row, int c0, int32_t* var)
{
    plugkit::add_control(row, c0, c0 + 1, 16, -1, nullptr, 0, 0, 0, 15, var, nullptr, 0);
}
void c155_layer(int row, int c0, int c1, int32_t* var)
{
    plugkit::add_control(row, c0, c1, 11, 1, "%.0f", 1, 0, 1, 255, var, nullptr, 0);
}

// The picture of a dimension between the fields of rows 1 to 5.
void c155_draw_sketch()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    HostDC dc = bar != nullptr ? bar->image_dc : nullptr;
    if (dc == nullptr) return;
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    auto at = [&](double col, double row) { return DimPoint{col * cw, row * rh}; };
    auto line = [&](DimPoint a, DimPoint b, int colour) {
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, a.x, a.y, b.x, b.y, colour, "L", 0, 0);
    };
    const int yellow = 0x00FFFF, green = 0x00FF00, white = 0xFFFFFF;
    // Two extension lines with their gaps, the dimension line, the chain row.
    for (double c : {8.5, 15.5}) {
        line(at(c, 5.8), at(c, 5.4), green);
        line(at(c, 5.2), at(c, 1.6), yellow);
    }
    line(at(8.0, 2.0), at(16.0, 2.0), yellow);
    line(at(8.0, 3.5), at(16.0, 3.5), yellow);
    line(at(12.0, 3.5), at(12.0, 5.2), yellow);
    for (double c : {8.5, 15.5}) {
        line(at(c - 0.3, 2.3), at(c + 0.3, 1.7), white);
        line(at(c - 0.3, 3.8), at(c + 0.3, 3.2), white);
    }
    line(at(7.6, 1.6), at(7.6, 2.0), green);
    line(at(7.6, 3.5), at(7.6, 5.2), green);
    line(at(7.6, 5.4), at(7.6, 5.8), green);
    line(at(16.4, 2.0), at(16.4, 3.5), green);
    plugkit::host<&Xproc::host_draw_circle_on_dc>(dc, 12.0 * cw, 3.5 * rh, rh * 0.2, white, 0.0, 360.0,
                                                  static_cast<const char*>(nullptr), 0);
    for (int row = 1; row <= 5; ++row) plugkit::host<&Xproc::panel_refresh_row>(row);
}

void c155_build_panel(C155Run& r)
{
    plugkit::panel_open(18);
    const int w = plugkit::panel_columns();
    C155Values& v = r.v;
    TextParamSet* t = r.set;
    plugkit::add_control(0, 0, 9, plugkit::kPushButton, 98, "\x90\xA1\x96@\x90\xFC\x8D\xEC\x90\xAC" /* 寸法線作成 */, 0, 0,
                         0, 0, nullptr, nullptr, 0);
    if (t != nullptr) c155_toggle(0, 10, 13, "\x8Am\x94" "F" /* 確認 */, &t->kakunin);
    c155_toggle(0, 14, 15, "\x88\xDA" /* 移 */, &v.move_sw);
    if (t != nullptr) c155_toggle(0, w - 8, w - 1, "\x88\xF3\x8D\xFC\xBB\xB2\xBD\xDE" /* 印刷ｻｲｽﾞ */, &t->print_size_sw);
    if (t != nullptr) {
        plugkit::add_control(1, 10, 11, plugkit::kPushButton, 0, "\x8D\x82" /* 高 */, 0, 0, 0, 0, nullptr, nullptr, 0);
        c155_number(1, 12, 15, &t->hreal);
        plugkit::add_control(1, 16, 17, plugkit::kPushButton, 0, "\x95\x9D" /* 幅 */, 0, 0, 0, 0, nullptr, nullptr, 0);
        c155_number(1, 18, 21, &t->wreal);
    }
    c155_check(2, 0, &v.rrf);
    c155_colour(2, 2, &v.en_color);
    c155_number(2, 4, 7, &v.rr);
    plugkit::add_control(2, 10, 13, plugkit::kPushButton, 1, "\x95\xB6\x8E\x9A" /* 文字 */, 0, 0, 0, 0, nullptr, nullptr,
                         kC155TextButton);
    c155_colour(2, 17, &v.text_color);
    c155_layer(2, 19, 22, &v.text_layer);
    c155_check(3, 17, &v.l2f);
    c155_number(3, 19, 23, &v.l2);
    c155_check(4, 0, &v.l1f);
    c155_number(4, 2, 6, &v.l1);
    c155_check(4, 11, &v.l2f);
    c155_check(5, 0, &v.l3f);
    c155_number(5, 2, 6, &v.l3);
    c155_colour(5, 17, &v.line_color);
    c155_layer(5, 19, 22, &v.line_layer);
    plugkit::add_control(6, 0, w - 1, plugkit::kPushButton, 98, "\x95\x5C\x8E\xA6\x8C`\x8E\xAE" /* 表示形式 */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    if (t != nullptr) {
        plugkit::add_int_row(7, "\x8F\xAC\x90\x94\x88\xC8\x89\xBA" /* 小数以下 */, 1, &t->marume, 0, 1, &t->keta, nullptr,
                             -100, 100, 0, 0, 1, 0, w - 3, 0);
        plugkit::add_control(8, 2, w - 3, plugkit::kCheckBox, 1,
                             "\x83J\x83\x93\x83}\x82\xF0\x95t\x82\xAF\x82\xE9" /* カンマを付ける */, 0, 0, 0, 1, &t->kanma,
                             nullptr, 0);
        plugkit::add_control(9, 2, w - 3, plugkit::kCheckBox, 1,
                             "\x95s\x97v\x82\xC8\x82O\x82\xF0\x82\xC6\x82\xE9" /* 不要な０をとる */, 0, 0, 0, 1, &t->toru,
                             nullptr, 0);
    }
    plugkit::add_real_row(11, "\x95\xE2\x8F\x95\x90\xFC\x82P" /* 補助線１ */, 1, &v.l1f, 0, 1, &v.l1, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, w - 1, 0, false);
    plugkit::add_real_row(12, "\x95\xE2\x8F\x95\x90\xFC\x82Q" /* 補助線２ */, 1, &v.l2f, 0, 1, &v.l2, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, w - 1, 0, false);
    plugkit::add_real_row(13, "\x95\xE2\x8F\x95\x90\xFC\x82R" /* 補助線３ */, 1, &v.l3f, 0, 1, &v.l3, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, w - 1, 0, false);
    plugkit::add_real_row(14, "\x89~\x82\xCC\x94\xBC\x8C" "a" /* 円の半径 */, 1, &v.rrf, 0, 1, &v.rr, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, w - 5, 0, false);
    plugkit::add_control(14, w - 4, w - 3, plugkit::kPushButton, 1, "\x81^" /* ／ */, 0, 0, 0, 0, nullptr, nullptr,
                         kC155RadiusButton);
    c155_colour(14, w - 2, &v.en_color);
    plugkit::add_int_row(15, "\x95\xB6\x8E\x9A\x83\x8C\x83" "C\x83\x84" /* 文字レイヤ */, 1, nullptr, 0, 0, &v.text_layer,
                         nullptr, 1, 200, 0, -1, 1, 0, w - 5, 0);
    c155_colour(15, w - 2, &v.text_color);
    plugkit::add_int_row(16, "\x90\xFC\x82\xCC\x83\x8C\x83" "C\x83\x84" /* 線のレイヤ */, 1, nullptr, 0, 0, &v.line_layer,
                         nullptr, 1, 200, 0, -1, 1, 0, w - 5, 0);
    c155_colour(16, w - 2, &v.line_color);
    plugkit::add_control(17, 0, 1, 1, 0, nullptr, 0, 0, 0, 9, &r.set_number, nullptr, plugkit::kMemoryKey);
    plugkit::add_options(17, 2, 21, &r.set_number, 0, plugkit::kMemoryKey,
                         {"\x82O", "\x82P", "\x82Q", "\x82R", "\x82S", "\x82T", "\x82U", "\x82V",
                          "\x82l" /* Ｍ */, "\x82q" /* Ｒ */});
}

void c155_refresh_panel(C155Run& r)
{
    C155Values& v = r.v;
    plugkit::refresh_bound(&r.set_number);
    for (int32_t* p : {&v.l1f, &v.l2f, &v.l3f, &v.rrf, &v.en_color, &v.line_layer, &v.line_color, &v.text_layer,
                       &v.text_color, &v.move_sw})
        plugkit::refresh_bound(p);
    for (double* p : {&v.l1, &v.l2, &v.l3, &v.rr}) plugkit::refresh_bound(p);
    if (TextParamSet* t = r.set) {
        for (int32_t* p : {&t->kakunin, &t->print_size_sw, &t->marume, &t->keta, &t->kanma, &t->toru})
            plugkit::refresh_bound(p);
        plugkit::refresh_bound(&t->hreal);
        plugkit::refresh_bound(&t->wreal);
    }
}

// A memo-set button: "Ｍ" stores the current values as set 8, "Ｒ" loads
// set 8 after a confirmation, "０".."７" keep the values under the old set
// and load the new one.
void c155_set_button(C155Run& r, int previous)
{
    const int chosen = r.set_number;
    if (chosen == kC155StoreSet) {
        c155_save_set(r, kC155StoreSet);
        r.set_number = previous;
    } else if (chosen == kC155RecallSet) {
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::prompt_wait_input>(
            "\x90\xDD\x92\xE8\x82\xF0\x83\x81\x83\x82\x82\xB3\x82\xEA\x82\xBD\x92l\x82\xC9\x95\xCF\x8DX\x82\xB5\x82"
            "\xDC\x82\xB7\x82\xA9\x81H" /* 設定をメモされた値に変更しますか？ */);
        if (plugkit::input_result() == 1) c155_load_set(r, kC155StoreSet);
        r.set_number = previous;
        if (r.set != nullptr) r.set->kiroku_number = previous;
    } else if (chosen >= 0 && chosen <= 7) {
        c155_save_set(r, previous);
        c155_load_set(r, chosen);
    } else {
        r.set_number = previous;
    }
    c155_refresh_panel(r);
}

// "／": the radius of a picked circle or arc.
void c155_pick_radius(C155Run& r)
{
    ZumenRecord* z = plugkit::drawing();
    while (plugkit::ask_pick("\x94\xBC\x8C" "a\x8EQ\x8F\xC6\x89~" /* 半径参照円 */)) {
        Xval* x = plugkit::xv();
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        plugkit::last_primitive() = -1;
        plugkit::host<&Xproc::snap_pick_arc>();
        const int i = plugkit::last_primitive();
        if (i >= 0 && i + 1 <= z->mat) {
            r.v.rr = static_cast<double>(static_cast<uint32_t>(z->slot_array[5][i])) * plugkit::unit_factor();
            return;
        }
        plugkit::notice_sound();
    }
}

// ---- writing ----

double c155_units(const C155Run& r, double mm)
{
    const double f = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1.0;
    double v = mm / f;
    if (r.set != nullptr && r.set->print_size_sw != 0) v *= plugkit::drawing_scale() > 0 ? plugkit::drawing_scale() : 1.0;
    return v;
}

struct C155Writer {
    int index = -1;
    int add_line(const C155Run& r, double a1, double b1, double a2, double b2, int colour)
    {
        const DimPoint p = c155_local_to_world(r.frame, a1, b1), q = c155_local_to_world(r.frame, a2, b2);
        const int i = plugkit::host<&Xproc::host_add_line>(plugkit::drawing(), static_cast<HostDC>(nullptr), index,
                                                            p.x, p.y, q.x, q.y, r.v.line_layer, r.g1, colour, 1);
        shown(i);
        return i;
    }
    void add_circle(const C155Run& r, double a, double b)
    {
        const DimPoint c = c155_local_to_world(r.frame, a, b);
        const int i = plugkit::host<&Xproc::host_add_arc>(plugkit::drawing(), static_cast<HostDC>(nullptr), index,
                                                           c.x, c.y, r.lv.radius, 0.0, 360.0, r.v.line_layer, r.g1,
                                                           r.v.en_color, 1);
        shown(i);
    }
    // Each primitive is shown on the view as soon as it is written.
    void shown(int i)
    {
        if (i < 0) return;
        index = -i;
        plugkit::last_primitive() = i;
        plugkit::draw_mode() = 0;
        plugkit::host<&Xproc::host_draw_current_primitive>();
    }
};

// The point P of a moved text, with Shift kept along the line's direction
// or across it from the base point.
DimPoint c155_constrain(const C155Run& r, DimPoint p0)
{
    const Xval* x = plugkit::xv();
    const double dx = p0.x - x->base_x, dy = p0.y - x->base_y;
    double a = dx * r.cos_phi + dy * r.sin_phi;
    double b = dy * r.cos_phi - dx * r.sin_phi;
    if (std::fabs(a) < std::fabs(b))
        a = 0;
    else
        b = 0;
    return {x->base_x + a * r.cos_phi - b * r.sin_phi, x->base_y + a * r.sin_phi + b * r.cos_phi};
}

int c155_place_text(C155Run& r, int line)
{
    ZumenRecord* z = plugkit::drawing();
    if (line < 0 || r.set == nullptr) return -1;
    const int text = plugkit::host<&Xproc::dim_place_text_on_line>(z, static_cast<HostDC>(nullptr), r.set, line, 120.0);
    if (text < 0) return text;
    if (r.v.move_sw == 1) {
        Xval* x = plugkit::xv();
        const double x1 = z->slot_array[3][line], y1 = z->slot_array[4][line];
        const double x2 = z->slot_array[5][line], y2 = z->slot_array[6][line];
        r.mid = {(x1 + x2) / 2, (y1 + y2) / 2};
        plugkit::set_input_point({r.mid.x, r.mid.y});
        plugkit::base_point_from_click();
        const double phi = std::atan2(y2 - y1, x2 - x1);
        r.cos_phi = std::cos(phi);
        r.sin_phi = std::sin(phi);
        const int at = plugkit::scratch_index();
        plugkit::put_end_marker(at);
        plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, r.mid.x, r.mid.y, r.mid.x, r.mid.y,
                                             0, 1, 7, 1);
        plugkit::host<&Xproc::host_copy_primitive>(z, text, at + 1);
        const int32_t type = z->slot_array[0][text];
        z->slot_array[0][text] = static_cast<int32_t>((static_cast<uint32_t>(type) & 0xFFFF0000u) | 0xFFFFu);
        r.phase = 1;
        const bool left = ask_text_point("", 1, plugkit::kRubberOwn);
        r.phase = 0;
        z->slot_array[0][text] = type;
        plugkit::put_end_marker(at);
        if (left) {
            DimPoint p{x->click_x, x->click_y};
            if (x->shift_held != 0) {
                DimPoint p0 = p;
                if (x->setbl[15] == 1) {
                    x->setbl[15] = 0;
                    x->shift_held = 0;
                    plugkit::host<&Xproc::snap_clicked_point>();
                    x->setbl[15] = 1;
                    p0 = {x->click_x, x->click_y};
                } else {
                    p0 = {plugkit::host<&Xproc::screen_to_world_x>(x->cursor_x),
                          plugkit::host<&Xproc::screen_to_world_y>(x->cursor_y)};
                }
                p = c155_constrain(r, p0);
            }
            z->slot_array[3][text] = plugkit::host<&Xproc::host_round_to_int>(p.x);
            z->slot_array[4][text] = plugkit::host<&Xproc::host_round_to_int>(p.y);
        }
    }
    plugkit::last_primitive() = text;
    plugkit::draw_mode() = 0;
    plugkit::host<&Xproc::host_draw_current_primitive>();
    return text;
}

// The preview figure in local coordinates behind the drawing's end.
void c155_write_preview(C155Run& r)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::scratch_index();
    plugkit::put_end_marker(at);
    int index = -at;
    auto line = [&](double a1, double b1, double a2, double b2, int colour) {
        const int i = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), index, a1, b1, a2, b2,
                                                            r.v.line_layer, r.g1, colour, 1);
        if (i >= 0) index = -i;
    };
    const double L = r.length, gap = r.lv.gap, d = r.lv.level_d(), c = r.lv.level_c();
    if (r.v.l1f == 1) {
        line(0, gap, 0, d, r.v.line_color);
        line(L, gap, L, d, r.v.line_color);
    }
    line(0, d, L, d, r.v.line_color);
    if (r.v.l2f == 1) line(0, c, L, c, r.v.line_color);
}

void c155_preview_position(C155Run& r, double k)
{
    ZumenRecord* z = plugkit::drawing();
    const int end = utilkit::scratch_end(plugkit::scratch_index());
    if (end < 0) return;
    const double gap = r.lv.gap, d = r.lv.level_d(), c = r.lv.level_c();
    double b1 = d, b2 = c;
    int colour = 7;
    if (r.v.l1f == 1 && r.lv.ext != r.lv.inner) {
        b1 = gap;
        colour = r.v.line_color;
    } else if (r.v.l1f == 1) {
        b2 = gap;
    }
    plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -end, k, b1, k, b2, r.v.line_layer, r.g1,
                                         colour, 1);
}

// The side of a point from the measured line: +1, -1 or 0 on it.
int c155_side_of(const C155Run& r, DimPoint p)
{
    const DimPoint s = r.frame.start;
    return plugkit::host<&Xproc::right_left>(p.x, p.y, s.x, s.y, r.end.x, r.end.y, 0.0);
}

// Distance from S to the projection of the point onto S-E.
double c155_projected(const C155Run& r, DimPoint p, DimPoint& projected)
{
    Xval* x = plugkit::xv();
    x->snap_x = p.x;
    x->snap_y = p.y;
    plugkit::set_work_line({r.frame.start.x, r.frame.start.y}, {r.end.x, r.end.y});
    plugkit::host<&Xproc::project_point_on_rubber_line>();
    projected = {x->snap_x, x->snap_y};
    return std::hypot(projected.x - r.frame.start.x, projected.y - r.frame.start.y);
}

enum class C155Step { kStart, kEnd, kSide };

void c155_write(C155Run& r, const std::vector<double>& p)
{
    C155Writer w;
    const int n = static_cast<int>(p.size());
    const double L = r.length, gap = r.lv.gap, d = r.lv.level_d(), c = r.lv.level_c();
    const C155Values& v = r.v;
    if (v.l1f == 1 && r.lv.ext > 0) {
        w.add_line(r, 0, gap, 0, d, v.line_color);
        w.add_line(r, L, gap, L, d, v.line_color);
    }
    if (n > 2) {
        for (int i = 1; i <= n - 1; ++i) {
            if (i < n - 1 && v.l1f == 1 && r.lv.ext != r.lv.inner) w.add_line(r, p[i], gap, p[i], c, v.line_color);
            if (r.lv.radius != 0) {
                w.add_circle(r, p[i - 1], c);
                if (i == n - 1) w.add_circle(r, p[i], c);
            }
        }
    }
    if (r.lv.inner != 0 || v.l2f == 0 || n <= 2) {
        const int line = w.add_line(r, 0, d, L, d, v.line_color);
        const int text = c155_place_text(r, line);
        if (text >= 0) w.index = -text;
        if (r.lv.radius != 0) {
            w.add_circle(r, 0, d);
            w.add_circle(r, L, d);
        }
    }
    if (n > 2) {
        for (int i = 1; i <= n - 1; ++i) {
            const int line = w.add_line(r, p[i - 1], c, p[i], c, v.line_color);
            const int text = c155_place_text(r, line);
            if (text >= 0) w.index = -text;
        }
    }
    plugkit::modified() = 1;
    plugkit::undo_checkpoint();
}

void c155_run_input(C155Run& r)
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", r.set, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    r.text_height = r.set->hzumen;
    r.lv.ext = r.v.l1f == 1 ? c155_units(r, r.v.l1) : 0;
    r.lv.inner = r.v.l2f == 1 ? c155_units(r, r.v.l2) : 0;
    r.lv.gap = r.v.l3f == 1 ? c155_units(r, r.v.l3) : 0;
    r.lv.radius = r.v.rrf == 1 ? c155_units(r, r.v.rr) : 0;
    plugkit::push_attributes();
    C155Step step = C155Step::kStart;
    for (;;) {
        if (step == C155Step::kStart) {
            if (!plugkit::ask_point("\x90\xA1\x96@\x8En\x93_" /* 寸法始点 */, 1, plugkit::kNoRubber)) break;
            r.frame.start = {x->click_x, x->click_y};
            plugkit::base_point_from_click();
            step = C155Step::kEnd;
            continue;
        }
        if (step == C155Step::kEnd) {
            plugkit::set_rubber_point(0, {r.frame.start.x, r.frame.start.y});
            plugkit::rubber_style() = 2;
            if (!plugkit::ask_point("\x90\xA1\x96@\x8FI\x93_" /* 寸法終点 */, 1, plugkit::kRubberFromPoint0)) {
                step = C155Step::kStart;
                continue;
            }
            r.end = {x->click_x, x->click_y};
            plugkit::base_point_from_click();
            const double dx = r.end.x - r.frame.start.x, dy = -(r.end.y - r.frame.start.y);
            r.length = std::hypot(dx, dy);
            if (r.length == 0) {
                plugkit::warning_sound();
                continue;
            }
            r.frame.theta = plugkit::vector_angle(dx, dy) / 180.0 * plugkit::pi_value();
            r.frame.side = 1;
            r.g1 = plugkit::first_free_group(1);
            if (r.g1 < 1) r.g1 = 1;
            r.g2 = plugkit::first_free_group(r.g1 + 1);
            if (r.g2 < 1) r.g2 = r.g1;
            r.set->group = r.g2;
            c155_write_preview(r);
            step = C155Step::kSide;
        }
        // The side.
        r.stage = 1;
        r.phase = 0;
        bool sided = false;
        for (;;) {
            plugkit::set_prompt("\x82\xC7\x82\xBF\x82\xE7\x91\xA4\x82\xD6" /* どちら側へ */);
            plugkit::input_kind() = 4;
            plugkit::cursor_pen() = 1;
            plugkit::rubber_mode() = plugkit::kRubberOwn;
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::host_pick_primitive>();
            if (plugkit::input_result() != 1) break;
            const int s = c155_side_of(r, {x->click_x, x->click_y});
            if (s == 0) {
                plugkit::warning_sound();
                continue;
            }
            r.frame.side = s > 0 ? 1 : -1;
            sided = true;
            break;
        }
        r.stage = 0;
        if (!sided) {
            plugkit::put_end_marker(plugkit::scratch_index());
            step = C155Step::kEnd;
            continue;
        }
        DimPositions positions(r.length);
        if (r.v.l2f == 1) {
            plugkit::base_point_from_click();
            r.stage = 2;
            for (;;) {
                if (!plugkit::ask_point("\x91\xE6\x82Q\x90\xA1\x96@\x95\xE2\x8F\x95\x90\xFC \x8BL\x93\xFC\x88\xCA\x92u"
                                        /* 第２寸法補助線 記入位置 */,
                                        1, plugkit::kRubberOwn))
                    break;
                DimPoint projected;
                const double k = c155_projected(r, {x->click_x, x->click_y}, projected);
                if (!positions.add(k)) {
                    plugkit::notice_sound();
                    continue;
                }
                x->base_x = projected.x;
                x->base_y = projected.y;
                c155_preview_position(r, k);
            }
            r.stage = 0;
        }
        plugkit::put_end_marker(plugkit::scratch_index());
        plugkit::set_prompt("");
        c155_write(r, positions.finished());
        step = C155Step::kStart;
    }
    plugkit::put_end_marker(plugkit::scratch_index());
    plugkit::pop_attributes();
    (void)z;
}

}  // namespace

void c155_rubber_band()
{
    C155Run* r = g_c155;
    ZumenRecord* z = plugkit::drawing();
    if (r == nullptr || z == nullptr) return;
    Xval* x = plugkit::xv();
    const int at = plugkit::scratch_index();
    const plugkit::Point c = plugkit::cursor_point();
    const DimPoint cursor{plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)};
    if (r->phase == 1) {
        plugkit::pen_width_refresh() = 0;
        if (plugkit::cursor_drawn() == 1) {
            DimPoint p = x->shift_held != 0 ? c155_constrain(*r, cursor) : cursor;
            const int32_t px = plugkit::host<&Xproc::host_round_to_int>(p.x);
            const int32_t py = plugkit::host<&Xproc::host_round_to_int>(p.y);
            z->slot_array[3][at] = px;
            z->slot_array[4][at] = py;
            z->slot_array[3][at + 1] = px;
            z->slot_array[4][at + 1] = py;
        }
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), at, 7, plugkit::temp_draw_width(),
                                                   0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        return;
    }
    if (r->stage != 1 && r->stage != 2) return;
    const DimPoint s = r->frame.start;
    const double degrees = r->frame.theta / plugkit::pi_value() * 180.0;
    if (r->stage == 1) {
        const int32_t kind = plugkit::input_kind(), style = plugkit::rubber_style();
        const int32_t rubber = plugkit::rubber_mode();
        plugkit::set_rubber_point(1, {s.x, s.y});
        plugkit::set_rubber_point(2, {r->end.x, r->end.y});
        plugkit::rubber_style() = 1;
        plugkit::rubber_mode() = 7;
        plugkit::input_kind() = 0;
        plugkit::host<&Xproc::track_pointer>();
        plugkit::input_kind() = kind;
        plugkit::rubber_style() = style;
        plugkit::rubber_mode() = rubber;
        if (plugkit::cursor_drawn() == 1) {
            const int side = c155_side_of(*r, cursor);
            if (side != 0) r->frame.side = side > 0 ? 1 : -1;
        }
    } else {
        DimPoint projected;
        double k = c155_projected(*r, cursor, projected);
        if (k > r->length) k = r->length;
        const double b2 = r->lv.ext == r->lv.inner ? r->lv.gap + r->text_height : r->lv.level_c();
        const DimPoint p = c155_local_to_world(r->frame, k, r->lv.gap), q = c155_local_to_world(r->frame, k, b2);
        plugkit::host<&Xproc::rubber_draw_shape>(
            static_cast<HostDC>(nullptr), 1, 0xFFFFFF, plugkit::host<&Xproc::world_to_screen_x>(p.x),
            plugkit::host<&Xproc::world_to_screen_y>(p.y), plugkit::host<&Xproc::world_to_screen_x>(q.x),
            plugkit::host<&Xproc::world_to_screen_y>(q.y), 0, 1, 7);
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), at, 7, plugkit::temp_draw_width(), 0.0,
                                               0.0, 1.0, static_cast<double>(r->frame.side), degrees, s.x, s.y);
}

void dimension_lines()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    C155Run r;
    g_c155 = &r;
    r.set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    r.set_number = plugkit::truncated(plugkit::read_number("m_quick_mem_number", 0));
    if (r.set_number < 0 || r.set_number > 7) r.set_number = 0;
    c155_load_set(r, r.set_number);
    c155_text_keys(r, "GETINI", nullptr);
    for (;;) {
        plugkit::undo_checkpoint();
        c155_build_panel(r);
        plugkit::panel_show();
        plugkit::panel_refresh_all_rows();
        c155_draw_sketch();
        int previous = r.set_number;
        int again = 0;
        while (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            if (key == kC155TextButton) {
                again = kC155TextButton;
                break;
            }
            if (key == kC155RadiusButton) {
                again = kC155RadiusButton;
                break;
            }
            if (key == plugkit::kMemoryKey && r.set_number != previous) c155_set_button(r, previous);
            previous = r.set_number;
        }
        plugkit::panel_close();
        if (again == kC155TextButton) {
            if (r.set != nullptr) {
                r.set->disp_mode = 2;
                r.set->kiroku_number = r.set_number;
                const plugkit::Point at = plugkit::panel_position();
                plugkit::host<&Xproc::textparam_run_panel>(r.set, 2, static_cast<int>(at.x), static_cast<int>(at.y));
                c155_text_keys(r, "GetINI", c155_real_section(r.set_number).c_str());
            }
            continue;
        }
        if (again == kC155RadiusButton) {
            c155_pick_radius(r);
            continue;
        }
        if (plugkit::input_result() != 1) break;
        if (r.set == nullptr) break;
        r.set->layer = r.v.text_layer;
        r.set->group = 1;
        r.set->colour = r.v.text_color;
        r.set->line_style = 1;
        if (r.set->hreal == 0 || r.set->wreal == 0) {
            plugkit::warning_sound();
            continue;
        }
        c155_run_input(r);
    }
    c155_save_set(r, r.set_number);
    plugkit::write_number("m_quick_mem_number", r.set_number);
    c155_text_keys(r, "SETINI", nullptr);
    plugkit::host<&Xproc::textparam_free>(r.set);
    g_c155 = nullptr;
}

}  // namespace textdraft
