// The pieces of a plant segment: defaults and validating setters.
#include "solid/plants/segment_shape.h"

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/plants/plant_texts.h"

// Holds the values of one child piece within their ranges. Each setter tests the lower bound, then
// the upper one, and stores only after both, so a refused value leaves the piece as it was. The
// two angles are kept in degrees and in radians, and both forms must change together. The segment
// pointer is only kept, not owned.
CSegmentShape::CSegmentShape(const CPlantSegment* s)
    : segment(s),
      azimuth(180.0),
      incline(30.0),
      lengthMagnify(1.0),
      widthMagnify(1.0),
      trigger(1.0),
      radianAzimuth(TranslateRadian(180.0)),
      radianIncline(TranslateRadian(30.0)) {}

CSegmentShape::~CSegmentShape() = default;

// The range tests are written so that a value that is not a number fails
// them.

void CSegmentShape::SetAzimuth(double degrees) {
    // Not a number therefore raises the "below" text.
    if (!(degrees >= 0.0)) SOLID_RAISE(PlantText::kAzimuthBelow);
    // 360 itself is refused, being the same turn as 0.
    if (!(degrees < 360.0)) SOLID_RAISE(PlantText::kAzimuthAbove);
    azimuth = degrees;
    radianAzimuth = TranslateRadian(degrees);
}

void CSegmentShape::SetIncline(double degrees) {
    if (!(degrees >= 0.0)) SOLID_RAISE(PlantText::kInclineBelow);
    if (!(degrees < 180.0)) SOLID_RAISE(PlantText::kInclineAbove);
    incline = degrees;
    radianIncline = TranslateRadian(degrees);
}

void CSegmentShape::SetLengthMagnify(double f) {
    if (!(f > 0.0)) SOLID_RAISE(PlantText::kLengthBelow);
    if (!(f <= 1.0)) SOLID_RAISE(PlantText::kLengthAbove);
    lengthMagnify = f;
}

void CSegmentShape::SetWidthMagnify(double f) {
    if (!(f > 0.0)) SOLID_RAISE(PlantText::kWidthBelow);
    if (!(f <= 1.0)) SOLID_RAISE(PlantText::kWidthAbove);
    widthMagnify = f;
}

void CSegmentShape::SetTrigger(double t) {
    // Unlike the length and width factors, a trigger of 0 is allowed.
    if (!(t >= 0.0)) SOLID_RAISE(PlantText::kTriggerBelow);
    if (!(t <= 1.0)) SOLID_RAISE(PlantText::kTriggerAbove);
    trigger = t;
}
