/*
 * Two constant tables with a lookup each: the symbol tables paired with the type numbers of their
 * control objects and records, and the class names that go with a DXF name. The pointers returned
 * refer to static storage, so a caller must not free them.
 */
#include "engine/exchange/dwg/dwg_types.h"

const DwgTableKind* dwgTableKinds(int* count)
{
    // The writer adds a row's index to kDwgHhBlockCtrl to find the control's handle, so the order
    // of the rows matters: LAYER, at index 1, takes role kDwgHhBlockCtrl + 1.
    static const DwgTableKind kinds[] = {
        {"BLOCK_RECORD", kDwgTypeBlockControl, kDwgTypeBlockHeader, true},
        {"LAYER", kDwgTypeLayerControl, kDwgTypeLayer, true},
        {"STYLE", kDwgTypeStyleControl, kDwgTypeStyle, true},
        {"LTYPE", kDwgTypeLtypeControl, kDwgTypeLtype, false},
        {"VIEW", kDwgTypeViewControl, kDwgTypeView, true},
        {"UCS", kDwgTypeUcsControl, kDwgTypeUcs, false},
        {"VPORT", kDwgTypeVportControl, kDwgTypeVport, false},
        {"APPID", kDwgTypeAppidControl, kDwgTypeAppid, false},
        {"DIMSTYLE", kDwgTypeDimstyleControl, kDwgTypeDimstyle, false},
    };
    *count = static_cast<int>(sizeof kinds / sizeof kinds[0]);
    return kinds;
}

const DwgClassName* dwgKnownClass(std::string_view dxf)
{
    static const DwgClassName names[] = {
        {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", false},
        {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", false},
        {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", false},
        {"PLOTSETTINGS", "AcDbPlotSettings", "ObjectDBX Classes", false},
        {"DICTIONARYVAR", "AcDbDictionaryVar", "ObjectDBX Classes", false},
        {"XRECORD", "AcDbXrecord", "ObjectDBX Classes", false},
        {"IMAGEDEF", "AcDbRasterImageDef", "ISM", false},
        {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", false},
        {"RASTERVARIABLES", "AcDbRasterVariables", "ISM", false},
        {"LWPOLYLINE", "AcDbPolyline", "ObjectDBX Classes", true},
        {"HATCH", "AcDbHatch", "ObjectDBX Classes", true},
        {"IMAGE", "AcDbRasterImage", "ISM", true},
    };
    // The match is exact, case included; a name not listed gives null, for which class_type falls
    // back to the DXF name.
    for (const DwgClassName& n : names)
        if (dxf == n.dxf) return &n;
    return nullptr;
}
