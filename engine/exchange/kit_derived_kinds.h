// Entity kinds of their own DXF names that the kit classes as kinds of an
// older class: a helix is a spline (its spline data come first, its axis
// and turns after them), a wipeout a raster image without a picture, an arc
// length dimension and a jogged radius dimension dimensions, and a table a
// block reference to the anonymous block that draws it.  They add no
// getters: whoever converts the older class converts them, reading the
// older class's data.
#pragma once

#include "engine/exchange/kit_objects.h"

class OdDbHelix : public OdDbSpline { KIT_DECLARE_CLASS() };
class OdDbWipeout : public OdDbRasterImage { KIT_DECLARE_CLASS() };
class OdDbArcDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbRadialDimensionLarge : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbTable : public OdDbBlockReference { KIT_DECLARE_CLASS() };

// A block reference's own value of the code: a table's own data follow the
// reference's and use some of its codes (41 is a cell margin there), so a
// table's value is looked up only before them.
double kitReferenceReal(const OdDbBlockReference& reference, int code, double if_absent);
