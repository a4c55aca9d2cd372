// Scale, rotate and shift in one step through the drawing transform, or
// check beforehand that the result would fit.
#include <algorithm>
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/base/basic_utils.h"

namespace {

// Limit for a transformed coordinate in stored units. It is applied evenly on both sides of zero,
// so -2147483648 is refused although a signed 32-bit word could hold it.
constexpr double kCoordinateLimit = 2147483647.0;

// Copy of the nine transform fields of the record. There is no destructor that puts them back, so
// restore() has to be called on the way out; a new early return would leave the temporary
// transform in the drawing.
struct SavedTransform {
    double dx, dy, cx, cy, sx, sy, angle, sin, cos;
    explicit SavedTransform(const ZumenRecord* z)
        : dx(z->trans_dx), dy(z->trans_dy), cx(z->trans_cx), cy(z->trans_cy), sx(z->trans_sx),
          sy(z->trans_sy), angle(z->trans_angle), sin(z->trans_sin), cos(z->trans_cos)
    {
    }
    void restore(ZumenRecord* z) const
    {
        z->trans_dx = dx;
        z->trans_dy = dy;
        z->trans_cx = cx;
        z->trans_cy = cy;
        z->trans_sx = sx;
        z->trans_sy = sy;
        z->trans_angle = angle;
        z->trans_sin = sin;
        z->trans_cos = cos;
    }
};

// NaN fails both comparisons and so counts as not fitting, as infinity does.
bool coordinate_fits(double v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

// A text angle as stored; a sum far beyond a turn is brought into 0..360
// first so that it fits its word.
int32_t text_angle_word(double angle)
{
    // The negated comparison also sends NaN through the normalisation. 2000 degrees gives
    // 2000000000 and stays as it is; 2200 degrees would give 2200000000 and is first brought to
    // 40.
    if (!(std::fabs(angle) * 1000000.0 < 2147483647.0)) angle = normalize_angle_deg(angle);
    return pw::angle_word(angle);
}

// Transforms or tests one primitive at a time. Points are mapped through the trans_ fields of the
// record, while sizes and angles use the factors held here, so both must be set from the same
// values before apply() or fits() is called.
class Henkei {
public:
    Henkei(ZumenRecord* z, double sx, double sy, double angle)
        : z_(z), sx_(sx), sy_(sy), angle_(angle), ax_(std::fabs(sx)), ay_(std::fabs(sy)),
          larger_(std::max(ax_, ay_))
    {
    }

    // Both words go into the transform before either is overwritten, because with a rotation each
    // new coordinate depends on both old ones.
    void point(int i, int wx, int wy)
    {
        double x, y;
        xtov_transform_point(z_, pw::word(z_, wx, i), pw::word(z_, wy, i), &x, &y);
        z_->slot_array[wx][i] = host_round_nearest(x);
        z_->slot_array[wy][i] = host_round_nearest(y);
    }

    bool point_fits(int i, int wx, int wy) const
    {
        double x, y;
        xtov_transform_point(z_, pw::word(z_, wx, i), pw::word(z_, wy, i), &x, &y);
        return coordinate_fits(x) && coordinate_fits(y);
    }

    // Rewrites the primitive in place. Arcs, texts and multi primitives also keep values in the
    // following slot, i + 1; other kinds are left as they are.
    void apply(int i, int kind)
    {
        switch (kind) {
        case KIND_LINE:
            point(i, 3, 4);
            point(i, 5, 6);
            break;
        case KIND_ARC: {
            double x, y;
            xtov_transform_point(z_, pw::arc_cx(z_, i), pw::arc_cy(z_, i), &x, &y);
            pw::store_arc_centre(z_, 3, i, x);
            pw::store_arc_centre(z_, 4, i, y);
            // A circle stays a circle under uneven scaling: the radius takes the larger magnitude.
            // With factors 2 and -3 a radius of 10 becomes 30.
            z_->slot_array[5][i] = pw::radius_word(pw::arc_r(z_, i) * larger_);
            double a1 = pw::arc_start(z_, i), a2 = pw::arc_end(z_, i);
            // Mirroring comes before the rotation is added, since it works on the unrotated
            // angles.
            xtov_mirror_arc_angles(sx_, sy_, &a1, &a2, false);
            a1 = normalize_angle_deg(a1 + angle_);
            a2 = normalize_angle_deg(a2 + angle_);
            // Normalising makes the two ends of a full circle meet: 0 and 360 turned by 30,
            // without mirroring, both become 30. They are written back as 0 and 360.
            if (a1 == a2) {
                a1 = 0.0;
                a2 = 360.0;
            }
            z_->slot_array[5][i + 1] = pw::angle_word(a1);
            z_->slot_array[6][i + 1] = pw::angle_word(a2);
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            const int a = i + 1;
            point(i, 3, 4);
            // Sizes take the magnitudes of the factors, so a mirror does not turn them negative;
            // it is expressed through the angle and code below instead.
            z_->slot_array[1][a] = host_round_nearest(pw::word(z_, 1, a) * ax_);
            z_->slot_array[2][a] = host_round_nearest(pw::word(z_, 2, a) * ay_);
            z_->slot_array[3][a] = host_round_nearest(pw::word(z_, 3, a) * ax_);
            // Angles are stored in millionths of a degree: 45000000 is 45 degrees.
            double turned = pw::word(z_, 4, a) / 1000000.0 + angle_;
            int32_t code = pw::word(z_, 6, a);
            xtov_mirror_text(z_, sx_, sy_, &turned, &code);
            z_->slot_array[4][a] = text_angle_word(turned);
            z_->slot_array[6][a] = code;
            break;
        }
        case KIND_MULTI:
            point(i, 3, 4);
            for (const int w : {5, 6})
                for (const int s : {i, i + 1})
                    z_->slot_array[w][s] = host_round_nearest(pw::word(z_, w, s) * larger_);
            z_->slot_array[3][i + 1] =
                pw::angle_word(normalize_angle_deg(pw::word(z_, 3, i + 1) / 1000000.0 + angle_));
            break;
        default:
            break;
        }
    }

    // Tests the same mapping as apply() without writing to the slots. Kinds that apply() leaves
    // alone pass.
    bool fits(int i, int kind) const
    {
        switch (kind) {
        case KIND_LINE:
            return point_fits(i, 3, 4) && point_fits(i, 5, 6);
        case KIND_ARC: {
            double x, y;
            xtov_transform_point(z_, pw::arc_cx(z_, i), pw::arc_cy(z_, i), &x, &y);
            // The radius may reach almost twice the coordinate limit, as it has no sign to store.
            return coordinate_fits(x) && coordinate_fits(y) &&
                   pw::arc_r(z_, i) * larger_ < 4294967294.0;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            const int a = i + 1;
            double xs[4], ys[4];
            // The whole outline has to fit, so a text can fail through a far corner although its
            // insertion point would pass.
            drawlib_text_box_exact(z_, i, xs, ys);
            for (int k = 0; k < 4; ++k) {
                double x, y;
                xtov_transform_point(z_, xs[k], ys[k], &x, &y);
                if (!coordinate_fits(x) || !coordinate_fits(y)) return false;
            }
            return pw::word(z_, 1, a) * ax_ < kCoordinateLimit &&
                   pw::word(z_, 2, a) * ay_ < kCoordinateLimit &&
                   pw::word(z_, 3, a) * ax_ < kCoordinateLimit;
        }
        case KIND_MULTI:
            if (!point_fits(i, 3, 4)) return false;
            for (const int w : {5, 6})
                for (const int s : {i, i + 1})
                    if (!(pw::word(z_, w, s) * larger_ <= 4294967294.0)) return false;
            return true;
        default:
            return true;
        }
    }

private:
    ZumenRecord* z_;
    double sx_, sy_, angle_, ax_, ay_, larger_;
};

}  // namespace

// Mode 1 writes the new values and returns 1 without testing them; any other mode changes no
// primitive and returns 0 at the first one that does not fit. A caller who needs the guarantee
// runs the check first with the same arguments.
int xtov_henkei(ZumenRecord* z, int start, double px, double py, double sx, double sy,
                double angle, double ox, double oy, int mode)
{
    const SavedTransform saved(z);
    const double t = angle * pw::kPi / 180.0;
    // The mapping reads these fields, so they are filled before the loop. The angle is kept in
    // degrees, its sine and cosine come from radians.
    z->trans_dx = ox;
    z->trans_dy = oy;
    z->trans_cx = px;
    z->trans_cy = py;
    z->trans_sx = sx;
    z->trans_sy = sy;
    z->trans_angle = angle;
    z->trans_sin = std::sin(t);
    z->trans_cos = std::cos(t);

    Henkei h(z, sx, sy, angle);
    int result = 1;
    xtov_set_guards(z);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int type = zumen_type16(z, i);
        // Type -1 ends the drawing; other types up to 0 are passed over.
        if (type == -1) break;
        if (type <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (mode == 1) {
            h.apply(i, kind);
        } else if (!h.fits(i, kind)) {
            result = 0;
            break;
        }
    }
    // A failed check leaves the loop by break, not by return, so that the caller's transform is
    // put back in that case too.
    saved.restore(z);
    return result;
}
