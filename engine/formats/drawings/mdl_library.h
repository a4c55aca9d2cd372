// An MDL 3D symbol library held in memory: the 256-byte header, the list
// of 16-byte elements and the symbols it names, each with its 256-byte
// header, name and own element list.  Reading and writing the files (and
// the SYM files beside them) is the MDL driver's; this holds what it reads
// and what the conversions make.
//
// Element (16 bytes, little-endian): byte 0 kind (1 closed 3D polyline,
// 2 open 3D polyline, 3 symbol reference, 4 group, 5 face with holes,
// 65 vertex, 255 end of the list); byte 1 flags (bit 3: a marked group);
// uint16 at 2 the number of elements that follow and belong to it; byte 4
// layer, byte 5 colour; a vertex holds floats x, y, z at 4, 8 and 12.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CTovwinDoc;

struct MdlElement {
    std::array<uint8_t, 16> bytes{};

    int Kind() const { return bytes[0]; }
    int Flags() const { return bytes[1]; }
    int Count() const { return bytes[2] | (bytes[3] << 8); }
    int Layer() const { return bytes[4]; }
    int Color() const { return bytes[5]; }
    float F(int offset) const;
    void SetF(int offset, float v);
    void SetCount(int n)
    {
        bytes[2] = static_cast<uint8_t>(n);
        bytes[3] = static_cast<uint8_t>(n >> 8);
    }
    static MdlElement Vertex(double x, double y, double z);
    // A head element: kind, flags, count, layer, colour, bytes 6 and 7 and
    // the two int32 at 8 and 12 written as 1.
    static MdlElement Head(int kind, int flags, int count, int layer, int color);
};

constexpr int kMdlKindClosed = 1;
constexpr int kMdlKindOpen = 2;
constexpr int kMdlKindSymbol = 3;
constexpr int kMdlKindGroup = 4;
constexpr int kMdlKindFace = 5;
constexpr int kMdlKindVertex = 65;
constexpr int kMdlKindEnd = 255;

struct MdlSymbol {
    std::array<uint8_t, 256> header{};  // int32 at 4: elements; floats 8..28: extents
    std::string name;                   // at most 8 characters
    std::vector<MdlElement> elements;   // the end element may follow
};

// One view of the file's view table: its kind and value, the three floats
// of its first two units, the four of its fourth and, for a kind-16 view of
// six units, the four ints of its fifth and the first of its sixth.
struct MdlView {
    int kind = 0;
    int value = 0;
    float first[3] = {};
    float second[3] = {};
    float fourth[4] = {};
    int32_t fifth[4] = {};
    int32_t sixth = 0;
};

constexpr int kMdlViewsPerList = 20;
constexpr int kMdlMaxPathUnits = 16;  // 260 bytes of path text
constexpr int kMdlMaxViewUnits = 8;

// Error numbers of the MDL files.
constexpr int kMdlErrMissing = 0x10005;
constexpr int kMdlErrOpen = 0x10008;
constexpr int kMdlErrFormat = 0x10014;
constexpr int kMdlErrNoMemory = 0x10002;
constexpr int kMdlErrCreate = 0x20008;
constexpr int kMdlErrWrite = 0x20001;

class CMdlDoc {
public:
    std::array<uint8_t, 256> header{};
    std::vector<MdlElement> elements;  // the end element not included
    // The symbols whose SYM file was read, in directory order.
    std::vector<MdlSymbol> symbols;
    // The entries the table holds room for (the save grows it by 2000
    // whenever fewer than 256 are free).
    int capacity = 0;
    MdlView currentView;
    bool hasCurrentView = false;
    std::vector<MdlView> firstViews;   // later views of kind 16, at most 20
    std::vector<MdlView> secondViews;  // all other views, at most 20
    std::string mdlPath;               // the file read (as given)
    std::string symbolFolder;          // "SymbolPath" of section "MDL"

    // The header and views cleared, room for capacity entries: 1, or 0
    // when the memory is not there.
    int Init(int capacity);
    int InitDefault() { return Init(20000); }
    // Room for capacity entries, the entries kept: 1, or 0.
    int GrowEntries(int capacity);
    // Reads an MDL file with its symbols and views: 0, or an error number
    // (kMdlErrMissing, kMdlErrOpen, kMdlErrFormat, kMdlErrNoMemory).  The
    // counts of the file never read past its end: entries a short file
    // lacks are not there.
    int ReadMdl(const char* path);
    // The header and the entries with the end entry, through a temporary
    // file (a failure leaves the old file): 0, kMdlErrCreate or kMdlErrWrite.
    int WriteMdl(const char* path) const;
    // Entries, symbols and their names freed; counts 0.
    void ReleaseBuffers();
    // One symbol's SYM file found (its stored path, relative ones from the
    // MDL file's folder; name.SYM beside the MDL file; name.SYM in the
    // symbol folder) and read: 0 read, 1 no file, 2 cannot be opened,
    // 3 no memory.  The POSIX path it chose goes to *found.
    int LoadSymbolFile(MdlSymbol& symbol, const std::string& pathText, std::string* found = nullptr) const;
};

// The symbols as block definitions, then the element list as 3D records
// of the document: 3D polylines, faces (hole3d), groups (packages, nested
// as the elements nest) and references to the symbols.  References to a
// symbol without a block are dropped and counted in *missing.  1, or 0
// when the block table or a block's array cannot grow.
int MdlToRecords(CTovwinDoc& doc, const CMdlDoc& mdl, int* missing = nullptr);
int MdlSymbolsToBlocks(CTovwinDoc& doc, const CMdlDoc& mdl);
// The document's 3D polylines, line3d, hole3d and packages (nested groups)
// as elements, with the header; 1.  Lines, circles, arcs, ellipses,
// polylines and extended polygons go by their 3D form (faces, prisms,
// faces with holes); other 2D records are left out.
// The elements are added to the table that Init made, which grows by 2000
// entries whenever fewer than 256 are free; when it cannot grow, the
// elements that do not fit are left out.
int RecordsToMdl(const CTovwinDoc& doc, CMdlDoc& mdl);

// The MDL files as services of the open and save dispatch.
int ReadMdlFile(CMdlDoc& mdl, const char* path);
int WriteMdlFile(const CMdlDoc& mdl, const char* path);
