/*
 * Computes the lines of both splice views from a record and its layout, keeping nothing between
 * calls. Each view works out one quarter or half of the symmetric joint and leaves the rest to
 * figure_add, which appends the mirror images. Both take the number, pitch and plate length of the
 * flange bolts from flange_bolts_of, so the two views agree. The lists stay centred on the joint:
 * reference_shift only returns an offset, which the caller has to apply.
 */
#include "plugins/detail/beamjoint/splice_figure.h"

#include "plugins/detail/beamjoint/splice_rules.h"

namespace beamjoint {

namespace {

// The mirror must fit the line. One that already crosses an axis evenly must not be mirrored about
// that axis, or it would lie in the list twice.
enum SpliceMirror : int { kAlone, kMirrorV, kMirrorH, kFourFold };

// A line with its images: about x = 0 (v), about y = 0 (h), or all three.
void figure_add(std::vector<FigureLine>& out, double x1, double y1, double x2, double y2, int mirror,
                int style = kSolidStyle)
{
    out.push_back({x1, y1, x2, y2, style});
    if (mirror == kMirrorV || mirror == kFourFold) out.push_back({-x1, y1, -x2, y2, style});
    if (mirror == kMirrorH || mirror == kFourFold) out.push_back({x1, -y1, x2, -y2, style});
    if (mirror == kFourFold) out.push_back({-x1, -y1, -x2, -y2, style});
}

void figure_cross(std::vector<FigureLine>& out, double x, double y, double r, int mirror)
{
    figure_add(out, x, y - r, x, y + r, mirror);
    figure_add(out, x - r, y, x + r, y, mirror);
}

}  // namespace

std::vector<FigureLine> web_figure(const SpliceRecord& s, const SpliceLayout& l)
{
    std::vector<FigureLine> out;
    const double a = l.gap / 2, L = l.length / 2, D = s.depth / 2, tf = s.flange_thickness;
    const double t_out = s.outer_plate_thickness, t_in = s.inner_plate_thickness, r = s.bolt_diameter / 2.0;
    figure_add(out, a, D, L, D, kFourFold);
    figure_add(out, a, D, a, D - tf, kFourFold);
    figure_add(out, a, D - tf, L, D - tf, kFourFold);
    // y_w is where the visible beam end at the web begins: the inside of the flange, or the inner
    // plate's surface when there is one.
    double y_w = D - tf;
    if (s.inner_plate_on) {
        figure_add(out, a, D - tf, a, D - tf - t_in, kFourFold, kDottedStyle);
        y_w = D - tf - t_in;
    }
    // Half the web plate's length. With a gap of 10, end distance 40 and two columns 70 apart it
    // is 5 + 40 + 70 + 40 = 155, with bolts at 45 and 115.
    const double p_x = a + s.web_end_distance + (s.web_columns - 1) * s.web_pitch_across + s.web_end_distance;
    // Half the web plate's height. Three bolts 120 apart with edge distance 40 give (240 + 80) / 2
    // = 160, so the bolts sit at 120, 0 and -120.
    const double p_y = ((s.web_bolts_per_column - 1) * s.web_pitch_along + 2 * s.web_edge_distance) / 2;
    if (s.web_plate_on) {
        figure_add(out, a, y_w, a, p_y, kFourFold);
        figure_add(out, a, p_y, a, -p_y, kMirrorV, kDottedStyle);
    } else {
        figure_add(out, a, y_w, a, -y_w, kMirrorV);
    }
    figure_add(out, -p_x, p_y, p_x, p_y, kAlone);
    figure_add(out, -p_x, -p_y, p_x, -p_y, kAlone);
    figure_add(out, -p_x, p_y, -p_x, -p_y, kAlone);
    figure_add(out, p_x, p_y, p_x, -p_y, kAlone);
    for (int i = 0; i < s.web_columns; ++i) {
        const double x = a + s.web_end_distance + i * s.web_pitch_across;
        for (int j = 0; j < s.web_bolts_per_column; ++j)
            figure_cross(out, x, p_y - s.web_edge_distance - j * s.web_pitch_along, r, kMirrorV);
    }
    const FlangeBolts fb = flange_bolts_of(s, l.gap);
    const double f_x = fb.plate_half_length;
    // The bolt strokes stand out 15 mm beyond the outermost surfaces; each plate drawn below moves
    // its own end further out.
    double y_top = D + 15, y_bot = D - tf - 15;
    if (s.outer_plate_on) {
        figure_add(out, -f_x, D + t_out, f_x, D + t_out, kMirrorH);
        figure_add(out, f_x, D + t_out, f_x, D, kFourFold);
        figure_add(out, -a, D, a, D, kMirrorH);
        y_top = D + t_out + 15;
    }
    if (s.inner_plate_on) {
        figure_add(out, -f_x, D - tf - t_in, f_x, D - tf - t_in, kMirrorH);
        figure_add(out, f_x, D - tf - t_in, f_x, D - tf, kFourFold);
        figure_add(out, -a, D - tf, a, D - tf, kMirrorH);
        y_bot = D - tf - t_in - 15;
    }
    if (s.outer_plate_on || s.inner_plate_on) {
        for (int i = 0; i < fb.count; ++i) {
            const double x = a + s.flange_end_distance + i * fb.pitch;
            figure_add(out, x, y_top, x, y_bot, kFourFold);
        }
    }
    return out;
}

std::vector<FigureLine> flange_figure(const SpliceRecord& s, const SpliceLayout& l)
{
    std::vector<FigureLine> out;
    const double a = l.gap / 2, L = l.length / 2, B = s.width / 2, tw2 = s.web_thickness / 2;
    const double r = s.bolt_diameter / 2.0;
    const FlangeBolts fb = flange_bolts_of(s, l.gap);
    figure_add(out, L, B, a, B, kFourFold);
    figure_add(out, L, tw2, a, tw2, kFourFold, kDottedStyle);
    if (s.outer_plate_on) {
        figure_add(out, a, B, a, -B, kMirrorV, kDottedStyle);
        figure_add(out, fb.plate_half_length, B, fb.plate_half_length, -B, kMirrorV);
        figure_add(out, -a, B, a, B, kMirrorH);
    } else {
        figure_add(out, a, B, a, -B, kMirrorV);
        if (s.inner_plate_on) figure_add(out, -a, B, a, B, kMirrorH);
    }
    // Without flange plates there is nothing to bolt, so the plan ends with the beam outlines.
    if (!s.outer_plate_on && !s.inner_plate_on) return out;
    const double g_in = s.gauge_g1 / 2, g_out = s.gauge_g1 / 2 + s.gauge_g2;
    for (int i = 0; i < fb.count; ++i) {
        const double x = a + s.flange_end_distance + i * fb.pitch;
        switch (s.flange_row_kind) {
        // Staggered bolts alternate between the two gauge lines, starting with the inner one, so
        // each position along the beam has one bolt per quarter instead of two.
        case kStaggered: figure_cross(out, x, i % 2 == 0 ? g_in : g_out, r, kFourFold); break;
        case kTwoRows:
            figure_cross(out, x, g_in, r, kFourFold);
            figure_cross(out, x, g_out, r, kFourFold);
            break;
        default: figure_cross(out, x, g_in, r, kFourFold); break;
        }
    }
    return out;
}

std::vector<FigureLine> splice_figure(int kind, const SpliceRecord& r, const SpliceLayout& l)
{
    return kind == kFlangeFigure ? flange_figure(r, l) : web_figure(r, l);
}

FigureShift reference_shift(int kind, const SpliceRecord& r, const SpliceLayout& l)
{
    // An origin outside 0 to 8 counts as the centre, 4, for which the shift is zero.
    const int origin = l.origin < 0 || l.origin > 8 ? 4 : l.origin;
    const double L = l.length / 2, H = kind == kFlangeFigure ? r.width / 2 : r.depth / 2;
    const int c = origin % 3, k = origin / 3;
    // The shift is opposite to the point's position: for origin 0, length 1000 and depth 400 it is
    // (500, 200), which brings the corner (-500, -200) to (0, 0).
    return {c == 0 ? L : c == 2 ? -L : 0, k == 0 ? H : k == 2 ? -H : 0};
}

}  // namespace beamjoint
