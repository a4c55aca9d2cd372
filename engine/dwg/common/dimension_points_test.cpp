// The definition points a DXF file gave its dimensions, kept with the
// engine's records: written again as they came, moved and turned with a
// record that is moved and turned, and left to the record's own points
// when the record was changed so that they no longer give it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/dwg/common/dimension_points.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// A rotated dimension whose 10 lies at the first extension line, a
// two-line angle whose lines run past the arc and stop short of it, a
// three-point angle whose first point is the arc's end.
constexpr char kDimPointsEntities[] =
    "0\nDIMENSION\n8\n0\n100\nAcDbEntity\n100\nAcDbDimension\n10\n0\n20\n20\n30\n0\n11\n30\n21\n21\n31\n0\n70\n32\n"
    "3\nStandard\n100\nAcDbAlignedDimension\n13\n0\n23\n0\n33\n0\n14\n60\n24\n0\n34\n0\n50\n0\n"
    "100\nAcDbRotatedDimension\n"
    "0\nDIMENSION\n8\n0\n100\nAcDbEntity\n100\nAcDbDimension\n10\n20\n20\n20\n30\n0\n11\n40\n21\n15\n31\n0\n70\n34\n"
    "3\nStandard\n100\nAcDb2LineAngularDimension\n13\n10\n23\n0\n33\n0\n14\n50\n24\n0\n34\n0\n15\n0\n25\n0\n35\n0\n"
    "16\n40\n26\n20\n36\n0\n"
    "0\nDIMENSION\n8\n0\n100\nAcDbEntity\n100\nAcDbDimension\n10\n25\n20\n15\n30\n0\n11\n25\n21\n15\n31\n0\n70\n37\n"
    "3\nStandard\n100\nAcDb3PointAngularDimension\n13\n5\n23\n45\n33\n0\n14\n45\n24\n5\n34\n0\n15\n5\n25\n5\n35\n0\n";

struct DimPointsWant {
    int codes[5];
    double p[5][2];
};

// The file's points of each dimension, in order.
const DimPointsWant kDimPointsFile[] = {
    {{10, 13, 14, 0, 0}, {{0, 20}, {0, 0}, {60, 0}}},
    {{10, 13, 14, 15, 16}, {{20, 20}, {10, 0}, {50, 0}, {0, 0}, {40, 20}}},
    {{10, 13, 14, 15, 0}, {{25, 15}, {5, 45}, {45, 5}, {5, 5}}},
};

std::unique_ptr<dwg_import_test::ImportRun> DimPointsImport()
{
    auto in = std::make_unique<dwg_import_test::ImportRun>();
    const std::string dxf = std::string("0\nSECTION\n2\nENTITIES\n") + kDimPointsEntities + "0\nENDSEC\n0\nEOF\n";
    in->doc->InitLayoutLimits();
    in->doc->SetUpLayouts();
    in->dwg.Init(0);
    if (!in->dwg.ReadBytes(dxf.data(), dxf.size())) return in;
    in->dwg.fileName = "Plan.dxf";
    in->reader.Bind(*in->doc, in->dwg);
    in->result = in->reader.Import();
    return in;
}

std::vector<Cgyz*> DimPointsRecords(CTovwinDoc& doc)
{
    std::vector<Cgyz*> dims;
    for (const Cgyz* h : dwg_import_test::Heads(doc))
        if (CellU8(h, kCellType) == kPrimDimension) dims.push_back(const_cast<Cgyz*>(h));
    return dims;
}

// The dimensions the export writes of the document.
std::vector<OdDbDimension*> DimPointsExport(dwg_export_test::ExportRun& out, std::unique_ptr<CTovwinDoc>& doc)
{
    std::swap(out.doc, doc);
    EXPECT_EQ(out.Run(), 1);
    std::swap(out.doc, doc);
    std::vector<OdDbDimension*> dims;
    for (OdDbEntity* e : out.Model())
        if (auto* d = kitCast<OdDbDimension>(e)) dims.push_back(d);
    return dims;
}

TEST(DwgDimensionPoints, KeptPointsGoOutAsTheyCameMovedAndTurnedWithTheirRecord)
{
    dwg_export_test::ScopedWriteProfile profile;
    struct Case {
        const char* what;
        double dx, dy, turn;  // moved by (dx, dy) after turning about (0, 0)
    };
    const Case cases[] = {{"as it came", 0, 0, 0}, {"moved and turned", 100, 50, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = DimPointsImport();
        ASSERT_EQ(in->result, 1);
        std::vector<Cgyz*> dims = DimPointsRecords(*in->doc);
        ASSERT_EQ(dims.size(), 3u);
        for (Cgyz* d : dims) {
            if (c.turn != 0) PrimArrayRotateDeg(d, PrimCellCount(d), 0, 0, 0, c.turn);
            if (c.dx != 0 || c.dy != 0) PrimArrayMove(d, PrimCellCount(d), c.dx, c.dy, 0);
        }
        dwg_export_test::ExportRun out;
        const std::vector<OdDbDimension*> written = DimPointsExport(out, in->doc);
        ASSERT_EQ(written.size(), 3u);
        const double a = c.turn * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);
        for (size_t k = 0; k < 3; ++k)
            for (int i = 0; i < 5 && kDimPointsFile[k].codes[i]; ++i) {
                const int code = kDimPointsFile[k].codes[i];
                const double x = kDimPointsFile[k].p[i][0], y = kDimPointsFile[k].p[i][1];
                const OdGePoint3d p = written[k]->point(code);
                EXPECT_NEAR(p.x, cs * x - sn * y + c.dx, 1e-9) << "dimension " << k << " point " << code;
                EXPECT_NEAR(p.y, sn * x + cs * y + c.dy, 1e-9) << "dimension " << k << " point " << code;
            }
    }
}

TEST(DwgDimensionPoints, ARecordChangedSinceGoesOutByItsOwnPoints)
{
    dwg_export_test::ScopedWriteProfile profile;
    auto in = DimPointsImport();
    ASSERT_EQ(in->result, 1);
    std::vector<Cgyz*> dims = DimPointsRecords(*in->doc);
    ASSERT_EQ(dims.size(), 3u);
    // The two-line angle's arc drawn at radius 30 about its vertex (0, 0):
    // the file's arc point no longer lies on it.
    Cgyz* two = dims[1];
    Cgyz *line = nullptr, *arc = nullptr;
    for (int i = 1; i < PrimCellCount(two); ++i) {
        if (CellU8(two + i, kCellType) == kKindDimLine && !line) line = two + i;
        if (CellU8(two + i, kCellType) == kKindDimArc && !arc) arc = two + i;
    }
    ASSERT_TRUE(line && arc);
    const double r0 = CellF64(arc, dimension_arc_cell::kRadius);
    for (int off : {16, 32}) {
        SetCellF64(line, off, CellF64(line, off) * 30 / r0);
        SetCellF64(line, off + 8, CellF64(line, off + 8) * 30 / r0);
    }
    SetCellF64(arc, dimension_arc_cell::kRadius, 30);
    DwgDimDefinition kept;
    EXPECT_TRUE(DwgKeptDimensionPoints(dims[0], 0, &kept));
    EXPECT_FALSE(DwgKeptDimensionPoints(two, 2, &kept));
    dwg_export_test::ExportRun out;
    const std::vector<OdDbDimension*> written = DimPointsExport(out, in->doc);
    ASSERT_EQ(written.size(), 3u);
    const OdGePoint3d p16 = written[1]->point(16);
    EXPECT_NEAR(std::hypot(p16.x, p16.y), 30, 1e-9);
    // A dimension made here keeps nothing.
    Cgyz made[64] = {};
    DimensionBuilderValues v;
    v.kind = 2, v.x2 = 10, v.ex2 = 10, v.ey1 = -5, v.ey2 = -5;
    ASSERT_GT(out.doc->MakeDimension(made, 64, v), 0);
    EXPECT_FALSE(DwgKeptDimensionPoints(made, 0, &kept));
}

}  // namespace
