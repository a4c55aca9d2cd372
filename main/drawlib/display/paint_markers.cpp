// Paint markers: arcs or circles marked with a grey level flood the area of
// background colour around their centre, after everything else is drawn.
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"

// Scans the records from start (negative counts as 0) and returns 1 at the end, or 0 when the
// escape poll stops it, keeping the floods done so far. The lines already on the device are what
// bounds each flood, hence the need to run last.
int xtov_paint_markers(ZumenRecord* z, DrawDC* dc, int start)
{
    z->marker_paint = 0;
    // A frame around the device rectangle keeps the floods inside it.
    platform::Pen* frame = platform::create_pen(platform::PEN_SOLID, 1, z->back_color ^ 0xFFFFFF);
    // The flipped background colour always differs from the background, so a flood stops at it;
    // the plain copy operation keeps an active ROP from altering it.
    platform::Pen* old_pen = dc->select_pen(frame);
    const int old_rop = dc->set_rop2(platform::ROP2_COPYPEN);
    const int right = static_cast<int>(z->dvxmax), bottom = static_cast<int>(z->dvymax);
    const platform::Point pts[5] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    dc->polyline(pts, 5);
    dc->set_rop2(old_rop);
    dc->select_pen(old_pen);
    platform::delete_object(frame);

    host_poll_escape(1);
    for (int i = start < 0 ? 0 : start; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (host_poll_escape(0)) return 0;
        if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != KIND_ARC) continue;
        const int marker = pw::word(z, 6, i);
        if (marker == 0 || !xtov_disp_or_not(z, i)) continue;
        if (z->disp_layer_number != -1 && z->disp_layer_number != pw::layer_of(z, i)) continue;
        double cx, cy;
        xtov_transform_point(z, pw::arc_cx(z, i), pw::arc_cy(z, i), &cx, &cy);
        // Only the centre counts: an arc partly in view whose centre lies outside is not flooded.
        if (cx < z->dwxmin || cx > z->dwxmax || cy < z->dwymin || cy > z->dwymax) continue;
        // The low four bits choose the grey: 5 gives 0x505050, 15 gives 0xF0F0F0.
        const auto grey = static_cast<platform::ColorRef>((marker & 0xF) * 0x101010);
        platform::Brush* brush = platform::create_solid_brush(grey);
        platform::Brush* old_brush = dc->select_brush(brush);
        dc->flood_fill_surface(xtov_fn_mcx(z, cx), xtov_fn_mcy(z, cy), z->back_color);
        // The old brush goes back first, since a selected object must not be deleted.
        dc->select_brush(old_brush);
        platform::delete_object(brush);
    }
    return 1;
}
