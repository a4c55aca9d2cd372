// The five kinds of eye beside the general parallel one: orthographic views
// along the axes, the isometric view, the oblique view, the three-point
// perspective and the sky view of the celestial hemisphere.  Each converts
// any eye into its kind through the constructor from a CEye pointer (the
// angles are then snapped by the new kind's rules).
#pragma once

#include "solid/base/solid_export.h"
#include "solid/view/view_eye.h"

// Orthographic views: azimuth a multiple of 90 degrees, incline -90, 0 or
// 90; a turn step turns by a quarter.
class SOLIDCORE_API CEyeOrthometric : public CEye {
public:
    CEyeOrthometric();
    explicit CEyeOrthometric(const CEye* other);
    CEyeOrthometric(const CEyeOrthometric& other) = default;
    CEyeOrthometric& operator=(const CEyeOrthometric& other) = default;
    ~CEyeOrthometric() override;

    using CEye::rotateOriginPoint;
    CString GetName() const override;
    void rotateOriginPoint(int a, int b, int c) override;
    void checkNewAngle(double azimuth, double incline, double bank) override;
    int getProjectionType() const override;
};

// Isometric views: azimuth 45, 135, 225 or 315, incline +-35.2644.
class SOLIDCORE_API CEyeIsometric : public CEye {
public:
    // The stored incline (not the exact 35.26438968...).
    static constexpr double kIncline = 35.2644;

    CEyeIsometric();
    explicit CEyeIsometric(const CEye* other);
    CEyeIsometric(const CEyeIsometric& other) = default;
    CEyeIsometric& operator=(const CEyeIsometric& other) = default;
    ~CEyeIsometric() override;

    using CEye::rotateOriginPoint;
    CString GetName() const override;
    void rotateOriginPoint(int a, int b, int c) override;
    void checkNewAngle(double azimuth, double incline, double bank) override;
    int getProjectionType() const override;
};

// Oblique views: incline +-45; the third angle (kept as the bank) is the
// angle of the receding axis in the picture, and the picture's Y axis is
// stretched by the square root of two.  X and Y of the frame are then not
// unit vectors; projection and back-projection stay each other's inverse.
class SOLIDCORE_API CEyeOblique : public CEye {
public:
    CEyeOblique();
    explicit CEyeOblique(const CEye* other);
    CEyeOblique(const CEyeOblique& other) = default;
    CEyeOblique& operator=(const CEyeOblique& other) = default;
    ~CEyeOblique() override;

    using CEye::rotateOriginPoint;
    CString GetName() const override;
    void rotateOriginPoint(int a, int b, int c) override;
    void setEyePolerCoodinate(double azimuth, double incline, double receding) override;
    void checkNewAngle(double azimuth, double incline, double bank) override;
    int getProjectionType() const override;
};

// Three-point perspective.  The aperture (half the diameter over the
// distance) is fixed when the eye becomes a perspective eye; every point is
// projected onto the near plane z = -1 before scaling.
class SOLIDCORE_API CEyePerspective : public CEye {
public:
    CEyePerspective();
    explicit CEyePerspective(const CEye* other);
    CEyePerspective(const CEyePerspective& other) = default;
    CEyePerspective& operator=(const CEyePerspective& other);
    ~CEyePerspective() override;

    CString GetName() const override;
    int GetIconNum() const override;
    CVector GetIconVrtx(int edge, int end, double scale) const override;
    void moveOriginPoint(int a, int b, int c) override;
    void moveGazingPoint(int a, int b, int c) override;
    CCoodinate getClippingCone(int code, int local) const override;
    // Raises "直線は平面に平行" for a point in the eye's own plane
    // (eye-space z within 1e-6 of 0): callers clip first.
    CVector translateIntoThis(const CVector& p) const override;
    CLine translateIntoWorld(const CVector& q) const override;
    int getProjectionType() const override;
    double getMagnify() const override;
    void setClippingArea(double s) override;
    void setMagnify(double x) override;

    double getAperture() const { return Aperture; }

protected:
    double Aperture;
};

// Sky view (orthographic chart of the celestial hemisphere): the eye point
// is the centre of the sphere, projection keeps eye coordinates unscaled,
// and the segment angle follows the scale.
class SOLIDCORE_API CEyeSphere : public CEye {
public:
    CEyeSphere();
    explicit CEyeSphere(const CEye* other);
    CEyeSphere(const CEyeSphere& other) = default;
    CEyeSphere& operator=(const CEyeSphere& other);
    ~CEyeSphere() override;

    CString GetName() const override;
    int GetIconNum() const override;
    CVector GetIconVrtx(int edge, int end, double scale) const override;
    void moveOriginPoint(int a, int b, int c) override;
    void moveGazingPoint(int a, int b, int c) override;
    CCoodinate getClippingCone(int code, int local) const override;
    CVector translateIntoThis(const CVector& p) const override;
    CLine translateIntoWorld(const CVector& q) const override;
    // Turns the frame so that its Y axis (an eye looking straight up or
    // down) or its minus Z axis (any other eye) points along p; nothing for
    // a null p.
    void setTraditionalPosition(CVector p) override;
    int getProjectionType() const override;
    void setClippingArea(double s) override;
    void setMagnify(double x) override;
    double getSegment() const override;

private:
    // The segment for the current scale: 2 atan2(sqrt(2m - 1), m - 1) from
    // m = 1 (pi) up, 1.0 below.
    void setSegment();

    double Segment;
};
