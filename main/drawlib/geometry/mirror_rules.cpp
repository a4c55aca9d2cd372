// How mirroring turns arc angles and text angles and alignments.
#include <cmath>
#include <cstdlib>

#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/primitives/primitive_write.h"

namespace {

// Reflects a about a line at angle axis, so 30 about 90 gives 150. One correction by 360 is enough
// because the callers here pass axis 0 or 90; this relies on a lying in 0 to 360.
double mirror(double axis, double a)
{
    double m = 2.0 * axis - a;
    if (m > 360.0) m -= 360.0;
    if (m < 0.0) m += 360.0;
    return m;
}

void full_if_equal(double* start, double* end)
{
    if (*start == *end) {
        *start = 0.0;
        *end = 360.0;
    }
}

// Swaps the values 0 and 2 of a two-bit alignment field.
int swap_field(int code, int shift)
{
    const int v = (code >> shift) & 3;
    // Values 1 and 3 map to themselves, so code 4 with shift 0 becomes 6.
    const int w = v == 0 ? 2 : v == 2 ? 0 : v;
    return (code & ~(3 << shift)) | (w << shift);
}

}  // namespace

void xtov_mirror_arc_angles(double sx, double sy, double* start, double* end, bool fix_each)
{
    if (sy < 0.0) {
        // A reflection reverses the sweep, so the old end gives the new start: 30 to 60 becomes
        // 300 to 330.
        const double s = mirror(0.0, *end), e = mirror(0.0, *start);
        *start = s;
        *end = e;
        // A full circle 0 to 360 mirrors to 0 and 0, which would otherwise read as an empty arc.
        if (fix_each) full_if_equal(start, end);
    }
    if (sx < 0.0) {
        const double s = mirror(90.0, *end), e = mirror(90.0, *start);
        *start = s;
        *end = e;
        if (fix_each) full_if_equal(start, end);
    }
}

bool xtov_mirror_text(const ZumenRecord* z, double sx, double sy, double* angle, int32_t* code)
{
    if (z->disp_text_angle_sw == 0 || (sx > 0.0 && sy > 0.0)) return false;
    double axis;
    if (sx < 0.0 && sy > 0.0) {
        axis = 90.0;
    } else if (sy < 0.0 && sx > 0.0) {
        axis = 0.0;
    } else {
        *angle = normalize_angle_deg(*angle + 180.0);
        return true;
    }
    // The extra half turn keeps mirrored text readable: 30 about axis 90 gives 330, with the low
    // alignment field swapped. About axis 0 it gives 150, which is turned on to 330 with the upper
    // field swapped instead.
    double h = normalize_angle_deg(2.0 * axis - *angle - 180.0);
    int alignment = *code & 0xF;
    if (h <= 90.0 || h >= 270.0) {
        alignment = swap_field(alignment, 0);
    } else {
        alignment = swap_field(alignment, 2);
        h = normalize_angle_deg(h + 180.0);
    }
    *angle = h;
    // The bits above the alignment (the vertical-writing flag) are kept.
    *code = (*code & ~0xF) | alignment;
    return true;
}

int xtov_xform_text(const ZumenRecord* z, double* width, double* height, double* spacing,
                    double* rotation, int* code)
{
    const double ax = std::fabs(z->trans_sx), ay = std::fabs(z->trans_sy);
    if (width) *width *= ax;
    if (spacing) *spacing *= ax;
    if (height) *height *= ay;
    // The drawing's rotation is added before mirroring, so the mirror acts on the final direction.
    double angle = (rotation ? *rotation : 0.0) + z->trans_angle;
    int32_t c = code ? *code : 0;
    xtov_mirror_text(z, z->trans_sx, z->trans_sy, &angle, &c);
    if (rotation) *rotation = angle;
    if (code) *code = c;
    return 1;
}
