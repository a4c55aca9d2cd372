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
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/exchange/kit_class.h"
#include "engine/exchange/kit_values.h"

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
    // The same without a copy (valid while the database's texts stand
    // unchanged; empty for a group that is not text).
    std::u16string_view textView(const KitGroup& g) const;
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
    // The same in the subclass of the marker ("AcDbEntity", "AcDbLine" ...):
    // the group of the code there takes the value, or one is put at the
    // subclass's end (the object's end when it has no such marker).
    void setRealIn(const char16_t* marker, int code, double v);
    void setIntegerIn(const char16_t* marker, int code, int64_t v);
    void setTextIn(const char16_t* marker, int code, const OdString& v);
    void setPointIn(const char16_t* marker, int x_code, const OdGePoint3d& p);
    // Takes out every group of the code in the subclass.
    void removeIn(const char16_t* marker, int code);
    // Erased objects are left out of walks and files; dictionaries forget them.
    void erase() { erased_ = true; }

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
    // The colour index nearest to the true colour (for readers of indices),
    // or the colour index when there is no true colour.
    int nearestColorIndex() const;
    // In hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 default.
    int lineWeight() const;
    double linetypeScale() const;
    bool isInPaperSpace() const;
    bool isVisible() const;
    OdGeVector3d normal() const;

    // The setters the export calls (kit_building.cpp).
    void setLayer(const OdString& name);
    void setLayer(OdDbObjectId layer);
    void setLinetype(const OdString& name);
    void setLinetype(OdDbObjectId linetype);
    // 0 ByBlock, 256 ByLayer, 1..255 (else eInvalidInput); clears a true colour.
    void setColorIndex(int index);
    // 0xRRGGBB, with its nearest colour index for readers of indices.
    void setTrueColor(uint32_t rgb);
    // Hundredths of a millimetre (-1 ByLayer, -2 ByBlock, -3 default).
    void setLineWeight(int weight);
    void setLinetypeScale(double scale);
    void setVisibility(bool visible);
    void setNormal(const OdGeVector3d& n);
    // Lines, circles, arcs, lightweight and 2D polylines, solids, texts ...
    void setThickness(double t);
};

class OdDbCurve : public OdDbEntity { KIT_DECLARE_CLASS() };

class OdDbPoint : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d position() const { return point(10); }
    void setPosition(const OdGePoint3d& p) { setPointIn(u"AcDbPoint", 10, p); }
};
class OdDbLine : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d startPoint() const { return point(10); }
    OdGePoint3d endPoint() const { return point(11); }
    double thickness() const { return real(39); }
    void setStartPoint(const OdGePoint3d& p) { setPointIn(u"AcDbLine", 10, p); }
    void setEndPoint(const OdGePoint3d& p) { setPointIn(u"AcDbLine", 11, p); }
};
class OdDbCircle : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const;  // world
    double radius() const { return real(40); }
    void setCenter(const OdGePoint3d& world);  // after the normal
    void setRadius(double r) { setRealIn(u"AcDbCircle", 40, r); }
};
class OdDbArc : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const;
    double radius() const { return real(40); }
    double startAngle() const;  // radians, in the arc's plane
    double endAngle() const;
    void setCenter(const OdGePoint3d& world);
    void setRadius(double r) { setRealIn(u"AcDbCircle", 40, r); }
    void setStartAngle(double radians);
    void setEndAngle(double radians);
};
class OdDbEllipse : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d center() const { return point(10); }
    OdGeVector3d majorAxis() const { return point(11); }
    double radiusRatio() const { return real(40, 1); }
    double startAngle() const { return real(41, 0); }
    double endAngle() const;
    // Centre, normal, major axis (world), minor/major ratio, parameters.
    void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& major_axis,
             double ratio, double start = 0, double end = 6.283185307179586);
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
    void setPosition(const OdGePoint3d& world);
    void setAlignmentPoint(const OdGePoint3d& world);
    void setHeight(double h) { setRealIn(u"AcDbText", 40, h); }
    void setRotation(double radians);
    void setWidthFactor(double f) { setRealIn(u"AcDbText", 41, f); }
    void setOblique(double radians);
    void setTextString(const OdString& s) { setTextIn(u"AcDbText", 1, s); }
    void setTextStyle(const OdString& name) { setTextIn(u"AcDbText", 7, name); }
    void setTextStyle(OdDbObjectId style);
    void setHorizontalMode(int mode) { setIntegerIn(u"AcDbText", 72, mode); }
    void setVerticalMode(int mode);
};
class OdDbAttributeDefinition : public OdDbText {
    KIT_DECLARE_CLASS()
public:
    OdString tag() const { return text(2); }
    OdString prompt() const { return text(3); }
    void setTag(const OdString& s) { setTextIn(u"AcDbAttributeDefinition", 2, s); }
    void setPrompt(const OdString& s) { setTextIn(u"AcDbAttributeDefinition", 3, s); }
    void setInvisible(bool on);
    void setConstant(bool on);
};
class OdDbAttribute : public OdDbText {
    KIT_DECLARE_CLASS()
public:
    OdString tag() const { return text(2); }
    void setTag(const OdString& s) { setTextIn(u"AcDbAttribute", 2, s); }
    void setInvisible(bool on);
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
    void setLocation(const OdGePoint3d& p) { setPointIn(u"AcDbMText", 10, p); }
    void setTextHeight(double h) { setRealIn(u"AcDbMText", 40, h); }
    void setWidth(double w) { setRealIn(u"AcDbMText", 41, w); }
    // 1 top left .. 9 bottom right (else eInvalidInput).
    void setAttachment(int a);
    void setRotation(double radians);
    void setDirection(const OdGeVector3d& d) { setPointIn(u"AcDbMText", 11, d); }
    void setTextStyle(const OdString& name) { setTextIn(u"AcDbMText", 7, name); }
    void setLineSpacingFactor(double f) { setRealIn(u"AcDbMText", 44, f); }
    // The text with its codes ("\P" a new paragraph); kept in pieces of
    // 250 units (3 groups) and the rest (the 1 group).
    void setContents(const OdString& s);
};
class OdDbPolyline : public OdDbCurve {  // LWPOLYLINE
    KIT_DECLARE_CLASS()
public:
    size_t numVerts() const;
    OdGePoint3d vertexAt(size_t i) const;  // world
    double bulgeAt(size_t i) const;
    bool isClosed() const { return (integer(70) & 1) != 0; }
    double elevation() const { return real(38); }
    // Appends a vertex (x, y of the polyline's plane) with its bulge.
    void addVertex(double x, double y, double bulge = 0);
    void setClosed(bool closed);
    void setElevation(double z) { setRealIn(u"AcDbPolyline", 38, z); }
    void setConstantWidth(double w) { setRealIn(u"AcDbPolyline", 43, w); }
};
class OdDb2dPolyline : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    void setClosed(bool closed);
    void setElevation(double z);
    // 0 none, 2 quadratic, 3 cubic B-spline fit (DXF group 75), with the
    // spline-fit flag of the polyline.
    void setSplineType(int type);
    void setLinetypeGeneration(bool on);
    void setDefaultWidths(double start, double end);
};
class OdDb3dPolyline : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    void setClosed(bool closed);
};
class OdDbPolyFaceMesh : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbPolygonMesh : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbVertex : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdGePoint3d position() const { return point(10); }
    double bulge() const { return real(42); }
};
class OdDbSequenceEnd : public OdDbEntity { KIT_DECLARE_CLASS() };
class OdDbSpline : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    // A spline of the plane (normal +Z) of the degree through its control
    // points with its knots (non-rational), or, without control points,
    // through its fit points (each reader fits its own curve through them,
    // as for the drawing it came from).  Set once, on a new spline.
    void setNurbsData(int degree, const std::vector<double>& knots, const std::vector<OdGePoint3d>& controls);
    void setFitData(int degree, bool closed, const std::vector<OdGePoint3d>& fits);
};
class OdDbSolid : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    void setPointAt(int i, const OdGePoint3d& p);  // 0..3
};
class OdDbTrace : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    void setPointAt(int i, const OdGePoint3d& p);
};
class OdDbFace : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    void setVertexAt(int i, const OdGePoint3d& p);
    void setEdgeInvisibility(int flags) { setIntegerIn(u"AcDbFace", 70, flags); }
};
class OdDbBlockReference : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    OdString blockName() const { return text(2); }
    OdGePoint3d position() const;  // world
    OdGePoint3d scaleFactors() const;
    double rotation() const;       // radians
    // The block table record named by the reference, or null.
    OdDbObjectId blockTableRecord() const;
    void setBlockTableRecord(OdDbObjectId block);
    void setPosition(const OdGePoint3d& world);
    void setScaleFactors(const OdGePoint3d& s);
    void setRotation(double radians);
};
class OdDbMInsertBlock : public OdDbBlockReference {
    KIT_DECLARE_CLASS()
public:
    void setColumns(int n) { setIntegerIn(u"AcDbBlockReference", 70, n); }
    void setRows(int n) { setIntegerIn(u"AcDbBlockReference", 71, n); }
    void setColumnSpacing(double d) { setRealIn(u"AcDbBlockReference", 44, d); }
    void setRowSpacing(double d) { setRealIn(u"AcDbBlockReference", 45, d); }
};
class OdDbLeader : public OdDbCurve {
    KIT_DECLARE_CLASS()
public:
    size_t numVertices() const;
    OdGePoint3d vertexAt(size_t i) const { return point(10, {}, static_cast<int>(i)); }
    bool hasArrowHead() const { return integer(71, 1) != 0; }
    void appendVertex(const OdGePoint3d& p);
    void setHasArrowHead(bool on) { setIntegerIn(u"AcDbLeader", 71, on ? 1 : 0); }
    void setToSplineLeader(bool spline) { setIntegerIn(u"AcDbLeader", 72, spline ? 1 : 0); }
    void setDimensionStyle(const OdString& name) { setTextIn(u"AcDbLeader", 3, name); }
    void setAnnotation(OdDbObjectId annotation);
};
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

    void setDimBlockName(const OdString& name) { setTextIn(u"AcDbDimension", 2, name); }
    void setDimensionBlock(OdDbObjectId block);
    void setDimensionStyle(const OdString& name) { setTextIn(u"AcDbDimension", 3, name); }
    void setDimensionText(const OdString& s) { setTextIn(u"AcDbDimension", 1, s); }
    void setTextPosition(const OdGePoint3d& p) { setPointIn(u"AcDbDimension", 11, p); }
    // The definition points by their DXF group codes (10, 13, 14, 15, 16).
    void setDefPoint(int code, const OdGePoint3d& p);
    void setRotation(double radians);  // rotated dimensions
    void setLeaderLength(double d);    // radial and diametric (group 40)
    // The flags of group 70 beyond the kind (32: the block is this
    // dimension's only, 64 ordinate type X, 128 text moved).
    void setKindFlags(int flags);
    // An override of a dimension variable (the entity's ACAD DSTYLE list
    // in its extended data), by its DIMSTYLE group code.
    void setDimVarReal(int code, double v);
    void setDimVarInteger(int code, int64_t v);
    void setDimVarHandle(int code, OdDbObjectId id);
};

// The override of a dimension variable in the entity's ACAD DSTYLE list:
// its group (1040, 1070, 1071, 1000 or 1005), or null.
const KitGroup* kitDimOverride(const OdDbEntity* e, int code);
// Each pair of the entity's DSTYLE lists in file order: 1001 ACAD, 1000
// DSTYLE, 1002 {, pairs of 1070 code and its value, 1002 }.  visit(code,
// value) returning false ends the walk.
template <class Visit>
void kitForEachDimOverride(const OdDbEntity* e, Visit visit)
{
    bool in_acad = false, in_list = false;
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code == 1001) {
            in_acad = e->textView(g) == u"ACAD";
            in_list = false;
        } else if (in_acad && g.code == 1000 && !in_list) {
            in_list = e->textView(g) == u"DSTYLE";
        } else if (in_list && g.code == 1002 && e->textView(g) == u"}") {
            in_list = false;
        } else if (in_list && g.code == 1070 && k + 1 < e->groupCount()) {
            if (!visit(g.integer, e->group(k + 1))) return;
        }
    }
}
// The value of the code in the entity's dimension style (group 3 names it).
const KitGroup* kitDimStyleValue(const OdDbEntity* e, int code);
class OdDbRotatedDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbAlignedDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDb2LineAngularDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDb3PointAngularDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbDiametricDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbRadialDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
class OdDbOrdinateDimension : public OdDbDimension { KIT_DECLARE_CLASS() };
struct KitPatternLine;
class OdDbHatch : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    int numLoops() const { return static_cast<int>(integer(91)); }
    // Predefined (1), user (0) or custom (2) pattern of the name; "SOLID"
    // makes a solid fill.
    void setPattern(int type, const OdString& name);
    void setPatternLines(const std::vector<KitPatternLine>& lines, double angle, double scale);
    void setElevation(double z);
    // A polyline loop (x, y, bulge per vertex) with the loop's flags (1
    // external, 2 polyline, 16 outermost ...).
    void appendPolylineLoop(int flags, const std::vector<OdGePoint3d>& xy_bulge, bool closed = true);
    // A loop of one circle or ellipse edge (full turn), with the boundary
    // entity it came from (null: none).
    void appendCircleLoop(int flags, const OdGePoint3d& center, double radius, OdDbObjectId source = {});
    void appendEllipseLoop(int flags, const OdGePoint3d& center, const OdGeVector3d& major_end, double ratio,
                           OdDbObjectId source = {});
    void setAssociative(bool on) { setIntegerIn(u"AcDbHatch", 71, on ? 1 : 0); }
    // A gradient fill of two colours (0xRRGGBB) of the kind ("LINEAR" ...)
    // at the angle (radians), after the loops (R2004 on; a solid fill).
    void setGradient(const OdString& name, double angle, uint32_t first, uint32_t second);
};
class OdDbViewport : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    void setCenterPoint(const OdGePoint3d& p) { setPointIn(u"AcDbViewport", 10, p); }
    void setWidth(double w) { setRealIn(u"AcDbViewport", 40, w); }
    void setHeight(double h) { setRealIn(u"AcDbViewport", 41, h); }
    void setViewCenter(double x, double y);
    void setViewHeight(double h) { setRealIn(u"AcDbViewport", 45, h); }
    // Radians, as the kit's angles are; the file keeps the twist in degrees.
    void setTwistAngle(double radians) { setRealIn(u"AcDbViewport", 51, radians * 57.29577951308232); }
    void setOn(bool on);
    // The entity that clips the viewport (non-rectangular), or null.
    void setNonRectClipEntity(OdDbObjectId clip);
    void setLocked(bool on);
    // The layers frozen in this viewport (DXF group 331 each), replacing
    // any list it had.
    void freezeLayersInViewport(const std::vector<OdDbObjectId>& layers);
};
class OdDbRasterImageDef;
class OdDbRasterImage : public OdDbEntity {
    KIT_DECLARE_CLASS()
public:
    // Links the image to its definition (and the definition to it).
    void setImageDef(OdDbRasterImageDef* def);
    // Lower left corner and the vectors of one pixel's width and height.
    void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
    // The clip boundary in pixels (two corners make a rectangle).
    void setClipBoundary(const std::vector<OdGePoint3d>& pixels);
    void setDisplayFlags(int flags) { setIntegerIn(u"AcDbRasterImage", 70, flags); }
};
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
    // Before the record is added to its table (a record renamed in its
    // table makes the table index its names again).
    void setName(const OdString& name);
};
class OdDbSymbolTable : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    OdString tableName() const { return text(2); }
    const std::vector<OdDbSymbolTableRecord*>& records() const { return records_; }
    // By name, ASCII case ignored, the first of equal names: through an
    // index of the names (the records added since the last look are
    // indexed then), each answer checked against the record's name.
    OdDbObjectId getAt(const OdString& name) const;
    void kitAdd(OdDbSymbolTableRecord* r) { records_.push_back(r); }
    // A record's name changed: the index is made again on the next look.
    void kitForgetNames() const
    {
        names_.clear();
        indexed_ = 0;
    }

private:
    std::vector<OdDbSymbolTableRecord*> records_;
    mutable std::unordered_map<std::u16string, OdDbSymbolTableRecord*> names_;  // folded name: first record
    mutable size_t indexed_ = 0;                                                 // records in names_

public:
    // The numbering of anonymous blocks ("*D1", "*U2" ...): the records
    // looked at so far and the next number free after them.
    size_t kitAnonymousScanned = 0;
    int kitAnonymousNext = 1;
};
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    // 1..255, else eInvalidInput.
    void setColorIndex(int index);
    void setTrueColor(uint32_t rgb);
    void setIsOff(bool off);
    void setIsFrozen(bool frozen);
    void setIsLocked(bool locked);
    void setLinetypeObjectId(OdDbObjectId linetype);
    void setLineWeight(int weight) { setIntegerIn(u"AcDbLayerTableRecord", 370, weight); }
    void setIsPlottable(bool on) { setIntegerIn(u"AcDbLayerTableRecord", 290, on ? 1 : 0); }
    int colorIndex() const;  // without the sign of "off"
    bool isOff() const { return integer(62, 7) < 0; }
    bool isFrozen() const { return (integer(70) & 1) != 0; }
    bool isLocked() const { return (integer(70) & 4) != 0; }
    OdString linetype() const { return text(6, u"Continuous"); }
    int lineWeight() const { return static_cast<int>(integer(370, -3)); }
    int64_t trueColor() const { return find(420) ? integer(420) : -1; }
    int nearestColorIndex() const;
};
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    OdString comments() const { return text(3); }
    int numDashes() const { return static_cast<int>(integer(73)); }
    double patternLength() const { return real(40); }
    double dashLengthAt(int i) const { return real(49, 0, i); }
    void setComments(const OdString& s) { setTextIn(u"AcDbLinetypeTableRecord", 3, s); }
    // 0 or 2..12 (else eInvalidInput); the dashes are made 0.
    void setNumDashes(int n);
    void setDashLengthAt(int i, double length);
    void setPatternLength(double length) { setRealIn(u"AcDbLinetypeTableRecord", 40, length); }
    void setIsScaledToFit(bool on) { setIntegerIn(u"AcDbLinetypeTableRecord", 72, on ? 83 : 65); }
};
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    OdString fileName() const { return text(3); }
    OdString bigFontFileName() const { return text(4); }
    double textSize() const { return real(40); }
    double xScale() const { return real(41, 1); }
    void setTextSize(double h) { setRealIn(u"AcDbTextStyleTableRecord", 40, h); }
    void setXScale(double f) { setRealIn(u"AcDbTextStyleTableRecord", 41, f); }
    void setObliquingAngle(double radians);
    void setPriorSize(double h) { setRealIn(u"AcDbTextStyleTableRecord", 42, h); }
    void setIsVertical(bool on);
    void setIsShapeFile(bool on);
    void setFileName(const OdString& s) { setTextIn(u"AcDbTextStyleTableRecord", 3, s); }
    void setBigFontFileName(const OdString& s) { setTextIn(u"AcDbTextStyleTableRecord", 4, s); }
    // A TrueType face (the ACAD extended data of the record).
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitch_and_family);
};
class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    // A dimension variable by its DIMSTYLE group code (40 DIMSCALE, 41
    // DIMASZ, 140 DIMTXT, 77 DIMTAD ...; 340 DIMTXSTY and 341..344 the
    // arrowhead blocks by id).
    void setDimVarReal(int code, double v) { setRealIn(u"AcDbDimStyleTableRecord", code, v); }
    void setDimVarInteger(int code, int64_t v) { setIntegerIn(u"AcDbDimStyleTableRecord", code, v); }
    void setDimVarText(int code, const OdString& s) { setTextIn(u"AcDbDimStyleTableRecord", code, s); }
    void setDimVarHandle(int code, OdDbObjectId id);
};
class OdDbViewportTableRecord : public OdDbSymbolTableRecord {
    KIT_DECLARE_CLASS()
public:
    void setCenterPoint(double x, double y);
    // The view height and the width (kept as the aspect ratio).
    void setHeight(double h);
    void setWidth(double w);
    // Greater than 1e-13 each, else eInvalidInput.
    void setSnapIncrements(double x, double y);
    void setGridIncrements(double x, double y);
};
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
    void setOrigin(const OdGePoint3d& p);  // after the record was added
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
class OdDbPlotSettings : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    // What the plot settings validator sets (millimetres): the paper and
    // its margins, the media name, rotation 0..3, plot type (5 layout),
    // standard scale and its type (16 1:1), the origin.
    void setPaper(const OdString& media, double width, double height, double left, double bottom,
                  double right, double top);
    void setPlotPaperUnits(int units) { setIntegerIn(u"AcDbPlotSettings", 72, units); }
    void setPlotRotation(int rotation) { setIntegerIn(u"AcDbPlotSettings", 73, rotation); }
    void setPlotType(int type) { setIntegerIn(u"AcDbPlotSettings", 74, type); }
    void setUseStandardScale(bool on);
    void setStdScaleType(int type) { setIntegerIn(u"AcDbPlotSettings", 75, type); }
    void setStdScale(double s) { setRealIn(u"AcDbPlotSettings", 147, s); }
    void setPlotOrigin(double x, double y);
    void setPaperImageOrigin(double x, double y);
    double leftMargin() const { return real(40); }
    double bottomMargin() const { return real(41); }
};
class OdDbLayout : public OdDbPlotSettings {
    KIT_DECLARE_CLASS()
public:
    OdString getLayoutName() const;
    int getTabOrder() const;
    OdDbObjectId getBlockTableRecordId() const;
};
class OdDbRasterImageDef : public OdDbObject {
    KIT_DECLARE_CLASS()
public:
    void setSourceFileName(const OdString& path) { setTextIn(u"AcDbRasterImageDef", 1, path); }
    void setImageSize(double width_pixels, double height_pixels);
};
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
