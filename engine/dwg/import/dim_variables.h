// The dimension variables of dimensions and leaders as the encoders read
// them: the entity's override (the ACAD DSTYLE list of its extended data)
// over its dimension style's value over the default, by the DIMSTYLE
// group code; arrowhead blocks by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exchange/kit_objects.h"

namespace dim_var {
constexpr int kScale = 40, kArrowSize = 41, kExtOffset = 42, kExtExtend = 44, kTextHeight = 140, kGap = 147;
constexpr int kLinearFactor = 144, kTextVertical = 145, kTextAbove = 77, kTextInsideH = 73, kTextOutsideH = 74;
constexpr int kSuppressExt1 = 75, kSuppressExt2 = 76, kSuppressLine1 = 281, kSeparateArrows = 173;
constexpr int kTextJustify = 280, kTextMove = 279, kDecimals = 271, kAngularDecimals = 179, kZeros = 78;
constexpr int kLinearUnit = 277, kFraction = 276, kLineColor = 176, kTextColor = 178, kTextStyle = 340;
constexpr int kLeaderBlock = 341, kBlock = 342, kBlock1 = 343, kBlock2 = 344;
}  // namespace dim_var

// While one lives, the variables of its entity are read from the groups it
// found once (the override list and the style's), not searched for at each
// read; the reads of other entities go as before.  One per encoding.
class DwgDimVariablesScope {
public:
    explicit DwgDimVariablesScope(const OdDbEntity* e);
    ~DwgDimVariablesScope();
    DwgDimVariablesScope(const DwgDimVariablesScope&) = delete;
    DwgDimVariablesScope& operator=(const DwgDimVariablesScope&) = delete;
    // The group of the variable, or null; false when the code lies beyond
    // the codes it holds (then read as before).
    bool Find(const OdDbEntity* e, int code, const KitGroup** out) const;

private:
    static constexpr int kCodes = 1072;
    const OdDbEntity* entity_;
    const DwgDimVariablesScope* outer_;
    std::vector<const KitGroup*> found_;
};

double DwgDimReal(const OdDbEntity* e, int code, double if_absent);
int64_t DwgDimInteger(const OdDbEntity* e, int code, int64_t if_absent);
// The object a handle-valued variable names (341..344, 340), or null.
OdDbObject* DwgDimObject(const OdDbEntity* e, int code);
// The name of the arrowhead block of the variable (ANSI), empty when unset.
std::string DwgDimBlockName(const OdDbEntity* e, int code);
