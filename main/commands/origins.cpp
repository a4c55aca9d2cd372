/*
 * Draws the marks of the drawing, plotter and paste origins and runs the command that moves them
 * and chooses which are shown. A mark is drawn where its origin is at that moment, so a move first
 * paints the old mark over in mark_colour, then changes the origin and draws the mark anew. While
 * the command runs all three marks are visible; at the end only the ticked ones are drawn again.
 * View marks and panel samples share one drawing routine.
 */
#include "main/commands/origins.h"

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"
#include "main/host/table/float_bar_record.h"
#include "main/shell/surface/double_buffer.h"

using namespace builtin_cmd;

namespace {

// The mark colours of the drawing record, by index.
constexpr int kHighlight = 0, kPasteColour = 1, kPlotterColour = 2, kDrawingColour = 3;

// Keys of the panel's buttons.
constexpr int kMoveDrawing = 501, kMovePlotter = 502, kMovePaste = 503, kResetDrawing = 599;

// The RGB colour of a colour number: a pen colour of the current drawing,
// or the view's background for anything else.
int mark_rgb(int colour)
{
    // Colours 0 to 15 index the pens; -1 or 16, for example, gives the background, which makes a
    // mark disappear on it.
    const ZumenRecord* z = drawing();
    if (z == nullptr) return 0;
    if (colour >= 0 && colour < 16) return z->pen_color[colour];
    return static_cast<int>(z->back_color);
}

int row_height()
{
    const Xval* x = xv();
    // Without a usable height in the text metrics 24 is taken, so the marks still get a sensible
    // size.
    return x != nullptr && x->txm_hdist[2] > 0 ? x->txm_hdist[2] : 24;
}

// Returns a colour number for mark_rgb, not an RGB value. Any type other than drawing or plotter
// counts as paste.
int mark_colour_of(int type)
{
    const ZumenRecord* z = drawing();
    if (z == nullptr) return 0;
    switch (type) {
    case kDrawingOriginMark: return z->origin_mark_colours[kDrawingColour];
    case kPlotterOriginMark: return z->origin_mark_colours[kPlotterColour];
    default: return z->origin_mark_colours[kPasteColour];
    }
}

double* origin_of(ZumenRecord* z, int type)
{
    static double none[2];
    if (z == nullptr) return none;
    switch (type) {
    case kDrawingOriginMark: return &z->gentenx;
    case kPlotterOriginMark: return zumen_plotter_origin(z);
    default: return zumen_paste_origin(z);
    }
}

// gentenx and genteny are two fields; the other origins are pairs.
void origin_get(ZumenRecord* z, int type, double* ox, double* oy)
{
    if (type == kDrawingOriginMark) {
        *ox = z->gentenx;
        *oy = z->genteny;
        return;
    }
    // The pointer is used as a pair here, which is why the drawing origin has to be dealt with
    // before this line.
    const double* p = origin_of(z, type);
    *ox = p[0];
    *oy = p[1];
}

void origin_set(ZumenRecord* z, int type, double ox, double oy)
{
    if (type == kDrawingOriginMark) {
        z->gentenx = ox;
        z->genteny = oy;
        return;
    }
    double* p = origin_of(z, type);
    p[0] = ox;
    p[1] = oy;
}

// Reads the origin at the time of the call. To paint over an old mark it must therefore run before
// origin_set.
void mark_in(int type, int colour)
{
    ZumenRecord* z = drawing();
    if (z == nullptr) return;
    double ox = 0, oy = 0;
    origin_get(z, type, &ox, &oy);
    draw_origin_mark(ox, oy, colour, type);
}

void flush_view()
{
    view_flush_double_buffer();
}

// Samples of the three marks at the right end of rows 1 to 3, drawn into
// the panel's bitmap and shown with the panel.
void draw_panel_samples(int columns)
{
    Xval* x = xv();
    const FloatBar* bar = x->panel_bar;
    // The samples need the panel's bitmap, so this is called after the panel has been drawn and
    // does nothing without one.
    if (bar == nullptr || bar->image_dc == nullptr) return;
    const int h = row_height();
    const int cw = x->txm_char_width[2] > 0 ? x->txm_char_width[2] : h / 2;
    // Two columns in from the right end: 24 columns of width 12 put the centre at 22 * 12 = 264.
    const double sx = (columns - 2) * cw;
    // The type serves as the row number too. With rows 24 high, type 2 is centred at 2 * 24 + 12 =
    // 60.
    for (int type = kDrawingOriginMark; type <= kPasteOriginMark; ++type)
        draw_origin_mark_at(bar->image_dc, sx, type * h + h / 2.0, mark_colour_of(type), type);
}

// Moves one origin by a click; true when it moved.
bool move_origin(int type, const char* prompt_utf8)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    // The highlight shows which origin is being asked for; it has to be flushed before the wait
    // for the click.
    mark_in(type, z->origin_mark_colours[kHighlight]);
    flush_view();
    set_prompt(sj(prompt_utf8));
    set_input(2, -1, 0);
    t()->host_get_point();
    // Takes the highlight off before the answer is looked at, so a refusal leaves the mark in its
    // usual colour.
    mark_in(type, mark_colour_of(type));
    if (x->input_result != 1 || host_exit_requested()) {
        flush_view();
        return false;
    }
    // Must stay ahead of origin_set: afterwards the old position is lost and its mark would remain
    // on the view.
    mark_in(type, z->mark_colour);
    origin_set(z, type, x->click_x, x->click_y);
    mark_in(type, mark_colour_of(type));
    t()->set_base_point_from_click();
    x->changed_flag = 1;
    flush_view();
    return true;
}

void reset_drawing_origin()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    // Asks for a confirmation; anything but result 1 leaves the origin where it is.
    t()->prompt_wait_input(sj("作図原点を既定位置に戻す").c_str());
    if (x->input_result != 1 || host_exit_requested()) return;
    mark_in(kDrawingOriginMark, z->mark_colour);
    origin_set(z, kDrawingOriginMark, 0, 0);
    mark_in(kDrawingOriginMark, mark_colour_of(kDrawingOriginMark));
    x->changed_flag = 1;
    flush_view();
}

}  // namespace

void draw_origin_mark_at(HostDC dc, double sx, double sy, int colour, int type)
{
    Xval* x = xv();
    // Both host functions are needed for a complete mark, so nothing is drawn if either is not
    // served.
    if (x == nullptr || !served<&Xproc::host_draw_circle_on_dc>() || !served<&Xproc::host_draw_line_or_box>())
        return;
    const int rgb = mark_rgb(colour);
    const double h = row_height();
    // The cross reaches 2 units beyond the circle on every side: a height of 24 gives radius 10
    // and arms of 12.
    const double r = h / 2 - 2, half = h / 2;
    // Marks are drawn in plain copy mode with a solid pen, whatever the
    // command around them set.
    const int kept_rop = x->rop_index, kept_style = x->pen_style_index;
    x->rop_index = 0;
    x->pen_style_index = 1;
    // The shape tells the marks apart: a full circle for the drawing origin, the arc 0 to 180 for
    // the plotter and 180 to 360 for paste.
    double start = 0, end = 360;
    if (type == kPlotterOriginMark) end = 180;
    if (type == kPasteOriginMark) {
        start = 180;
        end = 360;
    }
    hw_host_draw_circle_on_dc(dc, sx, sy, r, rgb, start, end, "", 0);
    hw_host_draw_line_or_box(dc, sx - half, sy, sx + half, sy, rgb, "", 1, 0);
    hw_host_draw_line_or_box(dc, sx, sy - half, sx, sy + half, rgb, "", 1, 0);
    // Put back so that the interrupted command goes on drawing in its own mode and style.
    x->rop_index = kept_rop;
    x->pen_style_index = kept_style;
}

void draw_origin_mark(double x, double y, int colour, int type)
{
    if (!served<&Xproc::world_to_screen_x>() || !served<&Xproc::world_to_screen_y>()) return;
    // Converts to screen positions and passes a null dc, where the panel samples pass the
    // bitmap's.
    draw_origin_mark_at(nullptr, t()->world_to_screen_x(x), t()->world_to_screen_y(y), colour, type);
}

// Bit 1 is the drawing origin, 2 the plotter and 4 paste: 5 draws the first and the last.
void draw_origin_marks(int bits)
{
    if (drawing() == nullptr) return;
    if (bits & 1) mark_in(kDrawingOriginMark, mark_colour_of(kDrawingOriginMark));
    if (bits & 2) mark_in(kPlotterOriginMark, mark_colour_of(kPlotterOriginMark));
    if (bits & 4) mark_in(kPasteOriginMark, mark_colour_of(kPasteOriginMark));
}

void draw_shown_origin_marks()
{
    const Xval* x = xv();
    if (x != nullptr) draw_origin_marks(x->GCON & 7);
}

void cmd_set_origins()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    hw_undo_save_generation(1);
    // Each check box writes to an int of its own, so the bits are taken apart here and joined
    // again at the end.
    int show_drawing = x->GCON & 1, show_plotter = (x->GCON >> 1) & 1, show_paste = (x->GCON >> 2) & 1;
    const std::string reset_label = sj("作図原点を既定位置に戻す"), drawing_label = sj("作図原点表示"),
                      plotter_label = sj("ﾌﾟﾛｯﾀ原点表示"), paste_label = sj("ﾍﾟｰｽﾄ原点表示"), set_label = sj("指定");
    constexpr int kColumns = 24;
    for (;;) {
        // All three are drawn whatever the check boxes say, so a hidden origin can be seen while
        // it is moved.
        draw_origin_marks(7);
        flush_view();
        hw_panel_begin(4, kColumns, -1, -1);
        add_control(0, 0, kColumns - 1, kButton, 1, reset_label.c_str(), 0, 0, 0, 0, nullptr, kResetDrawing);
        add_control(1, 0, kColumns - 11, kCheckBox, 1, drawing_label.c_str(), 1, 0, 0, 1, &show_drawing, 0);
        add_control(1, kColumns - 10, kColumns - 5, kButton, 1, set_label.c_str(), 0, 0, 0, 0, nullptr, kMoveDrawing);
        add_control(2, 0, kColumns - 11, kCheckBox, 1, plotter_label.c_str(), 1, 0, 0, 1, &show_plotter, 0);
        add_control(2, kColumns - 10, kColumns - 5, kButton, 1, set_label.c_str(), 0, 0, 0, 0, nullptr, kMovePlotter);
        add_control(3, 0, kColumns - 11, kCheckBox, 1, paste_label.c_str(), 1, 0, 0, 1, &show_paste, 0);
        add_control(3, kColumns - 10, kColumns - 5, kButton, 1, set_label.c_str(), 0, 0, 0, 0, nullptr, kMovePaste);
        t()->panel_redraw_all();
        // Comes after the panel is drawn, which would cover the samples, and before the refresh
        // that shows them.
        draw_panel_samples(kColumns);
        t()->panel_refresh_row(-1);
        int key = 0;
        while (panel_input()) {
            const int k = x->panel_result;
            // Ticking a box only changes its variable and stays in this loop; the four buttons
            // close the panel to act on the view.
            if (k == kMoveDrawing || k == kMovePlotter || k == kMovePaste || k == kResetDrawing) {
                key = k;
                break;
            }
        }
        t()->panel_reset();
        // Key 0 means the panel was left without a button, which ends the command; the ticks apply
        // however it was left.
        if (key == 0 || host_exit_requested()) break;
        switch (key) {
        case kMoveDrawing: move_origin(kDrawingOriginMark, "作図原点の指定"); break;
        case kMovePlotter: move_origin(kPlotterOriginMark, "プロッタ原点の指定"); break;
        case kMovePaste: move_origin(kPasteOriginMark, "ペースト原点の指定"); break;
        default: reset_drawing_origin(); break;
        }
        // The panel opens again beside its last place.
        x->cursor_x += 20;
    }
    // Paints over all three, because the ones not ticked must vanish. With drawing and paste
    // ticked GCON becomes 1 | 4 = 5 and only those two return.
    mark_in(kDrawingOriginMark, z->mark_colour);
    mark_in(kPlotterOriginMark, z->mark_colour);
    mark_in(kPasteOriginMark, z->mark_colour);
    x->GCON = (show_drawing ? 1 : 0) | (show_plotter ? 2 : 0) | (show_paste ? 4 : 0);
    draw_origin_marks(x->GCON);
    flush_view();
    hw_undo_save_generation(1);
}
