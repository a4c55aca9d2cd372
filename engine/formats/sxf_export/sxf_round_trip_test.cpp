// A mixed drawing written as SXF, checked through the file layer and read
// back through the engine's SXF import (the open dispatch's open_sxf).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/text_record_strings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"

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

void SxfRtNameLayer(CTovwinDoc& doc, int layer, const char* name)
{
    std::memset(doc.LayerEntry(layer) + layer_entry::kName, 0, layer_entry::kNameBytes);
    std::memcpy(doc.LayerEntry(layer) + layer_entry::kName, name, std::strlen(name));
}

// Layer 0 (named "0", as a DXF or DWG drawing's layer 0 comes in) is
// written last, so its code follows the other layers'; read back it is
// layer 0 again, its name kept, beside a layer of another name.
TEST(SxfRoundTrip, LayerZeroComesBackAsLayerZero)
{
    Folder folder;
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    SxfRtNameLayer(*doc, 0, "0");
    SxfRtNameLayer(*doc, 3, "WALL");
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

// Layers without a name go out under their numbers and come back as the
// same layers without a name (a jww drawing's layers have none, and a DXF
// export names them "004" by their number again); named layers keep their
// names, a name of digits with leading zeros ("004") included, and a
// hidden layer stays hidden.
TEST(SxfRoundTrip, LayersKeepTheirNamesAndUnnamedLayersTheirNumbers)
{
    for (const char* file : {"layers.sfc", "layers.p21"}) {
        SCOPED_TRACE(file);
        Folder folder;
        auto doc = engine_test::NewDoc();
        doc->m_dScale = 0.01;
        for (int layer = 0; layer <= 256; ++layer) SxfRtNameLayer(*doc, layer, "");
        SxfRtNameLayer(*doc, 2, "004");
        SxfRtNameLayer(*doc, 7, "WALL");
        doc->LayerEntry(9)[layer_entry::kFlags] |= kLayerHidden;
        const int layers[] = {2, 4, 7, 9, 18};
        for (int k = 0; k < 5; ++k) {
            const int at = doc->m_nUsedCells;
            doc->AddLine(0, 100.0 * k, 1000, 100.0 * k, 0, 0);
            PrimSetLayer(layers[k], doc->Records() + at);
        }
        const ExportRun run = Export(*doc, folder, file);
        ASSERT_EQ(run.result, 1) << run.error;

        auto back = engine_test::NewDoc();
        ASSERT_EQ(OpenSxfDrawing(*back, folder.File(file).c_str(), std::string(file).find("p21") != std::string::npos),
                  1);
        const std::vector<int> read = SxfRtLineLayers(*back);
        ASSERT_EQ(read.size(), 5u);
        std::map<std::string, int> byName;
        for (int layer : read) byName[SxfRtLayerName(*back, layer)] = layer;
        EXPECT_EQ(byName.count("004"), 1u);
        EXPECT_EQ(byName.count("WALL"), 1u);
        for (int unnamed : {4, 9, 18}) {
            EXPECT_NE(std::find(read.begin(), read.end(), unnamed), read.end()) << unnamed;
            EXPECT_EQ(SxfRtLayerName(*back, unnamed), "") << unnamed;
        }
        EXPECT_NE(back->LayerEntry(9)[layer_entry::kFlags] & kLayerHidden, 0);
    }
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

// What must come back of a record: its type, its layer, whether it is
// filled, and its defining numbers.
struct SxfRtShape {
    int type = 0;
    int layer = 0;
    bool filled = false;
    std::vector<double> values;
    std::string text;
};

SxfRtShape SxfRtShapeOf(CTovwinDoc& doc, const Cgyz* r)
{
    SxfRtShape s;
    s.type = PrimType(r);
    s.layer = PrimGetLayer(r);
    int rgb = 0;
    s.filled = PrimGetFill(r, &rgb) != 0;
    auto add = [&](std::initializer_list<int> offsets) {
        for (int off : offsets) s.values.push_back(CellF64(r, off));
    };
    switch (s.type) {
    case kPrimPoint: add({point_record::kX, point_record::kY}); break;
    case kPrimLine: add({line_record::kStartX, line_record::kStartY, line_record::kEndX, line_record::kEndY}); break;
    case kPrimCircle: add({circle_record::kCenterX, circle_record::kCenterY, circle_record::kRadius}); break;
    case kPrimArc:
        add({arc_record::kCenterX, arc_record::kCenterY, arc_record::kRadius, arc_record::kStartAngle,
             arc_record::kEndAngle});
        break;
    case kPrimEllipse:
        add({ellipse_record::kCenterX, ellipse_record::kCenterY, ellipse_record::kRadiusX, ellipse_record::kRadiusY,
             ellipse_record::kRotation});
        break;
    case kPrimEArc:
        add({ellipse_record::kCenterX, ellipse_record::kCenterY, ellipse_record::kRadiusX, ellipse_record::kRadiusY,
             ellipse_record::kRotation, ellipse_record::kStartAngle, ellipse_record::kEndAngle});
        break;
    case kPrimPolyline:
        for (int k = 1; k < PrimCellCount(r); ++k)
            s.values.insert(s.values.end(), {CellF64(r + k, line_record::kStartX), CellF64(r + k, line_record::kStartY),
                                             CellF64(r + k, line_record::kEndX), CellF64(r + k, line_record::kEndY)});
        break;
    case kPrimExtPoly:
        // The loops' edges: lines by their ends, arcs by centre, radius and angles.
        for (int k = 1; k < PrimCellCount(r);) {
            const Cgyz* c = r + k;
            if (PrimType(c) == kPrimLine)
                s.values.insert(s.values.end(), {CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY),
                                                 CellF64(c, line_record::kEndX), CellF64(c, line_record::kEndY)});
            else if (PrimType(c) == kPrimArc)
                s.values.insert(s.values.end(), {CellF64(c, arc_record::kCenterX), CellF64(c, arc_record::kCenterY),
                                                 CellF64(c, arc_record::kRadius), CellF64(c, arc_record::kStartAngle),
                                                 CellF64(c, arc_record::kEndAngle)});
            k += PrimType(c) == kPrimPolyline ? 1 : std::max(1, static_cast<int>(PrimCellCount(c)));
        }
        break;
    case kPrimDimension:
        // Its text: the number record among its cells.
        for (int k = 1; k < PrimCellCount(r); ++k)
            if (PrimType(r + k) == kPrimNumText) {
                s.values.insert(s.values.end(), {CellF64(r + k, text_record::kBaseX), CellF64(r + k, text_record::kBaseY),
                                                 CellF64(r + k, text_record::kAngle)});
                GetTextRecordString(r + k, s.text, true);
            }
        break;
    case kPrimImage:
        // The size drawn: the picture's size times its factors.
        add({image_record::kBaseX, image_record::kBaseY});
        s.values.push_back(CellF64(r, image_record::kWidth) * CellF64(r, image_record::kScaleX));
        s.values.push_back(CellF64(r, image_record::kHeight) * CellF64(r, image_record::kScaleY));
        add({image_record::kRotation});
        break;
    case kPrimNumText:
    case kPrimText:
        add({text_record::kBaseX, text_record::kBaseY, text_record::kHeight, text_record::kAngle});
        GetTextRecordString(r, s.text, true);
        break;
    case kPrimBlock: {
        add({block_record::kBaseX, block_record::kBaseY, block_record::kScaleX, block_record::kScaleY,
             block_record::kRotation});
        char name[kLongNameBufferBytes] = {};
        if (doc.GetRecordLongName(r, name)) s.text = name;
        break;
    }
    default: break;
    }
    return s;
}

// The records from first on, packages entered; a block reference's
// package of its expanded records (which the engine keeps beside every
// reference it reads) stepped over whole.
std::vector<SxfRtShape> SxfRtShapes(CTovwinDoc& doc, int first = 0)
{
    std::vector<SxfRtShape> out;
    for (int i = first; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255;) {
        const Cgyz* r = doc.Records() + i;
        const int n = std::max(1, static_cast<int>(PrimCellCount(r)));
        if (PrimType(r) == kPrimPackage) {
            i += CellU8(r, package_record::kKind) == kPackageBlock ? n : 1;
            continue;
        }
        if (PrimIsDrawable(r)) out.push_back(SxfRtShapeOf(doc, r));
        i += n;
    }
    return out;
}

// A square 0..1000 as an extended polygon linked to a hatch of the kind
// (0 a family of horizontal lines 100 apart), with the hatch's package.
void SxfRtHatchedSquare(CTovwinDoc& doc, int kind)
{
    const double xs[5] = {0, 1000, 1000, 0, 0}, ys[5] = {0, 0, 1000, 1000, 0};
    std::vector<Cgyz> poly(7);
    poly.resize(static_cast<size_t>(doc.MakePolyline(poly.data(), 5, xs, ys, 0, 1, 0, 0, 0)));
    Cgyz head = engine_test::Cell(kPrimExtPoly, static_cast<int>(poly.size()) + 1);
    SetCellU16(&head, extpoly_record::kHatchNo, 7);
    SetCellU16(&head, extpoly_record::kKey, 1);
    poly.insert(poly.begin(), head);
    doc.ApplyCurrentAttribute(&poly[0]);
    engine_test::Append(doc, poly);
    std::vector<Cgyz> hatch = {engine_test::Cell(kPrimHatch, 2), engine_test::Cell(75)};
    SetCellF64(&hatch[1], 24, 50);
    SetCellF64(&hatch[1], 32, 100);
    SetCellU8(&hatch[0], hatch_record::kFillKind, static_cast<std::uint8_t>(kind));
    SetCellU16(&hatch[0], 18, 7);
    doc.ApplyCurrentAttribute(&hatch[0]);
    const int h = doc.m_nUsedCells;
    engine_test::Append(doc, hatch);
    // The hatch's lines, as the drawing keeps them beside it.
    EXPECT_GT(doc.AppendHatchPackage(h - static_cast<int>(poly.size()), h), 0);
}

// A picture of a small bitmap (written once into the temporary folder) at
// (x, y), its natural size times the factors, turned by the angle.
int SxfRtAddImage(CTovwinDoc& doc, double x, double y, double widthFactor, double heightFactor, double angle,
                  int bits)
{
    const std::string bitmap = ::testing::TempDir() + "sxf_round_trip_picture" + std::to_string(bits) + (bits == 1 ? ".tif" : ".bmp");
    {
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        b.CreateBlank(&dc, 20, 10, bits, 0, 0, 0, 0, 0);
        b.WriteFile(bitmap);
    }
    const std::string stored = platform::to_stored_path(bitmap);
    return doc.AddImage(nullptr, stored.c_str(), 0, 0, 0, 0, x, y, 0.0, widthFactor, heightFactor, angle, 0.f, 0.f,
                        0.f, 0.f);
}

// Every record kind the export writes as an SXF feature of its own comes
// back field by field through both forms, at a scale and at 1:1; where
// the file form changes a record on purpose, the case says how.
TEST(SxfRoundTrip, EveryRecordKindComesBackFieldByField)
{
    struct Case {
        const char* name;
        std::function<void(CTovwinDoc&)> build;
        // What the file form makes of the records; by default the records as built.
        std::function<void(std::vector<SxfRtShape>&)> expect;
    };
    const Case cases[] = {
        {"line", [](CTovwinDoc& d) { d.AddLine(100, 200, 3000, 2500, 0, 0); }, nullptr},
        {"arc", [](CTovwinDoc& d) { d.AddArc(500, 600, 250, 30, 200, 0, 0); }, nullptr},
        {"circle", [](CTovwinDoc& d) { d.AddCircle(500, 600, 250, 0, 0); }, nullptr},
        {"ellipse", [](CTovwinDoc& d) { d.AddEllipse(500, 600, 250, 100, 30, 0, 0); }, nullptr},
        {"elliptic arc", [](CTovwinDoc& d) { d.AddEllipticArc(500, 600, 250, 100, 30, 10, 120, 0, 0); }, nullptr},
        {"open polyline",
         [](CTovwinDoc& d) {
             const double xs[3] = {0, 1000, 1000}, ys[3] = {0, 0, 800};
             Cgyz cells[4] = {};
             const int n = d.MakePolyline(cells, 3, xs, ys, 0, 0, 0, 0, 0);
             d.AppendRecords(n, cells);
         },
         nullptr},
        {"filled circle",
         [](CTovwinDoc& d) {
             const int i = d.AddCircle(500, 600, 250, 0, 0);
             PrimSetFillColor(d.Records() + i, 3, 0);
         },
         // A fill is a colour fill over its boundary's composite curve, read
         // back as an extended polygon of that curve's loop.
         [](std::vector<SxfRtShape>& want) {
             want[0].type = kPrimExtPoly;
             want[0].values = {500, 600, 250, 0, 180, 500, 600, 250, 180, 0};
         }},
        {"filled closed polyline",
         [](CTovwinDoc& d) {
             const double xs[5] = {0, 1000, 1000, 0, 0}, ys[5] = {0, 0, 800, 800, 0};
             Cgyz cells[6] = {};
             const int n = d.MakePolyline(cells, 5, xs, ys, 0, 1, 0, 0, 0);
             PrimSetFillColor(cells, 4, 0);
             d.AppendRecords(n, cells);
         },
         // The same: an extended polygon whose loop holds the polyline's edges.
         [](std::vector<SxfRtShape>& want) { want[0].type = kPrimExtPoly; }},
        {"point", [](CTovwinDoc& d) { d.AddPoint(300, 400, 0, 0); }, nullptr},
        {"block reference",
         [](CTovwinDoc& d) {
             Cgyz l{};
             d.MakeLine(&l, 0, 0, 100, 0, 0, 0);
             ASSERT_TRUE(engine_test::DefineBlock(d, "W1", {l}));
             d.AddBlockReference("W1", 500, 700, 0, 2, 2, 30);
         },
         nullptr},
        {"text",
         [](CTovwinDoc& d) {
             const int i = AddText(d, "ABC", 100, 100);
             SetCellF64(d.Records() + i, text_record::kAngle, 30.0);
         },
         nullptr},
        {"dimension",
         [](CTovwinDoc& d) {
             DimensionBuilderValues v;
             v.kind = 2;
             v.x1 = 0, v.y1 = 200, v.x2 = 1000, v.y2 = 200;
             v.ex1 = 0, v.ey1 = 300, v.ex2 = 1000, v.ey2 = 300;
             v.arrowSizes[0] = v.arrowSizes[2] = 2.5, v.arrowSizes[1] = v.arrowSizes[3] = 7.5;
             v.value = 1000;
             EXPECT_GE(d.AddDimension(v, 1), 0);
             // Its text 250 high, in the record and in the package (a text
             // of no size is written hidden).
             for (int i = 0; i < d.m_nUsedCells; ++i)
                 if (PrimType(d.Records() + i) == kPrimNumText) {
                     SetCellF64(d.Records() + i, text_record::kHeight, 250);
                     SetCellF64(d.Records() + i, text_record::kWidth, 250);
                 }
         },
         // The dimension comes back with its text, and the package of what
         // it shows made again.
         nullptr},
        // A hatch of line families comes back with its polygon, and the
        // hatch's lines made again beside it.
        {"line hatch", [](CTovwinDoc& d) { SxfRtHatchedSquare(d, 0); }, nullptr},
        // The one picture an SXF file carries is a bilevel TIFF picture: it
        // comes back in its place and size; any other is left out.
        {"bilevel image", [](CTovwinDoc& d) { SxfRtAddImage(d, 400, 600, 3, 2, 0, 1); }, nullptr},
        {"colour image",
         [](CTovwinDoc& d) {
             d.AddLine(100, 200, 3000, 2500, 0, 0);
             SxfRtAddImage(d, 400, 600, 3, 2, 0, 24);
         },
         [](std::vector<SxfRtShape>& want) { want.pop_back(); }},
    };
    struct Form {
        const char* file;
        double scale;
    };
    for (const Form form : {Form{"kinds.sfc", 0.01}, Form{"kinds.p21", 0.01}, Form{"kinds.sfc", 1.0}, Form{"kinds.p21", 1.0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + form.file + " at 1:" + std::to_string(static_cast<int>(1 / form.scale)));
            Folder folder;
            auto doc = engine_test::NewDoc();
            doc->m_dScale = form.scale;
            doc->m_dPaperLeft = -1000;
            doc->m_dPaperTop = -500 + doc->m_dPaperHeight / form.scale;
            const int first = doc->m_nUsedCells;
            c.build(*doc);
            std::vector<SxfRtShape> want = SxfRtShapes(*doc, first);
            if (c.expect) c.expect(want);
            const ExportRun run = Export(*doc, folder, form.file);
            ASSERT_EQ(run.result, 1) << run.error;
            auto back = engine_test::NewDoc();
            const bool p21 = std::string(form.file).find(".p21") != std::string::npos;
            ASSERT_EQ(OpenSxfDrawing(*back, folder.File(form.file).c_str(), p21 ? 1 : 0), 1);
            const std::vector<SxfRtShape> got = SxfRtShapes(*back);
            std::string kinds;
            for (const SxfRtShape& g : got) kinds += std::to_string(g.type) + " " + g.text + ";";
            ASSERT_EQ(got.size(), want.size()) << kinds;
            for (std::size_t k = 0; k < want.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(got[k].type, want[k].type);
                EXPECT_EQ(got[k].layer, want[k].layer);
                EXPECT_EQ(got[k].filled, want[k].filled);
                EXPECT_EQ(got[k].text, want[k].text);
                ASSERT_EQ(got[k].values.size(), want[k].values.size());
                for (std::size_t v = 0; v < want[k].values.size(); ++v)
                    EXPECT_NEAR(got[k].values[v], want[k].values[v], 1e-4) << "value " << v;
            }
        }
    }
}

}  // namespace
}  // namespace sxf_export_test
