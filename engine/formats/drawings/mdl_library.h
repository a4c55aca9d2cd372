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

class CMdlDoc {
public:
    std::array<uint8_t, 256> header{};
    std::vector<MdlElement> elements;  // the end element not included
    std::vector<MdlSymbol> symbols;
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
int RecordsToMdl(const CTovwinDoc& doc, CMdlDoc& mdl);
