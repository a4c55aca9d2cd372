// CEye: projection of model points into the picture, back-projection of
// picture points into model lines and the boundary planes of the viewing
// volume, for the parallel eyes; the conversions between eye and model
// coordinates that every eye shares.
#include <cmath>

#include "solid/view/eye_frame.h"
#include "solid/view/view_eye.h"

namespace {

bool Orthonormal(const CVector& x, const CVector& y) {
    constexpr double kTol = 1e-12;
    return std::fabs(x.GetInnerProduct(x) - 1.0) < kTol && std::fabs(y.GetInnerProduct(y) - 1.0) < kTol &&
           std::fabs(x.GetInnerProduct(y)) < kTol;
}

}  // namespace

CVector CEye::PictureDirection(const CVector& local) const {
    return CCoodinate::translateIntoWorld(local, CVector());
}

CVector CEye::EyeIntoWorld(const CVector& v) const {
    if (Orthonormal(x_axis, y_axis)) return CCoodinate::translateIntoWorld(v);
    // The frame's axes as rows of a matrix M map model offsets to eye
    // coordinates; its inverse is built from the dual basis.
    const CVector yz = y_axis * z_axis;
    const CVector zx = z_axis * x_axis;
    const CVector xy = x_axis * y_axis;
    const double det = x_axis.GetInnerProduct(yz);
    if (std::fabs(det) < 1e-300) return CCoodinate::translateIntoWorld(v);
    return origin + (yz * v.x + zx * v.y + xy * v.z) / det;
}

CCoodinate CEye::FrameIntoWorld(const CCoodinate& local) const {
    if (Orthonormal(x_axis, y_axis)) {
        return eye_frame::Raw(CCoodinate::translateIntoWorld(local.GetOrigin()), PictureDirection(local.GetX_Axis()),
                              PictureDirection(local.GetY_Axis()), PictureDirection(local.GetZ_Axis()));
    }
    // A plane n . v = c in eye coordinates is (M^T n) . d = c in the model:
    // its normal goes through the transpose, its points through the inverse.
    const CVector o = EyeIntoWorld(local.GetOrigin());
    const CVector x = EyeIntoWorld(local.GetOrigin() + local.GetX_Axis()) - o;
    const CVector z = PictureDirection(local.GetZ_Axis());
    CCoodinate frame;
    frame.setCoodinate(o, x, CVector(), z);
    return frame;
}

CCoodinate CEye::ParallelClippingCone(int code, int local) const {
    const double l = Clip_Small.x;
    const double r = Clip_Large.x;
    const double lo = Clip_Small.y;
    const double u = Clip_Large.y;
    const double n = Clip_Large.z;
    const double f = Clip_Small.z;
    CCoodinate plane;
    switch (code) {
    case kLeftPlane:
        plane = eye_frame::Raw(CVector(l, 0, 0), CVector(0, 0, -1), CVector(0, -1, 0), CVector(-1, 0, 0));
        break;
    case kRightPlane:
        plane = eye_frame::Raw(CVector(r, 0, 0), CVector(0, 0, -1), CVector(0, 1, 0), CVector(1, 0, 0));
        break;
    case kLowerPlane:
        plane = eye_frame::Raw(CVector(0, lo, 0), CVector(0, 0, -1), CVector(1, 0, 0), CVector(0, -1, 0));
        break;
    case kUpperPlane:
        plane = eye_frame::Raw(CVector(0, u, 0), CVector(0, 0, -1), CVector(-1, 0, 0), CVector(0, 1, 0));
        break;
    case kFarPlane:
        plane = eye_frame::Raw(CVector(0, 0, f), CVector(-1, 0, 0), CVector(0, 1, 0), CVector(0, 0, -1));
        break;
    case kNearPlane:
        plane = eye_frame::Raw(CVector(0, 0, n), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1));
        break;
    default: return eye_frame::Zero();
    }
    return local ? plane : FrameIntoWorld(plane);
}

CCoodinate CEye::getClippingCone(int code, int local) const { return ParallelClippingCone(code, local); }

CVector CEye::translateIntoThis(const CVector& p) const { return CCoodinate::translateIntoThis(p) * Magnification; }

CLine CEye::translateIntoWorld(const CVector& q) const {
    const CVector w = EyeIntoWorld(q / Magnification);
    return CLine(w, z_axis.GetReverse(), 0.0, CLine::kRay);
}
