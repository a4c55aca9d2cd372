// Draws the drawings the detail plug-ins read beside their libraries:
//
//   KOUZAI_FIG.GYW  STEELFIG's panel pictures, one per section kind c
//                   (300 H section .. 304 rectangular hollow section) at
//                   x = (c - 300) * 500 mm, y = 0, 8 mm per panel column
//                   and 16 mm per panel row (21 columns by 18 rows): a
//                   small outline of every kind in the top band over the
//                   panel's hot spots (the chosen one framed), the kind's
//                   outline between the A field and the t/r fields, and
//                   the letters of its dimensions beside what they
//                   measure.
//   SLAB_KIGOU.GYW  SURABU's bar symbols D10, D13, D16, D19, D22 and D25,
//                   10 mm apart from left to right: each a small circle
//                   (its size on paper grows with the bar) and two short
//                   strokes, in a group of its own (1 to 6), with a text on
//                   layer 100 in the same group that names it; the text
//                   stands 0.5 mm below the circle's centre, the point put
//                   on a bar position.
//
//   SEIKEI.GYW      durira's SEIKEI mode pictures: mode k in the square
//                   from (20k, 0) to (20k + 20, 20), written into the
//                   second folder when one is given.
//
// One unit is one millimetre (unit factor 1) but in SLAB_KIGOU.GYW, where it
// is a thousandth of one; y grows down the sheet.  The
// outlines come from STEELFIG's own outline builder.  Built on request
// (target qv_make_plugin_drawings) and run by hand; its output is kept in
// data/system/plugins/detail:
//
//   cmake --build build/dev --target qv_make_plugin_drawings
//   build/dev/tools/qv_make_plugin_drawings data/system/plugins/detail data/system/plugins/sheets
#include <cmath>
#include <cstdio>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "platform/text/cp932.h"
#include "plugins/detail/steelfig/section_outline.h"

namespace {

constexpr double kColumn = 8, kRow = 16, kKindStep = 500;
constexpr int kPanelColumns = 21, kPanelRows = 18;
constexpr int kPictureLayer = 1;
constexpr int kBandColour = 7, kOutlineColour = 2, kLetterColour = 5, kNameColour = 7;

void drawing_line(ZumenRecord* z, double x1, double y1, double x2, double y2, int colour, int style = 1)
{
    xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, kPictureLayer, 0, colour, style);
}

void drawing_box(ZumenRecord* z, double x1, double y1, double x2, double y2, int colour)
{
    drawing_line(z, x1, y1, x2, y1, colour);
    drawing_line(z, x2, y1, x2, y2, colour);
    drawing_line(z, x2, y2, x1, y2, colour);
    drawing_line(z, x1, y2, x1, y1, colour);
}

// A text whose bottom-left corner is at (x, y); w and h one character.
void drawing_text(ZumenRecord* z, const char* utf8, double x, double y, double w, double h, int colour)
{
    const std::string text = platform::utf8_to_cp932(utf8);
    bool single = true;
    for (unsigned char c : text)
        if (c >= 0x80) single = false;
    xtov_set_text(z, nullptr, 0, 0, text.c_str(), single ? 5 : 6, x, y, w, h, 0, 0, 0, 0, kPictureLayer, 0, colour,
                  1);
}

void drawing_letter(ZumenRecord* z, const char* letter, double x, double y)
{
    drawing_text(z, letter, x, y, 3.5, 7, kLetterColour);
}

// Picture-sized dimensions of each kind (millimetres of the picture).
steelfig::SectionSettings picture_dimensions(int kind)
{
    steelfig::SectionSettings s;
    s.layer_on = s.colour_on = 1;
    s.layer = kPictureLayer;
    s.colour = kOutlineColour;
    switch (kind) {
    case steelfig::kHSection: s.a = 80, s.b = 40, s.t1 = 5, s.t2 = 7, s.r1 = 4; break;
    case steelfig::kAngle: s.a = 64, s.b = 40, s.t1 = 7, s.r1 = 6, s.r2 = 3; break;
    case steelfig::kChannel: s.a = 80, s.b = 34, s.t1 = 6, s.t2 = 8, s.r1 = 5, s.r2 = 3; break;
    case steelfig::kRoundPipe: s.a = s.b = 40, s.t1 = 5; break;
    default: s.a = 70, s.b = 40, s.t1 = 5, s.t2 = 5, s.r1 = 8; break;
    }
    return s;
}

// The same outlines small enough for the kinds' hot spots.
steelfig::SectionSettings band_dimensions(int kind)
{
    steelfig::SectionSettings s;
    switch (kind) {
    case steelfig::kHSection: s.a = 22, s.b = 16, s.t1 = 2, s.t2 = 3, s.r1 = 1; break;
    case steelfig::kAngle: s.a = 20, s.b = 16, s.t1 = 3, s.r1 = 2, s.r2 = 1; break;
    case steelfig::kChannel: s.a = 22, s.b = 12, s.t1 = 3, s.t2 = 3, s.r1 = 2, s.r2 = 1; break;
    case steelfig::kRoundPipe: s.a = s.b = 20, s.t1 = 2.5; break;
    default: s.a = 20, s.b = 16, s.t1 = 2.5, s.t2 = 2.5, s.r1 = 4; break;
    }
    return s;
}

void drawing_outline(ZumenRecord* z, int kind, double left, double top, steelfig::SectionSettings& s,
                     int colour = kOutlineColour)
{
    static steelfig::OutlineTable t;
    steelfig::build_outline(kind, s, {kPictureLayer, kOutlineColour}, 1.0, t);
    // The builder's y is negated (up the sheet): its bottom edge at top + a.
    const double dx = left, dy = top + s.a;
    for (int i = 0; i < t.count; ++i) {
        const steelfig::OutlineRow& r = t.rows[i];
        const steelfig::RowPoints p = steelfig::row_points(t, r);
        if (r.kind == steelfig::kOutlineArc)
            xtov_set_arc(z, nullptr, 0, 0, p.x1 + dx, p.y1 + dy, p.radius, r.angle_from, r.angle_to, kPictureLayer, 0,
                         colour, 1);
        else
            drawing_line(z, p.x1 + dx, p.y1 + dy, p.x2 + dx, p.y2 + dy, colour);
    }
}

void kind_picture(ZumenRecord* z, int kind)
{
    const double x0 = (kind - steelfig::kHSection) * kKindStep;
    drawing_box(z, x0, 0, x0 + kPanelColumns * kColumn, kPanelRows * kRow, kBandColour);
    // The top band: a small outline of each kind over its hot spot (4
    // columns each from half a column), the chosen one framed.
    drawing_line(z, x0, 2 * kRow, x0 + kPanelColumns * kColumn, 2 * kRow, kBandColour);
    for (int i = 0; i < 5; ++i) {
        const int k = steelfig::kHSection + i;
        const double left = x0 + (0.5 + 4 * i) * kColumn;
        steelfig::SectionSettings small = band_dimensions(k);
        drawing_outline(z, k, left + (4 * kColumn - small.b) / 2, kRow - small.a / 2, small, kNameColour);
        if (k == kind) drawing_box(z, left + 1, 2, left + 4 * kColumn - 1, 2 * kRow - 2, 1);
    }
    steelfig::SectionSettings s = picture_dimensions(kind);
    // Between the A field (up to column 6) and the t/r fields (from 12).
    const double left = x0 + 7 * kColumn + (5 * kColumn - s.b) / 2, top = 2.5 * kRow;
    drawing_outline(z, kind, left, top, s);
    const double bottom = top + s.a, right = left + s.b;
    // B under the outline, A at its left (not for the pipe: its B is the
    // diameter).
    drawing_line(z, left, bottom + 4, right, bottom + 4, kLetterColour, 2);
    drawing_letter(z, "B", (left + right) / 2 - 2, bottom + 13);
    if (kind != steelfig::kRoundPipe) {
        drawing_line(z, left - 4, top, left - 4, bottom, kLetterColour, 2);
        drawing_letter(z, "A", left - 10, (top + bottom) / 2 + 3);
    }
    const double mid = (top + bottom) / 2;
    switch (kind) {
    case steelfig::kHSection:
        drawing_letter(z, "t1", (left + right) / 2 + 4, mid + 3);
        drawing_letter(z, "t2", right + 2, top + 7);
        drawing_letter(z, "r1", (left + right) / 2 + 5, top + s.t2 + 12);
        break;
    case steelfig::kAngle:
        drawing_letter(z, "t1", left + s.t1 + 2, top + 10);
        drawing_letter(z, "r1", left + s.t1 + 4, bottom - s.t1 - 6);
        drawing_letter(z, "r2", right + 2, bottom - 4);
        break;
    case steelfig::kChannel:
        drawing_letter(z, "t1", left + s.t1 + 2, mid + 3);
        drawing_letter(z, "t2", right + 2, top + 7);
        drawing_letter(z, "r1", left + s.t1 + 4, top + s.t2 + 14);
        drawing_letter(z, "r2", right + 2, top + 16);
        break;
    case steelfig::kRoundPipe: drawing_letter(z, "t1", right + 2, mid + 3); break;
    default:
        drawing_letter(z, "t1", right + 2, mid + 3);
        drawing_letter(z, "t2", right + 2, top + 7);
        drawing_letter(z, "r1", right + 2, bottom + 2);
        break;
    }
}

bool write_drawing(const std::string& path, void (*draw)(ZumenRecord*), double unit = 1.0)
{
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    z->plot_scale = unit;
    // Full size: text sizes are the picture's millimetres.
    z->print_scale = 1.0;
    draw(z);
    const int ok = xtov_write(z, path.c_str(), 0, 0);
    ymor_unlock(h);
    ymor_close(h);
    if (ok != 1) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok == 1;
}

// SURABU's bar symbols, a thousandth of a millimetre a unit (their sizes
// are fractions of a millimetre).
constexpr double kSymbolUnit = 0.001;

void slab_symbols(ZumenRecord* z)
{
    constexpr double mm = 1 / kSymbolUnit;
    struct Bar {
        const char* name;
        double radius;  // paper mm
    };
    static const Bar bars[] = {{"D10", 0.45}, {"D13", 0.55}, {"D16", 0.65}, {"D19", 0.75}, {"D22", 0.85},
                               {"D25", 0.95}};
    constexpr int kSymbolLayer = 1, kNameLayer = 100, kSymbolColour = 1;
    for (int i = 0; i < 6; ++i) {
        const int group = i + 1;
        const double cx = 10.0 * i * mm, cy = 0, r = bars[i].radius * mm;
        xtov_set_arc(z, nullptr, 0, 0, cx, cy, r, 0, 360, kSymbolLayer, group, kSymbolColour, 1);
        // The two strokes across the circle's upper right and lower left.
        const double d = r * 0.7071067811865476;
        xtov_set_line(z, nullptr, 0, 0, cx + 0.4 * d, cy - 1.6 * d, cx + 1.6 * d, cy - 0.4 * d, kSymbolLayer, group,
                      kSymbolColour, 1);
        xtov_set_line(z, nullptr, 0, 0, cx - 1.6 * d, cy + 0.4 * d, cx - 0.4 * d, cy + 1.6 * d, kSymbolLayer, group,
                      kSymbolColour, 1);
        xtov_set_text(z, nullptr, 0, 0, bars[i].name, 5, cx, cy + 0.5 * mm, mm, mm, 0, 0, 0, 0, kNameLayer, group,
                      kSymbolColour, 1);
    }
}

void section_pictures(ZumenRecord* z)
{
    for (int kind = steelfig::kHSection; kind <= steelfig::kHollow; ++kind) kind_picture(z, kind);
}

// SEIKEI's ten mode pictures, each in its 20 x 20 square: the figure in
// colour 2, the reference in colour 7 and arrows in colour 5.
void seikei_pictures(ZumenRecord* z)
{
    auto l = [z](int k, double x1, double y1, double x2, double y2, int colour, int style = 1) {
        drawing_line(z, 20.0 * k + x1, y1, 20.0 * k + x2, y2, colour, style);
    };
    auto box = [&](int k, double x1, double y1, double x2, double y2, int colour, int style = 1) {
        l(k, x1, y1, x2, y1, colour, style);
        l(k, x2, y1, x2, y2, colour, style);
        l(k, x2, y2, x1, y2, colour, style);
        l(k, x1, y2, x1, y1, colour, style);
    };
    auto arrow = [&](int k, double x1, double y1, double x2, double y2) {
        l(k, x1, y1, x2, y2, 5);
        const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        l(k, x2, y2, x2 - 3 * ux + 2 * uy, y2 - 3 * uy - 2 * ux, 5);
        l(k, x2, y2, x2 - 3 * ux - 2 * uy, y2 - 3 * uy + 2 * ux, 5);
    };
    // 0: the walk around a figure: a square, its corners marked.
    box(0, 4, 4, 16, 16, 2);
    for (const double c : {4.0, 16.0}) l(0, c - 1.5, 4, c + 1.5, 4, 5), l(0, c - 1.5, 16, c + 1.5, 16, 5);
    // 1: one side between two walls.
    l(1, 4, 3, 4, 17, 7), l(1, 16, 3, 16, 17, 7), l(1, 4, 10, 16, 10, 2);
    // 2: a side parallel to the reference.
    l(2, 2, 16, 18, 16, 7, 2), l(2, 4, 7, 16, 7, 2), arrow(2, 10, 9, 10, 14);
    // 3: a face laid onto the reference.
    l(3, 2, 17, 18, 17, 7, 2), l(3, 5, 5, 5, 15, 2), l(3, 15, 5, 15, 15, 2), l(3, 5, 15, 15, 15, 2);
    // 4: one side moved with its neighbours stretching.
    l(4, 4, 17, 4, 8, 2), l(4, 16, 17, 16, 8, 2), l(4, 4, 8, 16, 8, 2), arrow(4, 10, 8, 10, 2);
    // 5: a figure turned in place.
    l(5, 10, 3, 17, 10, 2), l(5, 17, 10, 10, 17, 2), l(5, 10, 17, 3, 10, 2), l(5, 3, 10, 10, 3, 2);
    l(5, 2, 19, 18, 19, 7, 2);
    // 6: a figure turned and moved onto the reference.
    box(6, 5, 3, 13, 11, 2), arrow(6, 9, 12, 9, 16), l(6, 2, 18, 18, 18, 7, 2);
    // 7: a figure moved along or across.
    box(7, 2, 6, 8, 12, 2), arrow(7, 10, 9, 18, 9), arrow(7, 5, 13, 5, 18);
    // 8: a figure moved anywhere.
    box(8, 2, 11, 8, 17, 2), arrow(8, 10, 10, 17, 3);
    // 9: joined lines grouped into one figure.
    box(9, 2, 2, 18, 18, 5, 2);
    l(9, 5, 14, 8, 6, 2), l(9, 8, 6, 12, 14, 2), l(9, 12, 14, 15, 6, 2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DETAIL_FOLDER [SHEETS_FOLDER]\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool sections = write_drawing(folder + "KOUZAI_FIG.GYW", section_pictures);
    const bool symbols = write_drawing(folder + "SLAB_KIGOU.GYW", slab_symbols, kSymbolUnit);
    bool ok = sections && symbols;
    if (argc == 3) ok = write_drawing(std::string(argv[2]) + "/SEIKEI.GYW", seikei_pictures) && ok;
    return ok ? 0 : 1;
}
