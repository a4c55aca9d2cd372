/*
 * Turns radii and degrees into an arc whose major axis is the larger radius. Angles are reduced to
 * 0 .. 360, shifted if the axes swap, and converted to radians; the arc is built unrotated and
 * turned last.
 */
#include "engine/geometry/conics/tov_ellipse.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/scalar_functions.h"

double NormalizeDeg360(double x)
{
    const double r = std::fmod(x, 360.0);
    if (SignTol(r, Epsilon8) == -1) return r + 360.0;
    // A multiple of 360 leaves remainder 0, and the sign of x decides between a full turn and 0.
    if (SignTol(r, Epsilon8) == 0 && x > Epsilon8) return 360.0;
    return r;
}

CTovEllipse::CTovEllipse(double x_radius, double y_radius, double rotation_deg, const C2DV& centre,
                         double start_deg, double end_deg)
{
    if (SignTol(x_radius, Epsilon8) == 0) ThrowNumeric(NumericError::XRadiusZero);
    if (SignTol(y_radius, Epsilon8) == 0) ThrowNumeric(NumericError::YRadiusZero);
    m_xRadius = x_radius;
    m_yRadius = y_radius;
    m_rotation = NormalizeDeg360(rotation_deg);
    m_start = NormalizeDeg360(start_deg);
    m_end = NormalizeDeg360(end_deg);
    // The angles as given are compared, so 0 to 720 passes although 30 to 30 throws.
    if (SignTol(end_deg - start_deg, Epsilon8) == 0) ThrowNumeric(NumericError::ArcZero);

    double major = x_radius, minor = y_radius;
    if (y_radius - x_radius > Epsilon8) {
        major = y_radius;
        minor = x_radius;
        m_axesSwapped = 1;
    }

    double s, e;
    if (SignTol(m_start, Epsilon8) == 0 && SignTol(m_end - 360.0, Epsilon8) == 0) {
        s = -kNumericPi;
        e = kNumericPi;
    } else {
        s = DegToRad(m_start);
        e = DegToRad(m_end);
        if (m_axesSwapped) {
            // The major axis lies a quarter turn ahead of the x radius, so angles measured from it
            // are smaller by pi/2: 10 degrees becomes -80.
            s -= kNumericHalfPi;
            e -= kNumericHalfPi;
        }
        if (s > kNumericPi) s -= kNumericTwoPi;
        if (e > kNumericPi) e -= kNumericTwoPi;
    }

    double rotation = DegToRad(m_rotation);
    if (m_axesSwapped) rotation += kNumericHalfPi;

    m_arc = std::make_unique<CArcOfEllipse>(CEllipseTT(major, minor, 0.0, centre), s, e);
    // The ellipse keeps its rotation within (-pi/2, pi/2]; the arc's angles
    // follow when that turns it by pi.
    SetRotationKeepingArc(*m_arc, rotation);
}
