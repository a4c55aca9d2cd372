// The layout of an R12 or R10 DWG file shared by its reader and writer:
// the fixed places of the file header, the section markers, the ten
// tables and the fields of every entity record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The file header: the version code, the section addresses and the first
// five table headers, then the header variables up to the header's check
// value.  The other five table headers sit among the variables.
constexpr size_t kR12EntitiesStartAt = 0x14;
constexpr size_t kR12EntitiesEndAt = 0x18;
constexpr size_t kR12BlocksStartAt = 0x1C;
constexpr size_t kR12BlocksSizeAt = 0x20;
constexpr size_t kR12ExtrasStartAt = 0x24;
constexpr size_t kR12ExtrasSizeAt = 0x28;
constexpr size_t kR12HeaderCheckAt = 0x6BD;
constexpr size_t kR12HeaderSize = kR12HeaderCheckAt + 2;
// An R10 (AC1006) header is shorter: it ends where the entities begin, at
// the earliest after the viewport table's header.  The one this program
// writes ends, as AutoCAD's R10 files do, after the four variables that
// follow that table header ($FLATLAND ... $UCSNAME), with 158 variables.
// R10 has no section markers, no check values (neither of the header nor
// of any record) and no aux header.
constexpr size_t kR12TableHeaderSize = 10;
constexpr size_t kR10HeaderSize = 0x500 + kR12TableHeaderSize;
constexpr size_t kR10WrittenHeaderSize = 0x512;
constexpr int kR10HeaderVariables = 158;
// The flags that mark the block and extra section sizes; the size is in
// the low 24 bits.  Block addresses in the block table carry the same
// flag and count from the block section's start.
constexpr uint32_t kR12BlocksFlag = 0x40000000;
constexpr uint32_t kR12ExtrasFlag = 0x80000000;
constexpr uint32_t kR12SizeMask = 0x00FFFFFF;
// The header variables in file order, each at its place from the start
// of the variables (0x5E) on to the header's check value: the values of
// the drawing's DXF header, the table indices of its current layer, text
// style, line type and coordinate systems, its dates, its handle seed,
// the code page (just after the UCS table's header), and the places of
// unknown use, which hold what AutoCAD's files hold there.  The table
// headers among them are written with the tables.
enum class R12VarKind : uint8_t {
    kShort,        // RS
    kByte,         // RC
    kLong,         // RL
    kReal,         // RD
    kAngle,        // RD in radians (degrees in DXF)
    kPoint2,       // 2 RD
    kPoint3,       // 3 RD
    kText,         // a zero-padded text of textSize bytes
    kLayer,        // RS layer table index (DXF: the name)
    kStyle,        // RS text style index
    kLinetype,     // RS line type index, 0x7FFF BYLAYER, 0x7FFE BYBLOCK
    kUcs,          // RS coordinate system index, -1 for none
    kDate,         // RL days, RL milliseconds (DXF: days and their fraction)
    kHandSeed,     // 8 bytes, the next handle, most significant first
    kCodePage,     // RS code page number (DXF $DWGCODEPAGE)
    kTableHeader,  // one of the five table headers of the variables
};
struct R12HeaderVar {
    const char* name;  // "$LTSCALE" ..., null for a place of unknown use
    size_t at;
    R12VarKind kind;
    int code;              // the DXF group of the (first) value
    double ifAbsent[3];    // written when the drawing has none
    size_t textSize;       // kText: the bytes of the place
    const char* textIfAbsent;
};
const R12HeaderVar* r12HeaderVars(size_t* count);
// The bytes of a variable's place.
size_t r12HeaderVarSize(const R12HeaderVar& v);
constexpr int kR12HeaderVariables = 205;

enum class R12Marker {
    kEntities,
    kBlockTable,
    kLayerTable,
    kStyleTable,
    kLtypeTable,
    kViewTable,
    kUcsTable,
    kVportTable,
    kAppidTable,
    kDimstyleTable,
    kVxTable,
    kBlockEntities,
    kExtras,
    kAuxHeader,
};
// The 16 bytes that open the section; the closing marker is their
// complement.
const uint8_t* r12Marker(R12Marker m);
void r12AppendMarker(std::string& out, R12Marker m, bool closing);

// The ten tables in file order; R10 has the first seven.
enum class R12Table { kBlock, kLayer, kStyle, kLtype, kView, kUcs, kVport, kAppid, kDimstyle, kVx };
constexpr int kR12TableCount = 10;
struct R12TableInfo {
    const char* dxfName;  // "LAYER" ... (the block table has none)
    size_t headerAt;      // its header in the file header: RS size, RS count, RS flags, RL address
    uint16_t recordSize;  // the record size this program writes (with the check value)
    uint16_t r10RecordSize;  // the size of R10's form (0: a table R10 does not have)
    uint16_t auxNumber;   // its number in the aux header
    R12Marker marker;
};
const R12TableInfo& r12TableInfo(R12Table t);
// The fields of a dimension style record after its name, in order (R11's
// 324-byte record: 15 RD, 14 RC, the five texts of 16, 16, 16, 16 and 66
// bytes, three RS colours, an RC of no DXF group, two RD).
struct R12DimstyleField {
    int code;       // its DXF group; -1 for none
    char kind;      // 'd' RD, 'c' RC, 's' RS, 't' a text of size bytes
    uint8_t size;
    double ifAbsent;  // AutoCAD's default, written when the style has none
};
const R12DimstyleField* r12DimstyleFields(size_t* count);
constexpr size_t kR12DimstyleFieldsSize = 322 - 35;

// Every record opens with RC flags, 32 bytes of name and an RS (-1).
constexpr size_t kR12RecordHeadSize = 35;
constexpr size_t kR12NameSize = 32;
// A record's flag bit for a deleted record.
constexpr uint8_t kR12Deleted = 0x80;

// Entity records.  Flags of the record's second byte:
constexpr uint8_t kR12HasColor = 0x01;
constexpr uint8_t kR12HasLinetype = 0x02;
constexpr uint8_t kR12HasElevation = 0x04;  // LINE, POINT, 3DFACE, 3DLINE: 2D points only
constexpr uint8_t kR12HasThickness = 0x08;
constexpr uint8_t kR12HasHandle = 0x20;
constexpr uint8_t kR12HasExtra = 0x40;      // paper space; an extra flags byte follows
constexpr uint8_t kR12HasFollowers = 0x80;  // attributes or vertices follow
// The extra flags byte.
constexpr uint8_t kR12ExtraData = 0x02;      // extended data follows
constexpr uint8_t kR12ExtraViewport = 0x04;  // a viewport index follows
// The type byte's bit of a deleted entity.
constexpr uint8_t kR12DeletedEntity = 0x80;
// Line type indices of BYLAYER and BYBLOCK (R11; one byte before it).
constexpr uint16_t kR12LinetypeByLayer = 0x7FFF;
constexpr uint16_t kR12LinetypeByBlock = 0x7FFE;

enum class R12EntityType : uint8_t {
    kLine = 1, kPoint = 2, kCircle = 3, kShape = 4, kRepeat = 5, kEndRepeat = 6, kText = 7, kArc = 8,
    kTrace = 9, kLoad = 10, kSolid = 11, kBlock = 12, kEndBlock = 13, kInsert = 14, kAttdef = 15,
    kAttrib = 16, kSeqEnd = 17, kJump = 18, kPolyline = 19, kVertex = 20, kLine3d = 21, kFace3d = 22,
    kDimension = 23, kViewport = 24,
};

// How a field of an entity record is stored and which DXF groups it is.
enum class R12FieldKind : uint8_t {
    kElevPoint,  // 2 doubles; z is the entity's elevation (codes c, c+10, c+20)
    kFlatPoint,  // 3 doubles, 2 (z = 0) when the entity is flagged 2D
    kPoint3,     // 3 doubles
    kReal,       // a double
    kAngle,      // a double in radians (degrees in DXF)
    kShort,      // RS
    kByte,       // RC
    kText,       // RS length and the bytes
    kBlockRef,   // RS block table index (group 2: the block's name)
    kStyleRef,   // RC text style index (group 7: the style's name)
    kDimstyleRef,  // RS dimension style index (group 3: the style's name); R11 on
    kShapeNo,    // RC shape number (group 2)
    kAddress,    // RL: the file offset of the entity that owns a sequence end
};
struct R12Field {
    int code;
    R12FieldKind kind;
    int bit;  // the option bit that says the field is there; -1: always
};
struct R12EntityInfo {
    R12EntityType type;
    const char* dxfName;
    bool flatPoints;  // flag 4 means 2D points, not an elevation
    const R12Field* fields;
    size_t fieldCount;
};
// The record form of a type, or null for a type without fields of its own
// this program knows (REPEAT, ENDREP, LOAD, JUMP).
const R12EntityInfo* r12EntityInfo(uint8_t type);
// The record form of a DXF entity name, or null.
const R12EntityInfo* r12EntityInfoByName(const std::string& dxf_name);

// Raw little-endian values.
inline uint16_t r12Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t r12Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
double r12GetDouble(const uint8_t* p);
void r12Put16(std::string& out, uint16_t v);
void r12Put32(std::string& out, uint32_t v);
void r12PutDouble(std::string& out, double v);
void r12Set16(std::string& out, size_t at, uint16_t v);
void r12Set32(std::string& out, size_t at, uint32_t v);
void r12SetDouble(std::string& out, size_t at, double v);
