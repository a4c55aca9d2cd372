// MAS_MUKI: the direction of the lines and arcs of the target layers shown
// by arrows at their midpoints and squares at their ends, drawn straight
// onto the view, and picked or selected lines reversed; MASMUKIDISP: the
// same marks again after every repaint.
#include <cfloat>
#include <cmath>
#include <string>

#include "main/host/table/xproc.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/mass/layer_lists.h"
#include "plugins/detail/mass/mass_commands.h"
#include "plugins/detail/mass/mass_settings.h"

namespace mass {

namespace {

// The settings section both commands share; MASMUKIDISP names it outright so that it draws with
// the values MAS_MUKI stored.
const char* const kMukiSection = "MAS_MUKI";
// Panel keys stand for groups of controls as well as single ones: both millimetre rows carry 500,
// both dot rows 501 and both show switches 401, so one call with a key reaches the whole pair.
constexpr int kMukiUnitKey = 1200, kMukiMmKey = 500, kMukiDotKey = 501, kMukiListKey = 201, kMukiDesignateKey = 301, kMukiShowKey = 401;
// The mode that paints marks in the view's background colour; the pen functions treat any other
// value as drawing, and the callers pass 1.
constexpr int kMukiErase = -1;
// Colours (0x00BBGGRR).
constexpr int kMukiBlack = 0x000000, kMukiWhite = 0xFFFFFF, kMukiRed = 0x0000FF;

// The sizes come in two sets, and size_mode picks one: 0 takes size and tsize in millimetres,
// anything else size_dot and tsize_dot in screen pixels. The names with a leading t belong to the
// squares at the ends, the others to the arrow.
struct MukiSettings {
    double size = 300, tsize = 100;
    int32_t size_dot = 20, tsize_dot = 10;
    int32_t size_mode = 0;
    int32_t arrows = 1, squares = 0;
    std::string flags = std::string(kLayerFlags, '0');
};

// Shared by both commands and by the drawing functions below, which take their switches, sizes and
// target layers from here. Each command fills it with muki_read before it draws.
MukiSettings g_muki;

void muki_read(const char* section)
{
    MukiSettings& m = g_muki;
    m.size = mass_read("m_size", 300, section);
    m.tsize = mass_read("m_tsize", 100, section);
    // Numbers arrive as doubles, so the whole-number fields are truncated after reading.
    m.size_dot = plugkit::truncated(mass_read("m_size_dot", 20, section));
    m.tsize_dot = plugkit::truncated(mass_read("m_tsize_dot", 10, section));
    m.size_mode = plugkit::truncated(mass_read("m_size_mode", 0, section));
    m.arrows = plugkit::truncated(mass_read("m_yaji_sw", 1, section));
    m.squares = plugkit::truncated(mass_read("m_tanten_sw", 0, section));
    // Flags past the stored text count as "0".
    m.flags = normalized_flags(mass_read_text("m_target_layer", 511, section));
}

void muki_write()
{
    const MukiSettings& m = g_muki;
    mass_write("m_size", m.size);
    mass_write("m_tsize", m.tsize);
    mass_write("m_size_dot", m.size_dot);
    mass_write("m_tsize_dot", m.tsize_dot);
    mass_write("m_size_mode", m.size_mode);
    mass_write_text("m_target_layer", normalized_flags(g_muki.flags));
    mass_write("m_tanten_sw", m.squares);
    mass_write("m_yaji_sw", m.arrows);
}

// The sizes in drawing units.
double muki_arrow_size()
{
    // Millimetres are divided by the unit factor to give drawing units, with a factor of zero or
    // less replaced by 1 so the division holds. A size of 300 at a factor of 10 gives 30 units. A
    // dot size is converted through the view's current scale instead, so it has to be worked out
    // at drawing time.
    if (g_muki.size_mode == 0) return g_muki.size / (plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1);
    return plugkit::host<&Xproc::screen_to_world_dx>(double(g_muki.size_dot));
}

double muki_square_size()
{
    if (g_muki.size_mode == 0) return g_muki.tsize / (plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1);
    return plugkit::host<&Xproc::screen_to_world_dx>(double(g_muki.tsize_dot));
}

PixelPoint muki_screen(MarkPoint p)
{
    // The conversion to int cuts toward zero, so both the visibility test and the polygon corners
    // work on the same whole pixels.
    return {static_cast<int>(plugkit::host<&Xproc::world_to_screen_x>(p.x)),
            static_cast<int>(plugkit::host<&Xproc::world_to_screen_y>(p.y))};
}

// Tests a single point against the view's pixel bounds, edges included. Callers pass the point a
// mark is centred on, so a mark whose centre is outside is left out whole, even where a corner
// would reach into the view.
bool muki_visible(MarkPoint p)
{
    const ZumenRecord* z = plugkit::drawing();
    const PixelPoint s = muki_screen(p);
    return s.x >= z->dvxmin && s.x <= z->dvxmax && s.y >= z->dvymin && s.y <= z->dvymax;
}

// The pens of one drawing: fill and outline, or the view's background for
// both when erasing.
struct MukiPens {
    int fill;
    int outline;
};

MukiPens muki_arrow_pens(int mode)
{
    // The mask keeps the three colour bytes and drops the top byte of the stored word.
    const int back = static_cast<int>(plugkit::drawing()->back_color & 0xFFFFFF);
    return mode == kMukiErase ? MukiPens{back, back} : MukiPens{kMukiBlack, kMukiWhite};
}

MukiPens muki_square_pens(int mode)
{
    const int back = static_cast<int>(plugkit::drawing()->back_color & 0xFFFFFF);
    return mode == kMukiErase ? MukiPens{back, back} : MukiPens{kMukiWhite, kMukiRed};
}

// A filled polygon on the view: its pixel runs in the fill colour, then its
// edges in the outline colour, all copying the pen.
void muki_polygon(const MarkPoint* corners, int count, MukiPens pens)
{
    HostDC dc = mass_view_dc();
    // Room for four corners: the arrow passes three and the square four, and count must not exceed
    // this.
    PixelPoint px[4];
    for (int i = 0; i < count; ++i) px[i] = muki_screen(corners[i]);
    // A run's x2 is its last pixel, so the end handed over lies one past it: a run from 5 to 8 is
    // drawn from 5 to 9.
    for (const PixelRun& run : polygon_runs(px, count))
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(run.x1), double(run.y), double(run.x2 + 1),
                                                     double(run.y), pens.fill, static_cast<const char*>(nullptr), 1,
                                                     0);
    // The modulo joins the last corner back to the first. The outline comes after the fill so that
    // it stays on top along the edges.
    for (int i = 0; i < count; ++i) {
        const PixelPoint a = px[i], b = px[(i + 1) % count];
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(a.x), double(a.y), double(b.x), double(b.y),
                                                     pens.outline, static_cast<const char*>(nullptr), 1, 0);
    }
}

void muki_arrow(int line, double s, MukiPens pens)
{
    const MarkPoint a = mass_line_start(line), b = mass_line_end(line);
    const MarkPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    MarkPoint corners[3];
    // A line of no length has no direction: no mark.
    if (!muki_visible(m) || !arrow_corners(a, b, s, corners)) return;
    muki_polygon(corners, 3, pens);
}

void muki_square(MarkPoint p, double angle, double t, MukiPens pens)
{
    MarkPoint corners[4];
    square_corners(p, angle, t, corners);
    muki_polygon(corners, 4, pens);
}

void muki_line_squares(int line, double t, MukiPens pens)
{
    const MarkPoint a = mass_line_start(line), b = mass_line_end(line);
    double theta = 0;
    if (!line_direction(a, b, theta)) return;
    if (muki_visible(a)) muki_square(a, theta, t, pens);
    // The half turn only changes the order of the corners, since a square looks the same after it.
    if (muki_visible(b)) muki_square(b, theta + 180, t, pens);
}

void muki_arc_squares(int arc, double t, MukiPens pens)
{
    const MassArc c = mass_arc(arc);
    const MarkPoint s = arc_point(c.centre, c.radius, c.from), e = arc_point(c.centre, c.radius, c.to);
    // Both angles are at right angles to the radius at their point, so the squares sit along the
    // curve; the minus on the arc's angle is there because stored y grows downward. An arc
    // starting at 0 degrees gets a square turned by 90. On a full circle from 0 to 360 both
    // squares land on the same point.
    if (muki_visible(s)) muki_square(s, 90 - c.from, t, pens);
    if (muki_visible(e)) muki_square(e, -c.to - 90, t, pens);
}

void muki_marks_of(int slot, int mode)
{
    const int kind = mass_kind(slot);
    // The second condition keeps an arrow when both switches are off, so a reversed line still
    // shows its new direction. With arrows off and squares on, the squares alone are drawn.
    if ((g_muki.arrows == 1 || g_muki.squares == 0) && kind == kLineKind)
        muki_arrow(slot, muki_arrow_size(), muki_arrow_pens(mode));
    if (g_muki.squares == 1) {
        if (kind == kLineKind) muki_line_squares(slot, muki_square_size(), muki_square_pens(mode));
        else if (kind == kArcKind) muki_arc_squares(slot, muki_square_size(), muki_square_pens(mode));
    }
}

// Draws the marks of the whole drawing, unlike muki_marks_of, which serves one slot. Sizes and
// pens are fetched once per pass, and the squares have a pass of their own after the arrows, so
// where marks overlap the squares end up on top.
void muki_all_marks()
{
    if (g_muki.arrows == 0 && g_muki.squares == 0) return;
    ZumenRecord* z = plugkit::drawing();
    const std::string& flags = g_muki.flags;
    // A slot is marked when its layer is a target and the host reports it as displayed.
    auto shown_target = [&](int i) {
        return layer_flag_on(flags, mass_layer(i)) && plugkit::host<&Xproc::xtov_disp_or_not>(z, i) != 0;
    };
    if (g_muki.arrows == 1) {
        const double s = muki_arrow_size();
        const MukiPens pens = muki_arrow_pens(1);
        for (int i = 0; i < z->mat; ++i) {
            const int t = mass_type16(i);
            // A type of -1 ends the list even when it comes before z->mat; zero and other negative
            // types are passed over.
            if (t == -1) break;
            if (t > 0 && mass_kind(i) == kLineKind && shown_target(i)) muki_arrow(i, s, pens);
        }
    }
    if (g_muki.squares == 1) {
        const double t = muki_square_size();
        const MukiPens pens = muki_square_pens(1);
        for (int i = 0; i < z->mat; ++i) {
            const int type = mass_type16(i);
            if (type == -1) break;
            if (type <= 0 || !shown_target(i)) continue;
            if (mass_kind(i) == kLineKind) muki_line_squares(i, t, pens);
            else if (mass_kind(i) == kArcKind) muki_arc_squares(i, t, pens);
        }
    }
}

void muki_unit_sets(int redraw)
{
    // The two pairs of rows exclude each other: size_mode 0 enables the millimetre rows and 1 the
    // dot rows.
    plugkit::host<&Xproc::panel_set_controls_enabled>(g_muki.size_mode == 0 ? 1 : 0, kMukiMmKey, redraw);
    plugkit::host<&Xproc::panel_set_controls_enabled>(g_muki.size_mode == 1 ? 1 : 0, kMukiDotKey, redraw);
}

void muki_panel(char** list, int32_t* designate)
{
    // The controls are given the addresses of g_muki's fields, of the caller's list pointer and of
    // designate, so input goes straight into them and all three must stay in place while the panel
    // is open.
    MukiSettings& m = g_muki;
    plugkit::panel_open(7, 36);
    mass_selection_modes();
    mass_caption(1, 0, 3, "\x92\x50\x88\xCA" /* 単位 */);
    plugkit::add_options(1, 4, 15, &m.size_mode, 0, kMukiUnitKey, {"\x83\x7E\x83\x8A" /* ミリ */, "\x83\x68\x83\x62\x83\x67" /* ドット */});
    plugkit::host<&Xproc::panel_add_real_row_keyed>(2, "\x8C\xFC\x82\xAB" /* 向き */, 10.0, static_cast<int*>(nullptr),
                                                    0, 0, &m.size, static_cast<double*>(nullptr), 0.0, DBL_MAX, 100.0,
                                                    0.0, 1, 0, 15, kMukiMmKey);
    plugkit::host<&Xproc::panel_add_real_row_keyed>(2, "\x92\x5B" /* 端 */, 10.0, static_cast<int*>(nullptr), 0, 0,
                                                    &m.tsize, static_cast<double*>(nullptr), 0.0, DBL_MAX, 100.0, 0.0,
                                                    1, 17, 32, kMukiMmKey);
    plugkit::host<&Xproc::panel_add_int_row_keyed>(2, "\x8C\xFC\x64\x6F\x74" /* 向dot */, 1,
                                                   static_cast<int*>(nullptr), 0, 0, &m.size_dot,
                                                   static_cast<int*>(nullptr), 0.0, 2147483647.0, 10.0, 0.0, 1, 0, 15,
                                                   kMukiDotKey);
    plugkit::host<&Xproc::panel_add_int_row_keyed>(2, "\x92\x5B" /* 端 */, 1, static_cast<int*>(nullptr), 0, 0,
                                                   &m.tsize_dot, static_cast<int*>(nullptr), 0.0, 2147483647.0, 10.0,
                                                   0.0, 1, 17, 32, kMukiDotKey);
    mass_text_field(3, 0, 35, list, kMukiListKey);
    plugkit::add_control(4, 0, 11, plugkit::kCheckBox, 1, "\x90\x7D\x96\xCA\x82\xC5\x8E\x77\x92\xE8" /* 図面で指定 */, 0,
                         1, 0, 1, designate, nullptr, kMukiDesignateKey);
    plugkit::add_control(5, 0, 11, plugkit::kCheckBox, 1, "\x8C\xFC\x82\xAB" /* 向き */, 0, 1, 0, 1, &m.arrows,
                         nullptr, kMukiShowKey);
    plugkit::add_control(5, 12, 23, plugkit::kCheckBox, 1, "\x92\x5B\x93\x5F" /* 端点 */, 0, 1, 0, 1, &m.squares,
                         nullptr, kMukiShowKey);
    // Comes last because it addresses the size rows by their keys, and those rows have to be on
    // the panel first.
    muki_unit_sets(0);
}

// Reverses the lines on target layers between run_start and run_end.
void muki_reverse_run()
{
    ZumenRecord* z = plugkit::drawing();
    // Both bounds are exclusive: a run from 10 to 12 holds slot 11 alone.
    for (int j = plugkit::run_start() + 1; j < plugkit::run_end(); ++j) {
        if (mass_type16(j) <= 0 || mass_kind(j) != kLineKind || !layer_flag_on(g_muki.flags, mass_layer(j))) continue;
        // The old marks are worked out again from the line's coordinates, so they must be erased
        // before the ends are swapped; afterwards the arrow would be computed pointing the other
        // way and the old one would stay on the view.
        muki_marks_of(j, kMukiErase);
        // Words 3 and 4 are exchanged with words 5 and 6, which turns start into end. The slot
        // keeps its place, layer and other words.
        plugkit::host<&Xproc::host_swap_ints>(&z->slot_array[3][j], &z->slot_array[5][j]);
        plugkit::host<&Xproc::host_swap_ints>(&z->slot_array[4][j], &z->slot_array[6][j]);
        plugkit::modified() = 1;
        // The line itself again where erasing its old marks wiped it.
        plugkit::draw_one(j, 3);
        muki_marks_of(j, 1);
    }
}

// The picked line moved to the end of the list, as a run of its own.
bool muki_pick_line_run(int line)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = mass_end();
    // Two more slots are needed, one for the copy and one for the new end marker. On failure
    // nothing has been changed yet.
    if (at < 0 || at + 2 >= z->max) return false;
    plugkit::run_start() = at;
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) z->slot_array[k][at + 1] = z->slot_array[k][line];
    // The new end marker is in place before the slot at the old end is turned into 0, so the list
    // is never without an end. With the end at 10, the copy goes to 11 and the marker to 12, and
    // the run 10 to 12 then holds just the copy.
    plugkit::put_end_marker(at + 2);
    plugkit::run_end() = at + 2;
    z->slot_array[0][at] = 0;
    // Cleared after its words have been copied, so the line remains in the drawing once.
    z->slot_array[0][line] = 0;
    return true;
}

}  // namespace

void run_direction_display()
{
    // Without the host's state or a drawing there is nothing to draw on, and the code below uses
    // the drawing pointer unchecked.
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    muki_read(kMukiSection);
    muki_all_marks();
}

void run_line_directions()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::host<&Xproc::host_name_list_index>("masmukidisp", -1);
    muki_read(nullptr);
    char* list = nullptr;
    // The panel edits layers as text while the marks use the flags, so the text is built from the
    // flags here and again after each layer picked in the drawing. The buffer belongs to this
    // function and is released at the end.
    mass_assign(list, layer_list_from_flags(g_muki.flags));
    int32_t designate = 0;
    // Each round shows the panel, then works in the drawing until a prompt is given up, which
    // leads back to the panel. A panel result other than 1 ends the command.
    for (;;) {
        designate = 0;
        // Taken ahead of the panel in each round, so the changes of one round are kept apart from
        // those of the next.
        plugkit::undo_checkpoint();
        muki_panel(&list, &designate);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            if (key == kMukiListKey) g_muki.flags = layer_flags_from_list(list != nullptr ? list : "");
            // Ticking the box closes the panel at once, and designate then sends the inner loop to
            // picking layers.
            if (key == kMukiDesignateKey) break;
            if (key == kMukiUnitKey) muki_unit_sets(2);
        }
        plugkit::panel_close();
        g_muki.flags = normalized_flags(g_muki.flags);
        // Stored before the result is looked at, so the settings are kept even when the panel is
        // left to end the command.
        muki_write();
        if (plugkit::input_result() != 1) break;
        muki_all_marks();
        for (;;) {
            if (designate == 1) {
                if (!mass_ask_pick("Select Target Layer. ON/OFF")) break;
                const int i = mass_pick_at_click(true);
                if (i < 0) {
                    plugkit::warning_sound();
                    continue;
                }
                const int layer = mass_layer(i);
                const bool on = layer_flag_on(g_muki.flags, layer);
                // normalized_flags has made the string 256 characters long, so a layer from 0 to
                // 255 has its place. The change is written to the settings when the next panel
                // closes.
                g_muki.flags[static_cast<size_t>(layer)] = on ? '0' : '1';
                // A layer just turned off has its marks painted over, one just turned on has them
                // drawn.
                const int mode = on ? kMukiErase : 1;
                ZumenRecord* z = plugkit::drawing();
                for (int j = 0; j < z->mat; ++j) {
                    const int t = mass_type16(j);
                    if (t == -1) break;
                    if (t > 0 && mass_layer(j) == layer && (mass_kind(j) == kLineKind || mass_kind(j) == kArcKind))
                        muki_marks_of(j, mode);
                }
                mass_assign(list, layer_list_from_flags(g_muki.flags));
                continue;
            }
            // A target mode other than 0 takes whole selections; 0 asks for one line at a time.
            if (plugkit::target_mode() != 0) {
                if (!plugkit::select_run(kRangeWord)) break;
                // A difference below 2 leaves no slot between the bounds, so the selection is
                // empty and is asked for again.
                if (plugkit::run_end() - plugkit::run_start() < 2) {
                    plugkit::warning_sound();
                    continue;
                }
                muki_reverse_run();
                continue;
            }
            if (!mass_ask_pick("Select Line")) break;
            const int i = mass_pick_at_click(true);
            // The move is tried only for a valid index. Its result matters too, since a full list
            // refuses the line.
            if (i < 0 || !muki_pick_line_run(i)) {
                plugkit::warning_sound();
                continue;
            }
            // The layer is checked inside, so a picked line off the target layers has been moved
            // to the end of the list but keeps its direction.
            muki_reverse_run();
        }
    }
    mass_release(list);
}

}  // namespace mass
