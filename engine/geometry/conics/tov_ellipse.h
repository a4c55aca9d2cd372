// CTovEllipse: the engine's way into the ellipse classes.  It takes an x
// radius and a y radius with angles in degrees, puts the larger radius on
// the major axis and owns the resulting CArcOfEllipse, which the relations
// of arc_of_ellipse.h take.
#pragma once

#include <memory>

#include "engine/geometry/conics/arc_of_ellipse.h"

// x reduced to 0 .. 360 with a 1e-8 tolerance: 720 gives 360, 0 gives 0,
// -90 gives 270.
double NormalizeDeg360(double x);

class CTovEllipse {
public:
    // Throws "Ｘ軸長が０" / "Ｙ軸長が０" for a radius within 1e-8 of 0 and
    // "弧長が０" when end - start (as given) is within 1e-8 of 0; start 0
    // with end 360 (after reduction) is the whole ellipse.
    CTovEllipse(double x_radius, double y_radius, double rotation_deg, const C2DV& centre, double start_deg,
                double end_deg);
    CTovEllipse(const CTovEllipse&) = delete;
    CTovEllipse& operator=(const CTovEllipse&) = delete;
    virtual ~CTovEllipse() = default;

    const CArcOfEllipse& Arc() const { return *m_arc; }
    CArcOfEllipse& Arc() { return *m_arc; }
    int AxesSwapped() const { return m_axesSwapped; }
    double XRadius() const { return m_xRadius; }
    double YRadius() const { return m_yRadius; }
    double RotationDeg() const { return m_rotation; }
    double StartDeg() const { return m_start; }
    double EndDeg() const { return m_end; }

private:
    std::unique_ptr<CArcOfEllipse> m_arc;
    int m_axesSwapped = 0;
    double m_xRadius = 0.0;
    double m_yRadius = 0.0;
    double m_rotation = 0.0;
    double m_start = 0.0;
    double m_end = 0.0;
};
