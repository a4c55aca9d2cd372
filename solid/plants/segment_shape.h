// CSegmentShape: one child piece a plant segment gives off, with its turn
// (azimuth about the frame's z axis, then incline about its x axis, in
// degrees) and the factors its length and width shrink by.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/coordinate_frame.h"

class CPlantSegment;
class CWNGShiki;

class SOLIDCORE_API CSegmentShape {
public:
    // Azimuth 180, incline 30, both factors 1, trigger 1.
    explicit CSegmentShape(const CPlantSegment* segment = nullptr);
    CSegmentShape(const CSegmentShape& other) = default;
    CSegmentShape& operator=(const CSegmentShape& other) = default;
    virtual ~CSegmentShape();

    const CPlantSegment* GetSegment() const { return segment; }
    void SetSegment(const CPlantSegment* s) { segment = s; }

    // Each setter raises CExcept (PlantText) outside its range and keeps
    // the value: azimuth 0 <= a < 360, incline 0 <= i < 180, length and
    // width factors 0 < f <= 1, trigger 0 <= t <= 1.
    void SetAzimuth(double degrees);
    void SetIncline(double degrees);
    void SetLengthMagnify(double f);
    void SetWidthMagnify(double f);
    void SetTrigger(double t);
    double GetAzimuth() const { return azimuth; }
    double GetIncline() const { return incline; }
    double GetLengthMagnify() const { return lengthMagnify; }
    double GetWidthMagnify() const { return widthMagnify; }
    double GetTrigger() const { return trigger; }
    double GetRadianAzimuth() const { return radianAzimuth; }
    double GetRadianIncline() const { return radianIncline; }

    // A new child node of parent (through its factory slot) in frame turned
    // by this piece, holding in its box the piece's extent (parent's width
    // and length times the factors) and in its flag the segment code.
    CWNGShiki* MakeFrame(CWNGShiki& parent, CCoodinate frame, int code) const;

private:
    const CPlantSegment* segment;
    double azimuth;
    double incline;
    double lengthMagnify;
    double widthMagnify;
    double trigger;
    double radianAzimuth;
    double radianIncline;
};
