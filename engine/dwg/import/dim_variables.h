// The dimension variables of dimensions and leaders as the encoders read
// them: the entity's override (the ACAD DSTYLE list of its extended data)
// over its dimension style's value over the default, by the DIMSTYLE
// group code; arrowhead blocks by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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

// The style's variables by code as a scope takes them (after the subclass
// marker, else from 40 anywhere), found once per style.
using DwgDimStyleVariables = std::vector<const KitGroup*>;

// While one lives (one per import), the variables of each dimension style
// are found once and kept for the scopes of every entity naming it; the
// kit database must keep its styles unchanged meanwhile.
class DwgDimStyleCache {
public:
    DwgDimStyleCache();
    ~DwgDimStyleCache();
    DwgDimStyleCache(const DwgDimStyleCache&) = delete;
    DwgDimStyleCache& operator=(const DwgDimStyleCache&) = delete;
    const DwgDimStyleVariables& Of(const OdDbObject& style);

private:
    DwgDimStyleCache* outer_;
    std::vector<std::pair<const OdDbObject*, std::unique_ptr<DwgDimStyleVariables>>> styles_;
};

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

    static constexpr int kCodes = 1072;

private:
    const OdDbEntity* entity_;
    const DwgDimVariablesScope* outer_;
    // The entity's overrides, the first of each code (a few), then the
    // style's variables (the cache's, or its own without one).
    std::vector<std::pair<int, const KitGroup*>> overrides_;
    const DwgDimStyleVariables* style_ = nullptr;
    DwgDimStyleVariables ownStyle_;
};

double DwgDimReal(const OdDbEntity* e, int code, double if_absent);
int64_t DwgDimInteger(const OdDbEntity* e, int code, int64_t if_absent);
// As above, absent: the drawing's header variable of the name (as a file
// without dimension styles keeps them), else if_absent; the header is read
// only when the entity and its style leave the variable unset.
double DwgDimRealOrHeader(const OdDbEntity* e, int code, const char* header, double if_absent);
int64_t DwgDimIntegerOrHeader(const OdDbEntity* e, int code, const char* header, int64_t if_absent);
// The object a handle-valued variable names (341..344, 340), or null.
OdDbObject* DwgDimObject(const OdDbEntity* e, int code);
// The name of the arrowhead block of the variable (ANSI), empty when unset.
std::string DwgDimBlockName(const OdDbEntity* e, int code);
