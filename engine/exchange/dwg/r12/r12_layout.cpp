#include "engine/exchange/dwg/r12/r12_layout.h"

#include <cstring>

namespace {

const uint8_t kR12Markers[14][16] = {
    {0xC4, 0x6E, 0x68, 0x54, 0xF8, 0x6E, 0x33, 0x30, 0x63, 0x3E, 0xC1, 0x85, 0x2A, 0xDC, 0x94, 0x01},
    {0xDB, 0xEF, 0xB3, 0xF0, 0xC7, 0x3E, 0x6D, 0xA6, 0xC9, 0xB6, 0x24, 0x5C, 0x4C, 0x6F, 0x32, 0xCB},
    {0x0E, 0xC4, 0x64, 0x6F, 0xBB, 0x1D, 0xD3, 0x8B, 0x00, 0x49, 0xC2, 0xEF, 0x18, 0xEA, 0x6F, 0xFB},
    {0xE2, 0x3E, 0xC1, 0x82, 0x43, 0x9F, 0x61, 0x77, 0x50, 0xAB, 0xC7, 0x66, 0x96, 0x00, 0x06, 0x18},
    {0xAC, 0x90, 0x1A, 0xCA, 0x1C, 0xBD, 0x95, 0x15, 0x16, 0x16, 0x4C, 0x14, 0xCE, 0x18, 0x88, 0xAF},
    {0xC1, 0x3C, 0xAA, 0x56, 0x68, 0xF4, 0xB4, 0x1E, 0x4B, 0x74, 0xF4, 0x08, 0x42, 0x4D, 0xBF, 0xA5},
    {0x60, 0x4A, 0xFA, 0x3D, 0x84, 0x90, 0xCC, 0x5B, 0xEF, 0xE7, 0xD6, 0xA5, 0x7F, 0x1E, 0x61, 0xCD},
    {0xF6, 0xED, 0x44, 0x61, 0x2A, 0xDC, 0xE4, 0x7B, 0x4E, 0xB9, 0x2B, 0xBB, 0x66, 0x60, 0x63, 0x8D},
    {0xE1, 0x25, 0xC2, 0x50, 0x36, 0x68, 0x6C, 0x0C, 0x3B, 0xD3, 0x5D, 0x56, 0xC1, 0x79, 0x1C, 0x3A},
    {0xB4, 0x18, 0x3E, 0x42, 0xC9, 0x9F, 0xFF, 0xE5, 0xB6, 0xE2, 0xCB, 0xB3, 0x75, 0xC3, 0xC3, 0xB0},
    {0xE0, 0xCA, 0x36, 0x7C, 0xCE, 0xE7, 0x58, 0x6F, 0x2B, 0x7D, 0x74, 0x55, 0x05, 0xF1, 0x44, 0x7F},
    {0x72, 0x2B, 0x7D, 0xEC, 0x3E, 0x8C, 0x88, 0x6C, 0x7A, 0x72, 0x0A, 0xFD, 0xC8, 0x6C, 0x84, 0x26},
    {0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17},
    {0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19},
};

const R12TableInfo kR12Tables[kR12TableCount] = {
    // R10's records have no RS after the name and no check value; its
    // block records end after the block's address.
    {"BLOCK", 0x2C, 45, 37, 1, R12Marker::kBlockTable},
    {"LAYER", 0x36, 41, 37, 2, R12Marker::kLayerTable},
    {"STYLE", 0x40, 198, 194, 3, R12Marker::kStyleTable},
    {"LTYPE", 0x4A, 191, 187, 5, R12Marker::kLtypeTable},
    {"VIEW", 0x54, 153, 149, 6, R12Marker::kViewTable},
    {"UCS", 0x3EF, 109, 105, 7, R12Marker::kUcsTable},
    {"VPORT", 0x500, 253, 249, 8, R12Marker::kVportTable},
    {"APPID", 0x512, 37, 0, 9, R12Marker::kAppidTable},
    {"DIMSTYLE", 0x522, 324, 0, 10, R12Marker::kDimstyleTable},
    {"VX", 0x69F, 43, 0, 11, R12Marker::kVxTable},
};

const R12HeaderVar kR12HeaderVars[] = {
    {"$INSBASE", 0x5E, R12VarKind::kPoint3, 10, 0},   {"$EXTMIN", 0x78, R12VarKind::kPoint3, 10, 0},
    {"$EXTMAX", 0x90, R12VarKind::kPoint3, 10, 0},    {"$LIMMIN", 0xA8, R12VarKind::kPoint2, 10, 0},
    {"$LIMMAX", 0xB8, R12VarKind::kPoint2, 10, 0},    {"$VIEWCTR", 0xC8, R12VarKind::kPoint2, 10, 0},
    {"$VIEWSIZE", 0xE0, R12VarKind::kReal, 40, 1},    {"$SNAPMODE", 0xE8, R12VarKind::kShort, 70, 0},
    {"$SNAPUNIT", 0xEA, R12VarKind::kPoint2, 10, 1},  {"$SNAPBASE", 0xFA, R12VarKind::kPoint2, 10, 0},
    {"$SNAPANG", 0x10A, R12VarKind::kAngle, 50, 0},   {"$SNAPSTYLE", 0x112, R12VarKind::kShort, 70, 0},
    {"$SNAPISOPAIR", 0x114, R12VarKind::kShort, 70, 0}, {"$GRIDMODE", 0x116, R12VarKind::kShort, 70, 0},
    {"$GRIDUNIT", 0x118, R12VarKind::kPoint2, 10, 0}, {"$ORTHOMODE", 0x128, R12VarKind::kShort, 70, 0},
    {"$REGENMODE", 0x12A, R12VarKind::kShort, 70, 1}, {"$FILLMODE", 0x12C, R12VarKind::kShort, 70, 1},
    {"$QTEXTMODE", 0x12E, R12VarKind::kShort, 70, 0}, {"$DRAGMODE", 0x130, R12VarKind::kShort, 70, 2},
    {"$LTSCALE", 0x132, R12VarKind::kReal, 40, 1},    {"$TEXTSIZE", 0x13A, R12VarKind::kReal, 40, 0.2},
    {"$TRACEWID", 0x142, R12VarKind::kReal, 40, 0.05},
};

using R12K = R12FieldKind;

const R12Field kR12LineFields[] = {{10, R12K::kFlatPoint, -1}, {11, R12K::kFlatPoint, -1}, {210, R12K::kPoint3, 0}};
const R12Field kR12PointFields[] = {{10, R12K::kFlatPoint, -1}, {210, R12K::kPoint3, 0}};
const R12Field kR12CircleFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {210, R12K::kPoint3, 0}};
const R12Field kR12ArcFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {50, R12K::kAngle, -1},
                                  {51, R12K::kAngle, -1},     {210, R12K::kPoint3, 0}};
const R12Field kR12ShapeFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {2, R12K::kShapeNo, -1},
                                    {50, R12K::kAngle, 0},      {7, R12K::kStyleRef, 1}};
const R12Field kR12TextFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1},   {50, R12K::kAngle, 0},
    {41, R12K::kReal, 1},       {51, R12K::kAngle, 2}, {7, R12K::kStyleRef, 3}, {71, R12K::kByte, 4},
    {72, R12K::kByte, 5},      {11, R12K::kElevPoint, 6}, {210, R12K::kPoint3, 7}, {73, R12K::kByte, 8},
};
// Attribute definitions and attributes share the optional tail.
#define QV_R12_ATTRIBUTE_TAIL                                                                        \
    {73, R12K::kByte, 0}, {50, R12K::kAngle, 1}, {41, R12K::kReal, 2}, {51, R12K::kAngle, 3}, {7, R12K::kStyleRef, 4}, \
        {71, R12K::kByte, 5}, {72, R12K::kByte, 6}, {11, R12K::kElevPoint, 7}, {210, R12K::kPoint3, 8}, {74, R12K::kByte, 9}
const R12Field kR12AttdefFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1}, {3, R12K::kText, -1}, {2, R12K::kText, -1},
    {70, R12K::kByte, -1},      QV_R12_ATTRIBUTE_TAIL,
};
const R12Field kR12AttribFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1}, {2, R12K::kText, -1}, {70, R12K::kByte, -1},
    QV_R12_ATTRIBUTE_TAIL,
};
#undef QV_R12_ATTRIBUTE_TAIL
const R12Field kR12QuadFields[] = {{10, R12K::kElevPoint, -1}, {11, R12K::kElevPoint, -1}, {12, R12K::kElevPoint, -1},
                                   {13, R12K::kElevPoint, -1}, {210, R12K::kPoint3, 0}};
const R12Field kR12BlockFields[] = {{10, R12K::kElevPoint, -1}, {1, R12K::kText, 0}, {3, R12K::kText, 2}};
const R12Field kR12InsertFields[] = {
    {2, R12K::kBlockRef, -1}, {10, R12K::kElevPoint, -1}, {41, R12K::kReal, 0}, {42, R12K::kReal, 1},
    {50, R12K::kAngle, 2},    {43, R12K::kReal, 3},       {70, R12K::kShort, 4}, {71, R12K::kShort, 5},
    {44, R12K::kReal, 6},     {45, R12K::kReal, 7},       {210, R12K::kPoint3, 8},
};
const R12Field kR12SeqEndFields[] = {{-1, R12K::kAddress, -1}};
const R12Field kR12PolylineFields[] = {
    {70, R12K::kByte, 0},  {40, R12K::kReal, 1},  {41, R12K::kReal, 2},  {210, R12K::kPoint3, 3}, {71, R12K::kShort, 4},
    {72, R12K::kShort, 5}, {73, R12K::kShort, 6}, {74, R12K::kShort, 7}, {75, R12K::kShort, 8},
};
const R12Field kR12VertexFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, 0}, {41, R12K::kReal, 1},
                                     {42, R12K::kReal, 2},       {70, R12K::kByte, 3}, {50, R12K::kAngle, 4},
                                     {71, R12K::kShort, 5},      {72, R12K::kShort, 6}, {73, R12K::kShort, 7},
                                     {74, R12K::kShort, 8}};
const R12Field kR12FaceFields[] = {{10, R12K::kFlatPoint, -1}, {11, R12K::kFlatPoint, -1}, {12, R12K::kFlatPoint, -1},
                                   {13, R12K::kFlatPoint, -1}, {70, R12K::kByte, 0}};
// One form for every kind of dimension, the optional fields in the order
// of their bits.  The points of the dimension's plane (text middle, clone
// insertion point, arc point of an angular dimension) are two doubles, the
// definition points three (an AutoCAD R11 file's aligned dimension:
// options 0x1E, 11 as 16 bytes, then 70, 1, 13 and 14).
const R12Field kR12DimensionFields[] = {
    {2, R12K::kBlockRef, -1}, {10, R12K::kPoint3, -1}, {11, R12K::kElevPoint, -1}, {12, R12K::kElevPoint, 0},
    {70, R12K::kByte, 1},     {1, R12K::kText, 2},     {13, R12K::kPoint3, 3},     {14, R12K::kPoint3, 4},
    {15, R12K::kPoint3, 5},   {16, R12K::kElevPoint, 6}, {40, R12K::kReal, 7},     {50, R12K::kAngle, 8},
    {52, R12K::kAngle, 9},    {53, R12K::kAngle, 10},  {210, R12K::kPoint3, 14},
};
const R12Field kR12ViewportFields[] = {{10, R12K::kPoint3, -1}, {40, R12K::kReal, -1}, {41, R12K::kReal, -1},
                                       {69, R12K::kShort, -1}};
const R12Field kR12NoFields[] = {{0, R12K::kByte, -2}};

#define QV_R12_ENTITY(type, name, flat, fields) \
    {R12EntityType::type, name, flat, fields, sizeof(fields) / sizeof(fields[0])}
const R12EntityInfo kR12Entities[] = {
    QV_R12_ENTITY(kLine, "LINE", true, kR12LineFields),
    QV_R12_ENTITY(kPoint, "POINT", true, kR12PointFields),
    QV_R12_ENTITY(kCircle, "CIRCLE", false, kR12CircleFields),
    QV_R12_ENTITY(kShape, "SHAPE", false, kR12ShapeFields),
    QV_R12_ENTITY(kText, "TEXT", false, kR12TextFields),
    QV_R12_ENTITY(kArc, "ARC", false, kR12ArcFields),
    QV_R12_ENTITY(kTrace, "TRACE", false, kR12QuadFields),
    QV_R12_ENTITY(kSolid, "SOLID", false, kR12QuadFields),
    QV_R12_ENTITY(kBlock, "BLOCK", false, kR12BlockFields),
    {R12EntityType::kEndBlock, "ENDBLK", false, kR12NoFields, 0},
    QV_R12_ENTITY(kInsert, "INSERT", false, kR12InsertFields),
    QV_R12_ENTITY(kAttdef, "ATTDEF", false, kR12AttdefFields),
    QV_R12_ENTITY(kAttrib, "ATTRIB", false, kR12AttribFields),
    QV_R12_ENTITY(kSeqEnd, "SEQEND", false, kR12SeqEndFields),
    QV_R12_ENTITY(kPolyline, "POLYLINE", false, kR12PolylineFields),
    QV_R12_ENTITY(kVertex, "VERTEX", false, kR12VertexFields),
    QV_R12_ENTITY(kLine3d, "LINE", true, kR12LineFields),
    QV_R12_ENTITY(kFace3d, "3DFACE", true, kR12FaceFields),
    QV_R12_ENTITY(kDimension, "DIMENSION", false, kR12DimensionFields),
    QV_R12_ENTITY(kViewport, "VIEWPORT", true, kR12ViewportFields),
};
#undef QV_R12_ENTITY

}  // namespace

const R12HeaderVar* r12HeaderVars(size_t* count)
{
    *count = sizeof(kR12HeaderVars) / sizeof(kR12HeaderVars[0]);
    return kR12HeaderVars;
}

const uint8_t* r12Marker(R12Marker m) { return kR12Markers[static_cast<int>(m)]; }

void r12AppendMarker(std::string& out, R12Marker m, bool closing)
{
    const uint8_t* p = r12Marker(m);
    for (int i = 0; i < 16; ++i) out.push_back(static_cast<char>(closing ? static_cast<uint8_t>(~p[i]) : p[i]));
}

const R12TableInfo& r12TableInfo(R12Table t) { return kR12Tables[static_cast<int>(t)]; }

const R12EntityInfo* r12EntityInfo(uint8_t type)
{
    for (const R12EntityInfo& e : kR12Entities)
        if (static_cast<uint8_t>(e.type) == type) return &e;
    return nullptr;
}

const R12EntityInfo* r12EntityInfoByName(const std::string& dxf_name)
{
    for (const R12EntityInfo& e : kR12Entities)
        if (dxf_name == e.dxfName) return &e;  // LINE before 3DLINE
    return nullptr;
}

double r12GetDouble(const uint8_t* p)
{
    double v;
    std::memcpy(&v, p, 8);  // little-endian hosts only, as the rest of the kit
    return v;
}

void r12Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void r12Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void r12PutDouble(std::string& out, double v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    out.append(b, 8);
}

void r12Set16(std::string& out, size_t at, uint16_t v)
{
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

void r12Set32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void r12SetDouble(std::string& out, size_t at, double v) { std::memcpy(&out[at], &v, 8); }
