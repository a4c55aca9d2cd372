// TOORISIN: the structural axis grid of a plan in one placement: axis
// lines at the X and Y pitches, circled captions at the chosen ends and a
// chained dimension with its overall dimension along each captioned side,
// previewed at the cursor and placed with one click.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/utility/textdraft/drafting/dimension_geometry.h"
#include "plugins/utility/textdraft/drafting/drafting_commands.h"
#include "plugins/utility/textdraft/drafting/grid_layout.h"

namespace textdraft {

namespace {

// The grid is written by one routine, grid_write, which runs twice for a placement: first behind
// the drawing's end as a preview dragged at the cursor, then at the clicked point as real
// primitives. It turns pitch texts and paper sizes into drawing units, checks that the result
// fits, and hands the work to a GridWriter that chains the primitives one behind another. GridRun
// holds the settings and the host's strings and text set for the whole command; axis_grid loads,
// saves and frees them. The panel returns after a placement, a refusal or a cancelled click.
constexpr int kGridSizeButton = 101;
// Pitches beyond this count are not read from the text, which bounds the loop in grid_pitches for
// very long input.
constexpr int kGridMostPitches = 500;

// State of one run of the command. The pitch texts and the text set come from the host and must go
// back to it, which axis_grid does at its end; copying a GridRun copies only the pointers.
struct GridRun {
    char* x_dist = nullptr;
    char* y_dist = nullptr;
    int32_t x_dup = 1, y_dup = 1, cap_style = 0;
    // A side gets captions and a dimension chain when its flag is exactly 1.
    int32_t cap_left = 1, cap_top = 0, cap_right = 0, cap_bottom = 1;
    int32_t text_col = 4, line_col = 2, cap_col = 4, dim_line_col = 1, dim_maru_col = 5;
    // Lengths on paper in millimetres. grid_write turns them into drawing units with the drawing
    // scale and the unit factor, so they print at the same size at any scale.
    double dasi = 30.0, foot_mm = 0.0, belly_mm = 6.0, maru_mm = 0.3;
    TextParamSet* set = nullptr;
    // The corner where the first X axis and the first Y axis meet. The grid extends to larger x
    // and to smaller y from here, since y decreases towards the top.
    DimPoint origin;
    // Handed to the host's add calls as the drawing context; axis_grid leaves it null so that
    // nothing is drawn while the grid is written.
    HostDC dc = nullptr;
};

// Ties a stored key to a field and its fallback. Reading and writing share the table, so a key
// cannot be loaded under one name and saved under another.
struct GridIntKey {
    const char* key;
    int32_t GridRun::*value;
    double fallback;
};
const GridIntKey kGridInts[] = {
    {"x_dist_dup", &GridRun::x_dup, 1},           {"y_dist_dup", &GridRun::y_dup, 1},
    {"toori_cap_style", &GridRun::cap_style, 0},  {"toori_cap_pos_left", &GridRun::cap_left, 1},
    {"toori_cap_pos_top", &GridRun::cap_top, 0},  {"toori_cap_pos_right", &GridRun::cap_right, 0},
    {"toori_cap_pos_bottom", &GridRun::cap_bottom, 1}, {"text_colnum", &GridRun::text_col, 4},
    {"toori_line_colnum", &GridRun::line_col, 2}, {"toori_cap_colnum", &GridRun::cap_col, 4},
    {"dim_line_colnum", &GridRun::dim_line_col, 1}, {"dim_maru_colnum", &GridRun::dim_maru_col, 5},
};
struct GridRealKey {
    const char* key;
    double GridRun::*value;
    double fallback;
};
const GridRealKey kGridReals[] = {
    {"toori_dasi_pdist", &GridRun::dasi, 30.0},
    {"dim_dasi_pdist1", &GridRun::foot_mm, 0.0},
    {"dim_dasi_pdist2", &GridRun::belly_mm, 6.0},
    {"dim_maru_pradius", &GridRun::maru_mm, 0.3},
};

// The pitches of a pitch text in drawing units (at most 500).
std::vector<double> grid_pitches(const char* text, double unit)
{
    std::vector<double> out;
    if (text == nullptr) return out;
    const size_t n = std::strlen(text) + 1;
    // The tokens are taken out of a private copy, since the host call gets a writable buffer. The
    // token buffer is longer than the whole text, so a text that is one single token still fits.
    std::vector<char> line(text, text + n), token(n + 1, '\0');
    while (static_cast<int>(out.size()) < kGridMostPitches) {
        plugkit::host<&Xproc::host_take_token>(line.data(), token.data());
        // An empty token means that the text is used up; an empty text therefore gives no pitches.
        if (token[0] == '\0') break;
        char* end = nullptr;
        const double v = std::strtod(token.data(), &end);
        // A token that does not start with a finite number counts as a pitch of 0 and is not
        // dropped, so later pitches keep their places. Tokens 8000 and 6000 with a unit of 2 give
        // 4000 and 3000.
        out.push_back(std::isfinite(v) && end != token.data() ? v / unit : 0.0);
    }
    return out;
}

// One grid write: every primitive takes the index of the one before.
struct GridWriter {
    GridRun& r;
    ZumenRecord* z;
    // Position handed to the next add call: the negated index of the primitive to write behind.
    int index;
    // Groups of the axis lines and of the captions. grid_write replaces these starting values with
    // free groups once the grid is known to fit.
    int ga = 1, gc = 1;
    GridMeasures m;
    // Text height and radius of the stop circles at the dimension ends, both in drawing units. A
    // radius of 0 leaves the circles out.
    double h = 0, paper_r = 0;

    // A failed add returns a negative index and is ignored here, so the next primitive goes behind
    // the last one that was written. After index 120 the position is -120.
    void chain(int i)
    {
        if (i >= 0) index = -i;
    }
    // Returns the new index, or the host's negative result, so that text_on can put a dimension
    // text on the line.
    int line(DimPoint a, DimPoint b, int group, int colour, int style)
    {
        const int i = plugkit::host<&Xproc::host_add_line>(z, r.dc, index, a.x, a.y, b.x, b.y, z->active_layer, group,
                                                            colour, style);
        chain(i);
        return i;
    }
    void circle(DimPoint c, double radius, int group, int colour)
    {
        chain(plugkit::host<&Xproc::host_add_arc>(z, r.dc, index, c.x, c.y, radius, 0.0, 360.0, z->active_layer,
                                                  group, colour, 1));
    }
    // The circle and its text share the centre and the group gc, while their colours are set
    // separately.
    void caption(DimPoint c, const std::string& text)
    {
        circle(c, m.radius, gc, r.cap_col);
        const TextParamSet* s = r.set;
        chain(plugkit::host<&Xproc::host_add_text>(z, r.dc, index, text.c_str(), -1, c.x, c.y, h, h,
                                                   double(s->dzumen), s->azumen, s->szumen, 5, z->active_layer, gc,
                                                   r.text_col, 1));
    }
    void text_on(int line_index)
    {
        // Without a line there is nothing to measure, so a failed add leaves out the text as well.
        if (line_index < 0) return;
        chain(plugkit::host<&Xproc::dim_place_text_on_line>(z, r.dc, r.set, line_index, 120.0));
    }

    // Draws one vertical axis with its captions; t is the axis number counted from 0. With oy 0,
    // height 6000 and extend 300 the line runs from y -6300 to y 300.
    void x_axis(double x, long t)
    {
        const double top = m.oy - m.height - m.extend, bottom = m.oy + m.extend;
        line({x, top}, {x, bottom}, ga, r.line_col, 4);
        const std::string text = grid_caption(r.cap_style, true, t);
        // The centre lies one radius past the gap m.off, so the edge of the circle, and not its
        // centre, is m.off away from the end of the axis.
        if (r.cap_top == 1) caption({x, top - m.off - m.radius}, text);
        if (r.cap_bottom == 1) caption({x, bottom + m.off + m.radius}, text);
    }
    // The horizontal counterpart of x_axis, with captions to the left and right and the caption
    // text asked for in the other direction.
    void y_axis(double y, long t)
    {
        const double left = m.ox - m.extend, right = m.ox + m.width + m.extend;
        line({left, y}, {right, y}, ga, r.line_col, 4);
        const std::string text = grid_caption(r.cap_style, false, t);
        if (r.cap_left == 1) caption({left - m.off - m.radius, y}, text);
        if (r.cap_right == 1) caption({right + m.off + m.radius, y}, text);
    }

    void dimension_chain(const GridSide& side, const std::vector<double>& pitches, long repeats)
    {
        // A side whose pitches are not repeated at all has no chain.
        if (repeats < 1) return;
        // The y difference is negated because drawing y grows downwards while the angle is
        // measured with y upwards. The result is in degrees and is turned into radians for the
        // frame.
        const double dx = side.x1 - side.x0, dy = -(side.y1 - side.y0);
        const double L = std::hypot(dx, dy);
        DimFrame f;
        f.start = {side.x0, side.y0};
        f.theta = plugkit::vector_angle(dx, dy) / 180.0 * plugkit::pi_value();
        f.side = side.sign;
        // Local coordinates: a runs along the side from its start and c is the distance away from
        // it, so the code below is the same for all four sides.
        auto at = [&](double a, double c) { return c155_local_to_world(f, a, c); };
        const int gd = plugkit::first_free_group(1);
        // The dimension texts take their group from the text set, so it has to be set before the
        // first text_on call.
        r.set->group = plugkit::first_free_group(1);
        const std::vector<double> p = grid_axis_positions(pitches, repeats);
        const size_t j = p.size();
        // Distance of the overall dimension line from the side; the partial dimensions lie nearer,
        // at m.foot.
        const double fb = m.foot + m.belly;
        // At distance 0 the two end lines would have no length, so they are left out.
        if (fb != 0) {
            line(at(0, 0), at(0, fb), gd, r.dim_line_col, 1);
            line(at(L, 0), at(L, fb), gd, r.dim_line_col, 1);
        }
        // With a belly of 0 the overall line would lie on top of the partial ones and is skipped.
        // With two axes or fewer there are no partial dimensions to add, so it is drawn in any
        // case and the chain ends there.
        if (m.belly != 0 || j <= 2) {
            text_on(line(at(0, fb), at(L, fb), gd, r.dim_line_col, 1));
            if (paper_r != 0) {
                circle(at(0, fb), paper_r, gd, r.dim_maru_col);
                circle(at(L, fb), paper_r, gd, r.dim_maru_col);
            }
            if (j <= 2) return;
        }
        // Positions 0, 3000 and 7000 give two partial dimensions, 3000 and 4000 long, inside the
        // overall one of 7000.
        for (size_t k = 1; k < j; ++k) {
            // Only inner axes need a leg here; the first and last are already covered by the
            // longer end lines drawn above.
            if (k < j - 1 && m.foot != 0) line(at(p[k], 0), at(p[k], m.foot), gd, r.dim_line_col, 1);
            text_on(line(at(p[k - 1], m.foot), at(p[k], m.foot), gd, r.dim_line_col, 1));
            if (paper_r != 0) {
                circle(at(p[k - 1], m.foot), paper_r, gd, r.dim_maru_col);
                // A span draws the circle at its start and only the last span adds one at its end,
                // so neighbouring spans do not draw the same circle twice.
                if (k == j - 1) circle(at(p[k], m.foot), paper_r, gd, r.dim_maru_col);
            }
        }
    }
};

// Writes one whole grid from the index; false (nothing written, the
// warning sound) for a grid that would not fit the drawing.
bool grid_write(GridRun& r, int first)
{
    ZumenRecord* z = plugkit::drawing();
    // Left before the attributes are pushed, so there is nothing to pop on this way out.
    if (r.set == nullptr) return false;
    // Paired with a pop on both ways out below; a new early return needs one too.
    plugkit::push_attributes();
    plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", r.set, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    // Unit factor and scale fall back to 1 when they are not positive, so the divisions and
    // products below stay usable.
    const double u = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1.0;
    const double k = plugkit::drawing_scale() > 0 ? plugkit::drawing_scale() : 1.0;
    const std::vector<double> px = grid_pitches(r.x_dist, u), py = grid_pitches(r.y_dist, u);
    // Sums of one round of pitches; the repeats are multiplied in further down.
    double sx = 0, sy = 0;
    for (double v : px) sx += v;
    for (double v : py) sy += v;
    // The braces fill the members in the order they are declared in GridWriter, so a member added
    // there in the middle shifts these values.
    GridWriter w{r, z, -first, 1, 1, GridMeasures{}, 0, 0};
    w.h = r.set->hzumen;
    GridMeasures& m = w.m;
    m.ox = r.origin.x;
    m.oy = r.origin.y;
    // Half the diagonal of a box three text heights wide and one high, so a caption of that size
    // just fits the circle. A height of 100 gives about 158.
    m.radius = std::sqrt(10.0) / 2 * w.h;
    // Paper millimetres times the scale, over the unit factor: 30 at a scale of 100 and a unit of
    // 1 is 3000.
    m.extend = r.dasi / u * k;
    m.foot = r.foot_mm / u * k;
    m.belly = r.belly_mm / u * k;
    w.paper_r = r.maru_mm / u * k;
    // The foot and the belly are part of the gap, so longer dimension legs push the captions
    // outwards.
    m.off = m.radius + w.h + m.foot + m.belly;
    // Pitches of 3000 and 4000 repeated twice give a width of 14000.
    m.width = r.x_dup * sx;
    m.height = r.y_dup * sy;
    // Tested before the first primitive is added, so a refusal leaves no half-written grid; the
    // attributes are restored before the warning.
    if (!grid_fits(m, grid_axis_count(px.size(), r.x_dup), grid_axis_count(py.size(), r.y_dup))) {
        plugkit::pop_attributes();
        plugkit::warning_sound();
        return false;
    }
    w.ga = plugkit::first_free_group(1);
    w.gc = plugkit::first_free_group(1);
    const std::vector<double> xs = grid_axis_positions(px, r.x_dup), ys = grid_axis_positions(py, r.y_dup);
    for (size_t t = 0; t < xs.size(); ++t) w.x_axis(m.ox + xs[t], static_cast<long>(t));
    // Subtracted, because later Y axes lie higher up, at smaller y.
    for (size_t t = 0; t < ys.size(); ++t) w.y_axis(m.oy - ys[t], static_cast<long>(t));
    // Indexed by the side number, so the order left, bottom, right, top has to match the values
    // from kGridLeft to kGridTop.
    const int32_t flags[4] = {r.cap_left, r.cap_bottom, r.cap_right, r.cap_top};
    for (int side = kGridLeft; side <= kGridTop; ++side) {
        if (flags[side] != 1) continue;
        const GridSide s = grid_side(m, side);
        // A side measured along X takes the X pitches and repeats, the others those of Y.
        w.dimension_chain(s, s.x_pitches ? px : py, s.x_pitches ? r.x_dup : r.y_dup);
    }
    plugkit::pop_attributes();
    return true;
}

// The panel gets the address of the string pointer, so the field can end up holding another
// string; saving and freeing therefore go through the pointer in GridRun and not through an
// earlier copy of it.
void grid_text_field(int row, char** text)
{
    plugkit::host<&Xproc::panel_add_control>(row, 0, plugkit::panel_columns() - 1, 11, 11,
                                             static_cast<const char*>(nullptr), 0.0, 0.0, 0.0, 0.0,
                                             static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, 0,
                                             -1.0, 0.0, 0.0, 0.0);
}

// The swatch and the number field edit the same value, within 1 to 15.
void grid_colour_row(int row, const char* label, int32_t* value)
{
    plugkit::add_control(row, 0, 5, plugkit::kPushButton, 0, label, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(row, 6, 8, 16, -1, nullptr, 0, 0, 1, 15, value, nullptr, 0);
    plugkit::add_control(row, 9, 11, 11, 1, nullptr, 1, 0, 1, 15, value, nullptr, 0);
}

void grid_build_panel(GridRun& r)
{
    plugkit::panel_open(17);
    const int w = plugkit::panel_columns();
    plugkit::add_control(0, 0, w - 1, plugkit::kPushButton, 1, "\x92\xCA\x82\xE8\x90" "c" /* 通り芯 */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::add_int_row(1, "\x8C\xC2\x90\x94" /* 個数 */, 1, nullptr, 0, 0, &r.x_dup, &r.y_dup, 0, 2147483647.0, 1,
                         -1, 1, 0, 9, 0);
    plugkit::add_control(1, 10, 15, plugkit::kPushButton, 98, "X-\xCB\xDF\xAF\xC1" /* X-ﾋﾟｯﾁ */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    grid_text_field(2, &r.x_dist);
    plugkit::add_int_row(3, "\x8C\xC2\x90\x94" /* 個数 */, 1, nullptr, 0, 0, &r.y_dup, &r.x_dup, 0, 2147483647.0, 1,
                         -1, 1, 0, 9, 0);
    plugkit::add_control(3, 10, 15, plugkit::kPushButton, 98, "Y-\xCB\xDF\xAF\xC1" /* Y-ﾋﾟｯﾁ */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    grid_text_field(4, &r.y_dist);
    // The four check boxes are laid out like the sides of the grid: top above, left and right in
    // the middle row, bottom below.
    plugkit::add_control(5, 5, 8, 6, 1, "\x8F\xE3" /* 上 */, 1, 0, 0, 1, &r.cap_top, nullptr, 0);
    plugkit::add_control(6, 1, 4, 6, 1, "\x8D\xB6" /* 左 */, 1, 0, 0, 1, &r.cap_left, nullptr, 0);
    plugkit::add_control(6, 9, 12, 6, 1, "\x89" "E" /* 右 */, 1, 0, 0, 1, &r.cap_right, nullptr, 0);
    plugkit::add_control(7, 5, 8, 6, 1, "\x89\xBA" /* 下 */, 1, 0, 0, 1, &r.cap_bottom, nullptr, 0);
    const char* styles[3] = {"X1,Y1...", "A,B,C...", "1,2,3..."};
    // The button number is the value stored in cap_style and passed on to grid_caption, so the
    // order of these labels matters.
    for (int i = 0; i < 3; ++i)
        plugkit::add_control(5 + i, w - 10, w - 1, plugkit::kRadioButton, 1, styles[i], i, 0, 0, 0, &r.cap_style,
                             nullptr, 0);
    plugkit::add_control(8, 0, 11, plugkit::kPushButton, 1, "\x95\xB6\x8E\x9A\x83T\x83" "C\x83Y" /* 文字サイズ */, 0, 0,
                         0, 0, nullptr, nullptr, kGridSizeButton);
    // Bound to the drawing itself and not to GridRun: editing it changes the drawing's own print
    // scale, and it is not among the settings saved here.
    plugkit::add_real_row(8, "\x8Fk\x8E\xDA" /* 縮尺 */, 1, nullptr, 0, 0, &plugkit::drawing()->print_scale, nullptr,
                          0, plugkit::kLargest, 0, -1, 1, 12, 23, 0, false);
    grid_colour_row(9, "\x95\xB6\x8E\x9A" /* 文字 */, &r.text_col);
    grid_colour_row(10, "\x92\xCA\x82\xE8\x90" "c" /* 通り芯 */, &r.line_col);
    grid_colour_row(11, "\x90\xA1\x96@\x90\xFC" /* 寸法線 */, &r.dim_line_col);
    grid_colour_row(12, "\x8A\xDB\x8E~\x82\xDF" /* 丸止め */, &r.dim_maru_col);
    plugkit::add_real_row(13, "\x90" "c\x89\x84\x92\xB7" /* 芯延長 */, 1, nullptr, 0, 0, &r.dasi, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, 11, 0, false);
    plugkit::add_real_row(14, "\x90\xA1\x96@\x91\xAB" /* 寸法足 */, 1, nullptr, 0, 0, &r.foot_mm, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, 11, 0, false);
    plugkit::add_real_row(15, "\x90\xA1\x96@\x95\xA0" /* 寸法腹 */, 1, nullptr, 0, 0, &r.belly_mm, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, 11, 0, false);
    plugkit::add_real_row(16, "\x8A\xDB\x8E~\x82\xDF" /* 丸止め */, 1, nullptr, 0, 0, &r.maru_mm, nullptr, 0,
                          plugkit::kLargest, 0, -1, 1, 0, 11, 0, false);
}

void grid_read_settings(GridRun& r)
{
    // The string is allocated by the host, with 8000 as the default for a first run; axis_grid
    // frees it.
    r.x_dist = plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), "x_dist_char",
                                                                 static_cast<const char*>(nullptr),
                                                                 static_cast<const char*>(nullptr), "8000");
    r.y_dist = plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), "y_dist_char",
                                                                 static_cast<const char*>(nullptr),
                                                                 static_cast<const char*>(nullptr), "8000");
    for (const GridIntKey& k : kGridInts) r.*k.value = plugkit::truncated(plugkit::read_number(k.key, k.fallback));
    for (const GridRealKey& k : kGridReals) r.*k.value = plugkit::read_number(k.key, k.fallback);
}

// A null pitch text is stored as an empty one.
void grid_write_settings(GridRun& r)
{
    plugkit::host<&Xproc::host_ini_write_string>("x_dist_char", r.x_dist != nullptr ? r.x_dist : "",
                                                 static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    plugkit::host<&Xproc::host_ini_write_string>("y_dist_char", r.y_dist != nullptr ? r.y_dist : "",
                                                 static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    for (const GridIntKey& k : kGridInts) plugkit::write_number(k.key, r.*k.value);
    for (const GridRealKey& k : kGridReals) plugkit::write_number(k.key, r.*k.value);
}

}  // namespace

void axis_grid()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    GridRun r;
    grid_read_settings(r);
    // Without a text set the panel still opens, but the loop ends before anything is written.
    r.set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (r.set != nullptr)
        plugkit::host<&Xproc::textparam_keyword_op>("GETINI", r.set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
    // The size button, a grid that does not fit, a cancelled click and a finished placement all
    // lead back to the panel. A panel result other than 1, or a missing text set, ends the loop.
    for (;;) {
        plugkit::undo_checkpoint();
        grid_build_panel(r);
        plugkit::panel_show();
        plugkit::panel_refresh_all_rows();
        bool size = false;
        while (plugkit::panel_input("")) {
            if (plugkit::panel_key() == kGridSizeButton) {
                // Only noted here, so that the grid panel is closed before the text size panel
                // opens.
                size = true;
                break;
            }
        }
        plugkit::panel_close();
        if (size) {
            if (r.set != nullptr) {
                r.set->disp_mode = 2;
                const plugkit::Point at = plugkit::panel_position();
                plugkit::host<&Xproc::textparam_run_panel>(r.set, 2, static_cast<int>(at.x), static_cast<int>(at.y));
                x->cursor_x = at.x;
                x->cursor_y = at.y;
            }
            continue;
        }
        if (plugkit::input_result() != 1 || r.set == nullptr) break;
        // Set again in each pass, since the panel may have changed the text colour and the
        // dimension chains change the group.
        r.set->layer = z->active_layer;
        r.set->group = 1;
        r.set->colour = r.text_col;
        r.set->line_style = 1;
        // The preview behind the drawing's end, its origin at (0, 0), without
        // asking for the dimension texts.
        r.origin = {0, 0};
        r.dc = nullptr;
        const int at = plugkit::scratch_index();
        plugkit::put_end_marker(at);
        // Kept so that the real write below works with the user's own setting; it is put back
        // before the result is tested, which covers both ways on.
        const int32_t confirm = r.set->kakunin;
        r.set->kakunin = 0;
        const bool fits = grid_write(r, at);
        r.set->kakunin = confirm;
        if (!fits) {
            // The end marker is put back at the start of the preview area before the panel opens
            // again.
            plugkit::put_end_marker(at);
            continue;
        }
        plugkit::set_prompt("");
        plugkit::input_kind() = 2;
        plugkit::cursor_pen() = 3;
        plugkit::rubber_mode() = plugkit::kRubberDragBlock;
        plugkit::drag_first_primitive() = at;
        // The base point has to equal the origin the preview was written with, so that the dragged
        // grid sits where the click will place it.
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        // Cleared because the panel left a 1 here, which would otherwise pass for a click.
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_get_point>();
        plugkit::rubber_mode() = plugkit::kNoRubber;
        // Cuts the preview off before the result is looked at, so that a cancel and a placement
        // both start from the drawing without it.
        plugkit::put_end_marker(at);
        if (plugkit::input_result() != 1) continue;
        const int end = plugkit::end_index(0);
        r.origin = {x->click_x, x->click_y};
        // Written without drawing, then the view redrawn once.
        r.dc = nullptr;
        // The grid is computed afresh at the clicked origin instead of the preview being moved.
        if (grid_write(r, end)) {
            plugkit::modified() = 1;
            plugkit::host<&Xproc::host_redraw_view>();
        }
    }
    grid_write_settings(r);
    if (r.set != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", r.set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
        // Freed only after SETINI has stored its values; the pitch strings likewise go after
        // grid_write_settings has read them.
        plugkit::host<&Xproc::textparam_free>(r.set);
    }
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(r.x_dist));
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(r.y_dist));
}

}  // namespace textdraft
