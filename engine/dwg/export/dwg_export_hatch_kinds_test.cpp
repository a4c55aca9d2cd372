// The hatches of extended polygons written from their hatch records (the
// setting that writes the drawing's own hatch packages in their place off),
// by the record's kind: kind 1 goes out as the hatch package the document
// builds (its generated lines and the polygon's outline, no hatch entity),
// kind 2 leaves the hatch out and keeps the outline, kind 0 is a hatch
// entity of its own pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/dwg/export/dwg_export_test_support.h"

namespace dwg_export_test {
namespace {

// A square 0..10 as an extended polygon linked to a hatch of the kind:
// kind 1 tiles of the pattern "Brick" (a stroke 1 long) 2 apart, any other
// kind one family of horizontal lines 1 apart from y = 0.5.  The hatch
// record's index.
int DwgHatchKindsSquare(CTovwinDoc& doc, int kind)
{
    std::vector<Cgyz> ring;
    PushLine(ring, 0, 0, 10, 0);
    PushLine(ring, 10, 0, 10, 10);
    PushLine(ring, 10, 10, 0, 10);
    PushLine(ring, 0, 10, 0, 0);
    std::vector<Cgyz> poly = Polyline(ring, true);
    Cgyz head = engine_test::Cell(kPrimExtPoly, static_cast<int>(poly.size()) + 1);
    SetCellU16(&head, 28, 7);
    poly.insert(poly.begin(), head);
    AddCells(doc, poly);
    std::vector<Cgyz> hatch;
    if (kind == 1) {
        Cgyz stroke = engine_test::Cell(kPrimLine);
        SetCellF64(&stroke, 32, 1.0);
        EXPECT_EQ(doc.RegisterHatchPatternDef(1, &stroke, "Brick", 0, 0), 1);
        hatch = {engine_test::Cell(kPrimHatch, 4), engine_test::Cell(76), engine_test::Cell(77), engine_test::Cell(78)};
        SetCellF64(&hatch[1], 32, 2.0);
        SetCellF64(&hatch[1], 48, 2.0);
        SetCellF64(&hatch[1], 56, 90);
        SetCellF64(&hatch[2], 16, 1);
        SetCellF64(&hatch[2], 24, 1);
        std::memcpy(CellBytes(&hatch[3]) + 16, "Brick", 5);
    } else {
        hatch = {engine_test::Cell(kPrimHatch, 2), engine_test::Cell(75)};
        SetCellF64(&hatch[1], 24, 0.5);
        SetCellF64(&hatch[1], 32, 1.0);
    }
    SetCellU8(&hatch[0], 16, static_cast<uint8_t>(kind));
    SetCellU16(&hatch[0], 18, 7);
    return AddCells(doc, hatch);
}

TEST(DwgExportHatchKinds, KindOneIsTheHatchPackagesLinesAndOutline)
{
    ScopedWriteProfile profile("bExplodeHatch=0\n");
    ExportRun run;
    const int hatch = DwgHatchKindsSquare(*run.doc, 1);
    const RecordArea package = run.doc->BuildHatchPackage(run.doc->Records(), run.doc->Records() + hatch);
    ASSERT_TRUE(package);
    int generated = 0;
    for (int i = 1; i < PrimCellCount(package.data()); i += PrimCellCount(package.data() + i))
        generated += PrimType(package.data() + i) == kPrimLine;
    ASSERT_GT(generated, 0);

    ASSERT_EQ(run.Run(), 1);
    EXPECT_TRUE(run.Model<OdDbHatch>().empty());
    const auto lines = run.Model<OdDbLine>();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(generated));
    for (const OdDbLine* l : lines) {
        EXPECT_GE(std::min(l->startPoint().x, l->endPoint().x), -1e-9);
        EXPECT_LE(std::max(l->startPoint().x, l->endPoint().x), 10 + 1e-9);
    }
    // The outline comes with the package once, not again by itself.
    EXPECT_EQ(run.Model<OdDbPolyline>().size(), 1u);
}

TEST(DwgExportHatchKinds, KindTwoKeepsTheOutlineAndKindZeroIsAHatchEntity)
{
    {
        ScopedWriteProfile profile("bExplodeHatch=0\n");
        ExportRun run;
        DwgHatchKindsSquare(*run.doc, 2);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_TRUE(run.Model<OdDbHatch>().empty());
        EXPECT_TRUE(run.Model<OdDbLine>().empty());
        EXPECT_EQ(run.Model<OdDbPolyline>().size(), 1u);
    }
    ScopedWriteProfile profile("bExplodeHatch=0\n");
    ExportRun run;
    DwgHatchKindsSquare(*run.doc, 0);
    ASSERT_EQ(run.Run(), 1);
    const auto hatches = run.Model<OdDbHatch>();
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0]->numLoops(), 1);
    EXPECT_TRUE(run.Model<OdDbLine>().empty());
}

}  // namespace
}  // namespace dwg_export_test
