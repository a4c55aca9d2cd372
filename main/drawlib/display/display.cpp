// The whole-drawing display and the display of one primitive.
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/band_filter.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/text/text_reuse.h"
#include "main/base/basic_utils.h"
#include "platform/gfx/image_dc.h"

namespace {

// Put into pattern_last_x, and for a single primitive into pattern_last_y too, before drawing
// starts, so that a line pattern does not continue from the end of whatever was drawn earlier.
constexpr double kNoPatternEnd = -100000020.1;

// Puts a drawing's device_dc back as it was when a display ends, so that a
// device context that goes away after the display is not kept.
struct KeepDeviceDc {
    ZumenRecord* z;
    void* saved;
    // Has to be constructed before xtov_disp_prepare, which sets device_dc; the destructor then
    // puts the old value back on whichever return is taken.
    explicit KeepDeviceDc(ZumenRecord* zz) : z(zz), saved(zz->device_dc) {}
    ~KeepDeviceDc() { z->device_dc = saved; }
};

// A slot counts when either its ANK or its kanji font kind is nonzero, so one stroke font in one
// slot is enough for true.
bool some_stroke_font(const ZumenRecord* z)
{
    for (int s = 0; s < 16; ++s)
        if (z->ank_font_kind[s] != 0 || z->kanji_font_kind[s] != 0) return true;
    return false;
}

// Touches just the kinds listed; a kind in neither list keeps its switch from the pass before. The
// passes therefore clear the whole array once at the start.
void set_kinds(ZumenRecord* z, std::initializer_list<int> on, std::initializer_list<int> off)
{
    for (int k : on) z->draw_kind_sw[k] = 1;
    for (int k : off) z->draw_kind_sw[k] = 0;
}

void view_switches(ZumenRecord* z)
{
    // The switch goes on when either window maximum maps beyond 16000 device units, or when
    // arc_polyline_sw asks for it whatever the size.
    z->big_view_sw = (xtov_fn_mcx(z, z->dwxmax) > 16000 || xtov_fn_mcy(z, z->dwymax) > 16000 ||
                      z->arc_polyline_sw == 1)
                         ? 1
                         : 0;
    z->arc_gdi_limit = z->print_device == 1 || z->print_device == 2 ? 2000 : 300;
}

// Texts drawn with ext_pen_sw off while stroke fonts are in use: their
// strokes are thin lines.
template <typename F>
void with_plain_pens_for_texts(ZumenRecord* z, bool texts, F draw)
{
    // Pens cached under one ext_pen_sw value must not serve the other, hence the flush on both
    // sides of the switched drawing. The value put back is 1 because the condition requires it; on
    // either path draw runs exactly once.
    if (texts && z->ext_pen_sw == 1 && some_stroke_font(z)) {
        z->ext_pen_sw = 0;
        xtov_pen_cache_flush(z);
        draw();
        xtov_pen_cache_flush(z);
        z->ext_pen_sw = 1;
    } else {
        draw();
    }
}

void display_draw_primitive(ZumenRecord* z, DrawDC* dc, int i, int kind)
{
    switch (kind) {
    case KIND_LINE: xtov_draw_line(z, dc, i); break;
    case KIND_ARC: xtov_draw_arc(z, dc, i); break;
    case KIND_MULTI: xtov_draw_box(z, dc, i); break;
    case KIND_TEXT_SB:
    case KIND_TEXT_DB:
        // The background mode goes back to transparent after each text, so that a mode left by the
        // text drawing does not reach the next primitive. Kinds not listed here draw nothing.
        xtov_draw_text(z, dc, i);
        dc->set_bk_mode(platform::BK_TRANSPARENT);
        break;
    default: break;
    }
}

void draw_limit_frame(ZumenRecord* z, DrawDC* dc)
{
    const double* f = z->limit_frame;
    double xs[4], ys[4];
    // limit_frame holds two opposite corners. With 350, 20, 390, 60 the corners become (350,20),
    // (390,20), (390,60), (350,60). Each one is transformed by itself, so the frame also follows a
    // view that turns it.
    const double px[4] = {f[0], f[2], f[2], f[0]}, py[4] = {f[1], f[1], f[3], f[3]};
    for (int k = 0; k < 4; ++k) xtov_transform_point(z, px[k], py[k], &xs[k], &ys[k]);
    platform::Pen* old = xtov_select_pen(z, dc, 7, 1, 0, 0, nullptr);
    // Without a pen nothing was selected, so there is nothing to put back.
    if (!old) return;
    for (int k = 0; k < 4; ++k) xtov_draw_segment(z, dc, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
    dc->select_pen(old);
}

// The border of the coordinate range, where the window reaches it.
void draw_range_border(ZumenRecord* z, DrawDC* dc)
{
    platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 1, z->lock_layer_color);
    platform::Pen* old = dc->select_pen(pen);
    const int old_rop = dc->set_rop2(platform::ROP2_COPYPEN);
    const double lo = WORLD_MIN, hi = WORLD_MAX;
    const double edges[4][4] = {{lo, hi, hi, hi}, {hi, hi, hi, lo}, {hi, lo, lo, lo}, {lo, lo, lo, hi}};
    for (const auto& e : edges) {
        double x1 = e[0], y1 = e[1], x2 = e[2], y2 = e[3];
        // The clip shortens the edge in place and reports false when none of it lies in the
        // window. Converting to device coordinates comes after it, so the far ends of the range
        // are not what gets converted.
        if (!xtov_clip_to_window(z, &x1, &y1, &x2, &y2)) continue;
        dc->move_to(xtov_fn_mcx(z, x1), xtov_fn_mcy(z, y1));
        dc->line_to(xtov_fn_mcx(z, x2), xtov_fn_mcy(z, y2));
    }
    dc->set_rop2(old_rop);
    // The old pen is selected back before the delete, since a pen must not be deleted while it is
    // still selected into a device context.
    dc->select_pen(old);
    platform::delete_object(pen);
}

int draw_one_hook(ZumenRecord* z, void* dc, int index, int mode)
{
    return xtov_gdisp_one(z, dc, index, mode);
}

}  // namespace

void drawlib_install_display_hooks()
{
    drawlib_set_draw_one(draw_one_hook);
    drawlib_set_font_binder(xtov_bind_text_fonts);
    drawlib_set_text_box_source(xtov_text_box_rough, xtov_text_box);
    // The pen releaser receives an untyped pointer, so the cast back to Pen has to match what the
    // pen cache stored.
    drawlib_set_pen_releaser([](void* pen) { platform::delete_object(static_cast<platform::Pen*>(pen)); });
}

void xtov_measure_width_factors(ZumenRecord* z, DrawDC* dc)
{
    xtov_bind_text_fonts(z);
    // The factor depends only on the face, the weight and the height
    // convention: measured once per combination.
    static std::map<std::tuple<std::string, int, int, int>, double> measured;
    for (int s = 0; s < 16; ++s) {
        for (int which = 0; which < 2; ++which) {
            double& factor = z->font_width_factor[s][which];
            // Slots with a stroke font or a nonzero resolution entry keep this 1.0; the rest get a
            // measured factor below.
            factor = 1.0;
            const int kind = which == 0 ? z->ank_font_kind[s] : z->kanji_font_kind[s];
            const int natural = which == 0 ? z->ank_res[s] : z->text_res[s];
            if (kind != 0 || natural != 0) continue;
            const char* face = which == 0 ? z->ank_font_name[s] : z->kanji_font_name[s];
            const int bold = z->pen_bold[s] == 1 ? 1 : 0;
            const int type = z->lf_height_type != 0 ? 1 : 0;
            // The name is cut at 32 bytes because a full field may have no terminator. Bold and
            // height convention are reduced to 0 or 1, so settings that lead to the same font
            // share one entry.
            const auto key = std::make_tuple(std::string(face, strnlen(face, 32)), bold, type, which);
            auto it = measured.find(key);
            if (it == measured.end()) {
                platform::LogFont lf = xtov_logfont_default();
                // In a LogFont a negative height asks for the character height and a positive one
                // for the cell height, so the two conventions give different factors and are
                // measured apart.
                lf.height = type ? -50 : 50;
                lf.width = which == 0 ? 50 : 25;
                lf.weight = bold ? 700 : 400;
                std::memset(lf.face_name, 0, sizeof lf.face_name);
                // At most the field size less one is copied into the zeroed field, which leaves a
                // terminator in place.
                std::get<0>(key).copy(lf.face_name, sizeof lf.face_name - 1);
                platform::Font* font = platform::create_font(lf);
                int cx = 0, cy = 0;
                // "G" and "図".
                const char* sample = which == 0 ? "G" : "\x90\x7D";
                DrawDC* measure_on = dc ? dc : &platform::measuring_dc();
                double f = 1.0;
                // The factor is height over width: a sample 50 high and 25 wide gives 2.0. If
                // measuring fails or the width is 0, the factor stays 1.0, and that value is
                // stored for the combination as well.
                if (xtov_text_extent(measure_on, sample, font, &cx, &cy) && cx > 0)
                    f = static_cast<double>(cy) / cx;
                platform::delete_object(font);
                it = measured.emplace(key, f).first;
            }
            factor = it->second;
        }
    }
}

// Goes once through the primitives and draws those of the kinds switched on in draw_kind_sw.
// Returns 1 at the end of the data and 0 when Escape or the draw limit stops it, which makes the
// callers skip their remaining walks.
int xtov_gdisp_walk(ZumenRecord* z, DrawDC* dc)
{
    xtov_set_guards(z);
    dc->set_bk_mode(platform::BK_TRANSPARENT);
    host_poll_escape(200);
    const DisplayBandCull band(z, dc);
    int32_t* const w0 = z->slot_array[0];
    for (int i = z->paint_from < 0 ? 0 : z->paint_from; i < z->mat; ++i) {
        // The low 16 bits are read as a signed type: -1 ends the data and other values of 0 or
        // less are skipped. In a positive type the upper byte is the kind and the lower byte the
        // layer, so 0x0203 is kind 2 on layer 3.
        const int t = static_cast<int16_t>(static_cast<uint16_t>(w0[i] & 0xFFFF));
        if (t == -1) return 1;
        if (host_poll_escape(0)) return 0;
        // The counter has to exceed the limit: with a limit of 10 and lines that count one each,
        // eleven are drawn before the walk stops. A limit of 0 or less means none.
        if (z->draw_limit > 0 && z->draw_counter > z->draw_limit) {
            if (z->limit_frame_sw == 1) draw_limit_frame(z, dc);
            return 0;
        }
        if (t <= 0) continue;
        const int kind = (w0[i] >> 8) & 0xFF;
        if (kind < 2 || z->draw_kind_sw[kind] != 1) continue;
        if (!xtov_disp_or_not(z, i)) continue;
        const int layer = w0[i] & 0xFF;
        if ((z->paint_mode & 1) && z->paint_layer_color[layer] == -2) continue;
        if (z->disp_layer_number != -1 && z->disp_layer_number != layer) continue;
        // A width of 0 or less hides a colour. The halo passes rely on this, setting -1 for the
        // colours that a walk should leave out.
        if (xtov_color_pen_width(z, pw::color_of(z, i)) <= 0) continue;
        if (band.active() && kind != KIND_MULTI) {
            const bool away = band.passes_by(i);
            // Both outcomes are reported to the filter, passed-by primitives and drawn ones alike.
            // Primitives of KIND_MULTI do not go through it at all.
            band.count(!away);
            if (away) {
                // Lines and arcs still carry the line pattern on; texts
                // carry nothing.
                if (kind == KIND_LINE)
                    xtov_pass_line_by(z, band.discarding_dc(), i);
                else if (kind == KIND_ARC)
                    xtov_pass_arc_by(z, band.discarding_dc(), i);
                else
                    dc->set_bk_mode(platform::BK_TRANSPARENT);
                continue;
            }
        }
        display_draw_primitive(z, dc, i, kind);
    }
    return 1;
}

int xtov_gdisp_passes(ZumenRecord* z, DrawDC* dc, int start, int rop)
{
    if (z->pen_flush_sw == 1) xtov_pen_cache_flush(z);
    if (z->print_device == 0) draw_range_border(z, dc);

    int result = 1;
    // Set once for all walks of this call, so the draw limit counts texts, lines and halo together
    // and the dot thinning runs on from one walk to the next.
    z->pattern_last_x = kNoPatternEnd;
    z->dot_skip_counter = 0;
    z->draw_counter = 0;
    z->paint_from = start;
    dc->set_bk_mode(platform::BK_TRANSPARENT);
    int r = rop, c = z->disp_line_color;
    // r and c are handed over by address and go to the matching call with 0 at the end, so they
    // must stay untouched in between.
    xtov_disp_rop(z, dc, &r, &c, 1);
    std::memset(z->draw_kind_sw, 0, sizeof z->draw_kind_sw);
    view_switches(z);

    int32_t saved[16], black[16], white[16];
    for (int k = 0; k < 16; ++k) {
        // saved is what the caller gets back at the end. black and white are the converted line
        // and halo widths, from which pen_width is refilled for each pass.
        saved[k] = z->pen_width[k];
        z->default_width_copy[k] = z->pen_width[k];
        black[k] = z->pen_width[k];
        white[k] = z->pen_width_dot_white[k];
    }
    if (z->pen_width_sw == 0)
        xtov_pen_width_from_px(z, z->default_width_copy, black);
    else if (z->pen_width_mili_ptr)
        xtov_pen_width_from_mm(z, z->pen_width_mili_ptr, black);
    if (z->pen_white_width_sw == 0)
        xtov_pen_width_from_px(z, z->pen_width_dot_white, white);
    else
        xtov_pen_width_from_mm(z, z->pen_width_mili_white, white);

    auto text_pass = [&] {
        // Refills all widths, because a line pass with halo may have set some of them to -1, which
        // would hide texts of those colours.
        for (int k = 0; k < 16; ++k) z->pen_width[k] = black[k];
        set_kinds(z, {KIND_TEXT_SB, KIND_TEXT_DB}, {KIND_LINE, KIND_ARC, KIND_MULTI});
        if (result == 1) with_plain_pens_for_texts(z, true, [&] { result = xtov_gdisp_walk(z, dc); });
    };
    const bool halo = z->white_outline_sw == 1 && (rop == 13 || rop == 15);

    if (z->text_first_sw == 1) text_pass();
    for (int k = 0; k < 16; ++k) z->pen_width[k] = halo ? (black[k] > white[k] ? black[k] : -1) : black[k];
    set_kinds(z, {KIND_LINE, KIND_ARC, KIND_MULTI}, {KIND_TEXT_SB, KIND_TEXT_DB});
    if (result == 1) result = xtov_gdisp_walk(z, dc);
    if (z->text_first_sw != 1) text_pass();

    if (halo) {
        bool any = false;
        for (int k = 0; k < 16; ++k) {
            // The complement of the test above: equal widths fall on this side, so a colour
            // belongs either to the main line pass or to the halo walks, not to both.
            z->pen_width[k] = black[k] <= white[k] ? white[k] : -1;
            any |= z->pen_width[k] > 0;
        }
        if (any) {
            xtov_pen_cache_flush(z);
            const int saved_width = z->disp_pen_width;
            z->disp_pen_width = -1;
            // The first halo walk draws in the background colour at the halo width. All halos are
            // finished before the second walk draws the lines, so a halo does not cut a line of
            // that second walk, though it does cover what was drawn earlier, texts included.
            int hr = 13, hc = static_cast<int>(z->back_color);
            xtov_disp_rop(z, dc, &hr, &hc, 1);
            set_kinds(z, {KIND_LINE, KIND_ARC}, {KIND_TEXT_SB, KIND_TEXT_DB, KIND_MULTI});
            if (result == 1) result = xtov_gdisp_walk(z, dc);
            // Ends the background colour before the second walk, which needs the lines in their
            // own colours.
            xtov_disp_rop(z, dc, &hr, &hc, 0);
            z->disp_pen_width = saved_width;
            xtov_pen_cache_flush(z);
            for (int k = 0; k < 16; ++k) z->pen_width[k] = black[k] <= white[k] ? black[k] : -1;
            // The empty list is enough, since texts and boxes are still off from the halo walk.
            set_kinds(z, {KIND_LINE, KIND_ARC}, {});
            if (result == 1) result = xtov_gdisp_walk(z, dc);
            xtov_pen_cache_flush(z);
        }
    }

    // Reached after an interruption too: a stopped walk sets result and skips the later walks
    // instead of returning.
    for (int k = 0; k < 16; ++k) z->pen_width[k] = saved[k];
    // The limit holds for one call. As it is cleared here, it does not cut short the link lines
    // drawn below.
    z->draw_limit = -1;
    if (z->pen_flush_sw == 1) xtov_pen_cache_flush(z);
    xtov_disp_rop(z, dc, &r, &c, 0);
    if (result == 1 && z->link_line_disp_sw == 1) result = xtov_draw_link_line(z, dc, start, rop);
    return result;
}

int xtov_gdisp_body(ZumenRecord* z, DrawDC* dc, int start, int rop)
{
    // Images go first, then the layer and group fills, then lines and texts, so that each lies
    // over the one before. Markers follow only when the passes were not interrupted.
    if (z->paint_mode & 2) xtov_paint_fills_by_layer(z, dc, start, rop);
    if (z->paint_mode & 1) {
        int r = rop, c = z->disp_line_color;
        xtov_disp_rop(z, dc, &r, &c, 2);
        xtov_paint_shown_layers(z, dc, start, rop);
        xtov_paint_groups(z, dc, start, -1);
        xtov_disp_rop(z, dc, &r, &c, 0);
    }
    int result = xtov_gdisp_passes(z, dc, start, rop);
    if (result == 1 && z->marker_paint != 0) result = xtov_paint_markers(z, dc, start);
    return result;
}

int xtov_gdisp(ZumenRecord* z, void* dc_handle, int start, int rop, int paint_mode)
{
    if (!z || !dc_handle) return 0;
    drawlib_install_display_hooks();
    auto* dc = static_cast<DrawDC*>(dc_handle);
    KeepDeviceDc keep(z);
    const TextReuseScope text_reuse;
    const int saved_mode = z->paint_mode;
    z->paint_mode = paint_mode;
    // prepare hands back the earlier disp_bscale, which is written back once drawing is done.
    const double kept = xtov_disp_prepare(z, dc);
    platform::Region* clip = xtov_disp_clip_begin(z, dc);
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 1);
    xtov_measure_width_factors(z, dc);
    display_band_prepare(z);

    int result = 1;
    if (z->layer_order_paint == 1 && z->disp_layer_number < 0) {
        xtov_make_layer_exist(z, start);
        int32_t shown[256];
        // The layer switches are saved and cleared, then turned on one layer at a time, so every
        // body call sees a single layer. An interrupted loop breaks out and still reaches the
        // restore below.
        std::memcpy(shown, z->disp_layer, sizeof shown);
        std::memset(z->disp_layer, 0, sizeof z->disp_layer);
        const int saved_number = z->disp_layer_number;
        for (int n = 0; n < 256; ++n) {
            // Counting down, n = 248 is layer 7 and n = 252 is layer 3, so layer 3 is drawn later
            // and lies on top.
            const int layer = z->layer_order_up ? n : 255 - n;
            if (z->layer_exist[layer] != 1 || shown[layer] != 1) continue;
            z->disp_layer[layer] = 1;
            z->disp_layer_number = layer;
            result = xtov_gdisp_body(z, dc, start, rop);
            z->disp_layer[layer] = 0;
            if (result != 1) break;
        }
        std::memcpy(z->disp_layer, shown, sizeof shown);
        z->disp_layer_number = saved_number;
    } else {
        result = xtov_gdisp_body(z, dc, start, rop);
    }

    xtov_disp_rop(z, dc, &r, &c, 0);
    z->disp_bscale = kept;
    xtov_disp_clip_end(clip, dc);
    z->paint_mode = saved_mode;
    return result;
}

int xtov_gdisp_one(ZumenRecord* z, void* dc_handle, int index, int rop)
{
    if (!z || !dc_handle || index < 0 || index > z->mat) return 0;
    drawlib_install_display_hooks();
    auto* dc = static_cast<DrawDC*>(dc_handle);
    KeepDeviceDc keep(z);
    int32_t saved[16];
    // Called with an output array it stores the current widths there; called with that array as
    // input it puts them back. Both exits below must do so.
    xtov_pen_width_swap(z, nullptr, saved);
    if (xtov_color_pen_width(z, pw::color_of(z, index)) <= 0) {
        // Leaves before the view, clip and raster operation are set up, so the widths are all
        // there is to undo. A hidden colour still counts as success.
        xtov_pen_width_swap(z, saved, nullptr);
        return 1;
    }
    z->pattern_pos = 0;
    z->pattern_index = 0;
    z->pattern_last_x = kNoPatternEnd;
    z->pattern_last_y = kNoPatternEnd;
    z->disp_layer[0] = 1;
    z->disp_layer[255] = 1;
    view_switches(z);
    // Flushed here and again after the widths are put back, so that pens made for one set of
    // widths are not used with the other.
    xtov_pen_cache_flush(z);
    const double kept = xtov_disp_prepare(z, dc);
    platform::Region* clip = xtov_disp_clip_begin(z, dc);
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 1);
    dc->set_bk_mode(platform::BK_TRANSPARENT);
    if (zumen_type16(z, index) > 0) {
        const int kind = zumen_kind(z, index);
        with_plain_pens_for_texts(z, kind == KIND_TEXT_SB || kind == KIND_TEXT_DB,
                                  [&] { display_draw_primitive(z, dc, index, kind); });
    }
    xtov_pen_width_swap(z, saved, nullptr);
    xtov_pen_cache_flush(z);
    xtov_disp_rop(z, dc, &r, &c, 0);
    z->disp_bscale = kept;
    xtov_disp_clip_end(clip, dc);
    return 1;
}
