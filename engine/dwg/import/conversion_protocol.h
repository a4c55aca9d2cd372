// The encoders of the import: one object per kit entity class, attached to
// the class as its protocol extension for the class "CDDEncode".  An
// entity's encoder is the one of its own class or of its nearest
// registered ancestor (every entity finds at least the default one on
// OdDbEntity, which makes nothing).  The registration lives for one import
// (ExProtocolExtension).  The conversions themselves come with the import
// (engine/dwg/import/); an encoder declared without one keeps the empty
// conversion.
#pragma once

#include "engine/exchange/kit_objects.h"

class CTovwinDoc;
class CDwgRead;
struct Cgyz;

class CDDEncode : public OdRxObject {
public:
    // The descriptor stored by RegisterClass (null when unregistered).
    static OdRxClass* desc();
    OdRxClass* isA() const override { return desc(); }
    // Raises 312 when registered already; UnregisterClass 254 when not.
    static void RegisterClass();
    static void UnregisterClass();
    struct Holder;
    static void AddEncoders(Holder* holder);
    static void RemoveEncoders(Holder* holder);

    // Writes the entity's records from cell 0 and sets the count; may
    // replace the array by a larger one (updating the capacity).  The
    // default makes nothing.
    virtual void Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity);
    // Whether the conversion writes nothing but its entity's cells: no
    // group number, dimension number, block, picture or layout of the
    // document is taken or made by it (the geometric kinds and the texts;
    // the working text style 0 a text fills is filled again by each maker
    // that reads it).
    virtual bool WritesOnlyItsCells() const { return false; }
    // Whether the encoder converts its entity at all: the default one and
    // those declared without a conversion make nothing, so their entities
    // (proxies, 3D solids, kinds the kit has no class for ...) are left out
    // of the drawing, which the open tells.
    virtual bool Converts() const { return false; }

    CTovwinDoc* pDocument = nullptr;
    CDwgRead* pConverter = nullptr;
};

#define QV_DWG_ENCODER(Name) \
    class Name##_Encoder : public CDDEncode {};
// An encoder with a conversion of its own.
#define QV_DWG_CONVERTING_ENCODER(Name)                                                   \
    class Name##_Encoder : public CDDEncode {                                             \
    public:                                                                               \
        void Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity) override; \
        bool Converts() const override { return true; }                                   \
    };
// One whose conversion writes only its entity's cells.
#define QV_DWG_CELL_ENCODER(Name)                                                         \
    class Name##_Encoder : public CDDEncode {                                             \
    public:                                                                               \
        void Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity) override; \
        bool WritesOnlyItsCells() const override { return true; }                         \
        bool Converts() const override { return true; }                                   \
    };
QV_DWG_CELL_ENCODER(OdDbPoint)
QV_DWG_CELL_ENCODER(OdDbLine)
QV_DWG_CELL_ENCODER(OdDbCircle)
QV_DWG_CELL_ENCODER(OdDbArc)
QV_DWG_CELL_ENCODER(OdDbEllipse)
QV_DWG_CELL_ENCODER(OdDbText)
#define QV_DWG_CONVERTING_TEXT_ENCODER(Name)                                              \
    class Name##_Encoder : public OdDbText_Encoder {                                      \
    public:                                                                               \
        void Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity) override; \
    };
QV_DWG_CONVERTING_TEXT_ENCODER(OdDbAttDef)
QV_DWG_CONVERTING_TEXT_ENCODER(OdDbAttrib)
#undef QV_DWG_CONVERTING_TEXT_ENCODER
QV_DWG_CELL_ENCODER(OdDbMText)
QV_DWG_CELL_ENCODER(OdDbPolyline)
QV_DWG_CELL_ENCODER(OdDb2dPolyline)
QV_DWG_CELL_ENCODER(OdDbSpline)
QV_DWG_CELL_ENCODER(OdDbSolid)
QV_DWG_CELL_ENCODER(OdDbTrace)
QV_DWG_CONVERTING_ENCODER(OdDbBlockReference)
QV_DWG_CONVERTING_ENCODER(OdDbLeader)
QV_DWG_CONVERTING_ENCODER(OdDbDimension)
QV_DWG_CONVERTING_ENCODER(OdDbHatch)
QV_DWG_CELL_ENCODER(OdDb3dPolyline)
QV_DWG_CELL_ENCODER(OdDb3DFace)
QV_DWG_CELL_ENCODER(OdDbPolyFaceMesh)
QV_DWG_CELL_ENCODER(OdDbPolygonMesh)
QV_DWG_CONVERTING_ENCODER(OdDbViewport)
QV_DWG_CONVERTING_ENCODER(OdDbMInsertBlock)
QV_DWG_CONVERTING_ENCODER(OdDbRasterImage)
#undef QV_DWG_CONVERTING_ENCODER
#undef QV_DWG_CELL_ENCODER
QV_DWG_ENCODER(OdDb3dSolid)
QV_DWG_ENCODER(OdDbRay)
QV_DWG_ENCODER(OdDbXline)
QV_DWG_ENCODER(OdDbRegion)
QV_DWG_ENCODER(OdDbMline)
QV_DWG_ENCODER(OdDbArcAlignedText)
QV_DWG_ENCODER(OdDbProxyEntity)
QV_DWG_ENCODER(OdDbOle2Frame)
#undef QV_DWG_ENCODER

// The default encoder followed by the 33 encoders, in registration order.
struct CDDEncode::Holder {
    CDDEncode defaultEncoder;
    OdDbPoint_Encoder point;
    OdDbLine_Encoder line;
    OdDbCircle_Encoder circle;
    OdDbArc_Encoder arc;
    OdDbEllipse_Encoder ellipse;
    OdDbText_Encoder text;
    OdDbAttDef_Encoder attDef;
    OdDbAttrib_Encoder attrib;
    OdDbMText_Encoder mText;
    OdDbPolyline_Encoder polyline;
    OdDb2dPolyline_Encoder polyline2d;
    OdDbSpline_Encoder spline;
    OdDbSolid_Encoder solid;
    OdDbTrace_Encoder trace;
    OdDbBlockReference_Encoder blockReference;
    OdDbLeader_Encoder leader;
    OdDbDimension_Encoder dimension;
    OdDbHatch_Encoder hatch;
    OdDb3dPolyline_Encoder polyline3d;
    OdDb3DFace_Encoder face;
    OdDbPolyFaceMesh_Encoder polyFaceMesh;
    OdDbPolygonMesh_Encoder polygonMesh;
    OdDbViewport_Encoder viewport;
    OdDbMInsertBlock_Encoder mInsertBlock;
    OdDb3dSolid_Encoder solid3d;
    OdDbRay_Encoder ray;
    OdDbXline_Encoder xline;
    OdDbRegion_Encoder region;
    OdDbMline_Encoder mline;
    OdDbArcAlignedText_Encoder arcAlignedText;
    OdDbRasterImage_Encoder rasterImage;
    OdDbProxyEntity_Encoder proxyEntity;
    OdDbOle2Frame_Encoder ole2Frame;
};

// The registration for the length of one import.
class ExProtocolExtension {
public:
    ExProtocolExtension() = default;
    virtual ~ExProtocolExtension();
    ExProtocolExtension(const ExProtocolExtension&) = delete;
    ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;
    void Initialize();
    void Uninitialize();
    CDDEncode::Holder* holder() const { return holder_; }

private:
    CDDEncode::Holder* holder_ = nullptr;
};

// The encoder of the entity: its class's or its nearest registered
// ancestor's; raises "Not that kind of class" when there is none.
CDDEncode* EncoderOf(const OdDbEntity* entity);
