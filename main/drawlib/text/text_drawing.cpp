// Drawing one text primitive: a baseline for tiny texts, character cells
// for small or huge ones, strokes for stroke fonts, and faces through the
// device context (exclusive-or faces through a bitmap, since text output
// itself ignores the raster operation), then the reference-point mark.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/text/text_reuse.h"
#include "main/base/basic_utils.h"

void draw_fallback_char(ZumenRecord* z, DrawDC* dc, const char* ch, double x0, double y0,
                        double width, double height, double rotation, int kind, int slot,
                        int vertical);

namespace {

constexpr double kTextDrawingDeg = 3.141592653589793 / 180.0;

// The farthest device coordinate, in either direction, at which xtov_draw_text_gdi still draws;
// beyond it the whole text is dropped.
double coordinate_limit(const ZumenRecord* z)
{
    return z->print_device == 1 ? 200000.0 : z->print_device == 2 ? 80000.0 : 30000.0;
}

// Tells whether a face name has no Shift-JIS lead byte; an empty string counts as single-byte.
bool single_byte_only(const char* s)
{
    for (; *s; ++s)
        if (host_sjis_byte_class(static_cast<unsigned char>(*s)) == SJIS_LEAD) return false;
    return true;
}

// The face of a text drawn in exclusive-or: drawn into a black bitmap and
// inverted onto the device, so that drawing it twice restores the picture.
// False when the bitmap would exceed the work-bitmap limit.
bool face_text_through_bitmap(ZumenRecord* z, DrawDC* dc, const double box[8], int count,
                              double slant, double hp, double wp, double sp, double rotation,
                              platform::ColorRef color, const char* text, const char* face,
                              int bk_mode, int natural, int kind, int slot, int vertical)
{
    // A turned box can have its corners in any order, so the extremes are taken over all four.
    double minx = box[0], maxx = box[0], miny = box[1], maxy = box[1];
    for (int k = 1; k < 4; ++k) {
        minx = std::min(minx, box[2 * k]);
        maxx = std::max(maxx, box[2 * k]);
        miny = std::min(miny, box[2 * k + 1]);
        maxy = std::max(maxy, box[2 * k + 1]);
    }
    const int left = xtov_fn_mcx(z, minx), top = xtov_fn_mcy(z, miny);
    long long w = static_cast<long long>(xtov_fn_mcx(z, maxx)) - left + 32;
    long long h = static_cast<long long>(xtov_fn_mcy(z, maxy)) - top;
    const long long limit = z->text_work_bitmap_limit;
    // The area has its own bound. With a limit of 2000 each side may reach 2000, but the area only
    // 20 * 2000 = 40000 pixels. The division comes first, so a limit under 100 gives 0 and refuses
    // every bitmap.
    if (w <= 0 || h <= 0 || limit < w || limit < h || (limit / 100) * limit < w * h) return false;
    // The box arrives without its slant, so the bitmap gets room for half a character more: with
    // count 2, a width of 100 becomes 125.
    if (slant != 0 && count > 0) {
        w = static_cast<long long>(w * (count + 0.5) / count);
        h = static_cast<long long>(h * (count + 0.5) / count);
    }
    platform::Bitmap* bmp = platform::create_bitmap(static_cast<int>(w), static_cast<int>(h));
    // Nothing has been selected or changed yet, so the caller can simply draw cells instead.
    if (!bmp) return false;
    auto mem = dc->create_compatible();
    platform::Bitmap* old_bmp = mem->select_bitmap(bmp);
    // Black through a polygon over the bitmap's corners.
    platform::Brush* black = platform::create_solid_brush(0);
    platform::Brush* old_brush = mem->select_brush(black);
    // With the null pen the polygon is fill only, with no outline in another colour.
    platform::Pen* old_pen = mem->select_pen(
        static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    const platform::Point corners[4] = {{0, 0}, {static_cast<int>(w), 0},
                                        {static_cast<int>(w), static_cast<int>(h)},
                                        {0, static_cast<int>(h)}};
    mem->polygon(corners, 4);
    // The old pen and brush go back first, because a GDI object must not be deleted while it is
    // selected.
    mem->select_pen(old_pen);
    mem->select_brush(old_brush);
    platform::delete_object(black);
    // The text's p1 moved so that the rectangle's corner falls on the
    // screen rectangle's corner (the bitmap's origin).
    const double bs = z->disp_bscale;
    // The shift is in drawing units, hence the division by the scale: with dvxmin 0, left 50 and
    // scale 2 it is -25, which moves the text 50 pixels to the left.
    const double shift_x = (z->dvxmin - left) / bs, shift_y = (z->dvymin - top) / bs;
    const double saved[4] = {z->dvxmin, z->dvymin, z->dvxmax, z->dvymax};
    // xtov_draw_text_gdi skips characters outside this rectangle, so it is set to the bitmap's
    // size for the call. The record is shared with all other drawing, so the four saved values
    // must be put back before any return.
    z->dvxmax = z->dvxmin + static_cast<double>(w);
    z->dvymax = z->dvymin + static_cast<double>(h);
    xtov_draw_text_gdi(z, mem.get(), box[2] + shift_x, box[3] + shift_y, hp, wp, sp, rotation,
                       slant, color, text, face, bk_mode, natural, kind, slot, vertical);
    z->dvxmin = saved[0];
    z->dvymin = saved[1];
    z->dvxmax = saved[2];
    z->dvymax = saved[3];
    // Black is 0 and leaves the device's pixels as they are under exclusive-or, so only the text's
    // own pixels change.
    dc->bit_blt(left, top, static_cast<int>(w), static_cast<int>(h), mem.get(), 0, 0,
                platform::BLT_SRCINVERT);
    // The bitmap must leave the memory context before it can be deleted.
    mem->select_bitmap(old_bmp);
    platform::delete_object(bmp);
    return true;
}

// A face text in the current raster operation: exclusive-or through a
// bitmap, everything else straight (the erasing colour is the pen's).
void face_text(ZumenRecord* z, DrawDC* dc, const double box[8], int count, double slant, double hp,
               double wp, double sp, double rotation, platform::ColorRef color, const char* text,
               const char* face, int bk_mode, int natural, int kind, int slot, int vertical)
{
    // When the bitmap is refused, index -1 with count 0 makes xtov_draw_text_cells draw a single
    // cross over the whole box.
    if (z->disp_mode == platform::ROP2_XORPEN) {
        if (!face_text_through_bitmap(z, dc, box, count, slant, hp, wp, sp, rotation, color, text,
                                      face, bk_mode, natural, kind, slot, vertical))
            xtov_draw_text_cells(z, dc, box, -1, 0);
        return;
    }
    xtov_draw_text_gdi(z, dc, box[2], box[3], hp, wp, sp, rotation, slant, color, text, face,
                       bk_mode, natural, kind, slot, vertical);
}

}  // namespace

void draw_fallback_char(ZumenRecord* z, DrawDC* dc, const char* ch, double x0, double y0,
                        double width, double height, double rotation, int kind, int slot,
                        int vertical)
{
    // The glyph of a vertical text lies in a cell with exchanged sides. The exchange is done here,
    // so face_text is told that the text is not vertical.
    if (vertical) std::swap(width, height);
    double box[8];
    // Mode 0 makes (x0, y0) the bottom-left corner of the one-character cell.
    xtov_text_box_from_values(x0, y0, 1, width, height, 0, rotation, 0, 0, box);
    const double bs = z->disp_bscale;
    // "ＭＳ ゴシック" for kanji, "Arial" for single-byte characters.
    const char* face = kind == KIND_TEXT_DB ? "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"
                                            : "Arial";
    // The colour is taken from the record's last pen row, not from a parameter, so it depends on
    // the pen state left by earlier drawing.
    const platform::ColorRef color = static_cast<platform::ColorRef>(z->pen_row_color[z->pen_row_last]);
    face_text(z, dc, box, 1, 0, height * bs, width * bs, 0, rotation, color, ch, face,
              platform::BK_TRANSPARENT, 0, kind, slot, 0);
}

void xtov_draw_text_cells(ZumenRecord* z, DrawDC* dc, const double box[8], int index, int count)
{
    // Without a text primitive (index below 0) the box is drawn in the manner of a single-byte
    // text.
    int kind = KIND_TEXT_SB;
    if (index >= 0) {
        TextValues t;
        if (!text_values_of(z, index, t)) return;
        kind = t.kind;
    }
    // A box without a text counts as one cell, while a text with no characters draws nothing.
    // Either way count is at least 1 when the next lines divide by it.
    if (count <= 0 && index < 0) count = 1;
    if (count <= 0) return;
    // The step divides the whole baseline p0 to p3, spacing included: 3 characters over a length
    // of 34 give cells of 11.33, not 10 with gaps. Bottom and top points use the same step, so the
    // cells follow rotation and slant.
    const double dx = (box[6] - box[0]) / count, dy = (box[7] - box[1]) / count;
    auto bx = [&](int i) { return box[0] + i * dx; };
    auto by = [&](int i) { return box[1] + i * dy; };
    auto tx = [&](int i) { return box[2] + i * dx; };
    auto ty = [&](int i) { return box[3] + i * dy; };
    if (kind == KIND_TEXT_SB) {
        for (int i = 0; i < count; ++i) {
            xtov_draw_segment(z, dc, bx(i), by(i), tx(i + 1), ty(i + 1));
            xtov_draw_segment(z, dc, bx(i + 1), by(i + 1), tx(i), ty(i));
        }
    } else if (kind == KIND_TEXT_DB) {
        // Double-byte texts become a ladder: the top and bottom edges and count + 1 uprights, the
        // last one closing the box.
        xtov_draw_segment(z, dc, box[2], box[3], box[4], box[5]);
        xtov_draw_segment(z, dc, box[0], box[1], box[6], box[7]);
        for (int i = 0; i <= count; ++i) xtov_draw_segment(z, dc, bx(i), by(i), tx(i), ty(i));
    }
}

void xtov_draw_text_gdi(ZumenRecord* z, DrawDC* dc, double x, double y, double height_px,
                        double width_px, double spacing_px, double rotation, double slant,
                        platform::ColorRef color, const char* text, const char* face,
                        int bk_mode, int natural, int kind, int slot, int vertical)
{
    // The point is the text's top-left corner. The range test is written as a negated "inside", so
    // that a NaN, which fails every comparison, is rejected as well before the casts to int.
    const double mx = xtov_fn_mcxr(z, x), my = xtov_fn_mcyr(z, y);
    const double limit = coordinate_limit(z);
    if (!(mx >= -limit && mx <= limit && my >= -limit && my <= limit)) return;
    // Keeps the index inside the sixteen entries of pen_bold and font_width_factor.
    if (slot < 0 || slot > 15) slot = 1;
    platform::LogFont lf = xtov_logfont_default();
    lf.height = static_cast<int>(height_px + 0.5);
    // In a Windows LOGFONT a negative height means the character height, a positive one the cell
    // height.
    if (z->lf_height_type == 1) lf.height = -lf.height;
    // Escapement is in tenths of a degree: 45.5 degrees become 455.
    lf.escapement = host_round_nearest(rotation * 10.0);
    if (z->pen_bold[slot] == 1) lf.weight = 700;
    // A face cannot take an arbitrary slant, so 5 degrees or more becomes italic and anything less
    // stays upright.
    lf.italic = slant >= 5 ? 1 : 0;
    std::memset(lf.face_name, 0, sizeof lf.face_name);
    std::string name = face ? face : "";
    // On Windows a leading "@" selects the face with glyphs turned for vertical writing. It is
    // added once, and only to names that contain double-byte characters.
    if (vertical && !name.empty() && name[0] != '@' && !single_byte_only(name.c_str())) name = "@" + name;
    // Copies one byte less than the field holds, so the zero left by memset ends the name.
    name.copy(lf.face_name, sizeof lf.face_name - 1);
    // Width 0 lets the font keep its natural proportions. Otherwise the requested width is that of
    // a single-byte character, so a double-byte cell is halved: 20 pixels at factor 1 ask for 10.
    if (natural)
        lf.width = 0;
    else if (kind == KIND_TEXT_SB)
        lf.width = static_cast<int>(width_px * z->font_width_factor[slot][0] + 0.5);
    else
        lf.width = static_cast<int>(width_px * z->font_width_factor[slot][1] / 2 + 0.5);
    platform::Font* font = text_reuse_font(lf);
    platform::LogFont measure_lf = lf;
    // A second font without rotation serves for measuring, so that the extents are widths along
    // the baseline.
    measure_lf.escapement = 0;
    platform::Font* measure = text_reuse_font(measure_lf);

    platform::Font* old_font = dc->select_font(font);
    // The old value of each setting changed here is kept, since the caller goes on using the
    // device context after the text.
    const int old_rop = dc->set_rop2(platform::ROP2_COPYPEN);
    const platform::ColorRef old_bk = dc->set_bk_color(z->back_color);
    const int old_mode = dc->set_bk_mode(bk_mode);
    const platform::ColorRef old_text = dc->set_text_color(color);

    const double r = rotation * kTextDrawingDeg;
    // Device y grows downwards, hence the minus: at 90 degrees the direction is (0, -1), which is
    // up.
    const double ux = std::cos(r), uy = -std::sin(r);
    const double step = width_px + spacing_px;
    const int length = static_cast<int>(std::strlen(text));
    int cx = 0, cy = 0;
    xtov_text_extent(dc, text, measure, &cx, &cy);
    auto outside = [&](double px, double py, int w, int h) {
        // In device units against the window rectangle; face_text_through_bitmap sets that
        // rectangle to its bitmap for this reason.
        return px > z->dvxmax || py > z->dvymax || px + w < z->dvxmin || py + h < z->dvymin;
    };
    // A natural-width text under 1600 pixels goes out in one call with the font's own advances.
    // Longer ones, and those fitted to stored cells, are placed character by character.
    if (cx < 1600 && natural == 1) {
        if (!outside(mx, my, cx, cy))
            dc->text_out(static_cast<int>(mx + 0.5), static_cast<int>(my + 0.5), text, length);
    } else {
        double px = mx, py = my;
        const auto* s = reinterpret_cast<const unsigned char*>(text);
        for (int i = 0; i < length;) {
            char one[3] = {0, 0, 0};
            int bytes = 1;
            if (kind == KIND_TEXT_SB) {
                one[0] = static_cast<char>(s[i]);
            } else if (kind == KIND_TEXT_DB) {
                one[0] = static_cast<char>(s[i]);
                // A lone last byte is put out by itself, so the loop neither reads past the text
                // nor steps beyond its length.
                if (i + 1 < length) {
                    one[1] = static_cast<char>(s[i + 1]);
                    bytes = 2;
                }
            } else {
                one[0] = '?';
            }
            int ccx = 0, ccy = 0;
            xtov_text_extent(dc, one, measure, &ccx, &ccy);
            double sx = ux * step, sy = uy * step, ox = 0, oy = 0;
            // Natural width steps by the measured character and ignores the stored spacing.
            // Otherwise the step is fixed and the glyph is centred in its cell: width 20 and a
            // glyph of 12 shift it by 4 along the baseline.
            if (natural == 1) {
                sx = ux * ccx;
                sy = uy * ccx;
            } else {
                ox = ux * (width_px - ccx) / 2;
                oy = uy * (width_px - ccx) / 2;
            }
            const double dx = px + ox, dy = py + oy;
            if (!outside(dx, dy, ccx, ccy))
                dc->text_out(static_cast<int>(dx + 0.5), static_cast<int>(dy + 0.5), one, bytes);
            // The position advances even when the character was skipped, so that later ones keep
            // their places.
            px += sx;
            py += sy;
            i += bytes;
        }
    }
    z->draw_counter += 2 * length;
    dc->set_text_color(old_text);
    dc->set_bk_mode(old_mode);
    dc->set_bk_color(old_bk);
    dc->set_rop2(old_rop);
    // The fonts are released only after the old one is selected again.
    dc->select_font(old_font);
    text_reuse_release(font);
    text_reuse_release(measure);
}

void xtov_draw_text(ZumenRecord* z, DrawDC* dc, int index)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return;
    double w = t.width, h = t.height, sp = t.spacing, rot = t.rotation;
    int mode = t.mode;
    // Brings the sizes and the rotation into the drawing transform; the values in t stay as
    // stored.
    xtov_xform_text(z, &w, &h, &sp, &rot, &mode);

    double rough[8];
    // The widest estimate is used, so that a text reaching into the window is not dropped because
    // its width was guessed too small.
    xtov_text_box_rough(z, index, rough, 1);
    for (int k = 0; k < 4; ++k)
        xtov_transform_point(z, rough[2 * k], rough[2 * k + 1], &rough[2 * k], &rough[2 * k + 1]);
    if (!xtov_box_may_meet_rect(rough, z->dwxmin, z->dwymin, z->dwxmax, z->dwymax)) return;

    const double bs = z->disp_bscale;
    // Up to 2 pixels high, only the line from p0 to p3 is drawn. This path returns early, so such
    // a text gets no reference-point mark.
    if (h * bs <= 2) {
        platform::Pen* old = xtov_select_pen(z, dc, t.color, t.style, t.layer, 0, nullptr);
        if (old) {
            xtov_draw_segment(z, dc, rough[0], rough[1], rough[6], rough[7]);
            dc->select_pen(old);
        }
        return;
    }

    const std::string text = zumen_text_bytes(z, index);
    int slot_kind = 0, natural = 0;
    char face[32] = {};
    xtov_text_font_slot(z, index, &slot_kind, &natural, face);
    const int slot = text_font_slot_of(t.color);
    bool as_cells = (t.kind == KIND_TEXT_SB && z->draw_ank_mode == 0) ||
                    (t.kind == KIND_TEXT_DB && z->draw_kanji_mode == 0);
    const int bk_mode = (t.kind == KIND_TEXT_SB ? z->ank_back[slot] : z->text_back[slot]) != 0
                            ? platform::BK_OPAQUE
                            : platform::BK_TRANSPARENT;
    const double hp = h * bs, wp = w * bs, spp = sp * bs;
    // Heights below the limit turn any text into cells. A face also has upper limits on height and
    // width, while a stroke font has none but tests its width against the lower limit too.
    if (z->disp_font_box_limit > hp) as_cells = true;
    if (slot_kind == 0) {
        // On print device 2 a face may be ten times larger than on the screen: a maximum of 500
        // becomes 5000 pixels.
        const double limit = z->print_device == 1   ? 200000.0
                             : z->print_device == 2 ? z->disp_moji_max_size * 10.0
                                                    : static_cast<double>(z->disp_moji_max_size);
        if (limit < hp || limit < wp) as_cells = true;
    } else if (z->disp_font_box_limit > wp) {
        as_cells = true;
    }
    int pen_color = 0;
    platform::Pen* old = xtov_select_pen(z, dc, t.color, t.style, t.layer, 0, &pen_color);
    // Without a pen nothing is drawn, the reference-point mark included.
    if (!old) return;
    const platform::ColorRef color = static_cast<platform::ColorRef>(pen_color);

    double box[8];
    if (as_cells) {
        // Cells and strokes show the slant, so their box keeps it. The face branches pass 0.0,
        // because they start at p1, which a slant would move sideways, and show the slant as
        // italic.
        xtov_text_box_view(z, index, box, 1.0);
        xtov_draw_text_cells(z, dc, box, index, t.count);
    } else if (slot_kind == 2) {
        xtov_text_box_view(z, index, box, 1.0);
        // Bit 2 asks for cells and bit 1 for the characters; both may be set, and with neither the
        // text stays blank.
        if (z->box_kanji & 2) xtov_draw_text_cells(z, dc, box, index, t.count);
        if (z->box_kanji & 1) {
            // Strokes start from the baseline corner p0 with sizes in drawing units, whereas faces
            // start from the top corner p1 with sizes in pixels.
            const int drawn = xtov_draw_kanji_strokes(z, dc, text.c_str(), box[0], box[1], w, h, sp,
                                                      rot, t.slant, t.color, 0, index, nullptr,
                                                      t.vertical);
            // Without glyph data cells stand in for the strokes, unless bit 2 has drawn them
            // already.
            if (!drawn && !(z->box_kanji & 2)) xtov_draw_text_cells(z, dc, box, index, t.count);
        }
    } else if (slot_kind == 1) {
        xtov_text_box_view(z, index, box, 1.0);
        if (!xtov_draw_ank_strokes(z, dc, text.c_str(), box[0], box[1], w, h, sp, rot, t.slant,
                                   t.color, 0, index, nullptr, t.vertical))
            xtov_draw_text_cells(z, dc, box, index, t.count);
    } else if (z->disp_mode == 1) {
        xtov_text_box_view(z, index, box, 0.0);
        // Text output ignores the raster operation, so in mode 1 the text is painted in the
        // background colour instead of the pen's.
        xtov_draw_text_gdi(z, dc, box[2], box[3], hp, wp, spp, rot, t.slant, z->back_color,
                           text.c_str(), face, bk_mode, natural, t.kind, slot, t.vertical);
    } else if (z->disp_mode == platform::ROP2_XORPEN) {
        xtov_text_box_view(z, index, box, 0.0);
        // False means that the bitmap was refused or could not be made; the text then appears as
        // cells.
        if (!face_text_through_bitmap(z, dc, box, t.count, t.slant, hp, wp, spp, rot, color,
                                      text.c_str(), face, bk_mode, natural, t.kind, slot,
                                      t.vertical))
            xtov_draw_text_cells(z, dc, box, index, t.count);
    } else {
        if (z->box_kanji & 2) {
            xtov_text_box_view(z, index, box, 1.0);
            xtov_draw_text_cells(z, dc, box, index, t.count);
        }
        if (z->box_kanji & 1) {
            xtov_text_box_view(z, index, box, 0.0);
            xtov_draw_text_gdi(z, dc, box[2], box[3], hp, wp, spp, rot, t.slant, color,
                               text.c_str(), face, bk_mode, natural, t.kind, slot, t.vertical);
        }
    }
    dc->select_pen(old);

    // The mark goes on the stored reference point, taken through the drawing transform, and not on
    // a corner of the box, since the alignment may put that point anywhere along the text.
    if (z->text_orgin_disp_sw == 1) {
        platform::Pen* prev = xtov_select_pen(z, dc, 7, 1, t.layer, 0, nullptr);
        if (prev) {
            double cx, cy;
            xtov_transform_point(z, t.x, t.y, &cx, &cy);
            const double sx = xtov_fn_mcxr(z, cx), sy = xtov_fn_mcyr(z, cy);
            const double r = z->text_orgin_disp_size;
            // The null brush leaves the inside of the circle open, so the text under it stays
            // visible.
            platform::Brush* old_brush = dc->select_brush(static_cast<platform::Brush*>(
                platform::stock_object(platform::StockObject::NullBrush)));
            // The right and bottom bounds of an ellipse are exclusive, hence the + 1: radius 3
            // around 100 passes 97 and 104 and covers 97 to 103, even on both sides.
            dc->ellipse(host_round_nearest(sx - r), host_round_nearest(sy - r),
                        host_round_nearest(sx + r + 1), host_round_nearest(sy + r + 1));
            dc->select_brush(old_brush);
            z->draw_counter += 2;
            dc->select_pen(prev);
        }
    }
}
