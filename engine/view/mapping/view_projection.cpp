// The engine view's 3D projections: the nine view kinds, the camera and its
// rotation, the perspective divide, the standard eye points, the projected
// extents with the fitting of the window, and the work plane.
#include <cfloat>
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

// Camera slots: focal length, eye, target, azimuth, elevation, twist.
constexpr int kProjFocal = 0, kProjEye = 1, kProjTarget = 4, kProjAzimuth = 7, kProjElevation = 8, kProjTwist = 9;

// sqrt(18^2 + 12^2): half the diagonal of a 36 x 24 frame.
const double kProjHalfFrameDiagonal = std::sqrt(468.0);

// m is row-major. The inputs are taken by value, so a caller may pass outputs that overlap its own
// x, y and z, but m must not overlap them, since it is read again after each write.
void ProjApply(const double m[9], double x, double y, double z, double* ox, double* oy, double* oz)
{
    *ox = m[0] * x + m[1] * y + m[2] * z;
    *oy = m[3] * x + m[4] * y + m[5] * z;
    *oz = m[6] * x + m[7] * y + m[8] * z;
}

}  // namespace

// Eye space has x across, y up and z as depth growing away from the viewer, which makes it
// left-handed. Kinds 0 to 5 permute and negate axes without using the rotation matrix: world (1,
// 2, 3) becomes (2, 3, -1) in kind 2, which looks from +x.
int CTovwinView::WorldToEye(double x, double y, double z, double* ex, double* ey, double* ez) const
{
    switch (m_nViewKind) {
    case 2: *ex = y; *ey = z; *ez = -x; break;
    case 3: *ex = x; *ey = z; *ez = y; break;
    case 4: *ex = -y; *ey = z; *ez = x; break;
    case 5: *ex = -x; *ey = z; *ez = -y; break;
    // The eye position is not subtracted here: in a parallel view just the direction of sight
    // matters, and the window supplies the offset.
    case 6: case 8: ProjApply(m_Rotation, x, y, z, ex, ey, ez); break;
    // m_dPerspectiveZoom scales x, y and depth alike, so it cancels in the x and y quotients of
    // PerspectiveDivide and changes the depth value and the reach of the small-depth clamp.
    case 7:
        ProjApply(m_Rotation, x - m_Camera[kProjEye], y - m_Camera[kProjEye + 1], z - m_Camera[kProjEye + 2], ex,
                  ey, ez);
        *ex *= m_dPerspScaleX * m_dPerspectiveZoom;
        *ey *= m_dPerspScaleY * m_dPerspectiveZoom;
        *ez *= m_dPerspectiveZoom;
        break;
    default: *ex = x; *ey = y; *ez = -z; break;
    }
    return 0;
}

// Inverts WorldToEye for the parallel kinds. In kind 7 it expects plain eye distances: the
// perspective scales and the zoom are not divided out, and ScreenToWorkPlane relies on that.
int CTovwinView::EyeToWorld(double ex, double ey, double ez, double* x, double* y, double* z) const
{
    switch (m_nViewKind) {
    case 2: *x = -ez; *y = ex; *z = ey; break;
    case 3: *x = ex; *y = ez; *z = ey; break;
    case 4: *x = ez; *y = -ex; *z = ey; break;
    case 5: *x = -ex; *y = -ez; *z = ey; break;
    // The rotation is orthogonal, so its transpose is its inverse.
    case 6: case 8: ProjApply(m_RotationT, ex, ey, ez, x, y, z); break;
    case 7:
        ProjApply(m_RotationT, ex, ey, ez, x, y, z);
        *x += m_Camera[kProjEye];
        *y += m_Camera[kProjEye + 1];
        *z += m_Camera[kProjEye + 2];
        break;
    default: *x = ex; *y = ey; *z = -ez; break;
    }
    return 0;
}

// Turns the three camera angles into m_Rotation, whose rows are the view's right, up and depth
// directions, and derives the perspective scales from the device size and focal length. With all
// angles 0 the rows are (1,0,0), (0,0,1) and (0,1,0): looking along +y with z up.
void CTovwinView::BuildViewRotation()
{
    const double a = m_Camera[kProjAzimuth], b = m_Camera[kProjElevation], c = m_Camera[kProjTwist];
    // Returning before anything is written keeps the matrix, its transpose, the aspect and the
    // scales consistent with each other.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return;
    if (m_dDevHeight != 0 && std::isfinite(m_dDevWidth / m_dDevHeight)) m_dAspect = m_dDevWidth / m_dDevHeight;
    const double sA = std::sin(a), cA = std::cos(a), sB = std::sin(b), cB = std::cos(b);
    const double sC = std::sin(c), cC = std::cos(c);
    // The last row is the unit direction of sight. The twist mixes the first two rows and leaves
    // depth untouched.
    const double r[9] = {cA * cC - sA * sB * sC, -(sA * cC + cA * sB * sC), cB * sC,
                         -(cA * sC + sA * sB * cC), sA * sC - cA * sB * cC, cB * cC,
                         sA * cB, cA * cB, sB};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m_Rotation[3 * i + j] = r[3 * i + j];
            m_RotationT[3 * j + i] = r[3 * i + j];
        }
    // The focal length is converted to device units by matching the half diagonals. On an 800 x
    // 600 device h is 500, so a focal length of 50 gives f = 500 * 50 / 21.63, about 1156, then a
    // scale of 2.89 in x and 3.85 in y.
    const double h = std::sqrt(m_dDevWidth * m_dDevWidth + m_dDevHeight * m_dDevHeight) / 2;
    const double f = h * m_Camera[kProjFocal] / kProjHalfFrameDiagonal;
    const double sx = f / (m_dDevWidth / 2);
    // A device of zero width gives an infinite or NaN scale; the previous scales then stay.
    if (std::isfinite(sx) && std::isfinite(sx * m_dAspect)) {
        m_dPerspScaleX = sx;
        m_dPerspScaleY = sx * m_dAspect;
    }
}

// Maps scaled eye coordinates to window coordinates. Depth becomes 0 at d = m_dPerspScaleX and
// approaches 1 far away, rising steadily for positive d, so nearer points still compare as nearer.
int CTovwinView::PerspectiveDivide(double* x, double* y, double* z) const
{
    double d = *z;
    if (d == 0) d = 1e-7;
    // The clamp keeps the sign, so a point just behind the eye stays on the negative side; an
    // exact 0 was made positive above.
    if (std::fabs(d) < 1e-7) d = d > 0 ? 1e-7 : -1e-7;
    *x = *x / d * m_dAspect;
    *y = *y / d;
    *z = 1 - m_dPerspScaleX / d;
    return 0;
}

// Returns 1 with the projected point, or 0 when a perspective point fails the clip test; the
// outputs then hold eye coordinates that were not divided.
int CTovwinView::ProjectPoint(double x, double y, double z, double* ex, double* ey, double* ez, int rotate) const
{
    *ex = x;
    *ey = y;
    *ez = z;
    if (rotate != 0 && m_bViewRotation != 0) RotateToView(x, y, ex, ey);
    // Kind 0 stops before WorldToEye, so its z keeps the world sign instead of being negated into
    // a depth.
    if (m_nViewKind == 0) return 1;
    WorldToEye(*ex, *ey, *ez, ex, ey, ez);
    if (m_nViewKind == 7) {
        // The test must precede the divide: a negative depth would mirror a point behind the eye
        // into the picture.
        if (ClipCode3D(*ex, *ey, *ez) != 0) return 0;
        PerspectiveDivide(ex, ey, ez);
    }
    return 1;
}

// Places eye and target for the current kind. The angles are cleared on all paths, so
// SetupProjection has to run afterwards to derive azimuth and elevation from the new positions.
int CTovwinView::SetStandardEyePoint()
{
    m_Camera[kProjAzimuth] = m_Camera[kProjElevation] = m_Camera[kProjTwist] = 0;
    double* eye = &m_Camera[kProjEye];
    double* target = &m_Camera[kProjTarget];
    // Here the caller's eye and target give the direction. A direction exactly along one axis is
    // replaced by the matching plan or side kind, and the eye itself is not moved.
    if (m_nViewKind == 6 && m_nIsoDirection == 0) {
        const double dx = eye[0] - target[0], dy = eye[1] - target[1], dz = eye[2] - target[2];
        if (dx == 0 && dy == 0) {
            // Straight up from below has no kind of its own, so it stays 6, as does an eye that
            // lies on its target.
            if (dz > 0) m_nViewKind = 1;
        } else if (dy == 0 && dz == 0) {
            m_nViewKind = dx > 0 ? 2 : 4;
        } else if (dz == 0 && dx == 0) {
            m_nViewKind = dy > 0 ? 5 : 3;
        }
        return 0;
    }
    if (m_nViewKind == 7) return 0;
    double ext[6] = {0, 0, 0, 0, 0, 0};  // min x, y, z, max x, y, z
    if (m_pDocument)
        for (int k = 0; k < 6; ++k) ext[k] = m_pDocument->m_dExtents[k];
    double o = 0;
    for (int k = 0; k < 3; ++k) {
        const double c = (ext[k + 3] + ext[k]) / 2;
        eye[k] = target[k] = c;
        // o collects the longest side of the box. Starting from 0, it ignores negative sides of
        // inverted extents.
        o = std::fmax(o, ext[k + 3] - ext[k]);
    }
    o *= 4;
    const double* zAxis = &m_WorkPlaneAxes[6];
    // Moving by s along three axes covers a distance of o. A 2 x 4 x 6 box gives o = 24 and s =
    // 13.86, and the eye ends 24 from the centre.
    const double s = o / std::sqrt(3.0);
    switch (m_nViewKind) {
    case 2: eye[0] += o; break;
    case 3: eye[1] -= o; break;
    case 4: eye[0] -= o; break;
    case 5: eye[1] += o; break;
    // The eye moves along the work plane's normal, so the view looks straight down on that plane.
    case 8:
        for (int k = 0; k < 3; ++k) eye[k] += o * zAxis[k];
        break;
    case 6:
        switch (m_nIsoDirection) {
        case 1: eye[0] -= s; eye[1] -= s; eye[2] += s; break;
        case 2: eye[0] -= s; eye[1] += s; eye[2] += s; break;
        case 3: eye[0] += s; eye[1] += s; eye[2] += s; break;
        case 4: eye[0] += s; eye[1] -= s; eye[2] += s; break;
        case 5:
            for (int k = 0; k < 3; ++k) eye[k] += o * zAxis[k];
            break;
        default: break;
        }
        break;
    default: eye[2] += o; break;
    }
    return 0;
}

// Derives the angles from eye and target, rebuilds the rotation, then measures the depth range and
// sets the perspective zoom. Each step reads what the one before it stored, so the order matters.
int CTovwinView::SetupProjection()
{
    const double dx = m_Camera[kProjTarget] - m_Camera[kProjEye];
    const double dy = m_Camera[kProjTarget + 1] - m_Camera[kProjEye + 1];
    const double dz = m_Camera[kProjTarget + 2] - m_Camera[kProjEye + 2];
    double azimuth = 0, elevation = 0;
    if (dx != 0 || dy != 0) {
        // Azimuth is measured from +y towards +x, hence dx as the first argument.
        azimuth = std::atan2(dx, dy);
        elevation = std::atan2(dz, std::sqrt(dx * dx + dy * dy));
    } else if (dz != 0) {
        // A vertical line of sight has no azimuth; leaving it 0 keeps world x running across the
        // view.
        elevation = std::atan2(dz, 0.0);
    }
    // A camera with values that are not numbers keeps the previous view.
    if (std::isfinite(azimuth) && std::isfinite(elevation)) {
        m_Camera[kProjAzimuth] = azimuth;
        m_Camera[kProjElevation] = elevation;
    }
    if (m_nViewKind == 7) {
        // Pulls the elevation towards level: 0 leaves it alone, 51 keeps 80 percent, and 255 makes
        // the camera look horizontally.
        if (m_nVerticalCorrection != 0) m_Camera[kProjElevation] *= 1 - m_nVerticalCorrection / 255.0;
        BuildViewRotation();
        m_bViewRotation = 0;
    } else if (m_nViewKind == 8) {
        // The twist must be 0 for the first build, because the angle of the work plane's x axis is
        // measured in that untwisted view. Using this angle as the twist turns the axis level: an
        // axis seen at (0.866, 0.5) gives 30 degrees and lands on (1, 0).
        m_Camera[kProjTwist] = 0;
        BuildViewRotation();
        m_bViewRotation = 0;
        double p, q, depth;
        WorldToEye(m_WorkPlaneAxes[0], m_WorkPlaneAxes[1], m_WorkPlaneAxes[2], &p, &q, &depth);
        if ((p != 0 || q != 0) && std::isfinite(p) && std::isfinite(q)) {
            m_Camera[kProjTwist] = std::atan2(q, p);
            BuildViewRotation();
        }
    } else {
        BuildViewRotation();
        if (m_nViewKind != 0) m_bViewRotation = 0;
    }
    // WorldToEye multiplies by this zoom, so it must be 1 while the depths are measured.
    m_dPerspectiveZoom = 1;
    double ext[6] = {0, 0, 0, 0, 0, 0};
    if (m_pDocument)
        for (int k = 0; k < 6; ++k) ext[k] = m_pDocument->m_dExtents[k];
    double a, b, c, d;
    GetProjectedExtents(ext[3], ext[0], ext[4], ext[1], ext[5], ext[2], &a, &b, &c, &d, &m_dDepthMax, &m_dDepthMin);
    // Written as a negated comparison so that NaN depths also fall back to 0 to 1, like those of a
    // flat drawing.
    if (!(m_dDepthMin < m_dDepthMax)) {
        m_dDepthMax = 1;
        m_dDepthMin = 0;
    }
    // Shrinks a deep scene until its largest measured depth is 10: 1000 gives 0.01, while 5 stays
    // at 1.
    if (m_nViewKind == 7) m_dPerspectiveZoom = m_dDepthMax > 10 ? 10 / m_dDepthMax : 1;
    return 0;
}

// Projects a world box and returns the box around the result. Note the argument order, maximum
// before minimum for each axis.
int CTovwinView::GetProjectedExtents(double maxX, double minX, double maxY, double minY, double maxZ, double minZ,
                                     double* outMaxX, double* outMinX, double* outMaxY, double* outMinY,
                                     double* outMaxDepth, double* outMinDepth) const
{
    // The plan rotation turns the box, so its four corners are enclosed again in an upright
    // rectangle before the kind's axes are applied.
    if (m_bViewRotation != 0) {
        const double cx[4] = {minX, minX, maxX, maxX}, cy[4] = {minY, maxY, maxY, minY};
        double x0 = DBL_MAX, x1 = -DBL_MAX, y0 = DBL_MAX, y1 = -DBL_MAX;
        for (int k = 0; k < 4; ++k) {
            double rx, ry;
            RotateToView(cx[k], cy[k], &rx, &ry);
            x0 = std::fmin(x0, rx);
            x1 = std::fmax(x1, rx);
            y0 = std::fmin(y0, ry);
            y1 = std::fmax(y1, ry);
        }
        minX = x0, maxX = x1, minY = y0, maxY = y1;
    }
    double o[6];
    switch (m_nViewKind) {
    // Where an axis is negated, its minimum and maximum change places. In kind 4, y from 10 to 20
    // becomes -20 to -10 across.
    case 2: o[0] = maxY, o[1] = minY, o[2] = maxZ, o[3] = minZ, o[4] = -minX, o[5] = -maxX; break;
    case 3: o[0] = maxX, o[1] = minX, o[2] = maxZ, o[3] = minZ, o[4] = maxY, o[5] = minY; break;
    case 4: o[0] = -minY, o[1] = -maxY, o[2] = maxZ, o[3] = minZ, o[4] = maxX, o[5] = minX; break;
    case 5: o[0] = -minX, o[1] = -maxX, o[2] = maxZ, o[3] = minZ, o[4] = -minY, o[5] = -maxY; break;
    case 6: case 7: case 8: {
        o[0] = o[2] = o[4] = -DBL_MAX;
        o[1] = o[3] = o[5] = DBL_MAX;
        // The bits of k choose the maximum or minimum on x, y and z, which visits the eight
        // corners.
        for (int k = 0; k < 8; ++k) {
            double ex, ey, ez;
            WorldToEye((k & 1) ? maxX : minX, (k & 2) ? maxY : minY, (k & 4) ? maxZ : minZ, &ex, &ey, &ez);
            // Corners that fail the clip test keep undivided coordinates, so in perspective the
            // depth maximum can be a plain distance, as the zoom rule expects.
            if (m_nViewKind == 7 && ClipCode3D(ex, ey, ez) == 0) PerspectiveDivide(&ex, &ey, &ez);
            o[0] = std::fmax(o[0], ex), o[1] = std::fmin(o[1], ex);
            o[2] = std::fmax(o[2], ey), o[3] = std::fmin(o[3], ey);
            o[4] = std::fmax(o[4], ez), o[5] = std::fmin(o[5], ez);
        }
        break;
    }
    default: o[0] = maxX, o[1] = minX, o[2] = maxY, o[3] = minY, o[4] = -minZ, o[5] = -maxZ; break;
    }
    *outMaxX = o[0], *outMinX = o[1], *outMaxY = o[2], *outMinY = o[3], *outMaxDepth = o[4], *outMinDepth = o[5];
    return 0;
}

// Fits the window to the drawing and measures the depth range again. It uses the stored rotation,
// so SetupProjection must have run for the current camera.
int CTovwinView::ZoomExtents3D()
{
    m_dPerspectiveZoom = 1;
    double ext[6] = {0, 0, 0, 0, 0, 0};
    if (m_pDocument)
        for (int k = 0; k < 6; ++k) ext[k] = m_pDocument->m_dExtents[k];
    double x1, x0, y1, y0;
    GetProjectedExtents(ext[3], ext[0], ext[4], ext[1], ext[5], ext[2], &x1, &x0, &y1, &y0, &m_dDepthMax,
                        &m_dDepthMin);
    if (!(m_dDepthMin < m_dDepthMax)) {
        m_dDepthMax = 1;
        m_dDepthMin = 0;
    }
    if (m_nViewKind != 7) {
        SetWindow(x0, y0, x1, y1, 1);
        return 0;
    }
    m_dPerspectiveZoom = m_dDepthMax > 10 ? 10 / m_dDepthMax : 1;
    // After the divide, the picture's lower and upper edges lie at -1 and 1.
    SetWindow(-1, -1, 1, 1, 0);
    // Levelling the camera moves the target off centre, so the window is shifted to centre on the
    // target's projection.
    if (m_nVerticalCorrection != 0) {
        double tx, ty, tz;
        WorldToEye(m_Camera[kProjTarget], m_Camera[kProjTarget + 1], m_Camera[kProjTarget + 2], &tx, &ty, &tz);
        PerspectiveDivide(&tx, &ty, &tz);
        SetWindow(tx - 1, ty - 1, tx + 1, ty + 1, 0);
    }
    return 0;
}

// Gives the vector between two points without its component along the view. A nonzero plain keeps
// the full difference, and kinds 6 and 7 keep it as well.
int CTovwinView::GetViewVector(double x1, double y1, double z1, double x2, double y2, double z2, int plain,
                               double* dx, double* dy, double* dz) const
{
    *dx = x2 - x1;
    *dy = y2 - y1;
    *dz = z2 - z1;
    if (plain != 0) return 1;
    switch (m_nViewKind) {
    case 0: case 1: *dz = 0; break;
    case 2: case 4: *dx = 0; break;
    case 3: case 5: *dy = 0; break;
    case 8: {
        double u1, v1, w1, u2, v2, w2, a[3], b[3];
        // Both ends are flattened onto the work plane by mapping back with w = 0; the origin
        // cancels in the subtraction.
        WorldToWorkPlane(x1, y1, z1, &u1, &v1, &w1, 1);
        WorldToWorkPlane(x2, y2, z2, &u2, &v2, &w2, 1);
        WorkPlaneToWorld(u1, v1, 0, &a[0], &a[1], &a[2], 1);
        WorkPlaneToWorld(u2, v2, 0, &b[0], &b[1], &b[2], 1);
        *dx = b[0] - a[0];
        *dy = b[1] - a[1];
        *dz = b[2] - a[2];
        break;
    }
    default: break;
    }
    return 1;
}

namespace {

// The work plane mode in force: with the side flag a plan or side view
// names its own plane.
int ProjEffectiveWorkMode(int mode, int kind, int side)
{
    // Mode 0, the general plane, is not overridden. With the flag set, mode 1 in kind 3 becomes 3,
    // while in kind 6 it stays 1.
    if (side != 0 && mode != 0 && kind <= 5) return kind >= 2 ? kind : 1;
    return mode;
}

}  // namespace

// Subtracts the origin, applies the plan rotation, then resolves along the plane's axes. In modes
// 2 to 5, w points towards the viewer of the side view with the same number.
void CTovwinView::WorldToWorkPlane(double x, double y, double z, double* u, double* v, double* w, int side) const
{
    double px = x - m_dWorkOrigin[0], py = y - m_dWorkOrigin[1];
    const double pz = z - m_dWorkOrigin[2];
    RotateToView(px, py, &px, &py);
    const double* ax = m_WorkPlaneAxes;
    switch (ProjEffectiveWorkMode(m_nWorkPlaneMode, m_nViewKind, side)) {
    case 0:
        *u = ax[0] * px + ax[1] * py + ax[2] * pz;
        *v = ax[3] * px + ax[4] * py + ax[5] * pz;
        *w = ax[6] * px + ax[7] * py + ax[8] * pz;
        break;
    case 2: *u = py, *v = pz, *w = px; break;
    case 3: *u = px, *v = pz, *w = -py; break;
    case 4: *u = -py, *v = pz, *w = -px; break;
    case 5: *u = -px, *v = pz, *w = py; break;
    default: *u = px, *v = py, *w = pz; break;
    }
}

// Undoes WorldToWorkPlane in reverse order. Both calls need the same side value, and the general
// axes must be orthonormal because their transpose serves as the inverse.
void CTovwinView::WorkPlaneToWorld(double u, double v, double w, double* x, double* y, double* z, int side) const
{
    const double* ax = m_WorkPlaneAxes;
    double px, py, pz;
    switch (ProjEffectiveWorkMode(m_nWorkPlaneMode, m_nViewKind, side)) {
    case 0:
        px = u * ax[0] + v * ax[3] + w * ax[6];
        py = u * ax[1] + v * ax[4] + w * ax[7];
        pz = u * ax[2] + v * ax[5] + w * ax[8];
        break;
    case 2: px = w, py = u, pz = v; break;
    case 3: px = u, py = -w, pz = v; break;
    case 4: px = -w, py = -u, pz = v; break;
    case 5: px = -u, py = w, pz = v; break;
    default: px = u, py = v, pz = w; break;
    }
    RotateFromView(px, py, &px, &py);
    *x = px + m_dWorkOrigin[0];
    *y = py + m_dWorkOrigin[1];
    *z = pz + m_dWorkOrigin[2];
}

// Intersects the line of sight through a window point with the work plane. On failure it returns 0
// and the outputs hold (x, y, 0).
int CTovwinView::ScreenToWorkPlane(double x, double y, double* X, double* Y, double* Z)
{
    *X = x;
    *Y = y;
    *Z = 0;
    double n[3];
    WorkPlaneToWorld(0, 0, 1, &n[0], &n[1], &n[2], 1);
    // The mapped point includes the origin; removing it leaves the plane's normal.
    for (int k = 0; k < 3; ++k) n[k] -= m_dWorkOrigin[k];
    double start[3], dir[3];
    if (m_nViewKind == 7) {
        double p[3];
        // Window x and y both equal m_dPerspScaleY times the eye offset over depth, so (x, y,
        // m_dPerspScaleY) lies on the ray whatever the zoom.
        EyeToWorld(x, y, m_dPerspScaleY, &p[0], &p[1], &p[2]);
        for (int k = 0; k < 3; ++k) {
            start[k] = m_Camera[kProjEye + k];
            dir[k] = p[k] - start[k];
        }
    } else {
        double p1[3];
        EyeToWorld(x, y, 0, &start[0], &start[1], &start[2]);
        EyeToWorld(x, y, 1, &p1[0], &p1[1], &p1[2]);
        for (int k = 0; k < 3; ++k) dir[k] = p1[k] - start[k];
    }
    const double g = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
    // Rejects a ray parallel to the plane, and a NaN product too.
    if (!(std::fabs(g) > 1e-13)) return 0;
    const double ns = n[0] * start[0] + n[1] * start[1] + n[2] * start[2];
    const double no = n[0] * m_dWorkOrigin[0] + n[1] * m_dWorkOrigin[1] + n[2] * m_dWorkOrigin[2];
    const double t = -(ns - no) / g;
    // A perspective hit must lie in front of the eye. Parallel views accept a negative t: in plan,
    // start z 0, direction -1 and a plane at z = 2 give t = -2.
    if (m_nViewKind == 7 && !(t > 0)) return 0;
    double r[3];
    for (int k = 0; k < 3; ++k) r[k] = start[k] + t * dir[k];
    const int snap = m_bWorkPlaneSnap;
    // ProjectToWorkPlane does nothing while the snap is off, so it is switched on for this call
    // and restored afterwards.
    m_bWorkPlaneSnap = 1;
    ProjectToWorkPlane(&r[0], &r[1], &r[2]);
    m_bWorkPlaneSnap = snap;
    *X = r[0];
    *Y = r[1];
    *Z = r[2];
    return 1;
}

// Moves a point onto the work plane in place when the snap is on. It returns 0 on all paths, so
// the result does not tell whether the point moved.
int CTovwinView::ProjectToWorkPlane(double* x, double* y, double* z) const
{
    if (m_bWorkPlaneSnap == 0) return 0;
    if (m_nViewKind == 0) {
        *z = 0;
        return 0;
    }
    int mode = m_nWorkPlaneMode;
    // A plan or side view flattens along its own line of sight unless the general plane is in
    // force.
    if (m_nViewKind >= 1 && m_nViewKind <= 5 && mode != 0)
        mode = m_nViewKind == 1 ? 1 : (m_nViewKind == 2 || m_nViewKind == 4) ? 2 : 3;
    const double* o = m_dWorkOrigin;
    switch (mode) {
    case 0: {
        const double* n = &m_WorkPlaneAxes[6];
        // Dividing by the squared length makes the projection right for a normal that is not of
        // unit length; a zero or NaN normal leaves the point alone.
        const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
        if (!(nn > 0)) break;
        const double d = ((*x - o[0]) * n[0] + (*y - o[1]) * n[1] + (*z - o[2]) * n[2]) / nn;
        *x -= d * n[0];
        *y -= d * n[1];
        *z -= d * n[2];
        break;
    }
    case 1: *z = o[2]; break;
    case 2: case 4: *x = o[0]; break;
    case 3: case 5: *y = o[1]; break;
    default:
        if (m_nViewKind >= 6 && m_nViewKind <= 8) *z = o[2];
        break;
    }
    return 0;
}
