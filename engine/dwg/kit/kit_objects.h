// The objects of a kit database: tables and their records, block records
// with their entities, dictionaries and other objects, and the entity
// classes with the getters the import reads.  An object keeps the groups
// it was read with (or given by the setters) as one run in its database's
// group arena; the getters read them, positions and vectors in world
// coordinates and angles in radians, strings as UTF-16.  No class adds data
// of its own beyond the block records' and tables' lists, so an entity
// costs its groups and a few words.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/dwg/kit/kit_class.h"
#include "engine/dwg/kit/kit_values.h"

class OdDbDatabase;

#define KIT_DECLARE_CLASS()        \
public:                            \
    static OdRxClass* desc();      \
    OdRxClass* isA() const override { return desc(); }

class OdDbObject : public OdRxObject {
    KIT_DECLARE_CLASS()
public:
    OdDbObject() = default;
    OdDbObject(const OdDbObject&) = delete;
    OdDbObject& operator=(const OdDbObject&) = delete;

    OdDbDatabase* database() const { return db_; }
    uint64_t handle() const { return handle_; }
    OdDbObjectId objectId() const { return OdDbObjectId(const_cast<OdDbObject*>(this)); }
    OdDbObjectId ownerId() const { return OdDbObjectId(owner_); }
    bool isErased() const { return erased_; }
    // The DXF name the object was read or made with ("LINE", "LAYER" ...).
    const std::string& dxfName() const;

    // The groups of the object, in file order.
    size_t groupCount() const { return count_; }
    const KitGroup& group(size_t i) const;
    // The nth group with the code, or null.
    const KitGroup* find(int code, int nth = 0) const;
    double real(int code, double if_absent = 0, int nth = 0) const;
    int64_t integer(int code, int64_t if_absent = 0, int nth = 0) const;
    OdString text(int code, const OdString& if_absent = OdString(), int nth = 0) const;
    OdString text(const KitGroup& g) const;
    // The point of the x code (10 ... 18, 110 ...) with its y and z (z 0
    // when absent): the nth point after the first group of the code.
    OdGePoint3d point(int x_code, const OdGePoint3d& if_absent = {}, int nth = 0) const;
    // The first group of the code after the subclass marker (100 group)
    // of that name, or null.
    const KitGroup* findAfter(const char16_t* marker, int code) const;
    // A handle group (5, 105, 330 ...) as a number (0 when absent or bad).
    uint64_t handleOf(int code, int nth = 0) const;

    // Setters: the first group of the code takes the value, or one is added.
    void setReal(int code, double v);
    void setInteger(int code, int64_t v);
    void setText(int code, const OdString& v);
    void setPoint(int x_code, const OdGePoint3d& p);

    // Kept by the database.
    void kitPlace(OdDbDatabase* db, uint64_t handle, uint32_t first, uint32_t count, uint16_t type)
    {
        db_ = db;
        handle_ = handle;
        first_ = first;
        count_ = count;
        type_ = type;
    }
    void kitSetOwner(OdDbObject* owner) { owner_ = owner; }
    void kitSetRun(uint32_t first, uint32_t count)
    {
        first_ = first;
        count_ = count;
    }
    void kitSetHandle(uint64_t h) { handle_ = h; }
    void kitErase() { erased_ = true; }
    uint32_t kitFirst() const { return first_; }
    uint16_t kitType() const { return type_; }
    // Sub-entities (vertices, attributes, the sequence end).
    uint32_t kitSubFirst() const { return sub_first_; }
    uint32_t kitSubCount() const { return sub_count_; }
    void kitSetSubs(uint32_t first, uint32_t count)
    {
        sub_first_ = first;
        sub_count_ = count;
    }

private:
    OdDbDatabase* db_ = nullptr;
    OdDbObject* owner_ = nullptr;
    uint64_t handle_ = 0;
    uint32_t first_ = 0, count_ = 0;
    uint32_t sub_first_ = 0, sub_count_ = 0;
    uint16_t type_ = 0;
    bool erased_ = false;
};

// Any entity; also a generic entity of a class the kit does not know (a
// proxy, a class named in CLASSES), which keeps its groups.
class OdDbEntity : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    OdString layer() const;
    OdString linetype() const;
    // 256 ByLayer, 0 ByBlock, 1..255.
    int colorIndex() const;
    // The true colour 0xRRGGBB, or -1 without one.
    int64_t trueColor() const;
    // In hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default.
    int lineWeight() const;
    double linetypeScale() const;
    bool isInPaperSpace() const;
    bool isVisible() const;
    OdGeVector3d normal() const;
};

class OdDbCurve : public OdDbEntity { KIT_DECLARE_CLASS() };

class OdDbPoint : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d position() const { return point(10); }
};
class OdDbLine : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d startPoint() const { return point(10); }
    OdGePoint3d endPoint() const { return point(11); }
    double thickness() const { return real(39); }
};
class OdDbCircle : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const;  // world
    double radius() const { return real(40); }
};
class OdDbArc : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const;
    double radius() const { return real(40); }
    double startAngle() const;  // radians, in the arc's plane
    double endAngle() const;
};
class OdDbEllipse : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const { return point(10); }
    OdGeVector3d majorAxis() const { return point(11); }
    double radiusRatio() const { return real(40, 1); }
    double startAngle() const { return real(41, 0); }
    double endAngle() const;
};
class OdDbText : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d position() const;           // world
    OdGePoint3d alignmentPoint() const;     // world
    double height() const { return real(40); }
    double rotation() const;                // radians
    double widthFactor() const { return real(41, 1); }
    double oblique() const;                 // radians
    OdString textString() const { return text(1); }
    OdString textStyle() const { return text(7, u"Standard"); }
    int horizontalMode() const { return static_cast<int>(integer(72)); }
    int verticalMode() const;
};
class OdDbAttributeDefinition : public OdDbText {
    KIT_DECLARE_CLASS()
public:
    OdString tag() const { return text(2); }
    OdString prompt() const { return text(3); }
};
class OdDbAttribute : public OdDbText {
    KIT_DECLARE_CLASS()
public:
    OdString tag() const { return text(2); }
};
class OdDbMText : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d location() const { return point(10); }
    double textHeight() const { return real(40); }
    double width() const { return real(41); }
    int attachment() const { return static_cast<int>(integer(71, 1)); }
    // The text: the 3 groups in order, then the 1 group.
    OdString contents() const;
};
class OdDbPolyline : public OdDbCurve {  // LWPOLYLINE
    KIT_DECLARE_CLASS()
public:
    size_t numVerts() const;
    OdGePoint3d vertexAt(size_t i) const;  // world
    double bulgeAt(size_t i) const;
    bool isClosed() const { return (integer(70) & 1) != 0; }
    double elevation() const { return real(38); }
};
class OdDb2dPolyline : public OdDbCurve { KIT_DECLARE_CLASS() };
class OdDb3dPolyline : public OdDbCurve { KIT_DECLARE_CLASS() };
class OdDbPolyFaceMesh : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbPolygonMesh : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbVertex : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d position() const { return point(10); }
    double bulge() const { return real(42); }
};
class OdDbSequenceEnd : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbSpline : public OdDbCurve { KIT_DECLARE_CLASS() };
class OdDbSolid : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbTrace : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbFace : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbBlockReference : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdString blockName() const { return text(2); }
    OdGePoint3d position() const;  // world
    OdGePoint3d scaleFactors() const { return {real(41, 1), real(42, 1), real(43, 1)}; }
    double rotation() const;       // radians
    // The block table record named by the reference, or null.
    OdDbObjectId blockTableRecord() const;
};
class OdDbMInsertBlock : public OdDbBlockReference { KIT_DECLARE_CLASS() };
class OdDbLeader : public OdDbCurve { KIT_DECLARE_CLASS() };
class OdDbDimension : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdString dimBlockName() const { return text(2); }
    OdString dimensionStyle() const { return text(3, u"Standard"); }
    // The effective value of a dimension variable by its DIMSTYLE group
    // code (140 DIMTXT, 41 DIMASZ ...): the entity's override (the ACAD
    // DSTYLE list of its extended data) over its style's value, else
    // if_absent.  Leaders take theirs the same way.
    double dimVarReal(int code, double if_absent = 0) const;
    int64_t dimVarInteger(int code, int64_t if_absent = 0) const;
};

// The override of a dimension variable in the entity's ACAD DSTYLE list:
// its group (1040, 1070, 1071, 1000 or 1005), or null.
const KitGroup* kitDimOverride(const OdDbEntity* e, int code);
// The value of the code in the entity's dimension style (group 3 names it).
const KitGroup* kitDimStyleValue(const OdDbEntity* e, int code);
class OdDbRotatedDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbAlignedDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDb2LineAngularDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDb3PointAngularDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbDiametricDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbRadialDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbOrdinateDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbHatch : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbViewport : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbRasterImage : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDb3dSolid : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbRay : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbXline : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbRegion : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbMline : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbArcAlignedText : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbProxyEntity : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbOle2Frame : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbBlockBegin : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbBlockEnd : public OdDbEntity { KIT_DECLARE_CLASS() };

// Tables and their records.
class OdDbSymbolTableRecord : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    OdString getName() const { return text(2); }
};
class OdDbSymbolTable : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    OdString tableName() const { return text(2); }
    const std::vector<OdDbSymbolTableRecord*>& records() const { return records_; }
    OdDbObjectId getAt(const OdString& name) const;  // case-insensitive, as names are
    void kitAdd(OdDbSymbolTableRecord* r) { records_.push_back(r); }

private:
    std::vector<OdDbSymbolTableRecord*> records_;
};
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    int colorIndex() const;  // without the sign of "off"
    bool isOff() const { return integer(62, 7) < 0; }
    bool isFrozen() const { return (integer(70) & 1) != 0; }
    bool isLocked() const { return (integer(70) & 4) != 0; }
    OdString linetype() const { return text(6, u"Continuous"); }
    int lineWeight() const { return static_cast<int>(integer(370, -3)); }
    int64_t trueColor() const { return find(420) ? integer(420) : -1; }
};
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    OdString comments() const { return text(3); }
    int numDashes() const { return static_cast<int>(integer(73)); }
    double patternLength() const { return real(40); }
    double dashLengthAt(int i) const { return real(49, 0, i); }
};
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    OdString fileName() const { return text(3); }
    OdString bigFontFileName() const { return text(4); }
    double textSize() const { return real(40); }
    double xScale() const { return real(41, 1); }
};
class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord { KIT_DECLARE_CLASS() };
class OdDbViewportTableRecord : public OdDbSymbolTableRecord { KIT_DECLARE_CLASS() };
class OdDbViewTableRecord : public OdDbSymbolTableRecord { KIT_DECLARE_CLASS() };
class OdDbUCSTableRecord : public OdDbSymbolTableRecord { KIT_DECLARE_CLASS() };
class OdDbRegAppTableRecord : public OdDbSymbolTableRecord { KIT_DECLARE_CLASS() };
class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    // The entities of the block in file order (not the sub-entities of
    // polylines and inserts).
    const std::vector<OdDbEntity*>& entities() const { return entities_; }
    OdDbBlockBegin* blockBegin() const { return begin_; }
    bool isLayout() const;  // *Model_Space, *Paper_Space...
    OdDbObjectId getLayoutId() const { return OdDbObjectId(layout_); }
    OdGePoint3d origin() const;
    void kitAppend(OdDbEntity* e) { entities_.push_back(e); }
    void kitSetBegin(OdDbBlockBegin* b) { begin_ = b; }
    void kitSetLayout(OdDbObject* l) { layout_ = l; }
    // The ENDBLK of the block as read.
    const std::vector<OdDbObject*>& kitEnds() const { return ends_; }
    void kitAddEnd(OdDbObject* e) { ends_.push_back(e); }

private:
    std::vector<OdDbEntity*> entities_;
    std::vector<OdDbObject*> ends_;
    OdDbBlockBegin* begin_ = nullptr;
    OdDbObject* layout_ = nullptr;
};

// Objects.
class OdDbDictionary : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    size_t numEntries() const;
    OdString nameAt(size_t i) const;
    OdDbObjectId idAt(size_t i) const;
    OdDbObjectId getAt(const OdString& name) const;
};
class OdDbPlotSettings : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbLayout : public OdDbPlotSettings {
    KIT_DECLARE_CLASS()
public:
    OdString getLayoutName() const;
    int getTabOrder() const;
    OdDbObjectId getBlockTableRecordId() const;
};
class OdDbRasterImageDef : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbRasterVariables : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbGroup : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbPlaceHolder : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbTableStyle : public OdDbObject { KIT_DECLARE_CLASS() };
class OdDbXrecord : public OdDbObject { KIT_DECLARE_CLASS() };

// The object an entity or object of the DXF name becomes (a generic entity
// or object for names the kit does not know; POLYLINE, INSERT and
// DIMENSION take their class from the flags and counts of the groups).
OdDbObject* kitNewObjectFor(std::string_view dxf_name, bool in_entities, int polyline_flags,
                            bool multiple_insert, int dimension_kind);

// A checked cast: the object when it is of the class, else null.
template <class T>
T* kitCast(OdDbObject* o)
{
    return o && o->isKindOf(T::desc()) ? static_cast<T*>(o) : nullptr;
}
template <class T>
const T* kitCast(const OdDbObject* o)
{
    return o && o->isKindOf(T::desc()) ? static_cast<const T*>(o) : nullptr;
}
