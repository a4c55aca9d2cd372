// The export against its oracles: a drawing of every kind the export
// writes, saved in the seven versions, passes ezdxf's audit with no errors
// and no fixes; read back through the engine's own import it gives its
// geometry, layers and colours again.  Skipped without python3-ezdxf
// (the import part runs always).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cmake/test_needs.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"

namespace {

using namespace dwg_export_test;

// Every kind of record the export writes.
void exportoracle_fill(CTovwinDoc& doc)
{
    // Entry 3 has colour 2 while the records below are drawn in colour 3, so a colour wrongly
    // taken from the layer would show in the import test.
    SetFixedText(doc.LayerEntry(3) + layer_entry::kName, layer_entry::kNameBytes, "WALL");
    StoreI16LE(doc.LayerEntry(3) + layer_entry::kColor, 2);
    SetFixedText(doc.LayerEntry(4) + layer_entry::kName, layer_entry::kNameBytes, "\x95\xc7");  // 壁
    // The current layer and colour are set before the curves are added: the import test expects
    // its first line on WALL in colour 3.
    doc.m_CurAttr.layer = 3;
    doc.m_CurAttr.color = 3;
    AddCurvesOfEachKind(doc);
    AddPolylinesTextsAndFills(doc, true);
    AddHatchedSquare(doc, 60, 11);
    AddHatchedSquare(doc, 80, 12);
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 32, 3);
    engine_test::DefineBlock(doc, "Door", {line});
    // Placed at (5, 90) with scale 2 and rotation 30, which the geometry test finds again as
    // "INSERT Door 5 90 2 30". The block has to be defined before this call names it.
    doc.AddBlockReference("Door", 5, 90, 0, 2, 2, 30);
}

// Each version gets a document and an export of its own, and only its DXF file is kept. The audit
// then takes all seven files in one call and its answers are looked up by path.
TEST(DwgExportOracle, EveryVersionPassesTheAudit)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    ScopedWriteProfile profile("bExplodeHatch=0\nbUseNearestColor=0\n");
    kit_oracle::Folder folder;
    std::vector<std::string> files;
    // The order matters: the index is also the DwgVersion value of the profile, so 4 must stay
    // AC1015 and 6 AC1021.
    const char* versions[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
    for (int v = 0; v < 7; ++v) {
        // Repeats the two outer settings next to the version, so the profile of each run names all
        // three.
        ScopedWriteProfile versioned("bExplodeHatch=0\nbUseNearestColor=0\nDwgVersion=" + std::to_string(v) + "\n");
        ExportRun run;
        exportoracle_fill(*run.doc);
        ASSERT_EQ(run.Run(), 1) << v;
        const std::string path = folder.path + "/export_" + versions[v] + ".dxf";
        kit_oracle::write_bytes(path, run.Dxf(versions[v]));
        files.push_back(path);
        // Looks at the hatches in the database of the AC1015 run, not in the file. Group code 2 of
        // a hatch is its pattern name, and each of the three names must occur exactly once.
        if (v == 4) {
            const auto hatches = run.Model<OdDbHatch>();
            std::vector<std::string> names;
            for (OdDbHatch* h : hatches) names.push_back(kitUtf8(h->text(2)));
            EXPECT_EQ(std::count(names.begin(), names.end(), "HATCH-0"), 1);
            EXPECT_EQ(std::count(names.begin(), names.end(), "HATCH-1"), 1);
            EXPECT_EQ(std::count(names.begin(), names.end(), "SOLID"), 1);
        }
    }
    const auto audits = kit_oracle::run(folder.path, "audit", files);
    // Guards the lookups below, since at() throws for a path that has no answer.
    ASSERT_EQ(audits.size(), files.size());
    for (const std::string& f : files) {
        const std::string& part = audits.at(f);
        // Starting at -1 makes an answer that does not parse fail: sscanf then leaves the values
        // alone, and -1 is not the 0 expected.
        int errors = -1, fixes = -1;
        std::sscanf(part.c_str(), "audit %d %d", &errors, &fixes);
        EXPECT_EQ(errors, 0) << f << "\n" << part.substr(0, 400);
        EXPECT_EQ(fixes, 0) << f << "\n" << part.substr(0, 400);
    }
}

// A round trip in memory: the fixture is exported to AC1015 bytes, which are parsed into a CDwgDoc
// and imported into a second, fresh document. All checks are made on that second document.
TEST(DwgExportOracle, TheImportReadsTheDrawingBack)
{
    ScopedWriteProfile profile("bUseNearestColor=0\nbTextHeightFromTable=0\nbTextWidthFromTable=0\n");
    ExportRun run;
    exportoracle_fill(*run.doc);
    ASSERT_EQ(run.Run(), 1);
    const std::string bytes = run.Dxf("AC1015");
    auto back = engine_test::NewDoc();
    back->InitLayoutLimits();
    back->SetUpLayouts();
    CDwgDoc dwg;
    dwg.Init(0);
    ASSERT_EQ(dwg.ReadBytes(bytes.data(), bytes.size()), 1) << dwg.reason();
    // The drawing came from bytes and not from a path, so the name is given by hand before the
    // import runs.
    dwg.fileName = "Back.dxf";
    CDwgRead reader;
    reader.Bind(*back, dwg);
    ASSERT_EQ(reader.Import(), 1);
    // Closed before the checks, which read nothing but the imported document.
    dwg.Close();
    const auto heads = dwg_import_test::Heads(*back);
    // Only the first record of each kind is kept. The fixture adds its curves before the
    // polylines, texts and hatches, so a new line, circle or arc put ahead of them would change
    // the values expected below.
    const Cgyz *line = nullptr, *circle = nullptr, *arc = nullptr;
    for (const Cgyz* h : heads) {
        const int t = CellU8(h, kCellType);
        if (t == kPrimLine && !line) line = h;
        if (t == kPrimCircle && !circle) circle = h;
        if (t == kPrimArc && !arc) arc = h;
    }
    ASSERT_TRUE(line && circle && arc);
    // Field 32 is the one that gives the fixture's door line its length.
    EXPECT_NEAR(CellF64(line, 32), 100, 1e-9);
    EXPECT_NEAR(CellF64(line, 40), 50, 1e-9);
    EXPECT_NEAR(CellF64(circle, 16), 10, 1e-9);
    EXPECT_NEAR(CellF64(circle, 80), 5, 1e-9);
    EXPECT_NEAR(CellF64(arc, 88), 350, 1e-9);
    EXPECT_NEAR(CellF64(arc, 96), 40, 1e-9);
    // Layers by name, and the colour through the two maps (engine colour 3
    // is DXF index 6, which the import's default map gives back as 3).
    const int layer = CellU16(line, kCellLayerWord) & 0x1FF;
    // The low nine bits of the layer word, 0 to 511, are the layer's number. Comparing the name
    // keeps the test free of which number the import gave the layer.
    EXPECT_EQ(dwg_import_test::LayerName(*back, layer), "WALL");
    EXPECT_EQ(CellU8(line, kCellColor), 3);
}

}  // namespace

namespace {

using namespace dwg_export_test;

// The dark pixels of a binary PGM (P5) page: their count and box.
struct ExportOracleInk {
    int width = 0, height = 0, count = 0;
    // An empty box: the first dark pixel replaces all four values through min and max. With no
    // dark pixel y1 - y0 stays negative, so a height check on it fails.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Never fails outright: a page that cannot be read comes back with a count of 0, so callers must
// check the width and count before they trust the box.
ExportOracleInk exportoracle_ink(const std::string& pgm)
{
    ExportOracleInk ink;
    int maxval = 0, consumed = 0;
    // %n stores the characters read so far but is not counted in the result, hence 3 and not 4. A
    // space in the format matches line breaks too.
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &ink.width, &ink.height, &maxval, &consumed) != 3) return ink;
    // One blank byte parts the header from the pixels. For "P5\n2 2\n255\n" consumed is 10, so the
    // pixels start at 11.
    const size_t start = static_cast<size_t>(consumed) + 1;
    // A page cut short keeps its size but gets no ink, and the loop below never reads past the end
    // of the string.
    if (pgm.size() < start + static_cast<size_t>(ink.width) * static_cast<size_t>(ink.height)) return ink;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            const unsigned char v = static_cast<unsigned char>(pgm[start + static_cast<size_t>(y) * ink.width + x]);
            // With a maxval of 255 the limit is 765 / 4 = 191 in whole numbers: values 0 to 191
            // count as ink, 192 and above as paper. Grey edges of thin lines therefore count at
            // this low resolution.
            if (v > maxval * 3 / 4) continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

// LibreCAD turns the exported DXF into a PDF, pdftoppm turns that into a grey page, and the ink on
// the page is measured. This shows that the drawing is visible and fitted, not that each entity is
// right.
TEST(DwgExportOracle, AnotherProgramRendersTheExport)
{
    if (std::system("test -x /usr/bin/librecad && test -x /usr/bin/pdftoppm") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "librecad or pdftoppm is missing";
    ScopedWriteProfile profile("bExplodeHatch=0\n");
    ExportRun run;
    exportoracle_fill(*run.doc);
    ASSERT_EQ(run.Run(), 1);
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/render.dxf";
    kit_oracle::write_bytes(dxf, run.Dxf("AC1015"));
    // Fitted to an A4 page in black and white.
    const std::string command = "cd " + folder.path +
                                " && QT_QPA_PLATFORM=offscreen HOME=" + folder.path +
                                " timeout 120 /usr/bin/librecad dxf2pdf -a -m -p 297x210 -o render.pdf render.dxf"
                                " >/dev/null 2>&1 && /usr/bin/pdftoppm -gray -r 20 render.pdf page >/dev/null 2>&1";
    // The steps are joined by &&, so a failure of either program, or running past the 120 seconds,
    // gives a status other than 0. The offscreen platform needs no display, and HOME keeps
    // LibreCAD's settings inside the test's folder.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string pgm = kit_oracle::read_bytes(folder.path + "/page-1.pgm");
    // The digits pdftoppm puts in the page number depend on the number of pages, so the padded
    // name is tried when the first gives no bytes.
    if (pgm.empty()) pgm = kit_oracle::read_bytes(folder.path + "/page-01.pgm");
    const ExportOracleInk ink = exportoracle_ink(pgm);
    ASSERT_GT(ink.width, 0);
    // At 20 dots an inch the A4 page is only about 234 by 165 pixels, so even thin curves make up
    // a fair share of it.
    EXPECT_GT(ink.count, 50);
    // The drawing (100 wide, 95 high) fitted to the landscape page spans
    // most of its height and stays inside it.
    EXPECT_GT(ink.y1 - ink.y0, ink.height / 2);
    EXPECT_GE(ink.x0, 0);
    EXPECT_LT(ink.x1, ink.width);
}

}  // namespace

namespace {

using namespace dwg_export_test;

// ezdxf's reading of the entities the fixture's records become.
const char* const kExportOracleListing = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LWPOLYLINE":
        print("LWPOLYLINE", " ".join("%.12g %.12g %.12g" % (p[0], p[1], p[4]) for p in e.get_points()))
    elif t == "3DFACE":
        print("3DFACE", " ".join("%.12g %.12g %.12g" % tuple(e.dxf.get("vtx%d" % i)) for i in range(4)))
    elif t == "ELLIPSE":
        print("ELLIPSE %.12g %.12g %.12g %.12g %.12g" % (e.dxf.center[0], e.dxf.center[1], e.dxf.major_axis[0],
                                                      e.dxf.major_axis[1], e.dxf.ratio))
    elif t == "TEXT":
        print("TEXT %.12g %.12g %s" % (e.dxf.insert[0], e.dxf.insert[1], e.dxf.text))
    elif t == "INSERT":
        print("INSERT %s %.12g %.12g %.12g %.12g" % (e.dxf.name, e.dxf.insert[0], e.dxf.insert[1], e.dxf.xscale,
                                                  e.dxf.rotation))
)PY";

// A script run by ezdxf prints one line for each entity it knows, and the test searches that text.
// Numbers have twelve digits on both sides, so a change of format in the script must be made in
// the expected lines too.
TEST(DwgExportOracle, EzdxfReadsTheGeometry)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    ScopedWriteProfile profile("bTextHeightFromTable=0\nDwgVersion=6\n");
    ExportRun run;
    exportoracle_fill(*run.doc);
    ASSERT_EQ(run.Run(), 1);
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/geometry.dxf", script = folder.path + "/list.py",
                      listing = folder.path + "/listing.txt";
    kit_oracle::write_bytes(dxf, run.Dxf("AC1021"));
    kit_oracle::write_bytes(script, kExportOracleListing);
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf + " > " + listing).c_str()), 0);
    const std::string out = kit_oracle::read_bytes(listing);
    // The added line break ties the match to the end of a line, so a rotation of 300 does not pass
    // for 30. The start is not tied.
    auto has = [&](const std::string& line) { return out.find(line + "\n") != std::string::npos; };
    // Each point is x, y and bulge. A bulge is the tangent of a quarter of the arc's angle, so 1
    // at (10, 40) is a half circle to (10, 50).
    EXPECT_TRUE(has("LWPOLYLINE 0 40 0 10 40 1 10 50 0 0 50 0")) << out;
    // A triangle: the fourth corner repeats the third, and the heights 0, 1 and 2 show that z is
    // kept.
    EXPECT_TRUE(has("3DFACE 0 60 0 10 60 1 10 70 2 10 70 2")) << out;
    // The major axis is 10 long and turned by 30 degrees, about (8.66, 5). The ratio 0.4 makes the
    // minor one 4.
    const double c30 = 10 * std::cos(30 * 3.14159265358979323846 / 180), s30 = 10 * std::sin(30 * 3.14159265358979323846 / 180);
    char ellipse[160];
    std::snprintf(ellipse, sizeof ellipse, "ELLIPSE 50 20 %.12g %.12g 0.4", c30, s30);
    EXPECT_TRUE(has(ellipse)) << out;
    EXPECT_TRUE(has("TEXT 0 80 Plan \xe5\xa3\x81")) << out;  // UTF-8 from AC1021 on
    EXPECT_TRUE(has("INSERT Door 5 90 2 30")) << out;
}

}  // namespace

namespace {

using namespace dwg_export_test;

// ezdxf's reading of the dimensions, leaders, images and viewports.
const char* const kExportOracleAnnotations = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
def p(v):
    return "%.9g %.9g" % (v[0], v[1])
for layout in [doc.modelspace()] + [l for l in doc.layouts if l.name != "Model"]:
    for e in layout:
        t = e.dxftype()
        if t == "DIMENSION":
            block = doc.blocks.get(e.dxf.geometry)
            kinds = ",".join(sorted(x.dxftype() for x in block))
            ov = e.override()
            print("DIMENSION", e.dimtype, e.dxf.dimstyle, kinds,
                  "10=" + p(e.dxf.defpoint), "13=" + p(e.dxf.get("defpoint2", (0, 0))),
                  "14=" + p(e.dxf.get("defpoint3", (0, 0))), "15=" + p(e.dxf.get("defpoint4", (0, 0))),
                  "16=" + p(e.dxf.get("defpoint5", (0, 0))),
                  "dimdli=%g" % ov.get("dimdli", -1), "dimtad=%d" % ov.get("dimtad", -1),
                  "dimexo=%g" % ov.get("dimexo", -1), "dimblk1=%s" % ov.get("dimblk1", ""),
                  "dimblk2=%s" % ov.get("dimblk2", ""))
        elif t == "LEADER":
            print("LEADER", len(e.vertices), e.dxf.dimstyle, " ".join(p(v) for v in e.vertices))
        elif t == "MTEXT":
            print("MTEXT", e.text)
        elif t == "IMAGE":
            print("IMAGE", e.image_def.dxf.filename, " ".join(p(v) for v in e.boundary_path), e.dxf.fade)
        elif t == "VIEWPORT" and e.dxf.id != 1:
            print("VIEWPORT", p(e.dxf.view_center_point), "%g" % e.dxf.view_height, "%.9g" % e.dxf.view_twist_angle,
                  "frozen=%d" % len(e.frozen_layers))
)PY";

// The record's kind is not the DXF dimension type. As the checks show, kind 2 becomes type 0
// (rotated), 1 becomes 1 (aligned), 3 becomes 5 (three-point angular), 4 becomes 4 (radius) and 5
// becomes 3 (diameter).
void exportoracle_annotations(CTovwinDoc& doc)
{
    AddDimensionRecord(doc, 2, 0, 0, 100, 0, false, 0, 0, 0, -20, 100, -20, 5);
    // The dimension line from (0, 50) to (60, 130) is 100 long, and the measured points lie beside
    // it by (-8, 6), which is 10 at a right angle.
    AddDimensionRecord(doc, 1, 0, 50, 60, 130, false, 0, 0, -8, 56, 52, 136, 11);
    AddDimensionRecord(doc, 3, 210, 0, 200, 10, true, 200, 0, 205, 0, 200, 5, 5);
    AddDimensionRecord(doc, 4, 300, 0, 310, 0, false, 0, 0, 0, 0, 0, 0, 5);
    AddDimensionRecord(doc, 5, 290, 50, 310, 50, false, 0, 0, 0, 0, 0, 0, 5);
    AddLeaderRecord(doc);
}

// The dimensions and the leader go through the normal export. The viewport is built by hand and
// exported by a call of its own, on a layout added to the finished database, before the DXF is
// written.
TEST(DwgExportOracle, EzdxfMeasuresTheDimensionsLeadersAndViewports)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    kit_oracle::Folder folder;
    const std::string script = folder.path + "/annotations.py";
    kit_oracle::write_bytes(script, kExportOracleAnnotations);
    for (const char* version : {"AC1015", "AC1021"}) {
        ScopedWriteProfile profile(std::string("DwgVersion=") + (std::string(version) == "AC1015" ? "4" : "6") + "\n");
        ExportRun run;
        exportoracle_annotations(*run.doc);
        // A line on each of two layers, of which only layer 3 is hidden later. The frozen=1
        // expected below thus also says that layer 210 is not frozen.
        for (int layer : {3, 210}) {
            run.doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
            run.doc->AddLine(0, 0, 1, 1, 0, 0);
        }
        ASSERT_EQ(run.Run(), 1);
        // A viewport on a layout of its own, in which the hidden layer is
        // frozen.
        run.doc->LayerEntry(3)[layer_entry::kFlags] |= 1;
        // The layer was hidden only after Run, so the model was exported with it visible and the
        // flag matters to the viewport alone.
        OdDbLayout* sheet = kitCreateLayout(run.db(), u"Sheet");
        auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
        // One record of four cells: the head, two continuations and the frame. Fields are set by
        // their offset from the head, which relies on the cells lying side by side, and only after
        // the cells are assigned, as an assignment would wipe them.
        std::vector<Cgyz> vp(4, Cgyz{});
        vp[0] = engine_test::Cell(kPrimViewport, 4);
        vp[1] = engine_test::Cell(kKindContinue);
        vp[2] = engine_test::Cell(kKindContinue);
        SetCellU8(vp.data(), 19, 2);
        // The paper point (150, 100) is where the model's origin falls, and 0.5 is the paper
        // length of one model unit.
        SetCellF64(vp.data(), 48, 150), SetCellF64(vp.data(), 56, 100);
        SetCellF64(vp.data(), 96, 0.5), SetCellF64(vp.data(), 104, 0.5);
        vp[3] = engine_test::Cell(kKindViewportRect);
        SetCellU8(&vp[3], kCellType, kKindViewportRect);
        // The frame's centre (160, 100) and its half sizes 50 and 40. The view centre is then (160
        // - 150) / 0.5 = 20 and (100 - 100) / 0.5 = 0, the "20 0" expected below.
        SetCellF64(&vp[3], 16, 160), SetCellF64(&vp[3], 24, 100), SetCellF64(&vp[3], 32, 50), SetCellF64(&vp[3], 40, 40);
        run.writer.ExportViewport(vp.data(), paper);
        const std::string dxf = folder.path + "/annotations_" + version + ".dxf", listing = folder.path + "/listing.txt";
        kit_oracle::write_bytes(dxf, run.Dxf(version));
        // Error output goes into the listing too, so a Python traceback appears in the failure
        // message.
        ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf + " > " + listing + " 2>&1").c_str()), 0)
            << kit_oracle::read_bytes(listing);
        const std::string out = kit_oracle::read_bytes(listing);
        // Unlike in the geometry test the end of the line is left open, so an expected text may
        // stop before the fields it does not care about.
        auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
        EXPECT_TRUE(has("audit 0 0\n")) << version << "\n" << out;
        // Rotated: two extension lines, the dimension line, two arrowheads
        // and the text.
        EXPECT_TRUE(has("DIMENSION 0 DIMSTYLE001 INSERT,INSERT,LINE,LINE,LINE,MTEXT 10=100 0 13=0 -20 14=100 -20"))
            << out;
        EXPECT_TRUE(has("dimdli=1000 dimtad=1")) << out;
        EXPECT_TRUE(has("DIMENSION 1 ")) << out;
        EXPECT_TRUE(has("dimblk1=CLOSED dimblk2=OBLIQUE")) << out;
        // Three-point angular: its arc drawn, the arc point a third along.
        EXPECT_TRUE(has("DIMENSION 5 DIMSTYLE001 ARC,INSERT,INSERT,LINE,LINE,MTEXT 10=208.660254 5 13=205 0 14=200 5 15=200 0"))
            << out;
        EXPECT_TRUE(has("DIMENSION 4 DIMSTYLE001 INSERT,INSERT,LINE,MTEXT 10=300 0")) << out;
        // Points 10 and 15 are the two ends of the diameter, 20 apart. Points 13 and 14 play no
        // part in this type and read as 0 0.
        EXPECT_TRUE(has("DIMENSION 3 DIMSTYLE001 INSERT,INSERT,LINE,MTEXT 10=290 50 13=0 0 14=0 0 15=310 50")) << out;
        EXPECT_TRUE(has("LEADER 3 DIMSTYLE001 400 0 410 10 420 20")) << out;
        EXPECT_TRUE(has("MTEXT NOTE")) << out;
        // The view 160 high: the frame's 80 on paper at 0.5 a model unit.
        EXPECT_TRUE(has("VIEWPORT 20 0 160 0 frozen=1")) << out;
    }
}

}  // namespace

namespace {

using namespace dwg_export_test;

// The audit covers all seven versions, while only the AC1015 file is rendered.
TEST(DwgExportOracle, DimensionsAndLeadersPassTheAuditInEveryVersionAndRender)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    kit_oracle::Folder folder;
    std::vector<std::string> files;
    const char* versions[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
    for (int v = 0; v < 7; ++v) {
        ScopedWriteProfile profile("DwgVersion=" + std::to_string(v) + "\n");
        ExportRun run;
        // The version index is set on the drawing as well as in the profile, both before Run.
        run.dwg.nVersionIndex = v;
        exportoracle_annotations(*run.doc);
        ASSERT_EQ(run.Run(), 1) << v;
        files.push_back(folder.path + "/dims_" + versions[v] + ".dxf");
        kit_oracle::write_bytes(files.back(), run.Dxf(versions[v]));
    }
    const auto audits = kit_oracle::run(folder.path, "audit", files);
    ASSERT_EQ(audits.size(), files.size());
    for (const std::string& f : files) {
        int errors = -1, fixes = -1;
        std::sscanf(audits.at(f).c_str(), "audit %d %d", &errors, &fixes);
        EXPECT_EQ(errors, 0) << f << "\n" << audits.at(f).substr(0, 400);
        EXPECT_EQ(fixes, 0) << f << "\n" << audits.at(f).substr(0, 400);
    }
    // Asked only after the audit, so the audit's checks have been made even where the rendering
    // programs are missing.
    if (std::system("test -x /usr/bin/librecad && test -x /usr/bin/pdftoppm") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "librecad or pdftoppm is missing: the drawing was not rendered";
    const std::string command = "cd " + folder.path + " && cp dims_AC1015.dxf render.dxf && QT_QPA_PLATFORM=offscreen HOME=" +
                                folder.path +
                                " timeout 120 /usr/bin/librecad dxf2pdf -a -m -p 297x210 -o render.pdf render.dxf"
                                " >/dev/null 2>&1 && /usr/bin/pdftoppm -gray -r 20 render.pdf page >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string pgm = kit_oracle::read_bytes(folder.path + "/page-1.pgm");
    if (pgm.empty()) pgm = kit_oracle::read_bytes(folder.path + "/page-01.pgm");
    const ExportOracleInk ink = exportoracle_ink(pgm);
    ASSERT_GT(ink.width, 0);
    // Only the amount of ink is checked, not where it lies on the page.
    EXPECT_GT(ink.count, 30);
}

}  // namespace
