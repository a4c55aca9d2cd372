/*
 * Gives the chamfer code its access to line records in the drawing, where a line's first point is
 * in words 3 and 4 and its second in words 5 and 6. Each function works on the live record by
 * index, so an index is good only until the line is moved in the list. Drawing goes through shared
 * host fields, and chamfer_draw_line overwrites last_primitive, so a pick's result must be read
 * before a line is drawn.
 */
#include "plugins/utility/chamfill/chamfer/chamfer_lines.h"

#include "plugins/common/state_fields.h"

namespace chamfill {

CornerPt chamfer_line_start(int index)
{
    ZumenRecord* z = plugkit::drawing();
    return {double(z->slot_array[3][index]), double(z->slot_array[4][index])};
}

CornerPt chamfer_line_end(int index)
{
    ZumenRecord* z = plugkit::drawing();
    return {double(z->slot_array[5][index]), double(z->slot_array[6][index])};
}

void chamfer_set_line_start(int index, CornerPt p)
{
    ZumenRecord* z = plugkit::drawing();
    z->slot_array[3][index] = plugkit::host<&Xproc::host_round_to_int>(p.x);
    z->slot_array[4][index] = plugkit::host<&Xproc::host_round_to_int>(p.y);
}

void chamfer_draw_line(int index, int mode)
{
    plugkit::last_primitive() = index;
    plugkit::draw_mode() = mode;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

// The line is erased in its old look before word 2 changes. Each call needs its
// chamfer_unhighlight on every path; a second highlight in between would return 0x701 and lose the
// real colour and style.
int32_t chamfer_highlight(int index)
{
    ZumenRecord* z = plugkit::drawing();
    const int32_t kept = z->slot_array[2][index];
    chamfer_draw_line(index, 2);
    z->slot_array[2][index] = 0x701;
    chamfer_draw_line(index, 3);
    return kept;
}

void chamfer_unhighlight(int index, int32_t kept_word2)
{
    ZumenRecord* z = plugkit::drawing();
    chamfer_draw_line(index, 2);
    z->slot_array[2][index] = kept_word2;
    chamfer_draw_line(index, 3);
}

ChamferLook chamfer_look_of(int index)
{
    ZumenRecord* z = plugkit::drawing();
    const int32_t w2 = z->slot_array[2][index];
    ChamferLook look;
    // The low byte of word 0 is the layer and the byte above it the primitive's type: 0x0203 is a
    // line on layer 3. In word 2, 0x0502 gives colour 5 and style 2.
    look.layer = static_cast<int16_t>(z->slot_array[0][index] & 0xFFFF) & 0xFF;
    look.group = z->slot_array[1][index];
    look.colour = (w2 >> 8) & 0xFF;
    look.style = w2 & 0xFF;
    return look;
}

ChamferLook chamfer_active_look()
{
    ZumenRecord* z = plugkit::drawing();
    return {z->active_layer, z->active_group, z->active_color, z->active_style};
}

void chamfer_set_active(const ChamferLook& look)
{
    ZumenRecord* z = plugkit::drawing();
    z->active_layer = look.layer;
    z->active_group = look.group;
    z->active_color = look.colour;
    z->active_style = look.style;
}

// Setbacks are already in drawing units, while the radius is still in the panel's unit and is
// converted here: 10 with a unit factor of 0.5 becomes 20.
CornerInput chamfer_input_of(const ChamferSettings& s, const ChamferWork& w, CornerPt l1a, CornerPt l1b,
                             CornerPt l2a, CornerPt l2b)
{
    CornerInput in;
    in.type = s.mentori_type;
    in.l1a = l1a, in.l1b = l1b, in.l2a = l2a, in.l2b = l2b;
    in.c = w.corner;
    in.setback1 = w.setback1;
    in.setback2 = w.setback2;
    in.round_by_position = s.sw_maru == kByPosition;
    in.radius = s.dist1_maru / plugkit::unit_factor();
    return in;
}

}  // namespace chamfill
