/*
 * Makes the run-time class descriptors of the derived entity kinds, each on the first call of its
 * desc() and after its parent's, and looks up a block reference's numbers so that a table's own
 * groups do not answer for the reference.
 */
#include "engine/exchange/kit_derived_kinds.h"

OdRxClass* OdDbHelix::desc()
{
    static OdRxClass cls("OdDbHelix", "HELIX", OdDbSpline::desc());
    return &cls;
}

OdRxClass* OdDbWipeout::desc()
{
    static OdRxClass cls("OdDbWipeout", "WIPEOUT", OdDbRasterImage::desc());
    return &cls;
}

OdRxClass* OdDbArcDimension::desc()
{
    static OdRxClass cls("OdDbArcDimension", "ARC_DIMENSION", OdDbDimension::desc());
    return &cls;
}

OdRxClass* OdDbRadialDimensionLarge::desc()
{
    static OdRxClass cls("OdDbRadialDimensionLarge", "LARGE_RADIAL_DIMENSION", OdDbDimension::desc());
    return &cls;
}

OdRxClass* OdDbTable::desc()
{
    static OdRxClass cls("OdDbTable", "ACAD_TABLE", OdDbBlockReference::desc());
    return &cls;
}

double kitReferenceReal(const OdDbBlockReference& reference, int code, double if_absent)
{
    if (!kitCast<OdDbTable>(&reference)) return reference.real(code, if_absent);
    const OdString tableMarker(u"AcDbTable");
    for (size_t k = 0; k < reference.groupCount(); ++k) {
        const KitGroup& g = reference.group(k);
        // The first group of the code before the marker decides, so a 41 found only in the table's
        // own data gives if_absent.
        if (g.code == 100 && reference.text(g) == tableMarker) break;
        if (g.code == code) return kitGroupKind(code) == KitGroupKind::kReal ? g.real : if_absent;
    }
    return if_absent;
}
