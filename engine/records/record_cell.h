// The engine's primitive record cell `Cgyz`: 64 bytes, little-endian, the
// same bytes in the document's record arrays, in record buffers and areas,
// in the archive's record section and in every record run that crosses into
// Solidlink00 or out of the engine's C API.
//
// A record is a head cell (type 1..63) followed by the further cells it
// covers (its 16-bit cell count, head included).  Continuation cells carry a
// kind of 64 or more in byte 0; type 0 is a deleted record (it keeps its
// count), 255 ends an array.  Texts and numbers straddle cells, so fields are
// read and written only through the little-endian accessors below, at byte
// offsets from the head cell; a record is never overlaid with a struct.
//
// This header stands alone (standard library only): the solid-engine
// interface library includes it as well, so that there is one cell type.
#pragma once

#include <cstdint>
#include <cstring>

// ---- Little-endian access to bytes that cross a file or library boundary ----

inline uint16_t LoadU16LE(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LoadU32LE(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t LoadU64LE(const uint8_t* p)
{
    return static_cast<uint64_t>(LoadU32LE(p)) | (static_cast<uint64_t>(LoadU32LE(p + 4)) << 32);
}
inline void StoreU16LE(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32LE(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void StoreU64LE(uint8_t* p, uint64_t v)
{
    StoreU32LE(p, static_cast<uint32_t>(v));
    StoreU32LE(p + 4, static_cast<uint32_t>(v >> 32));
}
inline int16_t LoadI16LE(const uint8_t* p) { return static_cast<int16_t>(LoadU16LE(p)); }
inline int32_t LoadI32LE(const uint8_t* p) { return static_cast<int32_t>(LoadU32LE(p)); }
inline void StoreI16LE(uint8_t* p, int16_t v) { StoreU16LE(p, static_cast<uint16_t>(v)); }
inline void StoreI32LE(uint8_t* p, int32_t v) { StoreU32LE(p, static_cast<uint32_t>(v)); }
inline double LoadF64LE(const uint8_t* p)
{
    uint64_t bits = LoadU64LE(p);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
inline void StoreF64LE(uint8_t* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    StoreU64LE(p, bits);
}
inline float LoadF32LE(const uint8_t* p)
{
    uint32_t bits = LoadU32LE(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
inline void StoreF32LE(uint8_t* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    StoreU32LE(p, bits);
}

// ---- The cell ----

constexpr int kCellBytes = 64;

struct Cgyz {
    uint8_t bytes[kCellBytes];
};
static_assert(sizeof(Cgyz) == 64, "a record cell is 64 bytes");
static_assert(alignof(Cgyz) == 1, "cells pack without gaps");

// Bytes of a record from its head cell; offsets may run into later cells.
inline uint8_t* CellBytes(Cgyz* rec) { return reinterpret_cast<uint8_t*>(rec); }
inline const uint8_t* CellBytes(const Cgyz* rec) { return reinterpret_cast<const uint8_t*>(rec); }

inline uint8_t CellU8(const Cgyz* rec, int off) { return CellBytes(rec)[off]; }
inline int8_t CellI8(const Cgyz* rec, int off) { return static_cast<int8_t>(CellBytes(rec)[off]); }
inline uint16_t CellU16(const Cgyz* rec, int off) { return LoadU16LE(CellBytes(rec) + off); }
inline int16_t CellI16(const Cgyz* rec, int off) { return LoadI16LE(CellBytes(rec) + off); }
inline int32_t CellI32(const Cgyz* rec, int off) { return LoadI32LE(CellBytes(rec) + off); }
inline double CellF64(const Cgyz* rec, int off) { return LoadF64LE(CellBytes(rec) + off); }
inline float CellF32(const Cgyz* rec, int off) { return LoadF32LE(CellBytes(rec) + off); }
inline void SetCellU8(Cgyz* rec, int off, uint8_t v) { CellBytes(rec)[off] = v; }
inline void SetCellU16(Cgyz* rec, int off, uint16_t v) { StoreU16LE(CellBytes(rec) + off, v); }
inline void SetCellI16(Cgyz* rec, int off, int16_t v) { StoreI16LE(CellBytes(rec) + off, v); }
inline void SetCellI32(Cgyz* rec, int off, int32_t v) { StoreI32LE(CellBytes(rec) + off, v); }
inline void SetCellF64(Cgyz* rec, int off, double v) { StoreF64LE(CellBytes(rec) + off, v); }
inline void SetCellF32(Cgyz* rec, int off, float v) { StoreF32LE(CellBytes(rec) + off, v); }

// ---- Header of a head cell (bytes 0-15) ----

constexpr int kCellType = 0;
constexpr int kCellFlag = 1;
constexpr int kCellLayerWord = 2;  // bits 0-8 layer, bits 9-15 layout number
constexpr int kCellColor = 4;      // 1..255; 0 stands for 256
constexpr int kCellLineType = 5;
constexpr int kCellWidth = 6;
constexpr int kCellMaterial = 7;
constexpr int kCellCount = 8;      // uint16, head included; 0 read as 1
constexpr int kCellGroup = 10;
constexpr int kCellHidden = 12;    // uint16 hidden mark
constexpr int kCellDimId = 14;
constexpr int kCellData = 16;      // first byte of a cell's own data

// Flag bits (byte 1).
constexpr uint8_t kFlagSelected = 0x01;
constexpr uint8_t kFlagChild = 0x08;     // segment of a polyline or 3D polyline
constexpr uint8_t kFlagReversed = 0x10;  // an arc runs clockwise
constexpr uint8_t kFlagTaken = 0x20;     // work mark while chaining paths

// Head types.
constexpr uint8_t kPrimDeleted = 0;
constexpr uint8_t kPrimPoint = 1;
constexpr uint8_t kPrimLine = 2;
constexpr uint8_t kPrimCircle = 3;
constexpr uint8_t kPrimArc = 4;
constexpr uint8_t kPrimText = 5;
constexpr uint8_t kPrimBlock = 6;  // block reference
constexpr uint8_t kPrimEllipse = 7;
constexpr uint8_t kPrimEArc = 8;   // elliptic arc
constexpr uint8_t kPrimPolyline = 10;
constexpr uint8_t kPrimExtPoly = 12;
constexpr uint8_t kPrimHatch = 13;
constexpr uint8_t kPrimPolyline3D = 18;
constexpr uint8_t kPrimLine3D = 19;
constexpr uint8_t kPrimNumText = 20;
constexpr uint8_t kPrimHole3D = 22;
constexpr uint8_t kPrimSymbol = 23;
constexpr uint8_t kPrimOverlay = 24;
constexpr uint8_t kPrimImage = 25;
constexpr uint8_t kPrimDimension = 26;
constexpr uint8_t kPrimLeader = 27;
constexpr uint8_t kPrimViewport = 29;
constexpr uint8_t kPrimLayout = 30;
constexpr uint8_t kPrimOleObject = 32;
constexpr uint8_t kPrimPackage = 48;
constexpr uint8_t kPrimCamera = 49;
constexpr uint8_t kPrimLight = 50;
constexpr uint8_t kPrimObjProperty = 51;
constexpr uint8_t kPrimArrowhead = 52;
constexpr uint8_t kPrimMemberHolder = 53;
constexpr uint8_t kPrimPointForm = 54;
constexpr uint8_t kPrimLineForm = 55;
constexpr uint8_t kPrimEllipseForm = 56;
constexpr uint8_t kPrimArcForm = 57;
constexpr uint8_t kPrimPolylineForm = 58;
constexpr uint8_t kPrimExtPolyForm = 59;
constexpr uint8_t kPrimEnd = 255;  // end of an array

// Continuation kinds (byte 0 of a cell that is not a head).
constexpr uint8_t kCellFirstKind = 64;
constexpr uint8_t kKindDimLine = 65;
constexpr uint8_t kKindDimArc = 66;
constexpr uint8_t kKindDimExt = 67;
constexpr uint8_t kKindDimArrow = 68;
constexpr uint8_t kKindLeaderLine = 70;
constexpr uint8_t kKindLeaderRect = 71;
constexpr uint8_t kKindLeaderEllipse = 72;
constexpr uint8_t kKindLayerMask = 73;
constexpr uint8_t kKindPath = 74;
constexpr uint8_t kKindHatchFirst = 75;  // 75-79 and 84: hatch cells
constexpr uint8_t kKindHatchLast = 79;
constexpr uint8_t kKindDimArrowD = 80;
constexpr uint8_t kKindLayoutName = 81;
constexpr uint8_t kKindViewportRect = 82;
constexpr uint8_t kKindViewportOutline = 83;
constexpr uint8_t kKindHatchBoundary = 84;
constexpr uint8_t kKindContinue = 254;

// Package kinds (byte 16 of a package, package_record::kKind).
constexpr int kCellPackageKind = 16;
constexpr uint8_t kPackagePlain = 0;
constexpr uint8_t kPackageBlock = 1;
constexpr uint8_t kPackageDimension = 3;
constexpr uint8_t kPackageLeader = 4;
constexpr uint8_t kPackageHatch = 5;

// Polyline kinds (byte 16 of a polyline).
constexpr uint8_t kPolyPlain = 0;
constexpr uint8_t kPolyGenerated = 1;  // made to show a curve definition
constexpr uint8_t kPolyQuadSpline = 2;
constexpr uint8_t kPolyCubicSpline = 3;
constexpr uint8_t kPolyBezier = 4;

// Link keys: byte 24 for dimensions and leaders, byte 20 for the others.
constexpr int kCellKey = 20;
constexpr int kCellDimKey = 24;
inline int PrimLinkKeyOffset(uint8_t type)
{
    return (type == kPrimDimension || type == kPrimLeader) ? kCellDimKey : kCellKey;
}

// Text records.
constexpr int kTextCharsPerCell = 48;
constexpr int kTextFirstChar = 208;  // first character byte (fourth cell)
constexpr int kTextLengthOffset = 80;
constexpr int kTextMaxLength = 65535;  // the length word is 16 bits

// ---- Accessors of the header ----

inline uint8_t PrimType(const Cgyz* rec) { return CellU8(rec, kCellType); }

// Cells of a record: 1 for a continuation cell (kind 64 or more), else the
// count word with 0 read as 1 (a deleted head keeps its count).
inline int PrimCellCount(const Cgyz* rec)
{
    if (PrimType(rec) >= kCellFirstKind) return 1;
    int n = CellU16(rec, kCellCount);
    return n == 0 ? 1 : n;
}
inline void PrimSetCellCount(Cgyz* rec, int n) { SetCellU16(rec, kCellCount, static_cast<uint16_t>(n)); }

inline bool PrimIsDrawable(const Cgyz* rec)
{
    uint8_t t = PrimType(rec);
    return t >= 1 && t <= 63;
}

// Hidden: the low byte of the mark read as signed is 1..127, or bit 15 set.
inline bool PrimIsHidden(const Cgyz* rec)
{
    int8_t low = CellI8(rec, kCellHidden);
    return low >= 1 || (CellU8(rec, kCellHidden + 1) & 0x80) != 0;
}

inline int PrimCopyAttributes(Cgyz* target, const Cgyz* source)
{
    std::memcpy(CellBytes(target) + kCellLayerWord, CellBytes(source) + kCellLayerWord, 6);
    std::memcpy(CellBytes(target) + kCellGroup, CellBytes(source) + kCellGroup, 2);
    return 0;
}

inline int PrimGetLayer(const Cgyz* rec) { return CellU16(rec, kCellLayerWord) & 0x1FF; }
inline int PrimGetLayoutNo(const Cgyz* rec) { return CellU16(rec, kCellLayerWord) >> 9; }
inline int PrimGetColor(const Cgyz* rec)
{
    int c = CellU8(rec, kCellColor);
    return c == 0 ? 256 : c;
}
inline int PrimGetLineType(const Cgyz* rec) { return CellU8(rec, kCellLineType); }
inline int PrimGetLineWidth(const Cgyz* rec) { return CellU8(rec, kCellWidth); }
inline int PrimGetMaterial(const Cgyz* rec) { return CellU8(rec, kCellMaterial); }
inline int PrimGetGroup(const Cgyz* rec) { return CellU16(rec, kCellGroup); }

inline int PrimStoreLayer(int layer, Cgyz* rec)
{
    uint16_t w = CellU16(rec, kCellLayerWord);
    SetCellU16(rec, kCellLayerWord, static_cast<uint16_t>((w & 0xFE00) | (layer & 0x1FF)));
    return 0;
}
inline int PrimSetLayer(int layer, Cgyz* rec) { return PrimStoreLayer(layer, rec); }
inline int PrimStoreLayoutNo(int layout, Cgyz* rec)
{
    uint16_t w = CellU16(rec, kCellLayerWord);
    SetCellU16(rec, kCellLayerWord, static_cast<uint16_t>((w & 0x01FF) | ((layout << 9) & 0xFE00)));
    return 0;
}
inline int PrimSetLayoutNo(int layout, Cgyz* rec) { return PrimStoreLayoutNo(layout, rec); }
// The low byte of the colour: 256 is stored as 0.  Returns the byte stored.
inline int PrimStoreColor(int color, Cgyz* rec)
{
    SetCellU8(rec, kCellColor, static_cast<uint8_t>(color));
    return static_cast<uint8_t>(color);
}
inline int PrimSetColor(int color, Cgyz* rec) { return PrimStoreColor(color, rec); }
inline int PrimStoreLineType(int ltype, Cgyz* rec)
{
    SetCellU8(rec, kCellLineType, static_cast<uint8_t>(ltype));
    return static_cast<uint8_t>(ltype);
}
inline int PrimSetLineType(int ltype, Cgyz* rec) { return PrimStoreLineType(ltype, rec); }
inline int PrimStoreLineWidth(int width, Cgyz* rec)
{
    SetCellU8(rec, kCellWidth, static_cast<uint8_t>(width));
    return static_cast<uint8_t>(width);
}
inline int PrimSetLineWidth(int width, Cgyz* rec) { return PrimStoreLineWidth(width, rec); }
inline int PrimStoreMaterial(int material, Cgyz* rec)
{
    SetCellU8(rec, kCellMaterial, static_cast<uint8_t>(material));
    return static_cast<uint8_t>(material);
}
inline int PrimSetMaterial(int material, Cgyz* rec) { return PrimStoreMaterial(material, rec); }
inline int PrimStoreGroup(int group, Cgyz* rec)
{
    SetCellU16(rec, kCellGroup, static_cast<uint16_t>(group));
    return static_cast<uint16_t>(group);
}
inline int PrimSetGroup(int group, Cgyz* rec) { return PrimStoreGroup(group, rec); }

// ---- Fill fields ----
//
// Circles and ellipses keep them in their second cell, polylines, extended
// polygons and viewports in the head.  The fill code: 0 none, 1..256 a
// colour index (256 stored as 0), 257 the RGB value, 258 special fill.

constexpr uint8_t kFillOn = 0x04;
constexpr uint8_t kFillRgb = 0x08;
constexpr uint8_t kFillSpecial = 0x20;
constexpr uint8_t kPolyClosed = 0x01;
constexpr uint8_t kPolyOutlineOff = 0x02;

struct PrimFillOffsets {
    int index, tp, flags, rgb;  // uint8 colour index, uint8, uint8 kFill* bits, int32 0x00BBGGRR
};
// The fill fields in the head and in the second cell; the layout headers
// give them their types (polyline_record::kFillIndex, circle_record::kFillRgb).
constexpr PrimFillOffsets kHeadFill = {18, 22, 17, 24};
constexpr PrimFillOffsets kSecondCellFill = {112, 114, 115, 116};

// False for types without fill fields.
inline bool PrimFillFields(const Cgyz* rec, PrimFillOffsets* off)
{
    switch (PrimType(rec)) {
    case kPrimCircle:
    case kPrimEllipse:
        *off = kSecondCellFill;
        return true;
    case kPrimPolyline:
    case kPrimExtPoly:
    case kPrimViewport:
        *off = kHeadFill;
        return true;
    default:
        return false;
    }
}

inline int PrimGetFillColor(const Cgyz* rec)
{
    PrimFillOffsets f;
    if (!PrimFillFields(rec, &f)) return 0;
    uint8_t flags = CellU8(rec, f.flags);
    if (!(flags & kFillOn)) return 0;
    if (flags & kFillSpecial) return 258;
    if (flags & kFillRgb) return 257;
    int idx = CellU8(rec, f.index);
    return idx == 0 ? 256 : idx;
}

inline int PrimGetFillRGB(const Cgyz* rec)
{
    PrimFillOffsets f;
    if (!PrimFillFields(rec, &f)) return -1;
    return CellI32(rec, f.rgb);
}

inline int PrimGetFill(const Cgyz* rec, int* rgb)
{
    if (rgb) *rgb = PrimGetFillRGB(rec);
    return PrimGetFillColor(rec);
}

inline int PrimGetFillTp(const Cgyz* rec)
{
    PrimFillOffsets f;
    if (!PrimFillFields(rec, &f)) return 0;
    return CellU8(rec, f.tp);
}

inline int PrimSetFillColor(Cgyz* rec, int code, int rgb)
{
    PrimFillOffsets f;
    if (!PrimFillFields(rec, &f)) return 0;
    uint8_t flags = CellU8(rec, f.flags);
    if (code == 0) {
        SetCellU8(rec, f.flags, flags & 0xD3);
        SetCellU8(rec, f.index, 0);
    } else if (code >= 1 && code <= 256) {
        SetCellU8(rec, f.flags, static_cast<uint8_t>((flags & 0xD7) | kFillOn));
        SetCellU8(rec, f.index, static_cast<uint8_t>(code));
    } else if (code == 257) {
        SetCellU8(rec, f.flags, static_cast<uint8_t>((flags & 0xDF) | kFillOn | kFillRgb));
        SetCellU8(rec, f.index, 253);
        SetCellI32(rec, f.rgb, rgb);
    } else if (code == 258) {
        SetCellU8(rec, f.flags, static_cast<uint8_t>(flags | kFillOn | kFillRgb | kFillSpecial));
        SetCellU8(rec, f.index, 253);
        SetCellI32(rec, f.rgb, 0xFFFFFF);
    }
    return code;
}
