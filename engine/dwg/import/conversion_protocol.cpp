/*
 * Attaches the encoders of one holder to the kit's entity classes and finds them again for a given
 * entity. Initialize registers the protocol class, creates the holder and attaches its members;
 * Uninitialize undoes this in reverse. The class descriptor is a global serving as the key for
 * attaching, removing and finding, so it must exist throughout, and only one registration can
 * stand at a time.
 */
#include "engine/dwg/import/conversion_protocol.h"

#include <utility>

#include "engine/exchange/od_error.h"

namespace {

OdRxClass* g_encoder_protocol_class = nullptr;

// The registration table: kit class, the holder's encoder.
template <class F>
void encoder_protocol_each_row(CDDEncode::Holder* h, F&& f)
{
    // The rows hand out addresses of the holder's own members, so the holder must outlive their
    // attachment. Adding and removing share this table, which keeps the two in step.
    f(OdDbEntity::desc(), &h->defaultEncoder);
    f(OdDbPoint::desc(), &h->point);
    f(OdDbLine::desc(), &h->line);
    f(OdDbArc::desc(), &h->arc);
    f(OdDbCircle::desc(), &h->circle);
    f(OdDbEllipse::desc(), &h->ellipse);
    f(OdDbText::desc(), &h->text);
    f(OdDbAttributeDefinition::desc(), &h->attDef);
    f(OdDbAttribute::desc(), &h->attrib);
    f(OdDbMText::desc(), &h->mText);
    f(OdDbPolyline::desc(), &h->polyline);
    f(OdDb2dPolyline::desc(), &h->polyline2d);
    f(OdDbSpline::desc(), &h->spline);
    f(OdDbSolid::desc(), &h->solid);
    f(OdDbTrace::desc(), &h->trace);
    f(OdDbBlockReference::desc(), &h->blockReference);
    f(OdDbLeader::desc(), &h->leader);
    f(OdDbDimension::desc(), &h->dimension);
    f(OdDbHatch::desc(), &h->hatch);
    f(OdDbMInsertBlock::desc(), &h->mInsertBlock);
    f(OdDb3dPolyline::desc(), &h->polyline3d);
    f(OdDb3dSolid::desc(), &h->solid3d);
    f(OdDbFace::desc(), &h->face);
    f(OdDbViewport::desc(), &h->viewport);
    f(OdDbRay::desc(), &h->ray);
    f(OdDbXline::desc(), &h->xline);
    f(OdDbRegion::desc(), &h->region);
    f(OdDbPolyFaceMesh::desc(), &h->polyFaceMesh);
    f(OdDbPolygonMesh::desc(), &h->polygonMesh);
    f(OdDbMline::desc(), &h->mline);
    f(OdDbArcAlignedText::desc(), &h->arcAlignedText);
    f(OdDbRasterImage::desc(), &h->rasterImage);
    f(OdDbProxyEntity::desc(), &h->proxyEntity);
    f(OdDbOle2Frame::desc(), &h->ole2Frame);
}

}  // namespace

OdRxClass* CDDEncode::desc() { return g_encoder_protocol_class; }

void CDDEncode::RegisterClass()
{
    if (g_encoder_protocol_class) throw OdError(eAlreadyRegistered);
    g_encoder_protocol_class = kitNewRxClass("CDDEncode", OdRxObject::desc());
}

void CDDEncode::UnregisterClass()
{
    if (!g_encoder_protocol_class) throw OdError(eNotRegistered);
    kitDeleteRxClass("CDDEncode");
    // Cleared so that desc() gives null and a later import can register again.
    g_encoder_protocol_class = nullptr;
}

void CDDEncode::AddEncoders(Holder* holder)
{
    encoder_protocol_each_row(holder, [](OdRxClass* cls, CDDEncode* e) { cls->addX(desc(), e); });
}

void CDDEncode::RemoveEncoders(Holder* holder)
{
    encoder_protocol_each_row(holder, [](OdRxClass* cls, CDDEncode*) { cls->delX(desc()); });
}

void CDDEncode::Encode(OdDbEntity*, int* count, Cgyz**, int*)
{
    if (count) *count = 0;
}

ExProtocolExtension::~ExProtocolExtension()
{
    // Nothing is left to do after an explicit Uninitialize, which nulls the holder.
    if (holder_) {
        try {
            Uninitialize();
        } catch (const OdError&) {
            // Leaving by an exception: what could be removed is gone.
        }
    }
}

void ExProtocolExtension::Initialize()
{
    // Comes first: when another registration stands, this throws before holder_ is set, so the
    // destructor leaves that other registration alone.
    CDDEncode::RegisterClass();
    holder_ = new CDDEncode::Holder();
    CDDEncode::AddEncoders(holder_);
}

void ExProtocolExtension::Uninitialize()
{
    // The encoders come off while both the holder and the key still exist.
    if (holder_ && CDDEncode::desc()) CDDEncode::RemoveEncoders(holder_);
    delete holder_;
    holder_ = nullptr;
    CDDEncode::UnregisterClass();
}

CDDEncode* EncoderOf(const OdDbEntity* entity)
{
    const OdRxClass* protocol = CDDEncode::desc();
    // A null entity or a missing registration gives null here, which the cast passes on, so both
    // end in the exception below.
    OdRxObject* x = entity && protocol ? entity->isA()->getX(protocol) : nullptr;
    auto* encoder = dynamic_cast<CDDEncode*>(x);
    if (!encoder) throw OdError(eNotThatKindOfClass);
    return encoder;
}
