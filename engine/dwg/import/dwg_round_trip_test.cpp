// Drawings written by the export and read back by the import, and files
// of other programs read and written again: texts keep their sizes and
// faces, solids their colours, ordinate dimensions their points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/kit_palette.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/text_record_fields.h"
#include "platform/text/cp932.h"

namespace {

// A DXF text of its entities (with a layer FILL of colour 3) read into a
// fresh document; the import's result.
int roundtrip_import(dwg_import_test::ImportRun& in, const std::string& entities)
{
    const std::string dxf =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
        "0\nLAYER\n2\nFILL\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n" +
        entities + "0\nENDSEC\n0\nEOF\n";
    in.doc->InitLayoutLimits();
    in.doc->SetUpLayouts();
    in.dwg.Init(0);
    if (!in.dwg.ReadBytes(dxf.data(), dxf.size())) return -1;
    in.dwg.fileName = "Plan.dxf";
    in.reader.Bind(*in.doc, in.dwg);
    return in.reader.Import();
}

// A text record of the document with its height and character width; the
// face (UTF-8) of a system font when one is given.
int textrt_add(CTovwinDoc& doc, const std::string& utf8, double h, double w, const std::string& face = "",
               double spacing = 0)
{
    const int at = doc.m_nUsedCells;
    if (doc.AddText(platform::utf8_to_cp932(utf8).c_str(), 0, 0, 0, 0, 0, 0, 0) < 0) return -1;
    Cgyz* t = doc.Records() + at;
    SetCellF64(t, text_record::kHeight, h);
    SetCellF64(t, text_record::kWidth, w);
    SetCellF64(t, text_record::kSpacing, spacing);
    if (!face.empty()) {
        const std::string sjis = platform::utf8_to_cp932(face);
        std::memset(CellBytes(t) + text_record::kFontName, 0, 32);
        std::memcpy(CellBytes(t) + text_record::kFontName, sjis.data(), std::min<size_t>(sjis.size(), 31));
        SetCellU8(t, text_record::kFontType, 1);
    }
    return at;
}

std::string textrt_face(const Cgyz* rec)
{
    const char* f = reinterpret_cast<const char*>(CellBytes(rec) + text_record::kFontName);
    return platform::cp932_to_utf8(std::string(f, strnlen(f, 32)));
}

// The document's texts after the export, the DXF of the version, and the
// import into a fresh document.
struct TextRoundTrip {
    dwg_export_test::ScopedWriteProfile profile;
    dwg_export_test::ExportRun out;
    std::unique_ptr<dwg_import_test::ImportRun> back;
    std::vector<const Cgyz*> texts;
    bool Run(const char* version = "AC1015")
    {
        if (out.Run() != 1) return false;
        back = dwg_import_test::Import(out.db(), version);
        if (back->result != 1) return false;
        for (const Cgyz* h : dwg_import_test::Heads(*back->doc))
            if (CellU8(h, kCellType) == kPrimText) texts.push_back(h);
        return true;
    }
};

TEST(DwgTextRoundTrip, CharacterWidthAndHeightComeBack)
{
    struct Case {
        const char* text;
        double h, w;
        const char* face;
    } cases[] = {
        {"廊　下", 400, 400, ""},
        {"廊　下", 400, 300, ""},
        {"ABC", 2.5, 2.5, ""},
        {"廊　下", 400, 400, "ＭＳ ゴシック"},
        {"Plan", 3.5, 2.5, "ＭＳ ゴシック"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.face + " " + std::to_string(c.w));
        TextRoundTrip rt;
        ASSERT_GE(textrt_add(*rt.out.doc, c.text, c.h, c.w, c.face), 0);
        ASSERT_TRUE(rt.Run());
        ASSERT_EQ(rt.texts.size(), 1u);
        EXPECT_NEAR(CellF64(rt.texts[0], text_record::kHeight), c.h, 1e-6 * c.h);
        EXPECT_NEAR(CellF64(rt.texts[0], text_record::kWidth), c.w, 1e-6 * c.h);
        EXPECT_EQ(textrt_face(rt.texts[0]), c.face);
    }
}

// A TEXT has no spacing between characters: the export makes the text as
// long as the document's through its width factor, so the spacing comes
// back inside the character width (n w + (n - 1) g over n characters) and
// the text's length is kept.
TEST(DwgTextRoundTrip, SpacingComesBackInsideTheWidthAndTheLengthIsKept)
{
    TextRoundTrip rt;
    ASSERT_GE(textrt_add(*rt.out.doc, "廊　下", 400, 400, "", 50), 0);
    ASSERT_TRUE(rt.Run());
    ASSERT_EQ(rt.texts.size(), 1u);
    EXPECT_NEAR(CellF64(rt.texts[0], text_record::kHeight), 400, 1e-6);
    EXPECT_NEAR(CellF64(rt.texts[0], text_record::kWidth), (3 * 400 + 2 * 50) / 3.0, 1e-6);
    EXPECT_NEAR(CellF64(rt.texts[0], text_record::kSpacing), 0, 1e-9);
}

// A SOLID by layer comes in filled in its layer's colour (as its outline
// is drawn) and goes out as a solid hatch by layer again, not of the
// engine's colour 256; an own colour stays its own.
TEST(DwgSolidRoundTrip, ASolidKeepsItsColour)
{
    const std::string dxf =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
        "0\nLAYER\n2\nFILL\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nSOLID\n8\nFILL\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n5\n32\n0\n13\n10\n23\n5\n33\n0\n"
        "0\nSOLID\n8\nFILL\n62\n5\n10\n20\n20\n0\n30\n0\n11\n30\n21\n0\n31\n0\n12\n20\n22\n5\n32\n0\n13\n20\n23\n5\n33\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    dwg_export_test::ScopedWriteProfile profile;
    dwg_import_test::ImportRun in;
    in.doc->InitLayoutLimits();
    in.doc->SetUpLayouts();
    in.dwg.Init(0);
    ASSERT_EQ(in.dwg.ReadBytes(dxf.data(), dxf.size()), 1) << in.dwg.reason();
    in.dwg.fileName = "Plan.dxf";
    in.reader.Bind(*in.doc, in.dwg);
    ASSERT_EQ(in.reader.Import(), 1);
    const auto heads = dwg_import_test::Heads(*in.doc);
    ASSERT_EQ(heads.size(), 2u);
    for (const Cgyz* h : heads) EXPECT_EQ(PrimGetFillColor(h), CellU8(h, kCellColor));

    dwg_export_test::ExportRun out;
    std::swap(out.doc, in.doc);
    ASSERT_EQ(out.Run(), 1);
    const auto hatches = out.Model<OdDbHatch>();
    ASSERT_EQ(hatches.size(), 2u);
    EXPECT_EQ(hatches[0]->colorIndex(), 256);
    EXPECT_EQ(hatches[1]->colorIndex(), 5);
    std::swap(out.doc, in.doc);
}

// A DXF text of its entities (with the layer "0" of colour 7) imported,
// exported under the settings: the entities of the export's model space.
struct ColourRoundTrip {
    dwg_import_test::ImportRun in;
    dwg_export_test::ExportRun out;
    std::vector<OdDbEntity*> entities;
};

std::unique_ptr<ColourRoundTrip> colourrt_run(const std::string& entities)
{
    auto rt = std::make_unique<ColourRoundTrip>();
    const std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                            "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                            "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    rt->in.doc->InitLayoutLimits();
    rt->in.doc->SetUpLayouts();
    rt->in.dwg.Init(0);
    if (!rt->in.dwg.ReadBytes(dxf.data(), dxf.size())) return rt;
    rt->in.dwg.fileName = "Plan.dxf";
    rt->in.reader.Bind(*rt->in.doc, rt->in.dwg);
    if (rt->in.reader.Import() != 1) return rt;
    std::swap(rt->out.doc, rt->in.doc);
    const int result = rt->out.Run();
    std::swap(rt->out.doc, rt->in.doc);
    if (result == 1) rt->entities = rt->out.Model();
    return rt;
}

const char* const kColourRtSolid = "10\n0\n20\n5\n30\n0\n11\n5\n21\n5\n31\n0\n12\n0\n22\n10\n32\n0\n13\n5\n23\n10\n33\n0\n";

// With the export's by-layer colours ("bUseByLayerColor"), a line and a
// solid by layer on layer "0" go out by layer as on any other layer (the
// solid as its fill and its outline); a line of another colour keeps it.
TEST(DwgColourRoundTrip, ByLayerOnLayerZeroStaysByLayer)
{
    dwg_export_test::ScopedWriteProfile profile("bUseByLayerColor=1\n");
    const auto rt = colourrt_run(std::string("0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n") +
                                 "0\nSOLID\n8\n0\n" + kColourRtSolid +
                                 "0\nLINE\n8\n0\n62\n1\n10\n0\n20\n30\n30\n0\n11\n10\n21\n30\n31\n0\n");
    std::vector<std::string> seen;
    for (const OdDbEntity* e : rt->entities)
        seen.push_back(e->dxfName() + " " + kitUtf8(e->layer()) + " " + std::to_string(e->colorIndex()));
    const std::vector<std::string> want = {"LINE 0 256", "HATCH 0 256", "LWPOLYLINE 0 256", "LINE 0 1"};
    EXPECT_EQ(seen, want);
}

// A solid's true colour stays true in its fill, as a hatch's does (the
// outline, a record of the engine's colours, takes the nearest index;
// lines and circles have no place for one: their nearest index it is).
TEST(DwgColourRoundTrip, ASolidsTrueColourStaysInItsFill)
{
    dwg_export_test::ScopedWriteProfile profile("DwgVersion=5\n");
    const auto rt = colourrt_run(std::string("0\nSOLID\n8\n0\n420\n1318650\n") + kColourRtSolid);  // 0x141EFA
    ASSERT_EQ(rt->entities.size(), 2u);
    const auto* hatch = kitCast<OdDbHatch>(rt->entities[0]);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->trueColor(), 0x141EFA);
    EXPECT_EQ(rt->entities[1]->trueColor(), -1);
    EXPECT_EQ(rt->entities[1]->colorIndex(), kitNearestColorIndex(0x141EFA));
}

// Ordinate dimensions of x and of y (origin (1, 2)) keep their origin,
// feature and leader's end, their kind of measure and their text: the
// engine's record holds them, the written DXF gives them to ezdxf, and the
// import reads them back the same.
TEST(DwgOrdinateRoundTrip, OrdinatesKeepTheirPointsKindAndText)
{
    auto ordinate = [](int flags, double fx, double fy, double lx, double ly, double tx, double ty) {
        auto n = [](double v) { return std::to_string(v); };
        return "0\nDIMENSION\n8\nFILL\n2\n*D9\n10\n1\n20\n2\n30\n0\n11\n" + n(tx) + "\n21\n" + n(ty) +
               "\n31\n0\n70\n" + std::to_string(flags) + "\n1\n<>\n100\nAcDbOrdinateDimension\n13\n" + n(fx) +
               "\n23\n" + n(fy) + "\n33\n0\n14\n" + n(lx) + "\n24\n" + n(ly) + "\n34\n0\n";
    };
    dwg_export_test::ScopedWriteProfile profile;
    dwg_import_test::ImportRun in;
    ASSERT_EQ(roundtrip_import(in, ordinate(6 | 64, 31, 12, 31, 40, 31, 42) + ordinate(6, 21, 52, 60, 52, 63, 52)), 1);
    struct Want {
        double fx, fy, lx, ly;
        bool x;
    } want[] = {{31, 12, 31, 40, true}, {21, 52, 60, 52, false}};
    auto check_records = [&](const CTovwinDoc& doc, const char* when) {
        const auto heads = dwg_import_test::Heads(doc);
        ASSERT_EQ(heads.size(), 2u) << when;
        for (size_t k = 0; k < 2; ++k) {
            const Cgyz* d = heads[k];
            ASSERT_EQ(CellU8(d, kCellType), kPrimDimension) << when;
            EXPECT_EQ(CellU8(d, dimension_record::kKind), 7) << when;
            const DwgDimCells c = DwgScanDimension(d);
            ASSERT_GE(c.line, 0) << when;
            ASSERT_GE(c.arc, 0) << when;
            ASSERT_GE(c.text, 0) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.line, dimension_line_cell::kX1), want[k].fx) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.line, dimension_line_cell::kY1), want[k].fy) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.line, dimension_line_cell::kX2), want[k].lx) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.line, dimension_line_cell::kY2), want[k].ly) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.arc, dimension_arc_cell::kCenterX), 1) << when;
            EXPECT_DOUBLE_EQ(CellF64(d + c.arc, dimension_arc_cell::kCenterY), 2) << when;
            // The value measured from the origin: 30 along x, 50 along y.
            EXPECT_DOUBLE_EQ(std::fabs(CellF64(d + c.text, text_record::kNumber)), want[k].x ? 30 : 50) << when;
        }
    };
    check_records(*in.doc, "read");

    dwg_export_test::ExportRun out;
    std::swap(out.doc, in.doc);
    ASSERT_EQ(out.Run(), 1);
    std::swap(out.doc, in.doc);
    const auto dims = out.Model<OdDbOrdinateDimension>();
    ASSERT_EQ(dims.size(), 2u);
    const std::string dxf = out.Dxf();
    auto back = dwg_import_test::Import(out.db());
    ASSERT_EQ(back->result, 1);
    check_records(*back->doc, "read again");

    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    kit_oracle::Folder folder;
    const std::string file = folder.path + "/ordinates.dxf";
    kit_oracle::write_bytes(file, dxf);
    const std::string listing = folder.path + "/ordinates.txt";
    const std::string command = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/engine/dwg/import/testing/fidelity_oracle.py " + file + " > " + listing;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string got = kit_oracle::read_bytes(listing);
    EXPECT_NE(got.find("DIMENSION kind=6 xtype=1 origin=1,2 feature=31,12 leader=31,40 texts="), std::string::npos)
        << got;
    EXPECT_NE(got.find("DIMENSION kind=6 xtype=0 origin=1,2 feature=21,52 leader=60,52 texts="), std::string::npos)
        << got;
    // Each block shows the text the engine draws.
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 3) << got;
    for (const char* line : {"leader=31,40 texts=", "leader=60,52 texts="}) {
        const size_t at = got.find(line);
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(got[at + std::strlen(line)], ' ') << "no text in the block: " << got;
    }
}

// Angles between two lines, with the arc beyond the lines and on them,
// and an angle by three points come back from the DXF and DWG writers of
// every version with the arrow form they came in (an angle between two
// lines written as one by three points is one LibreCAD leaves out) and
// give the same records again.
std::unique_ptr<OdDbDatabase> anglert_drawing()
{
    auto db = kitCreateDatabase();
    const auto P = [](double x, double y) { return OdGePoint3d{x, y, 0}; };
    const double c = std::cos(3.14159265358979323846 / 4), s = std::sin(3.14159265358979323846 / 4);
    // The arc (radius 40) beyond both lines, then (radius 15) across them.
    for (const double r : {40.0, 15.0}) {
        const double x0 = r == 40 ? 0 : 100;
        auto* two = dwg_import_test::Add<OdDb2LineAngularDimension>(*db);
        two->setDefPoint(13, P(x0 + 10, 0));
        two->setDefPoint(14, P(x0 + 20, 0));
        two->setDefPoint(15, P(x0 + 10 * c, 10 * s));
        two->setDefPoint(10, P(x0 + 20 * c, 20 * s));
        two->setDefPoint(16, P(x0 + r * std::cos(0.4), r * std::sin(0.4)));
    }
    auto* three = dwg_import_test::Add<OdDb3PointAngularDimension>(*db);
    three->setDefPoint(15, P(200, 0));
    three->setDefPoint(13, P(210, 0));
    three->setDefPoint(14, P(200, 10));
    three->setDefPoint(10, P(200 + 5 * c, 5 * s));
    return db;
}

// The dimension records of a document, their numbers rounded to 1e-6.
std::string anglert_records(const CTovwinDoc& doc)
{
    std::string out;
    for (const Cgyz* h : dwg_import_test::Heads(doc)) {
        if (CellU8(h, kCellType) != kPrimDimension) continue;
        const DwgDimCells c = DwgScanDimension(h);
        char line[400];
        const auto at = [&](int cell, int offset) { return cell >= 0 ? std::round(CellF64(h + cell, offset) * 1e6) / 1e6 + 0.0 : -1; };
        std::snprintf(line, sizeof line, "kind=%d flags=%d A=(%g,%g) B=(%g,%g) E=(%g,%g) C=(%g,%g) D=(%g,%g)\n",
                      CellU8(h, dimension_record::kKind), CellU8(h, dimension_record::kFlags) & 0x1F,
                      at(c.line, dimension_line_cell::kX1), at(c.line, dimension_line_cell::kY1),
                      at(c.line, dimension_line_cell::kX2), at(c.line, dimension_line_cell::kY2),
                      at(c.arc, dimension_arc_cell::kCenterX), at(c.arc, dimension_arc_cell::kCenterY),
                      at(c.ext1, dimension_ext_cell::kX), at(c.ext1, dimension_ext_cell::kY),
                      at(c.ext2, dimension_ext_cell::kX), at(c.ext2, dimension_ext_cell::kY));
        out += line;
    }
    return out;
}

TEST(DwgAngleRoundTrip, AnAngleKeepsItsFormThroughEveryWriter)
{
    dwg_export_test::ScopedWriteProfile profile;
    auto first = dwg_import_test::Import(*anglert_drawing());
    ASSERT_EQ(first->result, 1);
    const std::string want = anglert_records(*first->doc);
    ASSERT_EQ(std::count(want.begin(), want.end(), '\n'), 3) << want;
    for (const char* version : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021"}) {
        for (const bool dwg : {false, true}) {
            SCOPED_TRACE(std::string(version) + (dwg ? " DWG" : " DXF"));
            dwg_export_test::ExportRun out;
            std::swap(out.doc, first->doc);
            const int result = out.Run();
            std::swap(out.doc, first->doc);
            ASSERT_EQ(result, 1);
            const std::string bytes = dwg ? kitWriteDwg(out.db(), version) : out.Dxf(version);
            const auto db = dwg ? kitReadDwg(bytes.data(), bytes.size()) : kitReadDxf(bytes.data(), bytes.size());
            std::vector<const OdDbEntity*> dims;
            for (const OdDbEntity* e : dwg_import_test::Model(*db)->entities())
                if (e->dxfName() == "DIMENSION") dims.push_back(e);
            ASSERT_EQ(dims.size(), 3u);
            EXPECT_TRUE(kitCast<OdDb2LineAngularDimension>(dims[0]));
            EXPECT_TRUE(kitCast<OdDb2LineAngularDimension>(dims[1]));
            EXPECT_TRUE(kitCast<OdDb3PointAngularDimension>(dims[2]));
            auto back = dwg_import_test::Import(*db);
            ASSERT_EQ(back->result, 1);
            EXPECT_EQ(anglert_records(*back->doc), want);
        }
    }
    // LibreCAD draws the angle whose arc lies beyond its lines (the file
    // holds nothing else).
    if (std::system("test -x /usr/bin/librecad && test -x /usr/bin/pdftoppm") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "librecad or pdftoppm is missing";
    kit_oracle::Folder folder;
    dwg_export_test::ExportRun out;
    {
        auto only = kitCreateDatabase();
        auto* two = dwg_import_test::Add<OdDb2LineAngularDimension>(*only);
        const auto drawing = anglert_drawing();
        const OdDbEntity* from = dwg_import_test::Model(*drawing)->entities()[0];
        for (int code : {13, 14, 15, 10, 16}) two->setDefPoint(code, from->point(code));
        auto in = dwg_import_test::Import(*only);
        ASSERT_EQ(in->result, 1);
        std::swap(out.doc, in->doc);
        ASSERT_EQ(out.Run(), 1);
        std::swap(out.doc, in->doc);
    }
    kit_oracle::write_bytes(folder.path + "/render.dxf", out.Dxf("AC1015"));
    const std::string command = "cd " + folder.path + " && QT_QPA_PLATFORM=offscreen HOME=" + folder.path +
                                " timeout 120 /usr/bin/librecad dxf2pdf -a -m -p 297x210 -o render.pdf render.dxf"
                                " >/dev/null 2>&1 && /usr/bin/pdftoppm -gray -r 20 render.pdf page >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string pgm = kit_oracle::read_bytes(folder.path + "/page-1.pgm");
    if (pgm.empty()) pgm = kit_oracle::read_bytes(folder.path + "/page-01.pgm");
    int width = 0, height = 0, maxval = 0, consumed = 0;
    ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maxval, &consumed), 3);
    int ink = 0;
    for (size_t k = static_cast<size_t>(consumed) + 1; k < pgm.size(); ++k)
        ink += static_cast<unsigned char>(pgm[k]) <= maxval * 3 / 4;
    EXPECT_GT(ink, 20);
}

// The parallelogram SOLID and the thick bar TRACE of a real R2000 drawing
// (skipped when the samples are absent) come in as closed polylines with
// their fill on, in their own colour (7, by layer 0), at their elevation:
// the import keeps the fill; a colour whose screen colour is the
// background's is the drawing's matter.
TEST(DwgSolidRoundTrip, TheSolidAndTraceOfARealDrawingComeInFilled)
{
    std::string path;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"})
        if (std::filesystem::exists(std::string(QV_SOURCE_DIR) + up + "/r2000_entities-2d.dwg"))
            path = std::string(QV_SOURCE_DIR) + up + "/r2000_entities-2d.dwg";
    if (path.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    dwg_export_test::ScopedWriteProfile profile;
    dwg_import_test::ImportRun in;
    in.doc->InitLayoutLimits();
    in.doc->SetUpLayouts();
    in.dwg.Init(0);
    ASSERT_EQ(in.dwg.ReadBytes(bytes.data(), bytes.size()), 1) << in.dwg.reason();
    in.dwg.fileName = "r2000_entities-2d.dwg";
    in.reader.Bind(*in.doc, in.dwg);
    ASSERT_EQ(in.reader.Import(), 1);
    int filled = 0;
    for (const Cgyz* h : dwg_import_test::Heads(*in.doc)) {
        if (CellU8(h, kCellType) != kPrimPolyline || !(CellU8(h, polyline_record::kFlags) & kFillOn)) continue;
        EXPECT_TRUE(CellU8(h, polyline_record::kFlags) & kPolyClosed);
        EXPECT_EQ(PrimCellCount(h), 5);
        EXPECT_EQ(PrimGetFillColor(h), CellU8(h, kCellColor));
        EXPECT_DOUBLE_EQ(CellF64(h, polyline_record::kZ), 2);
        ++filled;
    }
    EXPECT_EQ(filled, 2);  // the trace and the solid
}

}  // namespace
