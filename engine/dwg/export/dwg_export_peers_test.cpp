// The export's DWG files opened by two other programs' readers: the reader
// LibreCAD opens DWG files with (libdxfrw's dwg2dxf) and LibreDWG's
// dwgread.  Both are built outside the project into $QV_ORACLES or
// ~/.cache/qv-oracles; without them these tests skip with a message.  The
// checks of our own bytes that make those readers succeed run always.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "cmake/test_needs.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/reference_paths.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"

namespace {

using namespace dwg_export_test;

struct ExportPeersVersion {
    int setting;  // the "DwgVersion" key
    const char* code;
};
constexpr ExportPeersVersion kExportPeersVersions[] = {
    {2, "AC1012"}, {3, "AC1014"}, {4, "AC1015"}, {5, "AC1018"}, {6, "AC1021"},
};

// The folder of the other programs' readers, or empty.
std::string exportpeers_oracles()
{
    const std::string dir = dwg_oracles::folder();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::exists(dir + "/libdxfrw/dwg2dxf", ec) ||
        !std::filesystem::exists(dir + "/libredwg/dwgread", ec))
        return {};
    return dir;
}

// Where the files go: a fresh folder, or the one $QV_DWG_PEERS_KEEP names
// (kept, to open the files in LibreCAD by hand).
std::string exportpeers_folder(const kit_oracle::Folder& fresh)
{
    const char* keep = std::getenv("QV_DWG_PEERS_KEEP");
    return keep && *keep ? std::string(keep) : fresh.path;
}

// The exit status and the output (both streams) of a command.
int exportpeers_run(const std::string& command, std::string* output)
{
    return dwg_oracles::run(command, output);
}

std::string exportpeers_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A drawing of one line, exported under the version's settings and
// written as its DWG.
std::string exportpeers_one_line(const ExportPeersVersion& v)
{
    ScopedWriteProfile profile("DwgVersion=" + std::to_string(v.setting) + "\n");
    ExportRun run;
    run.doc->AddLine(0, 0, 100, 50, 0, 0);
    EXPECT_EQ(run.Run(), 1) << v.code;
    return kitWriteDwg(run.db(), v.code);
}

// A picture record of the bitmap at x, 20 by 10 units.
void exportpeers_add_image(CTovwinDoc& doc, const std::string& posix, double x)
{
    std::vector<Cgyz> c(3, Cgyz{});
    c[0] = engine_test::Cell(kPrimImage, 3);
    c[1] = engine_test::Cell(kKindContinue);
    c[2] = engine_test::Cell(kKindContinue);
    SetCellF64(c.data(), 80, x);
    SetCellF64(c.data(), 144, 20);
    SetCellF64(c.data(), 152, 10);
    const std::string stored = platform::to_stored_path(posix);
    const int n = ReferencePathCellCount(stored.c_str(), "");
    c.resize(3 + static_cast<size_t>(n));
    SetReferencePaths(c.data() + 3, stored.c_str(), "");
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    doc.ApplyCurrentAttribute(&c[0]);
    engine_test::Append(doc, c);
}

// A line and two pictures of one bitmap (one definition, two images),
// exported under the version's settings and written as its DWG.
std::string exportpeers_line_and_images(const ExportPeersVersion& v, const std::string& folder)
{
    const std::string bitmap = folder + "/plan.bmp";
    {
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        b.CreateBlank(&dc, 20, 10, 24, 0, 0, 0, 0, 0);
        b.WriteFile(bitmap);
    }
    ScopedWriteProfile profile("DwgVersion=" + std::to_string(v.setting) + "\n");
    ExportRun run;
    run.dwg.fileName = platform::to_stored_path(folder + "/plan.dwg");
    run.doc->AddLine(0, 0, 100, 50, 0, 0);
    exportpeers_add_image(*run.doc, bitmap, 0);
    exportpeers_add_image(*run.doc, bitmap, 40);
    EXPECT_EQ(run.Run(), 1) << v.code;
    EXPECT_EQ(run.Model<OdDbRasterImage>().size(), 2u) << v.code;
    return kitWriteDwg(run.db(), v.code);
}

// Both readers open the file without an error; libdxfrw's DXF of it holds
// the line.
void exportpeers_expect_opened(const std::string& oracles, const std::string& folder, const char* name,
                               const std::string& bytes)
{
    const std::string path = folder + "/" + name + ".dwg";
    const std::string dxf = folder + "/" + name + ".dxf";
    kit_oracle::write_bytes(path, bytes);
    std::string out;
    const int drw = exportpeers_run("'" + oracles + "/libdxfrw/dwg2dxf' '" + path + "' -y -v2000 '" + dxf + "'", &out);
    EXPECT_EQ(drw, 0) << name << ": libdxfrw\n" << out.substr(0, 2000);
    EXPECT_NE(exportpeers_read(dxf).find("LINE"), std::string::npos) << name << ": libdxfrw wrote no line\n" << out.substr(0, 2000);
    const int redwg = exportpeers_run("'" + oracles + "/libredwg/dwgread' -v3 '" + path + "'", &out);
    EXPECT_EQ(redwg, 0) << name << ": LibreDWG\n" << out.substr(0, 2000);
    EXPECT_EQ(out.find("Invalid obj->size"), std::string::npos) << name << ": LibreDWG\n" << out.substr(0, 2000);
}

TEST(DwgExportPeers, OneLineOpensInLibdxfrwAndLibreDwgInEveryVersion)
{
    const std::string oracles = exportpeers_oracles();
    if (oracles.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "the DWG oracles are not built (../shared/oracles/build)";
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions)
        exportpeers_expect_opened(oracles, exportpeers_folder(folder), v.code, exportpeers_one_line(v));
}

TEST(DwgExportPeers, PicturesOpenInLibdxfrwAndLibreDwgFromR2000On)
{
    const std::string oracles = exportpeers_oracles();
    if (oracles.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "the DWG oracles are not built (../shared/oracles/build)";
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        if (v.setting < 4) continue;
        const std::string at = exportpeers_folder(folder);
        exportpeers_expect_opened(oracles, at, (std::string(v.code) + "_image").c_str(),
                                  exportpeers_line_and_images(v, at));
    }
}

// An image definition written without reactors of its own lists one made
// for its image, owned by the image, which refers to it.
TEST(DwgExportPeers, AnImageDefinitionListsAReactorOfItsImage)
{
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        if (v.setting < 4) continue;
        const std::string bytes = exportpeers_line_and_images(v, folder.path);
        auto back = kitReadDwg(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << v.code;
        int reactors = 0;
        for (const OdDbObject* o : back->objects()) reactors += o->dxfName() == "IMAGEDEF_REACTOR";
        EXPECT_EQ(reactors, 2) << v.code;
        auto* model = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
        ASSERT_TRUE(model);
        int images = 0;
        for (const OdDbEntity* e : model->entities()) {
            if (e->dxfName() != "IMAGE") continue;
            ++images;
            const DwgScope s = dwgScopeAfter(e, u"AcDbRasterImage");
            const OdDbObject* def = back->objectOf(kitHandleFromText(s.text(340)));
            const uint64_t reactor = kitHandleFromText(s.text(360));
            const OdDbObject* r = back->objectOf(reactor);
            ASSERT_TRUE(def && r) << v.code;
            EXPECT_EQ(r->dxfName(), "IMAGEDEF_REACTOR") << v.code;
            EXPECT_EQ(r->ownerId().getHandle(), e->handle()) << v.code;
            EXPECT_EQ(dwgReactorsOf(def), std::vector<uint64_t>{reactor}) << v.code;
        }
        EXPECT_EQ(images, 2) << v.code;
    }
}

// The class list of a drawing the engine made: every version declares the
// standard classes (readers refuse a file with none), and each class once.
TEST(DwgExportPeers, EveryVersionDeclaresTheStandardClasses)
{
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        const std::string bytes = exportpeers_one_line(v);
        auto back = kitReadDwg(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << v.code;
        std::vector<std::string> names;
        for (const OdDbObject* c : back->kitClassesView()) names.push_back(kitUtf8(c->text(1)));
        for (const char* want : {"ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "DICTIONARYVAR"})
            EXPECT_EQ(std::count(names.begin(), names.end(), want), 1) << v.code << " " << want;
        const bool r2000 = std::string(v.code) >= "AC1015";
        EXPECT_EQ(std::count(names.begin(), names.end(), "LAYOUT"), r2000 ? 1 : 0) << v.code;
        EXPECT_EQ(std::count(names.begin(), names.end(), "XRECORD"), r2000 ? 0 : 1) << v.code;
    }
}

// ---------------------------------------------------------------------------
// Counts by kind and layer: a drawing of every kind of record the export
// writes (lines to images, the dimensions, leaders, hatches, a block with
// an attribute, a viewport on a layout of its own) written as DWG in every
// version from R13 on; libdxfrw's and LibreDWG's DXF of each file counted
// by ezdxf, against the engine's own DXF of the same drawing.

// ezdxf's counts of a DXF file: one line "space kind layer count" each,
// space M (model), P (paper spaces), B:NAME (the entities of a named
// block) or A (anonymous blocks), attributes counted under their inserts.
const char* const kExportPeersCounts = R"PY(
import sys, collections
import ezdxf
from ezdxf import recover
for path in sys.argv[1:]:
    print("=== " + path)
    try:
        doc, auditor = recover.readfile(path)
    except Exception as e:
        print("unreadable", type(e).__name__, e)
        continue
    counts = collections.Counter()
    def add(space, e):
        counts[(space, e.dxftype(), e.dxf.get("layer", "0").upper())] += 1
        if e.dxftype() == "INSERT":
            for a in e.attribs:
                add(space, a)
    for layout in doc.layouts:
        space = "M" if layout.name == "Model" else "P"
        first_viewport = True
        for e in layout:
            # A layout's first viewport is its sheet (LibreDWG numbers the
            # viewports of the current paper space only).
            if space == "P" and e.dxftype() == "VIEWPORT" and first_viewport:
                first_viewport = False
                continue
            add(space, e)
    for b in doc.blocks:
        if b.is_any_layout:
            continue
        space = "A" if b.name.startswith("*") else "B:" + b.name.upper()
        for e in b:
            add(space, e)
    for k in sorted(counts):
        print(k[0], k[1], k[2], counts[k])
)PY";

// The script's output for the files, cut by its "=== file" lines.
std::map<std::string, std::string> exportpeers_counts(const std::string& folder, const std::string& script,
                                                      const std::vector<std::string>& files)
{
    std::string command = "/usr/bin/python3 '" + script + "'";
    for (const std::string& f : files) command += " '" + f + "'";
    std::string out;
    std::map<std::string, std::string> parts;
    if (exportpeers_run(command, &out) != 0) {
        ADD_FAILURE() << out.substr(0, 2000);
        return parts;
    }
    (void)folder;
    std::istringstream in(out);
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            current = line.substr(4);
            parts[current];
            continue;
        }
        parts[current] += line + "\n";
    }
    return parts;
}

// The kinds libdxfrw's DWG reader hands over that its DXF writer (the
// dwg2dxf program's) writes back, as DXF names them.  Attributes and their
// definitions it does not hand over.  It hands over but does not write:
// DIMENSION (the program keeps copies of the dimensions, and a copy of
// each of its dimension classes takes the kind of the common base, which
// the writer has no case for; the dimensions' blocks it writes, and those
// are counted under A), and VIEWPORT, TRACE, 3DFACE, RAY and XLINE (the
// writer has no case for them).
const std::set<std::string> kExportPeersLibdxfrwKinds = {
    "LINE", "ARC",    "CIRCLE", "ELLIPSE", "POINT",  "TEXT",       "MTEXT",    "HATCH",
    "IMAGE", "INSERT", "LEADER", "SPLINE", "SOLID", "LWPOLYLINE", "POLYLINE",
};

// The counts script's lines of those kinds, of every space and of the
// blocks named (the anonymous blocks included).
std::string exportpeers_libdxfrw_lines(const std::string& counts, const std::set<std::string>& blocks)
{
    std::string kept;
    std::istringstream in(counts);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string space, kind;
        if (!(words >> space >> kind)) continue;
        if (space.rfind("B:", 0) == 0 && !blocks.count(space.substr(2))) continue;
        if (kExportPeersLibdxfrwKinds.count(kind)) kept += line + "\n";
    }
    return kept;
}

// Every kind of record the export writes, with a block of an attribute
// definition whose reference carries its attribute and a viewport on the
// layout "Sheet" (both added to the kit database after the export, as the
// export adds them).
std::unique_ptr<ExportRun> exportpeers_every_kind(const ExportPeersVersion& v, const std::string& folder)
{
    const std::string bitmap = folder + "/plan.bmp";
    {
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        b.CreateBlank(&dc, 20, 10, 24, 0, 0, 0, 0, 0);
        b.WriteFile(bitmap);
    }
    ScopedWriteProfile profile("bExplodeHatch=0\nbUseNearestColor=0\nDwgVersion=" + std::to_string(v.setting) + "\n");
    auto run = std::make_unique<ExportRun>();
    run->dwg.fileName = platform::to_stored_path(folder + "/plan.dwg");
    CTovwinDoc& doc = *run->doc;
    SetFixedText(doc.LayerEntry(3) + layer_entry::kName, layer_entry::kNameBytes, "WALL");
    StoreI16LE(doc.LayerEntry(3) + layer_entry::kColor, 2);
    SetFixedText(doc.LayerEntry(4) + layer_entry::kName, layer_entry::kNameBytes, "DOOR");
    doc.m_CurAttr.layer = 3;
    doc.m_CurAttr.color = 3;
    AddCurvesOfEachKind(doc);
    AddPolylinesTextsAndFills(doc, false);
    AddHatchedSquare(doc, 60, 11);
    doc.m_CurAttr.layer = 3;
    AddDimensionRecord(doc, 2, 0, 0, 100, 0, false, 0, 0, 0, -20, 100, -20);
    AddDimensionRecord(doc, 1, 0, 50, 60, 130, false, 0, 0, -8, 56, 52, 136);
    AddDimensionRecord(doc, 3, 210, 0, 200, 10, true, 200, 0, 205, 0, 200, 5);
    AddDimensionRecord(doc, 4, 300, 0, 310, 0, false, 0, 0, 0, 0, 0, 0);
    AddDimensionRecord(doc, 5, 290, 50, 310, 50, false, 0, 0, 0, 0, 0, 0);
    AddLeaderRecord(doc);
    Cgyz leaf = engine_test::Cell(kPrimLine);
    SetCellF64(&leaf, 32, 3);
    engine_test::DefineBlock(doc, "Door", {leaf});
    doc.AddBlockReference("Door", 5, 90, 0, 2, 2, 30);
    exportpeers_add_image(doc, bitmap, 500);
    exportpeers_add_image(doc, bitmap, 540);
    EXPECT_EQ(run->Run(), 1) << v.code;

    OdDbDatabase& db = run->db();
    auto* blocks = kitCast<OdDbSymbolTable>(db.getBlockTableId().openObject());
    auto* door = blocks ? kitCast<OdDbBlockTableRecord>(blocks->getAt(u"Door").openObject()) : nullptr;
    EXPECT_TRUE(door) << v.code;
    if (door) {
        auto* def = kitCreate<OdDbAttributeDefinition>(db);
        def->setTag(u"NUMBER");
        def->setPrompt(u"Number");
        def->setTextString(u"D-1");
        def->setPosition({0, 1, 0});
        def->setHeight(0.5);
        kitAppendEntity(door, def);
        for (OdDbBlockReference* ref : run->Model<OdDbBlockReference>()) {
            if (ref->blockTableRecord() != door->objectId()) continue;
            OdDbAttribute* att = kitAppendAttribute(ref);
            att->setTag(u"NUMBER");
            att->setTextString(u"D-101");
            att->setPosition({5, 92, 0});
            att->setHeight(0.5);
        }
    }
    OdDbLayout* sheet = kitCreateLayout(db, u"Sheet");
    auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    std::vector<Cgyz> vp(4, Cgyz{});
    vp[0] = engine_test::Cell(kPrimViewport, 4);
    vp[1] = engine_test::Cell(kKindContinue);
    vp[2] = engine_test::Cell(kKindContinue);
    SetCellU8(vp.data(), 19, 2);
    SetCellF64(vp.data(), 48, 150), SetCellF64(vp.data(), 56, 100);
    SetCellF64(vp.data(), 96, 0.5), SetCellF64(vp.data(), 104, 0.5);
    vp[3] = engine_test::Cell(kKindViewportRect);
    SetCellU8(&vp[3], kCellType, kKindViewportRect);
    SetCellF64(&vp[3], 16, 160), SetCellF64(&vp[3], 24, 100), SetCellF64(&vp[3], 32, 50), SetCellF64(&vp[3], 40, 40);
    run->writer.ExportViewport(vp.data(), paper);
    return run;
}

TEST(DwgExportPeers, EveryKindKeepsItsCountsByKindAndLayerInLibdxfrwAndLibreDwg)
{
    const std::string oracles = exportpeers_oracles();
    if (oracles.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "the DWG oracles are not built (../shared/oracles/build)";
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    if (!std::filesystem::exists(oracles + "/libredwg/dwg2dxf"))
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is not built (../shared/oracles/build)";
    kit_oracle::Folder fresh;
    const std::string folder = exportpeers_folder(fresh);
    const std::string script = folder + "/counts.py";
    kit_oracle::write_bytes(script, kExportPeersCounts);
    struct Files {
        std::string code, own, libdxfrw, libredwg;
        std::set<std::string> blocks;  // the drawing's named blocks (before R2000 its DXF adds the arrowheads')
    };
    std::vector<Files> files;
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        auto run = exportpeers_every_kind(v, folder);
        Files f;
        f.code = v.code;
        const std::string base = folder + "/every_" + v.code;
        f.own = base + "_own.dxf";
        f.libdxfrw = base + "_libdxfrw.dxf";
        f.libredwg = base + "_libredwg.dxf";
        for (std::string name : run->Names(run->db().getBlockTableId())) {
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            f.blocks.insert(name);
        }
        kit_oracle::write_bytes(f.own, run->Dxf(v.code));
        const std::string dwg = base + ".dwg";
        kit_oracle::write_bytes(dwg, kitWriteDwg(run->db(), v.code));
        std::string out;
        EXPECT_EQ(exportpeers_run("'" + oracles + "/libdxfrw/dwg2dxf' '" + dwg + "' -y -v2000 '" + f.libdxfrw + "'", &out), 0)
            << v.code << ": libdxfrw\n" << out.substr(0, 2000);
        EXPECT_EQ(exportpeers_run("'" + oracles + "/libredwg/dwgread' -v3 '" + dwg + "'", &out), 0)
            << v.code << ": LibreDWG\n" << out.substr(0, 2000);
        EXPECT_EQ(out.find("Invalid obj->size"), std::string::npos) << v.code << ": LibreDWG\n" << out.substr(0, 3000);
        EXPECT_EQ(out.find("ERROR"), std::string::npos) << v.code << ": LibreDWG\n" << out.substr(0, 3000);
        EXPECT_EQ(exportpeers_run("'" + oracles + "/libredwg/dwg2dxf' -y -o '" + f.libredwg + "' '" + dwg + "'", &out), 0)
            << v.code << ": LibreDWG's DXF\n" << out.substr(0, 2000);
        files.push_back(f);
    }
    std::vector<std::string> all;
    for (const Files& f : files) all.insert(all.end(), {f.own, f.libredwg, f.libdxfrw});
    const auto counts = exportpeers_counts(folder, script, all);
    for (const Files& f : files) {
        const std::string own = counts.count(f.own) ? counts.at(f.own) : "";
        EXPECT_NE(own.find("M LINE WALL"), std::string::npos) << f.code << "\n" << own;
        // What libdxfrw read, as its DXF holds it, by space, kind and layer.
        const std::string libdxfrw = counts.count(f.libdxfrw) ? counts.at(f.libdxfrw) : "";
        EXPECT_NE(exportpeers_libdxfrw_lines(libdxfrw, f.blocks).find("M LINE WALL"), std::string::npos)
            << f.code << ": libdxfrw\n" << libdxfrw;
        EXPECT_EQ(exportpeers_libdxfrw_lines(libdxfrw, f.blocks), exportpeers_libdxfrw_lines(own, f.blocks))
            << f.code << ": libdxfrw";
        EXPECT_EQ(counts.count(f.libredwg) ? counts.at(f.libredwg) : "", own) << f.code << ": LibreDWG";
    }
}

}  // namespace
