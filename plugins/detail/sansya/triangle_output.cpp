/*
 * Works out the triangle over the base p1-p2 for a third point and writes it into the drawing as
 * lines with length texts. build_triangle is the centre: it has apex_and_foot store apex, foot and
 * height in the shared triangle() record, then writes the sides and has write_line_length_text add
 * a text to the slot just made. The rubber band takes the same path with the cursor as third
 * point, using the work area. For methods 2 and 3 the height and offset must already be in the
 * record, as must p1 and p2 for every method.
 */
#include "plugins/detail/sansya/triangle_output.h"

#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/measure_text.h"
#include "plugins/detail/sansya/triangle_settings.h"

namespace sansya {

namespace {

bool g_triangle_rubber = false;

double drawing_unit_factor()
{
    const double f = plugkit::unit_factor();
    return f > 0 ? f : 1;
}

bool is_line_slot(const ZumenRecord* z, int i)
{
    // The low 16 bits hold a signed type and the next 8 bits must be 2: 0x0201 passes, while
    // 0x0200, as build_triangle leaves an unwanted line, fails on type 0.
    return i >= 0 && i <= z->mat && static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0 &&
           ((z->slot_array[0][i] >> 8) & 0xFF) == 2;
}

// Through uint32_t first, so that a link above 32767 does not come out negative.
int line_link(const ZumenRecord* z, int i) { return static_cast<int>(static_cast<uint32_t>(z->slot_array[2][i]) >> 16); }

// Apex and foot of the chosen method for the point q.
void apex_and_foot(Vec q)
{
    SansyaSettings& t = triangle();
    const double uf = drawing_unit_factor();
    switch (t.p3_method) {
    case 0:
        t.p3 = q;
        t.foot = foot_on_line(q, t.p1, t.p2);
        t.height = std::hypot(t.p3.x - t.foot.x, t.p3.y - t.foot.y);
        break;
    case 1: {
        // q only gives the side and the foot here; the height is the typed one. With kin_h 3,
        // unit_scale 10 and uf 2 it is 30 mm or 15 drawing units.
        t.height_real = t.kin_h * t.unit_scale;
        t.height = t.height_real / uf;
        t.foot = foot_on_line(q, t.p1, t.p2);
        double vx = q.x - t.foot.x, vy = q.y - t.foot.y;
        double len = std::hypot(vx, vy);
        if (len == 0) {
            // q on the base line gives no direction, so the base turned by 90 degrees is taken.
            // With p1 equal to p2 that is zero too, and p3 falls on the foot.
            vx = -(t.p2.y - t.p1.y);
            vy = t.p2.x - t.p1.x;
            len = std::hypot(vx, vy);
        }
        if (len > 0) {
            vx /= len;
            vy /= len;
        }
        t.p3 = {t.foot.x + vx * t.height, t.foot.y + vy * t.height};
        break;
    }
    default: place_by_orientation(t.p1, t.p2, q, t.offset, t.height, t.foot, t.p3); break;
    }
}

}  // namespace

bool& rubber_band_on() { return g_triangle_rubber; }

double reading_angle(double x1, double y1, double x2, double y2, double limit)
{
    const double pi = plugkit::pi_value();
    // y grows downwards, so it is negated. (0, 0) to (10, 10) gives -45, then 315, then 135, and
    // with top 120 it ends as -45.
    double theta = std::atan2(-(y2 - y1), x2 - x1);
    if (theta < 0) theta += 2 * pi;
    double a = theta / pi * 180;
    if (a > 180) a -= 180;
    const double top = limit >= 0 && limit <= 180 ? limit : 120;
    if (a > top) a -= 180;
    return a;
}

int free_link_number()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return 0;
    const int n = plugkit::host<&Xproc::xtov_get_aki>(z, "LINK", 1);
    if (n < 1 || n > 65534) return 0;
    // The library answers 1 also when every number is taken: 1 is free
    // only when no primitive of the drawing carries it.
    if (n == 1) {
        for (int i = 0; i <= z->mat; ++i) {
            const int type = static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF);
            if (type == -1) break;
            if (type > 0 && is_line_slot(z, i) && line_link(z, i) == 1) return 0;
        }
    }
    return n;
}

int write_line_length_text(int line, double limit)
{
    SansyaSettings& t = triangle();
    ZumenRecord* z = plugkit::drawing();
    TextParamSet* s = t.text;
    if (z == nullptr || s == nullptr || !is_line_slot(z, line)) return -1;
    const double x1 = z->slot_array[3][line], y1 = z->slot_array[4][line];
    const double x2 = z->slot_array[5][line], y2 = z->slot_array[6][line];
    const double a = reading_angle(x1, y1, x2, y2, limit);
    const double uf = drawing_unit_factor();
    const double r = s->rmode == 1 ? s->rreal : 0;
    const double u = s->umode == 1 ? s->ureal : 0;
    const double o = s->print_size_sw == 1 ? plugkit::drawing_scale() : 1;
    const double alpha = a * plugkit::pi_value() / 180;
    // r runs along the text and u across it, above the line: for (0, 0) to (100, 0) with r 0, u 2,
    // uf 1 and o 1 the place is (50, -2).
    const double tx = (x1 + x2) / 2 + (r * std::cos(alpha) - u * std::sin(alpha)) / uf * o;
    const double ty = (y1 + y2) / 2 - (r * std::sin(alpha) + u * std::cos(alpha)) / uf * o;
    // Halves go away from zero on both sides: -2.5 becomes -3, where floor(v + 0.5) would give -2.
    const auto round_away = [](double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); };
    int link = line_link(z, line);
    // A link the line already carries is reused; if no number is free, the text is written
    // unlinked.
    if (link == 0) {
        link = free_link_number();
        if (link > 0) plugkit::host<&Xproc::xtov_set_link_attribute>(z, line, link, -1, -1, -1, -1, -1, -1);
    }
    const double length = std::hypot(x2 - x1, y2 - y1) * uf;
    char* text = format_with_set(nullptr, length, *s, s->unit, 0);
    if (text == nullptr) return -1;
    const int font_word = (s->ozumen & 15) | ((s->tateyoko & 1) << 8);
    const int made = plugkit::host<&Xproc::host_add_text>(
        z, static_cast<HostDC>(nullptr), -line, text, 5, round_away(tx), round_away(ty), double(s->wzumen),
        double(s->hzumen), double(s->dzumen), a, s->szumen, font_word, s->layer, s->group, s->colour, s->line_style);
    free_text(text);
    if (made >= 0 && link > 0)
        plugkit::host<&Xproc::xtov_set_link_attribute>(z, made, link, s->marume, s->kanma, s->toru, s->maru_type,
                                                       s->unit, s->keta);
    return made;
}

int build_triangle(int start, Vec q, int group)
{
    SansyaSettings& t = triangle();
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return -1;
    // Must come first: the sides below read t.p3 and t.foot.
    apex_and_foot(q);
    const int layer = z->active_layer;
    const int line_colour = t.line_color_sw == 1 ? t.line_color : z->active_color;
    if (t.text != nullptr) {
        t.text->layer = layer;
        t.text->group = group;
        t.text->colour = t.text_color_sw == 1 ? t.text_color : line_colour;
        t.text->line_style = 1;
    }
    plugkit::put_end_marker(start);
    struct Side {
        Vec a, b;
        int style;
        int32_t text_on, line_on;
    };
    const Side sides[4] = {
        {t.p1, t.p2, t.teihen_style_code, t.teihen_moji_kaku_sw, t.teihen_sen_kaku_sw},
        {t.p2, t.p3, t.teihen_style_code, t.hen_moji_kaku_sw, t.hen_sen_kaku_sw},
        {t.p3, t.p1, t.teihen_style_code, t.hen_moji_kaku_sw, t.hen_sen_kaku_sw},
        {t.p3, t.foot, t.suisen_style_code, t.takasa_moji_kaku_sw, t.takasa_sen_kaku_sw},
    };
    int lines[4] = {-1, -1, -1, -1}, texts[4] = {-1, -1, -1, -1};
    int first = -1;
    // Unwanted lines are written as well, because the text takes its place, angle and length from
    // the line's slot.
    for (int k = 0; k < 4; ++k) {
        const Side& s = sides[k];
        lines[k] = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), start > 0 ? -start : -1, s.a.x,
                                                        s.a.y, s.b.x, s.b.y, layer, group, line_colour, s.style);
        if (first < 0) first = lines[k];
        if (s.text_on == 1) texts[k] = write_line_length_text(lines[k], -1);
    }
    // The lines not wanted go again; their texts stay, no longer linked
    // to a line.
    for (int k = 0; k < 4; ++k) {
        if (sides[k].line_on == 1 || lines[k] < 0) continue;
        // Only the type is cleared, so the slot numbers in lines and texts stay valid; the
        // returned first slot may be such a line.
        z->slot_array[0][lines[k]] &= ~0xFFFF;
        if (texts[k] >= 0) plugkit::host<&Xproc::xtov_set_link_attribute>(z, texts[k], 0, -1, -1, -1, -1, -1, -1);
    }
    return first;
}

void sansya_rubber_band()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !g_triangle_rubber) return;
    const int work = plugkit::work_area_start();
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        const Vec q{plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)};
        // Each pass overwrites p3, foot and height in the shared record.
        build_triangle(work, q, 1);
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), work, 7, plugkit::temp_draw_width(),
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

}  // namespace sansya
