// A mixed drawing written as SXF, checked through the file layer and read
// back through the engine's SXF import (the open dispatch's open_sxf).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"

namespace sxf_export_test {
namespace {

// The number of top-level records of each type.
std::map<int, int> SxfRtKinds(CTovwinDoc& doc)
{
    std::map<int, int> kinds;
    for (int i = 0; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255; i += PrimCellCount(doc.Records() + i))
        if (PrimIsDrawable(doc.Records() + i)) ++kinds[PrimType(doc.Records() + i)];
    return kinds;
}

TEST(SxfRoundTrip, AMixedDrawingReadsBackWithItsRecords)
{
    Folder folder;
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    doc->AddLine(0, 0, 1000, 500, 0, 0);
    doc->AddArc(2000, 2000, 300, 10, 200, 0, 0);
    doc->AddEllipse(4000, 2000, 400, 200, 30, 0, 0);
    AddText(*doc, "ABC", 100, 100);
    const int vertical = AddText(*doc, "縦", 300, 100);
    SetCellU8(doc->Records() + vertical, 77, 1);
    Cgyz l{};
    doc->MakeLine(&l, 0, 0, 100, 0, 0, 0);
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "W1", {l}));
    doc->AddBlockReference("W1", 500, 500, 0, 1, 1, 0);
    doc->AddBlockReference("W1", 900, 500, 0, 1, 1, 90);
    const ExportRun run = Export(*doc, folder, "mixed.sfc");
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(run.reportCount, 0);
    EXPECT_EQ(run.written.Count("LINE"), 2);  // the line and the block's line
    EXPECT_EQ(run.written.Count("ARC"), 1);
    EXPECT_EQ(run.written.Count("ELLIPSE"), 1);
    EXPECT_EQ(run.written.Count("TEXT"), 2);
    EXPECT_EQ(run.written.Count("SFIG_LOCATE"), 3);  // the blocks twice, the drawing once

    auto back = engine_test::NewDoc();
    ASSERT_EQ(OpenSxfDrawing(*back, folder.File("mixed.sfc").c_str(), 0), 1);
    std::map<int, int> kinds = SxfRtKinds(*back);
    EXPECT_GE(kinds[kPrimLine] + kinds[kPrimBlock], 2);
    EXPECT_EQ(kinds[kPrimArc], 1);
    EXPECT_EQ(kinds[kPrimEllipse], 1);
    EXPECT_EQ(kinds[kPrimText] + kinds[kPrimNumText], 2);
}

}  // namespace
}  // namespace sxf_export_test
