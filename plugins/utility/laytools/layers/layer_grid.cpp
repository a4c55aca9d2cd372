// The grid of LAYCHANGE: one tile per listed layer with a small picture of
// the layer, its number and name and the squares of its flags, drawn
// through the host's drawing services; the repaint step that follows the
// wheel's pans and a change of the view's size; scrolling by a drag.
#include <algorithm>
#include <cmath>
#include <string>

#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_services.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/layers/layer_run.h"

namespace laytools {

namespace {

constexpr int kGridGrey = 0x808080;
constexpr int kGridYellow = 0x00FFFF;
constexpr int kGridDarkGrey = 0x404040;
constexpr int kGridCyan = 0xFFFF00;
constexpr int kGridRed = 0x0000FF;
constexpr int kGridCopy = 0;  // the copy entry of the host's raster table
constexpr int kGridSourceCopy = 0x00CC0020;
constexpr int kGridNoClear = -2;  // offscreen_create: keep the pixels

int grid_round(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

// A box of the tile: framed in grey, filled with the colour.
void grid_box(HostDC dc, int x1, int y1, int x2, int y2, int fill)
{
    plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(x1), double(y1), double(x2), double(y2), kGridGrey, "BF",
                                                 fill, kGridCopy);
}

// Drops the whole hundreds and keeps the rest, fraction included: 702.5 gives 2.5. The caller's
// comparison with 2.321 therefore ignores the hundreds.
double grid_reduced_version(double v) { return v - 100.0 * std::trunc(v / 100.0); }

// The world rectangle the tile's picture shows.
void grid_picture_window(const LayerRun& r, ZumenRecord* z, int w, int h, double (&box)[4])
{
    // Mode 0 gives every tile the same rectangle, the one held in the run, so the pictures share
    // one scale and position.
    if (r.zoom_mode == 0) {
        for (int k = 0; k < 4; ++k) box[k] = r.extents[k];
        return;
    }
    plugkit::host<&Xproc::xtov_gmxmn>(z, 0, &box[0], &box[1], &box[2], &box[3]);
    // Mode 1 keeps the centre of the box but sizes it from the picture's pixel area, so all tiles
    // share one scale. With w = 132, h = 121 and 2 pixels per unit, hw and hh are both 25, and 50
    // units fill the 100 pixels inside the frame. A scale of zero or less skips the division and
    // leaves the box as it was fetched.
    if (r.zoom_mode == 1 && r.pixels_per_unit > 0) {
        const double cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
        const double hw = (w - 32) / r.pixels_per_unit / 2, hh = (h - 21) / r.pixels_per_unit / 2;
        box[0] = cx - hw;
        box[2] = cx + hw;
        box[1] = cy - hh;
        box[3] = cy + hh;
    }
}

// Composes the tile in the shared off-screen bitmap and copies it to dc in one blit. On the way it
// borrows the drawing's layer flags and window, so the steps that put them back must stay after
// the picture is drawn. The bitmap must already have the size held in tile_width and tile_height.
void grid_tile(HostDC dc, int layer, int x, int y)
{
    LayerRun& r = layer_run();
    Xval* xv = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    HostDC tile = offscreen_bitmap_dc(r.tile_bitmap);
    if (tile == nullptr || dc == nullptr || layer < 0 || layer >= kLayerCount) return;
    const int w = r.tile_width, h = r.tile_height;
    const int back = static_cast<int>(z->back_color);
    // The loop below overwrites disp_layer for every layer. This call and layer_flags_from_text at
    // the end form a pair around that, so the early return has to stay above it.
    plugkit::host<&Xproc::layer_flags_to_text>(static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    for (int i = 0; i < kLayerCount; ++i) z->disp_layer[i] = 0;
    z->disp_layer[layer] = 1;
    // Kept because drawing the picture moves the drawing's window. repaint_grid detects a pan by
    // comparing dwymin with its saved value, so a window left on the picture could pass for a
    // wheel step.
    const double window[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const double screen[4] = {z->dvxmin, z->dvymin, z->dvxmax, z->dvymax};
    // The order of the boxes matters: this one covers the whole tile, and the frame and flag
    // squares are painted over it. The picked layer's yellow stays visible around them.
    grid_box(tile, 0, 0, w, h, layer == r.selected_layer ? kGridYellow : back);
    const bool used = r.layer_in_use[layer] == 1;
    if (used) grid_box(tile, 16, 5, w - 16, h - 16, back);
    const int paint = z->paint_layer_color[layer];
    // The flag squares are stacked at the left edge. With h = 160, shown takes 112 to 128, locked
    // 128 to 144 and the fill 144 to 160. A negative fill means none, while 0 is a real colour.
    grid_box(tile, 0, h - 16, 16, h, paint >= 0 ? paint : back);
    // Reads the edited flag, because disp_layer at this point only says which layer the picture
    // shows.
    grid_box(tile, 0, h - 48, 16, h - 32, r.shown_edit[layer] == 1 ? kGridYellow : back);
    grid_box(tile, 0, h - 32, 16, h - 16, z->lock_layer[layer] != 0 ? kGridDarkGrey : back);
    const bool new_host = grid_reduced_version(xv->host_version) > 2.321;
    if (new_host) z->edge_layers_free_sw = 1;
    if (used) {
        double box[4];
        grid_picture_window(r, z, w, h, box);
        // The target pixels match the frame drawn above, so the picture lands inside it.
        plugkit::host<&Xproc::xtov_make_window_d>(z, 5, box[0], box[1], box[2], box[3], 16.0, 5.0, double(w - 16),
                                                  double(h - 16));
        plugkit::host<&Xproc::xtov_gdisp>(z, tile, 0, 15, xv->PAINTMODE + 2 * xv->BMP_MODE);
        plugkit::host<&Xproc::xtov_make_window_d>(z, 0, window[0], window[1], window[2], window[3], screen[0],
                                                  screen[1], screen[2], screen[3]);
    }
    if (new_host) z->edge_layers_free_sw = 0;
    const char* number = plugkit::host<&Xproc::host_format_number>(double(layer), 1);
    std::string caption = number != nullptr ? number : std::to_string(layer);
    if (r.name_edit[layer] != nullptr && r.name_edit[layer][0] != '\0') caption += std::string(" ") + r.name_edit[layer];
    plugkit::host<&Xproc::host_draw_text_on_dc>(tile, caption.c_str(), "%s", 16.0, double(h - 16),
                                                used ? kGridCyan : kGridRed, 0.0, 16.0, 0.0, -1, 0,
                                                "\x82l\x82r \x82o\x83S\x83V\x83\x62\x83N" /* ＭＳ Ｐゴシック */, -1, -1, 0,
                                                0, 0, 0, -1, -1, -1, -1, -1);
    plugkit::host<&Xproc::stretch_blit>(dc, x, y, w, h, tile, 0, 0, w, h, kGridSourceCopy);
    plugkit::host<&Xproc::layer_flags_from_text>(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
}

}  // namespace

HostDC view_device()
{
    Xval* x = plugkit::xv();
    if (x->view_bitmap != nullptr) return offscreen_bitmap_dc(x->view_bitmap);
    return x->view_dc;
}

// Tiles are n across and n down, and the margin is taken from the width only: a 1000 wide view
// with a margin of 200 and n = 5 gives tiles 160 wide. The lower limit of 1 keeps the bitmap from
// having no size in a tiny view.
void measure_tiles()
{
    LayerRun& r = layer_run();
    ZumenRecord* z = plugkit::drawing();
    const int n = r.tiles_across > 0 ? r.tiles_across : 1;
    r.tile_width = std::max(1, grid_round((z->dv_width - r.grid_margin) / n));
    r.tile_height = std::max(1, grid_round(z->dv_height / n));
}

void draw_grid(HostDC dc)
{
    LayerRun& r = layer_run();
    const int p = r.grid_start;
    if (p < 0 || p >= r.list_count || dc == nullptr) return;
    measure_tiles();
    r.tile_bitmap =
        plugkit::host<&Xproc::offscreen_create>(r.tile_bitmap, r.tile_width, r.tile_height, kGridNoClear, 0);
    const int back = static_cast<int>(plugkit::drawing()->back_color);
    for (int row = 0; row < r.tiles_across; ++row)
        for (int c = 0; c < r.tiles_across; ++c) {
            // The list runs row by row from the start index: with p = 10 and five across, row 1,
            // column 2 shows entry 17.
            const int k = p + row * r.tiles_across + c;
            const int x = c * r.tile_width, y = row * r.tile_height;
            if (k < r.list_count) {
                const int layer = r.layer_list[k];
                grid_tile(dc, layer, x, y);
                r.tile_x[layer] = x;
                r.tile_y[layer] = y;
            } else {
                // Cells past the end of the list are painted over, otherwise tiles from before a
                // scroll would remain there.
                plugkit::host<&Xproc::offscreen_clear>(r.tile_bitmap, back);
                plugkit::host<&Xproc::stretch_blit>(dc, x, y, r.tile_width, r.tile_height,
                                                    offscreen_bitmap_dc(r.tile_bitmap), 0, 0, r.tile_width,
                                                    r.tile_height, kGridSourceCopy);
            }
        }
}

// Uses the position stored by the last draw_grid that showed this layer. Positions are not cleared
// on scrolling, so the layer should be one currently on the grid.
void redraw_tile(int layer)
{
    LayerRun& r = layer_run();
    if (layer < 0 || layer >= kLayerCount) return;
    grid_tile(view_device(), layer, r.tile_x[layer], r.tile_y[layer]);
}

void repaint_grid(HostDC dc)
{
    LayerRun& r = layer_run();
    ZumenRecord* z = plugkit::drawing();
    // A changed size draws nothing here; it only requests a rebuild, since the tile layout belongs
    // to the old size.
    if (z->dv_width != r.view_width_saved || z->dv_height != r.view_height_saved) {
        plugkit::xv()->nonblocking_wait = 2;
        r.rebuild_requested = 1;
        return;
    }
    const double y0 = z->dwymin;
    // A pan counts as one row whatever its length, and exactly 500 units do not count.
    if (r.window_y_saved < y0 - 500)
        r.grid_start += r.tiles_across;
    else if (r.window_y_saved > y0 + 500)
        r.grid_start -= r.tiles_across;
    // Returning to the same window after each repaint lets the next pan be measured from a fixed
    // base. The saved value is read back from the drawing afterwards, as fitting to the view's
    // shape can shift dwymin.
    plugkit::host<&Xproc::xtov_make_window_d>(z, 5, 0.0, 0.0, 10000.0, 10000.0, z->dvxmin, z->dvymin, z->dvxmax,
                                              z->dvymax);
    r.window_y_saved = z->dwymin;
    // With 12 listed layers a start of 15 becomes 11 and one of -3 becomes 0. An empty list ends
    // at -1, which draw_grid rejects.
    if (r.grid_start > r.list_count - 1) r.grid_start = r.list_count - 1;
    if (r.grid_start < 0) r.grid_start = r.list_count > 0 ? 0 : -1;
    draw_grid(dc);
    if (r.list_count > 0 && r.grid_start >= 0) {
        r.start_layer = r.layer_list[r.grid_start];
        plugkit::refresh_bound(&r.start_layer);
    }
}

void drag_grid()
{
    LayerRun& r = layer_run();
    Xval* x = plugkit::xv();
    const int pressed_y = grid_round(x->cursor_y);
    const int pressed_start = r.grid_start;
    x->nonblocking_wait = 2;
    while (plugkit::input_result() != 0 && !plugkit::host_closing()) {
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = 0;
        plugkit::host<&Xproc::host_wait_input_loop>();
        const int n = r.tiles_across;
        // Rows are counted from the press, not from the last step, so moves do not add up. With n
        // = 5, a start of 20 and a drag of 30, k is 5 * (3 + 4) = 35. The integer division also
        // aligns the start to a multiple of n.
        int k = n * (grid_round((x->cursor_y - pressed_y) / 10.0) + pressed_start / n);
        if (k > r.list_count - 1) k = r.list_count - 1;
        if (k < 0) k = 0;
        // Redraws only when the start really changes, as small movements within a row give the
        // same k.
        if (r.list_count > 0 && k != r.grid_start) {
            r.grid_start = k;
            draw_grid(view_device());
                    r.start_layer = r.layer_list[k];
            plugkit::refresh_bound(&r.start_layer);
        }
    }
    x->nonblocking_wait = 0;
}

}  // namespace laytools
