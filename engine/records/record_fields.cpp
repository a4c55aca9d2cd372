#include "engine/records/record_fields.h"

#include <array>
#include <initializer_list>

namespace record_fields {
namespace {

constexpr PointField P(int x, int y, int z = -1)
{
    PointField p;
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    p.z = static_cast<int16_t>(z);
    return p;
}

struct Builder {
    TypeFields f;
    constexpr Builder& pt(PointField p)
    {
        f.points[f.npoints++] = p;
        return *this;
    }
    constexpr Builder& z(int off)
    {
        f.z[f.nz++] = static_cast<int16_t>(off);
        return *this;
    }
    constexpr Builder& zf(int off)
    {
        f.z_float = true;
        return z(off);
    }
    constexpr Builder& ang(int off)
    {
        f.angles[f.nangles++] = static_cast<int16_t>(off);
        return *this;
    }
    constexpr Builder& fang(int off)
    {
        f.float_angle = static_cast<int16_t>(off);
        return *this;
    }
    constexpr Builder& members()
    {
        f.walk = Walk::Members;
        return *this;
    }
    constexpr Builder& cells()
    {
        f.walk = Walk::Cells;
        return *this;
    }
    constexpr Builder& overlay()
    {
        f.overlay = true;
        return *this;
    }
    constexpr Builder& space(int ax = -1, int ay = -1, int az = -1)
    {
        f.space = true;
        f.space_angles[0] = static_cast<int16_t>(ax);
        f.space_angles[1] = static_cast<int16_t>(ay);
        f.space_angles[2] = static_cast<int16_t>(az);
        return *this;
    }
    constexpr Builder& space_members()
    {
        f.space_members = true;
        return *this;
    }
};

constexpr std::array<TypeFields, 64> MakeTypeTable()
{
    std::array<TypeFields, 64> t{};
    t[kPrimPoint] = Builder{}.pt(P(16, 24, 48)).z(48).ang(40).space().f;
    t[kPrimLine] = Builder{}.pt(P(16, 24)).pt(P(32, 40)).z(48).f;
    t[kPrimCircle] = Builder{}.pt(P(16, 24)).z(48).f;
    t[kPrimArc] = Builder{}.pt(P(16, 24)).z(48).ang(88).ang(96).f;
    t[kPrimText] = Builder{}.pt(P(16, 24)).z(32).ang(144).f;
    t[kPrimNumText] = t[kPrimText];
    t[kPrimBlock] = Builder{}.pt(P(80, 88, 96)).z(96).ang(120).space(144, 152, 120).f;
    t[kPrimEllipse] = Builder{}.pt(P(16, 24)).z(48).ang(80).f;
    t[kPrimEArc] = t[kPrimEllipse];
    t[kPrimPolyline] = Builder{}.z(48).members().f;
    t[kPrimExtPoly] = t[kPrimPolyline];
    t[kPrimHatch] = Builder{}.cells().f;
    t[kPrimPolyline3D] = Builder{}.members().space().space_members().f;
    t[kPrimHole3D] = t[kPrimPolyline3D];
    t[kPrimPackage] = t[kPrimPolyline3D];
    t[kPrimMemberHolder] = Builder{}.members().f;
    t[kPrimLine3D] = Builder{}.pt(P(16, 24, 32)).pt(P(40, 48, 56)).z(32).z(56).space().f;
    t[kPrimSymbol] = Builder{}.pt(P(80, 88, 96)).z(96).ang(160).space(144, 152, 160).f;
    t[kPrimOverlay] = Builder{}.pt(P(80, 88, 96)).z(96).ang(160).overlay().f;
    t[kPrimImage] = Builder{}.pt(P(80, 88, 96)).z(96).ang(160).f;
    t[kPrimDimension] = Builder{}.cells().f;
    t[kPrimLeader] = Builder{}.cells().f;
    t[kPrimViewport] = Builder{}.pt(P(48, 56)).ang(112).cells().f;
    t[kPrimOleObject] = Builder{}.pt(P(16, 24)).f;
    t[kPrimCamera] = Builder{}.pt(P(80, 88, 96)).pt(P(104, 112, 120)).z(96).z(120).space().f;
    t[kPrimLight] = t[kPrimCamera];
    t[kPrimArrowhead] = Builder{}.pt(P(16, 24)).ang(48).f;
    t[kPrimPointForm] = Builder{}.pt(P(16, 24)).fang(32).f;
    t[kPrimLineForm] = Builder{}.pt(P(16, 24)).pt(P(32, 40)).zf(56).f;
    t[kPrimEllipseForm] = Builder{}.pt(P(16, 24)).zf(56).ang(80).f;
    t[kPrimArcForm] = Builder{}.pt(P(16, 24)).zf(56).ang(88).ang(96).f;
    t[kPrimPolylineForm] = Builder{}.zf(56).members().f;
    t[kPrimExtPolyForm] = t[kPrimPolylineForm];
    return t;
}

constexpr std::array<TypeFields, 64> kTypes = MakeTypeTable();

KindFields K(std::initializer_list<PointField> pts, std::initializer_list<int> angles, bool third_if_flag = false)
{
    KindFields k;
    for (PointField p : pts) k.points[k.npoints++] = p;
    for (int a : angles) k.angles[k.nangles++] = static_cast<int16_t>(a);
    k.third_if_flag = third_if_flag;
    return k;
}

const KindFields kNone{};

}  // namespace

const TypeFields& FieldsOfType(uint8_t type)
{
    static const TypeFields none{};
    return type < kTypes.size() ? kTypes[type] : none;
}

const KindFields& FieldsOfKind(uint8_t owner, uint8_t kind)
{
    static const KindFields hatchK = K({P(16, 24)}, {40});
    static const KindFields hatchL = K({P(16, 24)}, {40, 56});
    static const KindFields hatchM = K({}, {32});
    static const KindFields hatchO = K({P(16, 24), P(32, 40)}, {});
    static const KindFields hatchT = K({P(16, 24)}, {48});
    static const KindFields dimA = K({P(16, 24), P(32, 40)}, {});
    static const KindFields dimB = K({P(16, 24)}, {40, 48});
    static const KindFields dimC = K({P(16, 24)}, {});
    static const KindFields leaderLine = K({P(16, 24), P(32, 40)}, {});
    static const KindFields leaderMark = K({P(16, 24)}, {48});
    static const KindFields viewR = K({P(16, 24)}, {48});
    static const KindFields viewS = K({P(16, 24), P(32, 40), P(48, 56)}, {}, true);
    switch (owner) {
    case kPrimHatch:
        switch (kind) {
        case 75: return hatchK;
        case 76: return hatchL;
        case 77: return hatchM;
        case 79: return hatchO;
        case kKindHatchBoundary: return hatchT;
        default: return kNone;
        }
    case kPrimDimension:
        switch (kind) {
        case kKindDimLine: return dimA;
        case kKindDimArc: return dimB;
        case kKindDimExt: return dimC;
        default: return kNone;
        }
    case kPrimLeader:
        switch (kind) {
        case kKindLeaderLine: return leaderLine;
        case kKindLeaderRect:
        case kKindLeaderEllipse: return leaderMark;
        default: return kNone;
        }
    case kPrimViewport:
        switch (kind) {
        case kKindViewportRect: return viewR;
        case kKindViewportOutline: return viewS;
        default: return kNone;
        }
    default: return kNone;
    }
}

}  // namespace record_fields
