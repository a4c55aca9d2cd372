// CEye: the viewing set-up of a three-dimensional picture.
//
// The eye is a coordinate frame whose origin is the eye point and whose axes
// are the picture axes: X to the right, Y upwards, Z from the gaze point
// towards the eye (the viewer looks along minus Z).  Beside the frame it
// keeps the gaze point, the distance between the two points, the viewing
// volume (Clip_Large = (Right, Upper, Near), Clip_Small = (Left, Lower, Far)
// in eye coordinates), the three angles in degrees (azimuth in [0, 360),
// incline in [-90, 90], bank in (-180, 180]), the picture size, the size of
// the model region shown and the scale from eye to picture coordinates.
//
// The base class is a general parallel (axonometric) view; the kinds in
// view_eye_kinds.h fix or change the projection.  The frame is derived
// state: every change of angles, distance or gaze point ends by rebuilding
// it through setEyePolerCoodinate, every change of diameter, picture size
// or zoom ends in setMagnify, which also sets the viewing volume.  An eye
// changes its kind only by constructing an eye of the new kind from it.
//
// The order of the virtual functions is a contract with the libraries that
// use these classes: keep it as it is.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/line3.h"
#include "solid/geometry/vector3.h"

class SOLIDCORE_API CEye : public CCoodinate {
public:
    // Projection types of getProjectionType: parallel views 16, 17, 18 and
    // 32, central views 64 and 128.
    static constexpr int kAxonometric = 16;
    static constexpr int kOrthometric = 17;
    static constexpr int kIsometric = 18;
    static constexpr int kOblique = 32;
    static constexpr int kPerspective = 64;
    static constexpr int kSphere = 128;
    // Codes of the boundary planes of getClippingCone.
    static constexpr int kLeftPlane = 2;
    static constexpr int kRightPlane = 3;
    static constexpr int kLowerPlane = 4;
    static constexpr int kUpperPlane = 5;
    static constexpr int kFarPlane = 8;
    static constexpr int kNearPlane = 9;

    // Gaze point at the origin, diameter and picture size 1, distance 2,
    // zoom 1, looking straight down (azimuth 270, incline 90, bank 0): the
    // eye point is (0, 0, 2), the axes are the world's, the volume runs
    // from (-1, -1, -3) to (1, 1, -1).
    CEye();
    // Any eye converted into a parallel eye: the other's values, the frame
    // rebuilt from its angles by this kind's rules, its zoom kept.  A null
    // pointer gives the default eye.
    explicit CEye(const CEye* other);
    // Copies everything, the frame included.
    CEye(const CEye& other) = default;
    // Copies the gaze point, distance, angles, picture size, diameter, both
    // clip vectors and the scale (through other's getMagnification), but
    // not the frame.
    CEye& operator=(const CEye& other);

    // Virtual slots, in this order.
    ~CEye() override;
    virtual CString GetName() const;
    // The wireframe icon: the number of its edges and the model point of
    // end 0 or 1 of an edge at the given size (a zero vector for an edge
    // that does not exist).
    virtual int GetIconNum() const;
    virtual CVector GetIconVrtx(int edge, int end, double scale) const;
    // Step operations (step counts along or about the picture's X, Y, Z).
    // The eye orbits the gaze point.
    virtual void rotateOriginPoint(int a, int b, int c);
    // The eye point moves; parallel eyes keep their distance.
    virtual void moveOriginPoint(int a, int b, int c);
    // The gaze point moves; parallel eyes keep their distance.
    virtual void moveGazingPoint(int a, int b, int c);
    // The gaze swings about the fixed eye point.
    virtual void rotateGazingPoint(int a, int b, int c);
    // Stores the angles in their normal form (checkNewAngle) and rebuilds
    // the frame: Z from azimuth and incline, X horizontal turned about Z by
    // the bank, eye point = gaze point + Z x distance.
    virtual void setEyePolerCoodinate(double azimuth, double incline, double bank);
    virtual void checkNewAngle(double azimuth, double incline, double bank);
    // A boundary plane of the viewing volume (codes 2 left, 3 right,
    // 4 lower, 5 upper, 8 far, 9 near) as a frame whose Z axis is the
    // outward normal, in eye coordinates when local is non-zero, else in
    // model coordinates.  Any other code gives zero origin and axes.
    virtual CCoodinate getClippingCone(int code, int local) const;
    // A model point in picture coordinates.
    virtual CVector translateIntoThis(const CVector& p) const;
    // The model line (a ray, flag 1) of the points that a picture point
    // shows.
    virtual CLine translateIntoWorld(const CVector& q) const;
    // Both points move so that the gaze point is gaze; then the angles
    // (bank 0) and the scale are set.
    virtual void moveBothPointByGaze(double azimuth, double incline, double magnification, CVector gaze);
    // Turns a sky eye to a direction; nothing for other eyes.
    virtual void setTraditionalPosition(CVector p);
    virtual int getProjectionType() const;
    // The zoom factor (1 shows the diameter on the picture size).
    virtual double getMagnify() const;
    // The scale from eye to picture coordinates.
    virtual double getMagnification() const;
    virtual void setMagnification(double m);
    virtual void setClippingArea(double s);
    // A zoom factor of 0 or one that is not finite leaves the zoom as it is.
    virtual void setMagnify(double x);
    // Both keep the zoom factor; a size that is not positive and finite is
    // ignored.
    virtual void setDiameter(double d);
    virtual void setScreenSize(double s);
    // The segment angle of a sky eye (radians); 0 for other eyes.
    virtual double getSegment() const;

    // Step sizes shared by all eyes: degrees per turn step, model units per
    // move step, factor per zoom step (5, 1 and 1.1 at start).
    static void setIncrement(double angle, double length, double magnify);
    static void getIncrement(double* angle, double* length, double* magnify);

    // Non-virtual moves.
    void moveBothPoint(const CVector& v);
    void moveBothPoint(int a, int b, int c);
    // The eye moves to the side of the gaze point that v points to.
    void rotateOriginPoint(const CVector& v);
    // Places eye and gaze point; nothing when they are not apart.
    void setEyeViewAndGaze(const CVector& eye, const CVector& gaze);
    void incrementMagnify();
    void decrementMagnify();

    // Accessors.
    CVector getGazing() const { return Gazing; }
    double getDistance() const { return Distance; }
    double getAzimuth() const { return Azimuth; }
    double getIncline() const { return Incline; }
    double getBank() const { return Bank; }
    double getDiameter() const { return Diameter; }
    double getScreenSize() const { return ScreenSize; }
    CVector& getClip_Large() { return Clip_Large; }
    const CVector& getClip_Large() const { return Clip_Large; }
    CVector* getpClip_Large() { return &Clip_Large; }
    CVector& getClip_Small() { return Clip_Small; }
    const CVector& getClip_Small() const { return Clip_Small; }
    CVector* getpClip_Small() { return &Clip_Small; }
    double* getpScreenSize() { return &ScreenSize; }
    double* getpMagnification() { return &Magnification; }
    double getClipRight() const { return Clip_Large.x; }
    double getClip_Left() const { return Clip_Small.x; }
    double getClipUpper() const { return Clip_Large.y; }
    double getClipLower() const { return Clip_Small.y; }
    double getClip_Near() const { return Clip_Large.z; }
    double getClip__Far() const { return Clip_Small.z; }
    void setClipRight(double v) { Clip_Large.x = v; }
    void setClip_Left(double v) { Clip_Small.x = v; }
    void setClipUpper(double v) { Clip_Large.y = v; }
    void setClipLower(double v) { Clip_Small.y = v; }
    void setClip_Near(double v) { Clip_Large.z = v; }
    void setClip__Far(double v) { Clip_Small.z = v; }

protected:
    // The step sizes.
    static double AngleIncrement();
    static double LengthIncrement();
    static double MagnifyIncrement();

    // Distance = twice the diameter.
    void setDistance() { Distance = 2.0 * Diameter; }
    // The common part of the conversion constructors: the other's values,
    // the frame rebuilt by this kind's rules, the other's zoom.
    void ConvertFrom(const CEye* other);
    // A direction given along the picture axes, in model coordinates.
    CVector PictureDirection(const CVector& local) const;
    // Eye coordinates (before scaling) back to a model point: the inverse
    // of the frame's translateIntoThis, also for a frame whose X and Y are
    // not unit (the oblique eye).
    CVector EyeIntoWorld(const CVector& v) const;
    // A frame given in eye coordinates, in model coordinates: its origin a
    // point, its Z axis the normal of its plane, its X axis a direction in
    // that plane.
    CCoodinate FrameIntoWorld(const CCoodinate& local) const;
    // The boundary plane table of the parallel and sky eyes.
    CCoodinate ParallelClippingCone(int code, int local) const;
    // Rebuilds the frame after the eye or the gaze point moved, r pointing
    // from the gaze point to the eye.  A central eye takes |r| as its new
    // distance; a parallel one keeps its distance.
    void RebuildFromDirection(const CVector& r, bool central);
    // The step operations that differ between parallel and central eyes.
    void MoveOriginPointBy(int a, int b, int c, bool central);
    void MoveGazingPointBy(int a, int b, int c, bool central);

    CVector Gazing;
    double Distance;
    CVector Clip_Large;
    CVector Clip_Small;
    double Azimuth;
    double Incline;
    double Bank;
    double ScreenSize;
    double Diameter;
    double Magnification;
};

