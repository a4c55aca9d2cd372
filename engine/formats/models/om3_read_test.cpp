// OM3 models read from hand-made chunk files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/formats/models/om3_read.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "platform/system/test_support.h"

namespace om3_read_test {

using platform::test::ScratchFolder;

// Builds OM3 files in memory, writes them to a scratch folder and reads them back, through
// COm3Read or, in the last test, through OnOpenDocument. Om3Bytes starts with a header of 12 zero
// bytes and appends chunks in the order of the calls, which is the order the reader meets them, so
// a material or transform has to be added before the vertices it governs. ReadModel runs the
// reader over a new document, and Figures reduces the resulting records to types and points that
// the tests can compare.
struct Om3Bytes {
    std::vector<uint8_t> b = std::vector<uint8_t>(12, 0);

    // The size written counts the 8 bytes of type and size as well as the body. A sizeOverride of
    // 0 or more is stored in its place, while the body is still appended whole, which lets a test
    // write a size that does not fit the chunk.
    void Chunk(int type, const std::vector<uint8_t>& body, int sizeOverride = -1)
    {
        const size_t at = b.size();
        b.resize(at + 8);
        StoreI32LE(b.data() + at, type);
        StoreI32LE(b.data() + at + 4, sizeOverride >= 0 ? sizeOverride : static_cast<int>(body.size() + 8));
        b.insert(b.end(), body.begin(), body.end());
    }
    void Vertex(double x, double y, double z)
    {
        // The coordinates fill the first 24 bytes; the rest stays zero but must be there, since
        // the reader skips a vertex body shorter than 80 bytes.
        std::vector<uint8_t> body(80, 0);
        StoreF64LE(body.data(), x);
        StoreF64LE(body.data() + 8, y);
        StoreF64LE(body.data() + 16, z);
        Chunk(2, body);
    }
    void Triangle(int a, int b2, int c)
    {
        std::vector<uint8_t> body(12, 0);
        StoreI32LE(body.data(), a);
        StoreI32LE(body.data() + 4, b2);
        StoreI32LE(body.data() + 8, c);
        Chunk(3, body);
    }
    // The three colour floats follow the mode at bytes 4, 8 and 12; the fourth float, at byte 16,
    // stays 0.
    void Material(int mode, float r, float g, float bl, int layer = 0)
    {
        std::vector<uint8_t> body(72, 0);
        StoreI32LE(body.data(), mode);
        StoreF32LE(body.data() + 4, r);
        StoreF32LE(body.data() + 8, g);
        StoreF32LE(body.data() + 12, bl);
        StoreI32LE(body.data() + 64, layer);
        Chunk(4, body);
    }
    void Transform(int flags, const std::vector<double>& m)
    {
        std::vector<uint8_t> body(132, 0);
        StoreI32LE(body.data(), flags);
        // The list must hold at least 16 values. They start right after the 4-byte flags and end
        // at 4 + 8 * 16 = 132, the size of the body.
        for (size_t k = 0; k < 16; ++k) StoreF64LE(body.data() + 4 + 8 * k, m[k]);
        Chunk(6, body);
    }
};

const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Om3Result {
    int result = 0;
    std::unique_ptr<CTovwinDoc> doc;
};

// The document is handed back even when the read fails, so a test can count the records made
// before the damage.
Om3Result ReadModel(const Om3Bytes& f)
{
    ScratchFolder dir;
    platform::test::write_text(dir / "m.om3", std::string(f.b.begin(), f.b.end()));
    Om3Result r;
    r.doc = engine_test::NewDoc();
    r.doc->SetTableDefaults();
    COm3Read reader;
    reader.doc = r.doc.get();
    r.result = reader.Read((dir / "m.om3").c_str());
    return r;
}

// The records as (type, vertices) with the vertices of 3D polylines.
struct Figure {
    int type;
    std::vector<std::array<double, 3>> points;
};

// A record can span several cells, so the walk advances by its cell count. Types other than the
// three handled here are still listed, with no points.
std::vector<Figure> Figures(const CTovwinDoc& doc)
{
    std::vector<Figure> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; i += PrimCellCount(a + i)) {
        Figure f{PrimType(a + i), {}};
        if (f.type == kPrimPolyline3D) {
            // The first cell is the record's head; each cell after it is taken as one vertex.
            for (int k = i + 1; k < i + PrimCellCount(a + i); ++k)
                f.points.push_back({CellF64(a + k, 16), CellF64(a + k, 24), CellF64(a + k, 32)});
        } else if (f.type == kPrimLine3D) {
            // Just the start point of a line is kept.
            f.points.push_back({CellF64(a + i, 16), CellF64(a + i, 24), CellF64(a + i, 32)});
        } else if (f.type == kPrimPoint) {
            // The third coordinate of a point is taken from byte 48, not from byte 32 as for lines
            // and polyline vertices.
            f.points.push_back({CellF64(a + i, 16), CellF64(a + i, 24), CellF64(a + i, 48)});
        }
        out.push_back(f);
    }
    return out;
}

TEST(Om3Read, AHeaderAloneGivesNothing)
{
    Om3Bytes f;
    const Om3Result r = ReadModel(f);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.doc->m_nUsedCells, 0);
    Om3Bytes shortFile;
    shortFile.b.resize(11);
    EXPECT_EQ(ReadModel(shortFile).result, kOm3CannotOpen);
    // This reader has no document. Both calls return before anything could be emitted, so none is
    // needed.
    COm3Read reader;
    EXPECT_EQ(reader.Read(nullptr), kOm3NoPath);
    EXPECT_EQ(reader.Read("/no/such/file.om3"), kOm3CannotOpen);
}

TEST(Om3Read, FanAndStripOfFiveGiveThreeFacesEach)
{
    for (int mode : {5, 4}) {
        SCOPED_TRACE(mode);
        Om3Bytes f;
        f.Material(mode, 1, 1, 1);
        for (int k = 0; k < 5; ++k) f.Vertex(k, k * 10, 0);
        const Om3Result r = ReadModel(f);
        ASSERT_EQ(r.result, 0);
        const auto figures = Figures(*r.doc);
        ASSERT_EQ(figures.size(), 3u);
        // Vertex k has x = k: the first x of each face's edges.
        std::vector<std::vector<double>> xs;
        for (const Figure& fig : figures) {
            EXPECT_EQ(fig.type, kPrimPolyline3D);
            std::vector<double> face;
            for (const auto& p : fig.points) face.push_back(p[0]);
            xs.push_back(face);
        }
        // The fan's faces are (0 1 2), (0 2 3) and (0 3 4), so the last one has 3 and 4 as its
        // second and third corners.
        if (mode == 5) {
            EXPECT_EQ(xs[0][0], 0);
            EXPECT_EQ(xs[0][1], 1);
            EXPECT_EQ(xs[0][2], 2);
            EXPECT_EQ(xs[2][1], 3);
            EXPECT_EQ(xs[2][2], 4);
        } else {
            // (0 1 2), (1 3 2), (2 3 4): every other face turns the other way.
            EXPECT_EQ(xs[0][0], 0);
            EXPECT_EQ(xs[0][1], 1);
            EXPECT_EQ(xs[0][2], 2);
            EXPECT_EQ(xs[1][0], 1);
            EXPECT_EQ(xs[1][1], 3);
            EXPECT_EQ(xs[1][2], 2);
            EXPECT_EQ(xs[2][0], 2);
            EXPECT_EQ(xs[2][1], 3);
            EXPECT_EQ(xs[2][2], 4);
        }
    }
}

TEST(Om3Read, PointsLinesAndPolylines)
{
    Om3Bytes f;
    f.Material(0, 1, 1, 1);
    f.Vertex(1, 2, 3);
    f.Material(1, 1, 1, 1);
    for (int k = 0; k < 5; ++k) f.Vertex(k, 0, 0);  // the odd last vertex is dropped
    f.Material(2, 1, 1, 1);
    for (int k = 0; k < 3; ++k) f.Vertex(k, 1, 0);
    f.Material(9, 1, 1, 1);  // an unknown mode emits nothing
    f.Vertex(0, 0, 0);
    const Om3Result r = ReadModel(f);
    ASSERT_EQ(r.result, 0);
    const auto figures = Figures(*r.doc);
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0].type, kPrimPoint);
    EXPECT_EQ(figures[0].points[0], (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(figures[1].type, kPrimLine3D);
    EXPECT_EQ(figures[2].type, kPrimLine3D);
    EXPECT_EQ(figures[2].points[0][0], 2);
    EXPECT_EQ(figures[3].type, kPrimPolyline3D);
}

TEST(Om3Read, ADroppedGroupLeavesNothingBehind)
{
    Om3Bytes f;
    f.Material(3, 1, 1, 1);
    // The material stays in force across both transforms, so the second group still makes a
    // triangle. Its y of 5 tells it apart from the dropped group, whose y is 0.
    f.Transform(1, kIdentity);
    for (int k = 0; k < 3; ++k) f.Vertex(k, 0, 0);
    f.Transform(0, kIdentity);
    for (int k = 0; k < 3; ++k) f.Vertex(k, 5, 0);
    const Om3Result r = ReadModel(f);
    ASSERT_EQ(r.result, 0);
    const auto figures = Figures(*r.doc);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].points[0][1], 5);
}

TEST(Om3Read, TransformsApplyAndTheDefaultIsTheIdentity)
{
    Om3Bytes f;
    f.Material(0, 1, 1, 1);
    f.Vertex(1, 2, 3);  // before any transform chunk: unchanged
    // The 2 in the last place makes w = 2, because the other entries of the fourth column are 0.
    // The translation 10, 20, 30 is therefore halved along with the scaled point.
    f.Transform(0, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 2});
    f.Vertex(1, 2, 3);  // (2 + 10, 4 + 20, 6 + 30) / 2
    const Om3Result r = ReadModel(f);
    ASSERT_EQ(r.result, 0);
    const auto figures = Figures(*r.doc);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].points[0], (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(figures[1].points[0], (std::array<double, 3>{6, 12, 18}));
}

TEST(Om3Read, MaterialGivesLayerAndNearestColour)
{
    Om3Bytes f;
    // The layer keeps its low byte and gains one: 0x104 gives 5, and 6 below gives 7.
    f.Material(0, 0, 0, 1, 0x104);
    f.Vertex(0, 0, 0);
    f.Material(0, 1.0f, 0.5f, 0.0f, 6);
    f.Vertex(1, 1, 1);
    const Om3Result r = ReadModel(f);
    ASSERT_EQ(r.result, 0);
    const Cgyz* a = r.doc->Records();
    EXPECT_EQ(PrimGetLayer(a), 5);
    EXPECT_EQ(PrimGetLayer(a + 1), 7);
    // 0.5 is scaled to 0.5 * 256 = 128, so this search uses the same colour as the reader did.
    const int orange = NearestColour(*r.doc, 255 | (128 << 8), 1, 256);
    EXPECT_EQ(PrimGetColor(a + 1), orange);
    // Flush sets the document's current attributes and does not restore them, so those of the last
    // group remain.
    EXPECT_EQ(r.doc->m_CurAttr.layer, 7);
    EXPECT_EQ(r.doc->m_CurAttr.color, orange);
}

TEST(Om3Read, DamageEndsTheReadWithWhatWasRead)
{
    {
        // A chunk of size 4 would never advance.
        Om3Bytes f;
        f.Material(0, 1, 1, 1);
        f.Vertex(1, 1, 1);
        f.Chunk(77, {}, 4);
        // This vertex lies beyond the chunk that ends the walk, so one point is expected, and the
        // result is still 0.
        f.Vertex(2, 2, 2);
        const Om3Result r = ReadModel(f);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(Figures(*r.doc).size(), 1u);
    }
    {
        // A triangle index outside the group: the faces before it stay.
        Om3Bytes f;
        f.Material(6, 1, 1, 1);
        for (int k = 0; k < 3; ++k) f.Vertex(k, 0, 0);
        f.Triangle(0, 1, 2);
        // The group has three vertices, so 99 is out of range. The loop stops here, and the valid
        // triangle after it makes no face.
        f.Triangle(0, 99, 2);
        f.Triangle(2, 1, 0);
        const Om3Result r = ReadModel(f);
        EXPECT_EQ(r.result, kOm3Damaged);
        EXPECT_EQ(Figures(*r.doc).size(), 1u);
    }
    {
        // w = 0 in the file's own transform.
        Om3Bytes f;
        f.Material(0, 1, 1, 1);
        f.Vertex(1, 1, 1);
        // The transform chunk first emits the point before it. The next vertex then divides 0 by
        // 0, and the NaN ends the read as damaged.
        f.Transform(0, std::vector<double>(16, 0.0));
        f.Vertex(1, 1, 1);
        const Om3Result r = ReadModel(f);
        EXPECT_EQ(r.result, kOm3Damaged);
        EXPECT_EQ(Figures(*r.doc).size(), 1u);
    }
    {
        // Short bodies and unknown chunks are passed over by their size.
        Om3Bytes f;
        f.Material(0, 1, 1, 1);
        // 20 bytes are fewer than the 80 a vertex needs, so no vertex is made. The 7-byte body
        // after it shows that chunks need no alignment.
        f.Chunk(2, std::vector<uint8_t>(20, 0));
        f.Chunk(12345, std::vector<uint8_t>(7, 1));
        f.Vertex(3, 3, 3);
        const Om3Result r = ReadModel(f);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(Figures(*r.doc).size(), 1u);
    }
}

TEST(Om3Read, TheDispatchOpensModelsAndRefusesDamagedOnes)
{
    ScratchFolder dir;
    Om3Bytes good;
    good.Material(5, 1, 0, 0);
    for (int k = 0; k < 4; ++k) good.Vertex(k, k % 2, 0);
    platform::test::write_text(dir / "good.om3", std::string(good.b.begin(), good.b.end()));
    Om3Bytes bad = good;
    // This chunk emits the copied fan before the bad group is read; the open must fail all the
    // same. Index 5 is outside that group's three vertices.
    bad.Material(6, 1, 1, 1);
    for (int k = 0; k < 3; ++k) bad.Vertex(k, 0, 0);
    bad.Triangle(0, 5, 1);
    platform::test::write_text(dir / "bad.om3", std::string(bad.b.begin(), bad.b.end()));
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument((dir / "good.om3").c_str()), 1);
    int faces = 0;
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
        faces += PrimType(doc->Records() + i) == kPrimPolyline3D;
    // Four vertices in mode 5 give the faces (0 1 2) and (0 2 3).
    EXPECT_EQ(faces, 2);
    EXPECT_EQ(doc->OnOpenDocument((dir / "bad.om3").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10001);
}

}  // namespace om3_read_test
