// The two overlays of the display: link lines between linked texts and
// lines, and marks at the reference points of texts.
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/text/text_display.h"
#include "main/base/basic_utils.h"

// Works in two steps: a table from link key to line is filled first, then each linked text looks
// up its line there. Texts sharing a key each get their own segment to the same line.
int xtov_draw_link_line(ZumenRecord* z, void* dc_handle, int start, int rop)
{
    auto* dc = static_cast<DrawDC*>(dc_handle);
    if (!z || !dc) return 0;
    xtov_set_guards(z);
    host_poll_escape(200);
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 1);
    platform::Pen* old = xtov_select_pen(z, dc, 7, 1, 0, 0, nullptr);
    // Link key -> the first line carrying it.  A line that repeats a key is
    // left as it is: displaying never changes the drawing.
    std::vector<int> first_line(65536, -1);
    if (start < 0) start = 0;
    for (int i = start; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != KIND_LINE) continue;
        const unsigned key = pw::link_of(z, i);
        // Key 0 means no link. The first line with a key wins, and since the key is used directly
        // as an index it has to fit in 16 bits.
        if (key != 0 && first_line[key] < 0) first_line[key] = i;
    }
    int result = 1;
    for (int i = start;; ++i) {
        if (i >= z->mat || zumen_type16(z, i) == -1) break;
        if (host_poll_escape(0) || (z->draw_limit > 0 && z->draw_counter > z->draw_limit)) {
            result = 0;
            break;
        }
        if (zumen_type16(z, i) <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) continue;
        const unsigned key = pw::link_of(z, i);
        if (key == 0 || first_line[key] < 0) continue;
        const int line = first_line[key];
        // One visible end is enough; the link is left out when both the text and the line are
        // hidden.
        if (!xtov_disp_or_not(z, i) && !xtov_disp_or_not(z, line)) continue;
        const int n = z->disp_layer_number;
        // Likewise, while a single layer is displayed, the link appears if either of its ends is
        // on that layer.
        if (n >= 0 && n != pw::layer_of(z, i) && n != pw::layer_of(z, line)) continue;
        // Without a pen the loop goes on but draws nothing, and Escape can still stop it.
        if (!old) continue;
        double box[8];
        xtov_text_box_rough(z, i, box, 1);
        double tx, ty, lx, ly;
        // Elements 0, 1 and 4, 5 are opposite corners of the text box, so their mean is its
        // centre: (300,150) and (310,140) give (305,145).
        xtov_transform_point(z, (box[0] + box[4]) / 2, (box[1] + box[5]) / 2, &tx, &ty);
        // The cast makes the sum a double, which keeps a half in the midpoint. Ends (100,50) and
        // (200,50) give (150,50).
        xtov_transform_point(z, (pw::word(z, 3, line) + static_cast<double>(pw::word(z, 5, line))) / 2,
                             (pw::word(z, 4, line) + static_cast<double>(pw::word(z, 6, line))) / 2,
                             &lx, &ly);
        xtov_draw_segment(z, dc, tx, ty, lx, ly);
    }
    if (old) dc->select_pen(old);
    xtov_disp_rop(z, dc, &r, &c, 0);
    return result;
}

int xtov_draw_text_origin(ZumenRecord* z, void* dc_handle, int start, int rop)
{
    auto* dc = static_cast<DrawDC*>(dc_handle);
    if (!z || !dc) return 0;
    xtov_set_guards(z);
    host_poll_escape(200);
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 1);
    // The null brush leaves the inside of the circle unpainted, so the text under the mark stays
    // readable.
    platform::Brush* old_brush = dc->select_brush(
        static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
    const double s = z->text_orgin_disp_size;
    for (int i = start < 0 ? 0 : start; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        // Escape ends the marks early but, unlike in the link lines, the result is still 1.
        if (host_poll_escape(0)) break;
        if (zumen_type16(z, i) <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) continue;
        if (!xtov_disp_or_not(z, i)) continue;
        const int layer = pw::layer_of(z, i);
        if (z->disp_layer_number != -1 && z->disp_layer_number != layer) continue;
        if (xtov_color_pen_width(z, pw::color_of(z, i)) <= 0) continue;
        double wx, wy;
        xtov_transform_point(z, pw::word(z, 3, i), pw::word(z, 4, i), &wx, &wy);
        const int x = xtov_fn_mcx(z, wx), y = xtov_fn_mcy(z, wy);
        // Judged by the reference point alone: a mark centred just outside the device range is
        // dropped even if its circle would reach in.
        if (x < z->dvxmin || x > z->dvxmax || y < z->dvymin || y > z->dvymax) continue;
        platform::Pen* old = xtov_select_pen(z, dc, 7, 1, layer, z->real_draw, nullptr);
        if (!old) continue;
        // The right and bottom edges of an ellipse are exclusive, hence the extra 1. With size 3
        // at x = 100 the bounds are 97 and 104, so the circle covers 97 to 103 evenly about its
        // centre.
        dc->ellipse(host_round_nearest(x - s), host_round_nearest(y - s),
                    host_round_nearest(x + s + 1), host_round_nearest(y + s + 1));
        z->draw_counter += 2;
        dc->select_pen(old);
    }
    dc->select_brush(old_brush);
    xtov_disp_rop(z, dc, &r, &c, 0);
    return 1;
}
