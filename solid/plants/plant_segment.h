// CPlantSegment: the growth parameters of one kind of plant segment (trunk,
// branch or leaf): the child pieces it gives off, in how many pieces a
// segment of it grows, between which generations it branches, and how it
// bends under gravity and towards light.
#pragma once

#include "solid/base/engine_arrays.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/plants/segment_shape.h"

class CPlant;
class CWNGShiki;

class SOLIDCORE_API CPlantSegment {
public:
    // Segment codes, kept in a segment and in the work flag of its nodes.
    static constexpr int kTrunk = 0x1000;
    static constexpr int kBranch = 0x2000;
    static constexpr int kLeaf = 0x3000;

    explicit CPlantSegment(int code = kTrunk, const CPlant* plant = nullptr);
    // Copies every setting and every piece; the pieces of the copy belong
    // to the copy.
    CPlantSegment(const CPlantSegment& other);
    CPlantSegment& operator=(const CPlantSegment& other);
    virtual ~CPlantSegment();

    // Pieces.  Indexes outside 0 .. ramification - 1 throw the CString
    // "添字が配列の上限を超えている".
    CDynamic1D<CSegmentShape>& GetPart() { return part; }
    const CDynamic1D<CSegmentShape>& GetPart() const { return part; }
    int GetRamify() const { return part.GetSize(); }
    // n pieces: the first ones kept, new ones default pieces of this segment.
    void SetRamify(int n);
    void AddShape(const CSegmentShape& shape);
    void SetShape(int i, const CSegmentShape& shape);
    const CSegmentShape& GetShape(int i) const { return part[i]; }
    void SetAzimuth(int i, double degrees) { part[i].SetAzimuth(degrees); }
    void SetIncline(int i, double degrees) { part[i].SetIncline(degrees); }
    void SetLengthMagnify(int i, double f) { part[i].SetLengthMagnify(f); }
    void SetWidthMagnify(int i, double f) { part[i].SetWidthMagnify(f); }

    int GetCode() const { return code; }
    void SetCode(int c) { code = c; }
    const CPlant* GetPlant() const { return plant; }
    void SetPlant(const CPlant* p) { plant = p; }

    // Settings.  Each setter raises CExcept (PlantText) outside its range and
    // keeps the value: frequency 1 .. 10; gravity tolerance 0 < g <= 1; the
    // heliotropic effect, shade tolerance, withering effect and critical
    // quantity 0 .. 1; distribution start and finish 1 .. the plant's
    // ramification count (only 1 .. without a plant).
    int GetFrequency() const { return frequency; }
    double GetGravityTolerance() const { return gravityTolerance; }
    double GetHeliotropicEffect() const { return heliotropicEffect; }
    double GetShadeTolerance() const { return shadeTolerance; }
    double GetWitheringEffect() const { return witheringEffect; }
    int GetDistributionStart() const { return distributionStart; }
    int GetDistributionFinish() const { return distributionFinish; }
    double GetCriticalQuantity() const { return criticalQuantity; }
    void SetFrequency(int n);
    void SetGravityTolerance(double g);
    void SetHeliotropicEffect(double h);
    void SetShadeTolerance(double s);
    void SetWitheringEffect(double w);
    void SetDistributionStart(int g);
    void SetDistributionFinish(int g);
    void SetCriticalQuantity(double q);

    // Bends a frame under gravity: about z x (0, 0, -1) by the angle of z
    // from the vertical times the gravity tolerance.  A vertical frame stays.
    void CheckGravity(CCoodinate& frame) const;
    // Bends a frame towards the light plant measures at its origin, by the
    // heliotropic effect; 0 (frame kept) when the light measure is below the
    // shade tolerance, else 1.
    int CheckHeliotropism(CCoodinate& frame, const CPlant* plant) const;
    // Grows the pieces of segment node s: for each piece a child node, and
    // under it `frequency` bodies along the bending frame.
    void MakeFrame(CWNGShiki& s) const;

private:
    CDynamic1D<CSegmentShape> part;
    int code;
    int frequency;
    const CPlant* plant;
    double gravityTolerance;
    double heliotropicEffect;
    double shadeTolerance;
    double witheringEffect;
    int distributionStart;
    int distributionFinish;
    double criticalQuantity;
};
