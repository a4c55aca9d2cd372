// OM3 models read into 3D records of the engine document: points, 3D
// lines, 3D polylines, and triangular faces as closed 3D polylines of four
// vertices.  An OM3 file is a 12-byte header and chunks (type, size
// counting the whole chunk, body): vertices (2), triangles (3), materials
// (4) and transforms (6); a material or transform chunk ends the group of
// vertices and triangles before it, which is then emitted by the material's
// primitive mode with the material's layer and nearest colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CTovwinDoc;

struct Om3Vertex {
    double x = 0, y = 0, z = 0;  // transformed when read
};

struct Om3Triangle {
    int32_t a = 0, b = 0, c = 0;
};

// The material in force (72 bytes as stored).
struct Om3Material {
    int32_t mode = 5;
    float colour[4] = {1, 1, 1, 0};
    int32_t layer = 0;
};

// The transform in force: flags (bit 0: the following group is dropped)
// and 16 doubles, row vectors with the translation in the fourth row.
struct Om3Transform {
    int32_t flags = 0;
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

constexpr int kOm3NoPath = -2;
constexpr int kOm3CannotOpen = -1;
constexpr int kOm3Damaged = -3;  // a triangle index outside its group, or a point not finite

class COm3Read {
public:
    CTovwinDoc* doc = nullptr;

    // 0 read; kOm3NoPath, kOm3CannotOpen (no ordinary file, or a header of
    // fewer than 12 bytes), kOm3Damaged (the records made before stay).
    int Read(const char* path);

    // The group read since the last material or transform chunk emitted;
    // false for a damaged group.  The lists are emptied either way.
    bool Flush();

    uint32_t headerWord3 = 0;
    std::vector<Om3Vertex> vertices;
    std::vector<Om3Triangle> triangles;
    Om3Material material;
    Om3Transform transform;

private:
    void Face(const Om3Vertex& a, const Om3Vertex& b, const Om3Vertex& c);
};

// The open dispatch's step: 1, or 0 with the last error (0x10008 the file
// cannot be read, 0x10001 a damaged model).
int OpenOm3Model(CTovwinDoc& doc, const char* path);
