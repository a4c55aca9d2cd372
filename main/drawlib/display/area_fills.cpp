// Layer fills: the lines and arcs of each layer with a paint colour chained
// into outlines and filled, layer by layer; and the exported fill
// operations, each preparing the device around its work.
#include <cstring>
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/display/fill_outlines.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"

namespace {

// Fills the marked layers (colour c >= 0 for all, -1 each its own).
int xtov_paint_layers(ZumenRecord* z, DrawDC* dc, int start, bool marked[256], int c)
{
    // The count starts anew with this fill, so the draw limit tested after each layer does not
    // include strokes of an earlier display.
    z->draw_counter = 0;
    bool any = false;
    for (int l = 0; l < 256; ++l) {
        // A layer whose own paint colour is -1 drops out even when the caller gives one colour for
        // all; other negative values, such as -2, stay marked. The caller's array is changed in
        // place.
        if (z->paint_layer_color[l] == -1) marked[l] = false;
        any |= marked[l];
    }
    if (!any) return 1;
    std::vector<std::vector<int>> lists(256);
    bool found = false;
    // A negative start counts as slot 0. The walk ends at the first slot of type -1, and slots of
    // type 0 or below are stepped over.
    for (int i = start < 0 ? 0 : start; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_LINE && kind != KIND_ARC) continue;
        const int layer = zumen_layer(z, i);
        if (!marked[layer]) continue;
        lists[layer].push_back(i);
        found = true;
    }
    if (!found) return 1;

    std::vector<int> order;
    const bool up = z->layer_paint_jun == 1;
    // Appends layers in painting order: want_lock -1 takes all 256, 1 the locked ones, 0 the rest.
    // Later fills go over earlier ones, so counting up leaves layer 255 on top and counting down
    // leaves layer 0 there.
    auto add_range = [&](int want_lock) {
        for (int n = 0; n < 256; ++n) {
            const int l = up ? n : 255 - n;
            if (want_lock < 0 || (z->lock_layer[l] == 1) == (want_lock == 1)) order.push_back(l);
        }
    };
    if (z->lock_paint_same_color_sw != 0) {
        add_range(-1);
    } else {
        // Locked layers go first, so that the unlocked ones are painted over them.
        add_range(1);
        add_range(0);
    }

    platform::Pen* pen = fill_outline_pen(z);
    // Without an outline pen the null pen is selected, so that the pen left in the device context
    // draws no border round the fills.
    platform::Pen* old_pen = dc->select_pen(
        pen ? pen : static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    for (int layer : order) {
        if (lists[layer].empty()) continue;
        int color = c;
        // A colour given by the caller wins over both the layer's own colour and the lock colour.
        if (c < 0) {
            color = xtov_paint_color(z, z->paint_layer_color[layer]);
            if (z->lock_paint_same_color_sw == 0 && z->lock_layer[layer] == 1)
                color = static_cast<int>(z->lock_layer_color);
        }
        // Only -1 skips the layer here. A lower value gets no brush in this function, but is still
        // handed to the fill as it is.
        if (color == -1) continue;
        platform::Brush* brush = nullptr;
        platform::Brush* old_brush = nullptr;
        if (color >= 0) {
            brush = platform::create_solid_brush(static_cast<platform::ColorRef>(color));
            old_brush = dc->select_brush(brush);
        }
        if (fill_extents_visible(z, lists[layer]))
            xtov_fill_polygons(z, dc, xtov_fill_pieces(z, lists[layer]), color);
        if (brush) {
            // The old brush goes back before the delete, since an object must not be deleted while
            // it is selected.
            dc->select_brush(old_brush);
            platform::delete_object(brush);
        }
        // The limit is looked at here after a layer is done; break rather than return, so that the
        // pen is still put back and deleted.
        if (z->draw_limit > 0 && z->draw_counter > z->draw_limit) break;
    }
    dc->select_pen(old_pen);
    platform::delete_object(pen);
    return 1;
}

// Device preparation, clip and raster operation around one exported fill.
template <typename F>
int prepared(ZumenRecord* z, void* dc_handle, int rop, F work)
{
    auto* dc = static_cast<DrawDC*>(dc_handle);
    if (!z || !dc) return 0;
    // The drawing's own device context and display scale are kept here and written back after the
    // work, so that a fill called in the middle of another display leaves that display's values as
    // they were.
    void* saved_dc = z->device_dc;
    const double kept = xtov_disp_prepare(z, dc);
    platform::Region* clip = xtov_disp_clip_begin(z, dc);
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 2);
    const int result = work(dc);
    xtov_disp_rop(z, dc, &r, &c, 0);
    z->disp_bscale = kept;
    xtov_disp_clip_end(clip, dc);
    z->device_dc = saved_dc;
    return result;
}

}  // namespace

int xtov_paint_shown_layers(ZumenRecord* z, DrawDC* dc, int start, int)
{
    bool marked[256];
    // With -1 the layer switches decide; any other number shows that layer alone, even if its
    // switch is off.
    for (int l = 0; l < 256; ++l)
        marked[l] = z->disp_layer_number == -1 ? z->disp_layer[l] != 0 : l == z->disp_layer_number;
    return xtov_paint_layers(z, dc, start, marked, -1);
}

int xtov_paint_layer_range(ZumenRecord* z, DrawDC* dc, int start, int first, int last, int color)
{
    bool marked[256] = {};
    // The range is cut to 0..255: -5 to 300 marks every layer, while 5 to 3 marks none and paints
    // nothing.
    for (int l = std::max(first, 0); l <= std::min(last, 255); ++l) marked[l] = true;
    return xtov_paint_layers(z, dc, start, marked, color);
}

int xtov_paint_all_layer(ZumenRecord* z, void* dc, int start, int rop)
{
    return prepared(z, dc, rop, [&](DrawDC* d) { return xtov_paint_shown_layers(z, d, start, rop); });
}

int xtov_paint_layer(ZumenRecord* z, void* dc, int start, int rop, int first_layer, int last_layer,
                     int color)
{
    return prepared(z, dc, rop, [&](DrawDC* d) {
        return xtov_paint_layer_range(z, d, start, first_layer, last_layer, color);
    });
}

int xtov_paint_group(ZumenRecord* z, void* dc, int start, int rop, int group, int)
{
    // The result of the work is dropped: the caller gets start back even when the drawing or
    // device context is null.
    prepared(z, dc, rop, [&](DrawDC* d) { return xtov_paint_groups(z, d, start, group); });
    return start;
}

int xtov_gdisp_paint_by_zudat(ZumenRecord* z, void* dc, int start, int rop)
{
    // Group -1 is passed where xtov_paint_group names one group. The answer is 1 whatever the work
    // returned.
    prepared(z, dc, rop, [&](DrawDC* d) { return xtov_paint_groups(z, d, start, -1); });
    return 1;
}

int xtov_gdisp_paint_by_marker(ZumenRecord* z, void* dc, int start, int rop)
{
    return prepared(z, dc, rop, [&](DrawDC* d) { return xtov_paint_markers(z, d, start); });
}

void* xtov_buffer_renew(void* block, int n)
{
    // The old block is freed first and its contents are not carried over; the new one has 32
    // zeroed bytes per entry, so n = 10 gives 320.
    if (block) host_free(block);
    return host_alloc_zeroed(nullptr, n * 32);
}

int xtov_free_block(void* block)
{
    // The caller's pointer is not cleared, so it must not be used again after this call.
    if (block) host_free(block);
    return 0;
}
