// CPlant: a procedural plant of three segment kinds (trunk, branch, leaf),
// with the leaf balls that sit at the ends of branches and the ground that
// reflects light.  It grows a plant solid (a tree of CWNGShiki nodes holding
// bodies) from a root node and measures the light at a point of it.
#pragma once

#include "solid/base/engine_arrays.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"
#include "solid/nodes/node_array.h"
#include "solid/plants/plant_segment.h"

class CLine;
class CWNGShiki;

class SOLIDCORE_API CPlant {
public:
    // Leaf size 1, leaf transparency 0.5, ground effect 0.25, ground area 90
    // degrees, one generation; sets the shared sampling directions to
    // division 4.
    CPlant();
    // Copies everything but the root; the copied segments belong to the copy.
    CPlant(const CPlant& other);
    CPlant& operator=(const CPlant& other);
    virtual ~CPlant();

    CWNGShiki* GetRoot() const { return root; }
    // The number of generations that grow (1 .. 16, default 1).
    int GetFrequency() const { return frequency; }
    void SetFrequency(int n);

    CDynamic1D<CPlantSegment>& GetPart() { return part; }
    CPlantSegment& GetTrunk() { return part[0]; }
    CPlantSegment& GetBranch() { return part[1]; }
    CPlantSegment& GetLeaf() { return part[2]; }
    // 0, 1, 2 for the trunk, branch and leaf codes; raises CExcept
    // "存在しないデータのコード" for any other.
    static int GetIndexOf(int code);

    double GetLeaveSize() const { return leaveSize; }
    double GetLeaveTransparency() const { return leaveTransparency; }
    double GetGroundEffect() const { return groundEffect; }
    double GetGroundArea() const { return groundArea; }
    // A direction v is sky when v.z >= this value (-cos of the ground area).
    double GetGroundAreaCos() const { return groundAreaCos; }
    double GetMaxIlluminance() const { return maxIlluminance; }
    double GetMaxLuminous() const { return maxLuminous; }
    // Raise CExcept (PlantText) outside the range and keep the value: leaf
    // size > 0, the others 0 .. 1 and the ground area 0 .. 180 degrees.
    void SetLeaveSize(double r);
    void SetLeaveTransparency(double t);
    void SetGroundEffect(double e);
    void SetGroundArea(double degrees);

    // The share of light passing the leaf balls (branch ends) of nodes along
    // the ray; a ball centred at the ray's origin does not count.
    double GetTransparency(const CLine& ray, const CWNGArray<CWNGShiki>& nodes) const;
    // The light at point: the weighted share of all sampling directions
    // (1 when nothing shades it), and in light the direction most light comes
    // from (directions on the side of axis only).
    double MakeHeliotropicCoefficient(const CVector& point, const CVector& axis, CVector& light) const;

    // Starts a plant at root: trunk length a and width b, then the
    // generations grow.
    void Make(CWNGShiki& root, double a, double b);
    // Grows node's segment and continues with the segment nodes it gave.
    void MakeFrame(CWNGShiki& node);

private:
    void SetMaxIlluminance();
    void SetMaxLuminous();
    void SetDerived();

    CWNGShiki* root;
    int frequency;
    CDynamic1D<CPlantSegment> part;
    double leaveSize;
    double leaveTransparency;
    double groundEffect;
    double groundArea;
    double groundAreaCos;
    double maxIlluminance;
    double maxLuminous;
};
