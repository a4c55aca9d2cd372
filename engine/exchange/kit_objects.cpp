/*
 * Implements the kit classes as views on two arenas of the database: an object knows the start and
 * length of its run of groups, and a text group holds an offset and a length in one common text.
 * Getters look a value up by group code at each call and supply defaults; setters overwrite the
 * first group of the code or add one at the run's end. kitNewObjectFor picks the class for a DXF
 * name. Adding a group may move the arena, so pointers and references to groups must not be kept
 * across a setter.
 */
#include "engine/exchange/kit_objects.h"

#include <cmath>
#include <string_view>

#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_derived_kinds.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"

// Defines desc() with one descriptor per class, made on the first call. Asking for the parent's
// descriptor inside the initializer makes the chain complete whatever the order in which source
// files are initialized. As there is just one per class, descriptors can be compared by address,
// as OdDbText::verticalMode does.
#define KIT_DEFINE_CLASS(Name, Parent, Dxf)                          \
    OdRxClass* Name::desc()                                          \
    {                                                                \
        static OdRxClass cls(#Name, Dxf, Parent::desc());            \
        return &cls;                                                 \
    }

// The DXF name is empty for classes that stand for no single entity or object type, and it is not
// unique: five classes and more share POLYLINE or DIMENSION. It therefore cannot serve as a key to
// the class; kitNewObjectFor needs the flags as well.
KIT_DEFINE_CLASS(OdDbObject, OdRxObject, "")
KIT_DEFINE_CLASS(OdDbEntity, OdDbObject, "")
KIT_DEFINE_CLASS(OdDbCurve, OdDbEntity, "")
KIT_DEFINE_CLASS(OdDbPoint, OdDbEntity, "POINT")
KIT_DEFINE_CLASS(OdDbLine, OdDbCurve, "LINE")
KIT_DEFINE_CLASS(OdDbCircle, OdDbCurve, "CIRCLE")
KIT_DEFINE_CLASS(OdDbArc, OdDbCurve, "ARC")
KIT_DEFINE_CLASS(OdDbEllipse, OdDbCurve, "ELLIPSE")
KIT_DEFINE_CLASS(OdDbText, OdDbEntity, "TEXT")
KIT_DEFINE_CLASS(OdDbAttributeDefinition, OdDbText, "ATTDEF")
KIT_DEFINE_CLASS(OdDbAttribute, OdDbText, "ATTRIB")
KIT_DEFINE_CLASS(OdDbMText, OdDbEntity, "MTEXT")
KIT_DEFINE_CLASS(OdDbPolyline, OdDbCurve, "LWPOLYLINE")
KIT_DEFINE_CLASS(OdDb2dPolyline, OdDbCurve, "POLYLINE")
KIT_DEFINE_CLASS(OdDb3dPolyline, OdDbCurve, "POLYLINE")
KIT_DEFINE_CLASS(OdDbPolyFaceMesh, OdDbEntity, "POLYLINE")
KIT_DEFINE_CLASS(OdDbPolygonMesh, OdDbEntity, "POLYLINE")
KIT_DEFINE_CLASS(OdDbVertex, OdDbEntity, "VERTEX")
KIT_DEFINE_CLASS(OdDbSequenceEnd, OdDbEntity, "SEQEND")
KIT_DEFINE_CLASS(OdDbSpline, OdDbCurve, "SPLINE")
KIT_DEFINE_CLASS(OdDbSolid, OdDbEntity, "SOLID")
KIT_DEFINE_CLASS(OdDbTrace, OdDbEntity, "TRACE")
KIT_DEFINE_CLASS(OdDbFace, OdDbEntity, "3DFACE")
KIT_DEFINE_CLASS(OdDbBlockReference, OdDbEntity, "INSERT")
KIT_DEFINE_CLASS(OdDbMInsertBlock, OdDbBlockReference, "INSERT")
KIT_DEFINE_CLASS(OdDbLeader, OdDbCurve, "LEADER")
KIT_DEFINE_CLASS(OdDbDimension, OdDbEntity, "DIMENSION")
KIT_DEFINE_CLASS(OdDbRotatedDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDbAlignedDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDb2LineAngularDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDb3PointAngularDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDbDiametricDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDbRadialDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDbOrdinateDimension, OdDbDimension, "DIMENSION")
KIT_DEFINE_CLASS(OdDbHatch, OdDbEntity, "HATCH")
KIT_DEFINE_CLASS(OdDbViewport, OdDbEntity, "VIEWPORT")
KIT_DEFINE_CLASS(OdDbRasterImage, OdDbEntity, "IMAGE")
KIT_DEFINE_CLASS(OdDb3dSolid, OdDbEntity, "3DSOLID")
KIT_DEFINE_CLASS(OdDbRay, OdDbEntity, "RAY")
KIT_DEFINE_CLASS(OdDbXline, OdDbEntity, "XLINE")
KIT_DEFINE_CLASS(OdDbRegion, OdDbEntity, "REGION")
KIT_DEFINE_CLASS(OdDbMline, OdDbEntity, "MLINE")
KIT_DEFINE_CLASS(OdDbArcAlignedText, OdDbEntity, "ARCALIGNEDTEXT")
KIT_DEFINE_CLASS(OdDbProxyEntity, OdDbEntity, "ACAD_PROXY_ENTITY")
KIT_DEFINE_CLASS(OdDbOle2Frame, OdDbEntity, "OLE2FRAME")
KIT_DEFINE_CLASS(OdDbBlockBegin, OdDbEntity, "BLOCK")
KIT_DEFINE_CLASS(OdDbBlockEnd, OdDbEntity, "ENDBLK")
KIT_DEFINE_CLASS(OdDbSymbolTableRecord, OdDbObject, "")
KIT_DEFINE_CLASS(OdDbSymbolTable, OdDbObject, "TABLE")
KIT_DEFINE_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord, "LAYER")
KIT_DEFINE_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "LTYPE")
KIT_DEFINE_CLASS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, "STYLE")
KIT_DEFINE_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, "DIMSTYLE")
KIT_DEFINE_CLASS(OdDbViewportTableRecord, OdDbSymbolTableRecord, "VPORT")
KIT_DEFINE_CLASS(OdDbViewTableRecord, OdDbSymbolTableRecord, "VIEW")
KIT_DEFINE_CLASS(OdDbUCSTableRecord, OdDbSymbolTableRecord, "UCS")
KIT_DEFINE_CLASS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, "APPID")
KIT_DEFINE_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord, "BLOCK_RECORD")
KIT_DEFINE_CLASS(OdDbDictionary, OdDbObject, "DICTIONARY")
KIT_DEFINE_CLASS(OdDbPlotSettings, OdDbObject, "PLOTSETTINGS")
KIT_DEFINE_CLASS(OdDbLayout, OdDbPlotSettings, "LAYOUT")
KIT_DEFINE_CLASS(OdDbRasterImageDef, OdDbObject, "IMAGEDEF")
KIT_DEFINE_CLASS(OdDbRasterVariables, OdDbObject, "RASTERVARIABLES")
KIT_DEFINE_CLASS(OdDbGroup, OdDbObject, "GROUP")
KIT_DEFINE_CLASS(OdDbPlaceHolder, OdDbObject, "ACDBPLACEHOLDER")
KIT_DEFINE_CLASS(OdDbTableStyle, OdDbObject, "TABLESTYLE")
KIT_DEFINE_CLASS(OdDbXrecord, OdDbObject, "XRECORD")

namespace {

// Turns the degrees of DXF angles into radians: 90 becomes about 1.5708.
constexpr double kKitDegrees = 3.14159265358979323846 / 180.0;

// Gives each class a plain function that the maker tables can point to. The caller owns the new
// object.
template <class T>
OdDbObject* kit_make() { return new T(); }

struct KitNamedClass {
    const char* name;
    // The function is kept, not its result, so that filling the table makes no descriptor; that
    // happens when a name is looked up.
    OdRxClass* (*desc)();
};

// Every built-in class by its kit name.
const KitNamedClass kKitClasses[] = {
#define KIT_ROW(Name) {#Name, &Name::desc}
    KIT_ROW(OdRxObject), KIT_ROW(OdDbObject), KIT_ROW(OdDbEntity), KIT_ROW(OdDbCurve),
    KIT_ROW(OdDbPoint), KIT_ROW(OdDbLine), KIT_ROW(OdDbCircle), KIT_ROW(OdDbArc),
    KIT_ROW(OdDbEllipse), KIT_ROW(OdDbText), KIT_ROW(OdDbAttributeDefinition),
    KIT_ROW(OdDbAttribute), KIT_ROW(OdDbMText), KIT_ROW(OdDbPolyline), KIT_ROW(OdDb2dPolyline),
    KIT_ROW(OdDb3dPolyline), KIT_ROW(OdDbPolyFaceMesh), KIT_ROW(OdDbPolygonMesh),
    KIT_ROW(OdDbVertex), KIT_ROW(OdDbSequenceEnd), KIT_ROW(OdDbSpline), KIT_ROW(OdDbSolid),
    KIT_ROW(OdDbTrace), KIT_ROW(OdDbFace), KIT_ROW(OdDbBlockReference),
    KIT_ROW(OdDbMInsertBlock), KIT_ROW(OdDbLeader), KIT_ROW(OdDbDimension),
    KIT_ROW(OdDbRotatedDimension), KIT_ROW(OdDbAlignedDimension),
    KIT_ROW(OdDb2LineAngularDimension), KIT_ROW(OdDb3PointAngularDimension),
    KIT_ROW(OdDbDiametricDimension), KIT_ROW(OdDbRadialDimension),
    KIT_ROW(OdDbOrdinateDimension), KIT_ROW(OdDbHatch), KIT_ROW(OdDbViewport),
    KIT_ROW(OdDbRasterImage), KIT_ROW(OdDb3dSolid), KIT_ROW(OdDbRay), KIT_ROW(OdDbXline),
    KIT_ROW(OdDbRegion), KIT_ROW(OdDbMline), KIT_ROW(OdDbArcAlignedText),
    KIT_ROW(OdDbProxyEntity), KIT_ROW(OdDbOle2Frame), KIT_ROW(OdDbBlockBegin),
    KIT_ROW(OdDbBlockEnd), KIT_ROW(OdDbSymbolTableRecord), KIT_ROW(OdDbSymbolTable),
    KIT_ROW(OdDbLayerTableRecord), KIT_ROW(OdDbLinetypeTableRecord),
    KIT_ROW(OdDbTextStyleTableRecord), KIT_ROW(OdDbDimStyleTableRecord),
    KIT_ROW(OdDbViewportTableRecord), KIT_ROW(OdDbViewTableRecord), KIT_ROW(OdDbUCSTableRecord),
    KIT_ROW(OdDbRegAppTableRecord), KIT_ROW(OdDbBlockTableRecord), KIT_ROW(OdDbDictionary),
    KIT_ROW(OdDbPlotSettings), KIT_ROW(OdDbLayout), KIT_ROW(OdDbRasterImageDef),
    KIT_ROW(OdDbRasterVariables), KIT_ROW(OdDbGroup), KIT_ROW(OdDbPlaceHolder),
    KIT_ROW(OdDbTableStyle), KIT_ROW(OdDbXrecord), KIT_ROW(OdDbHelix), KIT_ROW(OdDbWipeout),
    KIT_ROW(OdDbArcDimension), KIT_ROW(OdDbRadialDimensionLarge), KIT_ROW(OdDbTable),
#undef KIT_ROW
};

// Pairs a DXF name with the function that makes its object; the names are compared exactly, upper
// case included.
struct KitDxfMaker {
    std::string_view dxf;
    OdDbObject* (*make)();
};

// POLYLINE, INSERT and DIMENSION have no row because kitNewObjectFor chooses their class from
// flags before it looks here. A new entity kind without a row would be read as a plain OdDbEntity.
const KitDxfMaker kKitEntityMakers[] = {
    {"POINT", kit_make<OdDbPoint>}, {"LINE", kit_make<OdDbLine>},
    {"CIRCLE", kit_make<OdDbCircle>}, {"ARC", kit_make<OdDbArc>},
    {"ELLIPSE", kit_make<OdDbEllipse>}, {"TEXT", kit_make<OdDbText>},
    {"ATTDEF", kit_make<OdDbAttributeDefinition>}, {"ATTRIB", kit_make<OdDbAttribute>},
    {"MTEXT", kit_make<OdDbMText>}, {"LWPOLYLINE", kit_make<OdDbPolyline>},
    {"VERTEX", kit_make<OdDbVertex>}, {"SEQEND", kit_make<OdDbSequenceEnd>},
    {"SPLINE", kit_make<OdDbSpline>}, {"SOLID", kit_make<OdDbSolid>},
    {"TRACE", kit_make<OdDbTrace>}, {"3DFACE", kit_make<OdDbFace>},
    {"LEADER", kit_make<OdDbLeader>}, {"HATCH", kit_make<OdDbHatch>},
    {"VIEWPORT", kit_make<OdDbViewport>}, {"IMAGE", kit_make<OdDbRasterImage>},
    {"3DSOLID", kit_make<OdDb3dSolid>}, {"RAY", kit_make<OdDbRay>},
    {"XLINE", kit_make<OdDbXline>}, {"REGION", kit_make<OdDbRegion>},
    {"MLINE", kit_make<OdDbMline>}, {"ARCALIGNEDTEXT", kit_make<OdDbArcAlignedText>},
    {"ACAD_PROXY_ENTITY", kit_make<OdDbProxyEntity>}, {"OLE2FRAME", kit_make<OdDbOle2Frame>},
    {"BLOCK", kit_make<OdDbBlockBegin>}, {"ENDBLK", kit_make<OdDbBlockEnd>},
    {"HELIX", kit_make<OdDbHelix>}, {"WIPEOUT", kit_make<OdDbWipeout>},
    {"ARC_DIMENSION", kit_make<OdDbArcDimension>},
    {"LARGE_RADIAL_DIMENSION", kit_make<OdDbRadialDimensionLarge>}, {"ACAD_TABLE", kit_make<OdDbTable>},
};

// Searched only for names outside the entities. The lists are separate, so LINE asked for as an
// object gives a plain OdDbObject, not an OdDbLine.
const KitDxfMaker kKitObjectMakers[] = {
    {"TABLE", kit_make<OdDbSymbolTable>}, {"LAYER", kit_make<OdDbLayerTableRecord>},
    {"LTYPE", kit_make<OdDbLinetypeTableRecord>}, {"STYLE", kit_make<OdDbTextStyleTableRecord>},
    {"DIMSTYLE", kit_make<OdDbDimStyleTableRecord>}, {"VPORT", kit_make<OdDbViewportTableRecord>},
    {"VIEW", kit_make<OdDbViewTableRecord>}, {"UCS", kit_make<OdDbUCSTableRecord>},
    {"APPID", kit_make<OdDbRegAppTableRecord>}, {"BLOCK_RECORD", kit_make<OdDbBlockTableRecord>},
    {"DICTIONARY", kit_make<OdDbDictionary>}, {"PLOTSETTINGS", kit_make<OdDbPlotSettings>},
    {"LAYOUT", kit_make<OdDbLayout>}, {"IMAGEDEF", kit_make<OdDbRasterImageDef>},
    {"RASTERVARIABLES", kit_make<OdDbRasterVariables>}, {"GROUP", kit_make<OdDbGroup>},
    {"ACDBPLACEHOLDER", kit_make<OdDbPlaceHolder>}, {"TABLESTYLE", kit_make<OdDbTableStyle>},
    {"XRECORD", kit_make<OdDbXrecord>},
};

// Compares names without regard to the case of ASCII letters. Other letters have to match exactly,
// so é and É differ.
bool kit_same_name(const OdString& a, const OdString& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Finds a descriptor by the exact, case-sensitive class name, such as OdDbLine, and gives null for
// a name not in the table.
OdRxClass* kitClassByName(const std::string& name)
{
    for (const KitNamedClass& c : kKitClasses)
        if (name == c.name) return c.desc();
    return nullptr;
}

// Makes an empty object of the class that fits the DXF name; the caller takes ownership. A name
// without a class still gets an object, a plain OdDbEntity or OdDbObject, so null is not a result.
// The flag arguments count only for the entity name they belong to.
OdDbObject* kitNewObjectFor(std::string_view dxf, bool in_entities, int polyline_flags,
                            bool multiple_insert, int dimension_kind)
{
    if (in_entities) {
        if (dxf == "POLYLINE") {
            // The bits are tested from the most special kind down, and the first one set wins.
            // Flags of 9, closed (1) and 3D (8), give a 3D polyline; flags of 1 fall through to
            // the 2D one.
            if (polyline_flags & 64) return new OdDbPolyFaceMesh();
            if (polyline_flags & 16) return new OdDbPolygonMesh();
            if (polyline_flags & 8) return new OdDb3dPolyline();
            return new OdDb2dPolyline();
        }
        if (dxf == "INSERT")
            return multiple_insert ? static_cast<OdDbObject*>(new OdDbMInsertBlock())
                                   : new OdDbBlockReference();
        if (dxf == "DIMENSION") {
            // The low three bits hold the kind of dimension and the higher bits are separate
            // flags, so they are masked off: 160 & 7 is 0, a rotated dimension, and 33 & 7 is 1,
            // an aligned one. The one value left over, 7, gives the general class.
            switch (dimension_kind & 7) {
            case 0: return new OdDbRotatedDimension();
            case 1: return new OdDbAlignedDimension();
            case 2: return new OdDb2LineAngularDimension();
            case 3: return new OdDbDiametricDimension();
            case 4: return new OdDbRadialDimension();
            case 5: return new OdDb3PointAngularDimension();
            case 6: return new OdDbOrdinateDimension();
            default: return new OdDbDimension();
            }
        }
        for (const KitDxfMaker& m : kKitEntityMakers)
            if (m.dxf == dxf) return m.make();
        return new OdDbEntity();
    }
    for (const KitDxfMaker& m : kKitObjectMakers)
        if (m.dxf == dxf) return m.make();
    return new OdDbObject();
}

// --- OdDbObject ---

const std::string& OdDbObject::dxfName() const { return db_->kitTypeName(type_); }

// The index counts from the object's own first group and is not checked; it must be below
// groupCount().
const KitGroup& OdDbObject::group(size_t i) const { return db_->kitGroups()[first_ + i]; }

// Finds the nth group of the code, counted from 0, or null. The search covers the whole run across
// its subclass markers; where two subclasses use the same code, findAfter tells them apart.
const KitGroup* OdDbObject::find(int code, int nth) const
{
    const KitGroup* g = db_->kitGroups().data() + first_;
    // The && makes nth go down on matching codes only. With codes 10, 20, 10 and nth 1, the first
    // 10 lowers it to 0 and the second 10 is returned.
    for (uint32_t i = 0; i < count_; ++i)
        if (g[i].code == code && nth-- == 0) return g + i;
    return nullptr;
}

double OdDbObject::real(int code, double if_absent, int nth) const
{
    const KitGroup* g = find(code, nth);
    if (!g) return if_absent;
    // An integer group is widened to a double, while a code of text kind counts as absent.
    switch (kitGroupKind(code)) {
    case KitGroupKind::kReal: return g->real;
    case KitGroupKind::kInteger: return static_cast<double>(g->integer);
    default: return if_absent;
    }
}

// Stricter than real(): a group holding a real is not rounded but gives if_absent.
int64_t OdDbObject::integer(int code, int64_t if_absent, int nth) const
{
    const KitGroup* g = find(code, nth);
    if (!g) return if_absent;
    return kitGroupKind(code) == KitGroupKind::kInteger ? g->integer : if_absent;
}

OdString OdDbObject::text(const KitGroup& g) const
{
    // The offset and length mean a place in the text arena for text codes alone, so the kind is
    // checked before they are used.
    if (kitGroupKind(g.code) != KitGroupKind::kText) return OdString();
    return db_->kitText().substr(g.text, g.size);
}

// Reads the text without a copy. The view points into the text arena and must be used up before
// more text is added, which may move it.
std::u16string_view OdDbObject::textView(const KitGroup& g) const
{
    if (kitGroupKind(g.code) != KitGroupKind::kText) return {};
    return std::u16string_view(db_->kitText()).substr(g.text, g.size);
}

OdString OdDbObject::text(int code, const OdString& if_absent, int nth) const
{
    const KitGroup* g = find(code, nth);
    // The default stands only for a missing group. One that is there but empty, or not of text
    // kind, gives an empty string.
    return g ? text(*g) : if_absent;
}

// Reads the nth point whose x has the given code. The y and z count only if they follow at once as
// x_code + 10 and x_code + 20: 11, 21, 31 is a full point, while a vertex written as 10, 20, 42
// gets z 0.
OdGePoint3d OdDbObject::point(int x_code, const OdGePoint3d& if_absent, int nth) const
{
    const KitGroup* g = db_->kitGroups().data() + first_;
    for (uint32_t i = 0; i < count_; ++i) {
        if (g[i].code != x_code || nth-- != 0) continue;
        OdGePoint3d p{g[i].real, 0, 0};
        // The comparison with count_ keeps the look ahead inside this object's run; the next group
        // in the arena may belong to another object.
        if (i + 1 < count_ && g[i + 1].code == x_code + 10) {
            p.y = g[i + 1].real;
            if (i + 2 < count_ && g[i + 2].code == x_code + 20) p.z = g[i + 2].real;
        }
        return p;
    }
    return if_absent;
}

// Finds the first group of the code inside the subclass part that the marker opens. Each further
// 100 switches the search off again unless it repeats the marker, so equal codes in other parts
// are passed over.
const KitGroup* OdDbObject::findAfter(const char16_t* marker, int code) const
{
    const std::u16string_view m(marker);
    bool after = false;
    for (size_t k = 0; k < groupCount(); ++k) {
        const KitGroup& g = group(k);
        if (g.code == 100) after = textView(g) == m;
        else if (after && g.code == code) return &g;
    }
    return nullptr;
}

// Handles are stored as text and parsed at each call; 0 stands for a missing group or a code that
// is not text.
uint64_t OdDbObject::handleOf(int code, int nth) const
{
    const KitGroup* g = find(code, nth);
    if (!g || kitGroupKind(code) != KitGroupKind::kText) return 0;
    return kitHandleFromText(text(*g));
}

namespace {

// The object's group of the code, made at the end of a fresh run when it
// has none (the old run stays in the arena unused).
KitGroup& kit_group_for_setting(OdDbObject* o, int code)
{
    auto& groups = o->database()->kitGroups();
    // Only the first group of the code is given back for overwriting; later ones with the same
    // code keep their values.
    for (size_t i = 0; i < o->groupCount(); ++i)
        if (groups[o->kitFirst() + i].code == code) return groups[o->kitFirst() + i];
    const auto first = static_cast<uint32_t>(groups.size());
    const size_t count = o->groupCount();
    // A run that ends where the arena ends can grow in place; any other would run into its
    // neighbour's groups and is copied first. A run of 5 from 100 in an arena of 105 just becomes
    // 6 long. In an arena of 300 it is copied to 300 to 304, and the new group lands at 305.
    const bool at_end = o->kitFirst() + count == groups.size();
    if (!at_end) {
        // Elements are reached by index because push_back may move the array. The object's run is
        // changed after the loop, since kitFirst() must still name the old place while the groups
        // are copied.
        for (size_t i = 0; i < count; ++i) groups.push_back(groups[o->kitFirst() + i]);
        o->kitSetRun(first, static_cast<uint32_t>(count));
    }
    KitGroup g{};
    g.code = code;
    groups.push_back(g);
    // By now kitFirst() is the new start if the run was copied, and the old one if not.
    o->kitSetRun(o->kitFirst(), static_cast<uint32_t>(count + 1));
    return groups.back();
}

}  // namespace

void OdDbObject::setReal(int code, double v)
{
    // The kind is checked before a group is looked for or made, so a wrong code throws and leaves
    // the object as it was.
    if (kitGroupKind(code) != KitGroupKind::kReal) throw OdError(eInvalidInput);
    kit_group_for_setting(this, code).real = v;
}

void OdDbObject::setInteger(int code, int64_t v)
{
    // Refuses codes of real or text kind, because integer() would not read the value back from
    // them.
    if (kitGroupKind(code) != KitGroupKind::kInteger) throw OdError(eInvalidInput);
    kit_group_for_setting(this, code).integer = v;
}

void OdDbObject::setText(int code, const OdString& v)
{
    if (kitGroupKind(code) != KitGroupKind::kText) throw OdError(eInvalidInput);
    // The new characters are added to the arena and the group is pointed at them; the stored text
    // is not edited in place, as other groups may share it. The size counts UTF-16 units.
    const uint64_t at = db_->kitAddText(v);
    KitGroup& g = kit_group_for_setting(this, code);
    g.text = at;
    g.size = static_cast<uint32_t>(v.size());
}

void OdDbObject::setPoint(int x_code, const OdGePoint3d& p)
{
    // The order matters for an object that has none of the three groups: they are added one behind
    // the other, and point() finds y and z only directly after x.
    setReal(x_code, p.x);
    setReal(x_code + 10, p.y);
    setReal(x_code + 20, p.z);
}

// --- Entities ---

OdString OdDbEntity::layer() const { return text(8, u"0"); }
OdString OdDbEntity::linetype() const { return text(6, u"ByLayer"); }
// Gives 0 to 256, where 256 means by layer. An absent colour and one out of range, such as -3 or
// 300, both count as 256.
int OdDbEntity::colorIndex() const
{
    const int64_t c = integer(62, 256);
    return c < 0 || c > 256 ? 256 : static_cast<int>(c);
}
// The mask keeps the 24 bits of red, green and blue, so a stored colour is never negative and -1
// can stand for none.
int64_t OdDbEntity::trueColor() const { return find(420) ? (integer(420) & 0xFFFFFF) : -1; }
int OdDbEntity::lineWeight() const { return static_cast<int>(integer(370, -1)); }
double OdDbEntity::linetypeScale() const { return real(48, 1); }
bool OdDbEntity::isInPaperSpace() const { return integer(67) == 1; }
// An absent group counts as visible, since 60 is written to hide an entity.
bool OdDbEntity::isVisible() const { return integer(60) == 0; }
// Without a 210 the entity lies in the world's XY plane.
OdGeVector3d OdDbEntity::normal() const { return point(210, {0, 0, 1}); }

// The stored centre is in object coordinates, whose axes follow from the normal. With a normal of
// (0, 0, -1) the x axis is mirrored, so a stored (5, 2, 0) lies at (-5, 2, 0) in the world.
OdGePoint3d OdDbCircle::center() const { return kitOcsToWorld(normal(), point(10)); }
OdGePoint3d OdDbArc::center() const { return kitOcsToWorld(normal(), point(10)); }
double OdDbArc::startAngle() const { return real(50) * kKitDegrees; }
double OdDbArc::endAngle() const { return real(51) * kKitDegrees; }
// Group 42 is a parameter already in radians, so it is not scaled as the angles of an arc are;
// without it the ellipse is closed.
double OdDbEllipse::endAngle() const { return real(42, 2 * 3.14159265358979323846); }

OdGePoint3d OdDbText::position() const { return kitOcsToWorld(normal(), point(10)); }
OdGePoint3d OdDbText::alignmentPoint() const { return kitOcsToWorld(normal(), point(11)); }
double OdDbText::rotation() const { return real(50) * kKitDegrees; }
double OdDbText::oblique() const { return real(51) * kKitDegrees; }
// Compares the exact class, because attributes and their definitions derive from OdDbText and a
// cast to it would accept them too.
int OdDbText::verticalMode() const
{
    // TEXT keeps its vertical mode in 73, ATTRIB and ATTDEF in 74.
    return static_cast<int>(isA() == OdDbText::desc() ? integer(73) : integer(74));
}

// Long text is cut into pieces: the 3 groups hold all but the last, in order, and 1 holds the
// rest. Pieces "AB" and "CD" in 3 and "E" in 1 give "ABCDE".
OdString OdDbMText::contents() const
{
    OdString s;
    for (int n = 0;; ++n) {
        const KitGroup* g = find(3, n);
        if (!g) break;
        s += text(*g);
    }
    return s + text(1);
}

size_t OdDbPolyline::numVerts() const
{
    // The vertices are counted from the 10 groups themselves, so the count fits what vertexAt and
    // bulgeAt can reach. Each find starts again at the first group; keep the result instead of
    // asking in a loop.
    size_t n = 0;
    while (find(10, static_cast<int>(n))) ++n;
    return n;
}
OdGePoint3d OdDbPolyline::vertexAt(size_t i) const
{
    OdGePoint3d p = point(10, {}, static_cast<int>(i));
    // A vertex stores x and y alone; all share the polyline's elevation, which has to be set
    // before the turn into world coordinates.
    p.z = elevation();
    return kitOcsToWorld(normal(), p);
}
double OdDbPolyline::bulgeAt(size_t i) const
{
    // The bulge of vertex i is the 42 between its 10 and the next 10.
    size_t seen = 0;
    // True while the groups passed belong to vertex i. With 10, 20, 42, 10, 20, vertex 0 gets the
    // 42 and vertex 1 gets 0, a straight segment.
    bool in = false;
    for (size_t k = 0; k < groupCount(); ++k) {
        const KitGroup& g = group(k);
        if (g.code == 10) {
            // The next vertex begins and vertex i had no 42; reading on would return a later
            // vertex's bulge.
            if (in) return 0;
            in = seen++ == i;
        } else if (g.code == 42 && in) {
            return g.real;
        }
    }
    return 0;
}

OdGePoint3d OdDbBlockReference::position() const { return kitOcsToWorld(normal(), point(10)); }
OdGePoint3d OdDbBlockReference::scaleFactors() const
{
    // Looked up through kitReferenceReal so that a table's cell margin in 41 is not taken for a
    // scale. An absent factor is 1.
    return {kitReferenceReal(*this, 41, 1), kitReferenceReal(*this, 42, 1), kitReferenceReal(*this, 43, 1)};
}
double OdDbBlockReference::rotation() const { return kitReferenceReal(*this, 50, 0) * kKitDegrees; }
// Resolves the block by name at each call, so a renamed or later added block is seen. The id is
// null if there is no block table or no block of the name.
OdDbObjectId OdDbBlockReference::blockTableRecord() const
{
    const auto* table = kitCast<OdDbSymbolTable>(database()->getBlockTableId().openObject());
    return table ? table->getAt(blockName()) : OdDbObjectId();
}

// --- Tables ---

namespace {

// A table record's name with ASCII letters made upper case (the key of the
// table's index), or false when the record has no text name to read.
bool kit_table_folded_name(const OdDbSymbolTableRecord* r, std::u16string& out)
{
    const KitGroup* g = r->find(2);
    if (!g || kitGroupKind(g->code) != KitGroupKind::kText || !r->database()) return false;
    // Copies straight from the arena into the caller's string, whose storage is reused from record
    // to record while getAt builds its index.
    const char16_t* stored = r->database()->kitText().data() + g->text;
    out.assign(stored, g->size);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    return true;
}

}  // namespace

void OdDbSymbolTableRecord::setName(const OdString& name)
{
    setText(2, name);
    // The table's index still knows the record by its old name. Without this, a look for the new
    // name would miss and getAt would answer null, since it checks again only on a hit.
    if (const auto* table = kitCast<OdDbSymbolTable>(ownerId().openObject())) table->kitForgetNames();
}

// Looks a record up by name without regard to ASCII case, through an index filled on demand. Null
// means that no record has the name.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const
{
    std::u16string key(name);
    for (char16_t& c : key)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    std::u16string folded;
    // A hit may be out of date if the record's name group was changed without setName. Then the
    // index is dropped and built once more: with "Walls" changed to "Roof" that way, a look for
    // "Walls" hits the old entry, rebuilds and finds nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) kitForgetNames();
        // Only records added since the last look are indexed, so indexed_ is right as long as
        // records_ grows at its end. emplace leaves an existing entry alone, and the first of two
        // equal names stands.
        for (; indexed_ < records_.size(); ++indexed_)
            if (kit_table_folded_name(records_[indexed_], folded)) names_.emplace(folded, records_[indexed_]);
        const auto it = names_.find(key);
        if (it == names_.end()) return OdDbObjectId();
        if (kit_table_folded_name(it->second, folded) && folded == key) return OdDbObjectId(it->second);
    }
    return OdDbObjectId();
}

int OdDbLayerTableRecord::colorIndex() const
{
    const int64_t c = integer(62, 7);
    // A negative colour marks a layer that is turned off, and its size is still the colour: -3
    // gives 3. A result outside 1 to 255 becomes 7.
    const int64_t a = c < 0 ? -c : c;
    return a >= 1 && a <= 255 ? static_cast<int>(a) : 7;
}

bool OdDbBlockTableRecord::isLayout() const
{
    // A space's name alone or with a number (*Paper_Space0, *PAPER_SPACE12
    // of further layouts); after the prefix anything else (a blank, a
    // letter) names an ordinary block.
    const OdString n = getName();
    // Both prefixes are 12 characters long. A shorter name is cut to itself and fails on its
    // length, and the digits are checked from place 12 on.
    if (!kit_same_name(n.substr(0, 12), u"*Model_Space") && !kit_same_name(n.substr(0, 12), u"*Paper_Space")) return false;
    for (size_t i = 12; i < n.size(); ++i)
        if (n[i] < u'0' || n[i] > u'9') return false;
    return true;
}

OdGePoint3d OdDbBlockTableRecord::origin() const
{
    // The base point is kept by the block's BLOCK entity; a record without one has its origin at
    // zero.
    return begin_ ? begin_->point(10) : OdGePoint3d{};
}

// --- Objects ---

size_t OdDbDictionary::numEntries() const
{
    // Each entry has one 3 group for its name, and counting those gives the entries.
    size_t n = 0;
    while (find(3, static_cast<int>(n))) ++n;
    return n;
}

OdString OdDbDictionary::nameAt(size_t i) const { return text(3, OdString(), static_cast<int>(i)); }

OdDbObjectId OdDbDictionary::idAt(size_t i) const
{
    // The 350 or 360 after the ith name.
    size_t seen = 0;
    for (size_t k = 0; k < groupCount(); ++k) {
        if (group(k).code != 3) continue;
        if (seen++ != i) continue;
        // The search stops at the next name, so an entry without a handle gives null and not its
        // neighbour's object. With 3 "A", 3 "B", 350 "1F", entry 0 is null and entry 1 is object
        // 1F.
        for (size_t m = k + 1; m < groupCount() && group(m).code != 3; ++m) {
            const int c = group(m).code;
            if (c == 350 || c == 360) {
                return OdDbObjectId(database()->objectOf(kitHandleFromText(text(group(m)))));
            }
        }
        break;
    }
    return OdDbObjectId();
}

// Compares names exactly, case included, unlike the symbol tables; the first of two equal names
// stands.
OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
    for (size_t i = 0, n = numEntries(); i < n; ++i)
        if (nameAt(i) == name) return idAt(i);
    return OdDbObjectId();
}

OdString OdDbLayout::getLayoutName() const
{
    // The plot settings part that comes earlier in a layout uses code 1 for a name of its own,
    // which a plain find(1) would return.
    const KitGroup* g = findAfter(u"AcDbLayout", 1);
    return g ? text(*g) : OdString();
}

int OdDbLayout::getTabOrder() const
{
    const KitGroup* g = findAfter(u"AcDbLayout", 71);
    return g ? static_cast<int>(g->integer) : 0;
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const
{
    // A 330 before the first subclass marker names the layout's owner; the one after AcDbLayout
    // names its block.
    const KitGroup* g = findAfter(u"AcDbLayout", 330);
    return g ? OdDbObjectId(database()->objectOf(kitHandleFromText(text(*g)))) : OdDbObjectId();
}

// --- Dimension variables ---

const KitGroup* kitDimOverride(const OdDbEntity* e, int code)
{
    // The callback answers true to go on and false to stop, so the first override of the code
    // stands. Null means the entity overrides nothing for it.
    const KitGroup* found = nullptr;
    kitForEachDimOverride(e, [&](int64_t c, const KitGroup& value) {
        if (c != code) return true;
        found = &value;
        return false;
    });
    return found;
}

const KitGroup* kitDimStyleValue(const OdDbEntity* e, int code)
{
    // The style is found by the name in group 3, or as Standard when the entity names none. A
    // missing table, style or group all give null, and the callers then use their own default.
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getDimStyleTableId().openObject());
    if (!table) return nullptr;
    const OdDbObject* style = table->getAt(e->text(3, u"Standard")).openObject();
    return style ? style->find(code) : nullptr;
}

namespace {

double kit_dim_group_real(const KitGroup& g)
{
    // Goes by the code of the group itself, not that of the dimension variable: an override's
    // value sits in extended data under a code of its own.
    switch (kitGroupKind(g.code)) {
    case KitGroupKind::kReal: return g.real;
    case KitGroupKind::kInteger: return static_cast<double>(g.integer);
    default: return 0;
    }
}

}  // namespace

// An override on the entity comes before its style, and if_absent is used when neither has the
// variable. The first group found decides.
double OdDbDimension::dimVarReal(int code, double if_absent) const
{
    if (const KitGroup* g = kitDimOverride(this, code)) return kit_dim_group_real(*g);
    if (const KitGroup* g = kitDimStyleValue(this, code)) return kit_dim_group_real(*g);
    return if_absent;
}

int64_t OdDbDimension::dimVarInteger(int code, int64_t if_absent) const
{
    // A value held as a real is cut towards zero: 2.9 gives 2.
    if (const KitGroup* g = kitDimOverride(this, code))
        return kitGroupKind(g->code) == KitGroupKind::kInteger ? g->integer : static_cast<int64_t>(kit_dim_group_real(*g));
    if (const KitGroup* g = kitDimStyleValue(this, code))
        return kitGroupKind(g->code) == KitGroupKind::kInteger ? g->integer : static_cast<int64_t>(kit_dim_group_real(*g));
    return if_absent;
}
