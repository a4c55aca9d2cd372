// A mixed drawing written as SXF, checked through the file layer and read
// back through the engine's SXF import (the open dispatch's open_sxf).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "engine/records/layouts/record_layouts.h"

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

// The layer of every line record (packages entered), in array order.
std::vector<int> SxfRtLineLayers(CTovwinDoc& doc)
{
    std::vector<int> layers;
    for (int i = 0; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255;) {
        const Cgyz* r = doc.Records() + i;
        if (PrimType(r) == kPrimLine) layers.push_back(PrimGetLayer(r));
        i += PrimType(r) == kPrimPackage ? 1 : PrimCellCount(r);
    }
    return layers;
}

std::string SxfRtLayerName(CTovwinDoc& doc, int layer)
{
    return std::string(FixedText(doc.LayerEntry(layer) + layer_entry::kName, layer_entry::kNameBytes));
}

// Layer 0 (named "0", as a DXF or DWG drawing's layer 0 comes in) is
// written last, so its code follows the other layers'; read back it is
// layer 0 again, its name kept, beside a layer of another name.
TEST(SxfRoundTrip, LayerZeroComesBackAsLayerZero)
{
    Folder folder;
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    auto name = [&](int layer, const char* n) {
        std::memset(doc->LayerEntry(layer) + layer_entry::kName, 0, layer_entry::kNameBytes);
        std::memcpy(doc->LayerEntry(layer) + layer_entry::kName, n, std::strlen(n));
    };
    name(0, "0");
    name(3, "WALL");
    int at = doc->m_nUsedCells;
    doc->AddLine(0, 0, 1000, 0, 0, 0);
    PrimSetLayer(0, doc->Records() + at);
    at = doc->m_nUsedCells;
    doc->AddLine(0, 100, 1000, 100, 0, 0);
    PrimSetLayer(3, doc->Records() + at);
    const ExportRun run = Export(*doc, folder, "layers.sfc");
    ASSERT_EQ(run.result, 1) << run.error;

    auto back = engine_test::NewDoc();
    ASSERT_EQ(OpenSxfDrawing(*back, folder.File("layers.sfc").c_str(), 0), 1);
    const std::vector<int> layers = SxfRtLineLayers(*back);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(SxfRtLayerName(*back, layers[0]), "0");
    EXPECT_EQ(layers[0], 0);
    EXPECT_EQ(SxfRtLayerName(*back, layers[1]), "WALL");
    EXPECT_NE(layers[1], 0);
}

// The records of a type (packages entered), in array order.
std::vector<const Cgyz*> SxfRtRecords(CTovwinDoc& doc, int type)
{
    std::vector<const Cgyz*> out;
    for (int i = 0; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255;) {
        const Cgyz* r = doc.Records() + i;
        if (PrimType(r) == type) out.push_back(r);
        i += PrimType(r) == kPrimPackage ? 1 : PrimCellCount(r);
    }
    return out;
}

// A drawing whose paper does not start at the origin (as a DXF drawing's
// paper lies about its contents) comes back with its coordinates and its
// paper where they were, in both forms, at a scale and at 1:1.
TEST(SxfRoundTrip, TheDrawingKeepsItsPlaceAndItsPaper)
{
    struct Case {
        const char* file;
        double scale, paperLeft, paperBottom;
    };
    const Case cases[] = {
        {"placed.p21", 0.01, -28000.0, -19450.0},
        {"placed.sfc", 0.01, -28000.0, -19450.0},
        {"placed_one.sfc", 1.0, 150.0, -75.5},
        {"corner.p21", 0.02, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Folder folder;
        auto doc = engine_test::NewDoc();
        doc->m_dScale = c.scale;
        doc->m_dPaperLeft = c.paperLeft;
        doc->m_dPaperTop = c.paperBottom + doc->m_dPaperHeight / c.scale;
        doc->AddLine(1000, 2000, 3000, 2500, 0, 0);
        doc->AddCircle(500, 700, 100, 0, 0);
        const ExportRun run = Export(*doc, folder, c.file);
        ASSERT_EQ(run.result, 1) << run.error;

        auto back = engine_test::NewDoc();
        const bool p21 = std::string(c.file).find(".p21") != std::string::npos;
        ASSERT_EQ(OpenSxfDrawing(*back, folder.File(c.file).c_str(), p21 ? 1 : 0), 1);
        EXPECT_NEAR(back->m_dScale, c.scale, 1e-12);
        EXPECT_NEAR(back->m_dPaperLeft, c.paperLeft, 1e-4);
        EXPECT_NEAR(back->m_dPaperTop, doc->m_dPaperTop, 1e-4);
        const auto lines = SxfRtRecords(*back, kPrimLine);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(CellF64(lines[0], line_record::kStartX), 1000.0, 1e-4);
        EXPECT_NEAR(CellF64(lines[0], line_record::kStartY), 2000.0, 1e-4);
        EXPECT_NEAR(CellF64(lines[0], line_record::kEndX), 3000.0, 1e-4);
        EXPECT_NEAR(CellF64(lines[0], line_record::kEndY), 2500.0, 1e-4);
        const auto circles = SxfRtRecords(*back, kPrimCircle);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_NEAR(CellF64(circles[0], circle_record::kCenterX), 500.0, 1e-4);
        EXPECT_NEAR(CellF64(circles[0], circle_record::kCenterY), 700.0, 1e-4);
        EXPECT_NEAR(CellF64(circles[0], circle_record::kRadius), 100.0, 1e-4);
    }
}

}  // namespace
}  // namespace sxf_export_test
