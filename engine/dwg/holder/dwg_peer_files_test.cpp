// DWG files of another writer opened by the engine: LibreDWG's dxf2dwg
// makes R2000 and R2004 files of the samples' DXF twins at test time
// (built outside the project into $QV_ORACLES or ~/.cache/qv-oracles; the
// samples lie in ../shared/samples/dwg); without either these tests skip
// with a message.  Each file opens in the engine, its kit database holds
// the entities of its twin by block, kind and layer, and where LibreDWG
// kept the values that draw them the engine's records are the twin's.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/od_error.h"

namespace {

// LibreDWG's dxf2dwg, or empty.
std::string peerfiles_dxf2dwg()
{
    const std::string dir = dwg_oracles::folder();
    std::error_code ec;
    for (const char* at : {"/libredwg/dxf2dwg", "/libredwg-build/dxf2dwg"})
        if (!dir.empty() && std::filesystem::exists(dir + at, ec)) return dir + at;
    return {};
}

std::string peerfiles_samples()
{
    std::error_code ec;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"}) {
        const std::string folder = std::string(QV_SOURCE_DIR) + up;
        if (std::filesystem::exists(folder + "/SOURCES.txt", ec)) return folder;
    }
    return {};
}

// The exit status and the output of a command.
int peerfiles_run(const std::string& command, std::string* output)
{
    return dwg_oracles::run(command, output);
}

// The entities of a kit database: (block, kind, layer) -> count.
using PeerFilesCounts = std::map<std::tuple<std::string, std::string, std::string>, int>;

PeerFilesCounts peerfiles_counts(const OdDbDatabase& db)
{
    PeerFilesCounts out;
    auto* blocks = kitCast<OdDbSymbolTable>(db.getBlockTableId().openObject());
    if (!blocks) return out;
    for (OdDbSymbolTableRecord* r : blocks->records()) {
        auto* b = kitCast<OdDbBlockTableRecord>(r);
        if (!b || b->isErased()) continue;
        std::string name = kitUtf8(b->getName());
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const OdDbEntity* e : b->entities()) {
            std::string layer = kitUtf8(e->layer());
            for (char& c : layer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            ++out[{name, e->dxfName(), layer}];
        }
    }
    return out;
}

std::string peerfiles_show(const PeerFilesCounts& counts)
{
    std::ostringstream s;
    for (const auto& [k, n] : counts) s << std::get<0>(k) << " " << std::get<1>(k) << " " << std::get<2>(k) << " " << n << "\n";
    return s.str();
}

// The engine's head records of a file opened through the open dispatch,
// as one line each of their type and layer; empty when the open failed.
std::multiset<std::pair<int, int>> peerfiles_open(const std::string& path, int* error)
{
    std::multiset<std::pair<int, int>> out;
    auto doc = engine_test::NewDoc();
    *error = doc->OnOpenDocument(path.c_str()) == 1 ? 0 : doc->m_nLastError;
    if (*error) return out;
    for (const Cgyz* h : dwg_import_test::Heads(*doc)) out.insert(std::pair<int, int>(CellU8(h, kCellType), CellU16(h, kCellLayerWord) & 0x1FF));
    return out;
}

// LibreDWG's DWG file of a DXF file in the version ("r2000", "r2004"),
// written to dwg and read by the kit; null (the failure reported) when
// either step fails.
std::unique_ptr<OdDbDatabase> peerfiles_libredwg_file(const std::string& dxf2dwg, const char* version,
                                                     const std::string& dxf, const std::string& dwg, KitReadReport* report)
{
    std::string out;
    if (peerfiles_run("'" + dxf2dwg + "' -y --as " + version + " -o '" + dwg + "' '" + dxf + "'", &out) != 0) {
        ADD_FAILURE() << out.substr(0, 2000);
        return nullptr;
    }
    const std::string bytes = kit_oracle::read_bytes(dwg);
    try {
        return kitReadDwg(bytes.data(), bytes.size(), report);
    } catch (const OdError& e) {
        ADD_FAILURE() << e.what();
    }
    return nullptr;
}

struct PeerFilesSample {
    const char* twin;  // the DXF twin in the samples
    // LibreDWG writes the values that draw its entities as the twin gives
    // them (else: its dimension style has zeros where the twin leaves the
    // defaults, so dimensions lose their arrowheads; 2D solids and traces
    // lose their elevation).
    bool drawn_alike;
};
constexpr PeerFilesSample kPeerFilesSamples[] = {
    {"r2000_sample.dxf", true},         {"r2007_Line.dxf", true},        {"r2000_Leader.dxf", true},
    {"r14_Leader.dxf", true},           {"r2000_entities-2d.dxf", false}, {"r2000_entities-3d.dxf", false},
    {"r13_example.dxf", false},
};

TEST(DwgPeerFiles, LibreDwgFilesOfR2000AndR2004OpenWithTheirTwinsEntities)
{
    const std::string dxf2dwg = peerfiles_dxf2dwg();
    if (dxf2dwg.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg is not built (../shared/oracles/build)";
    const std::string samples = peerfiles_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    dwg_import_test::ScopedProfile profile;
    for (const PeerFilesSample& s : kPeerFilesSamples) {
        const std::string twin = samples + "/" + s.twin;
        const std::string twin_bytes = kit_oracle::read_bytes(twin);
        if (twin_bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << s.twin;
        auto twin_db = kitReadDxf(twin_bytes.data(), twin_bytes.size());
        ASSERT_TRUE(twin_db) << s.twin;
        int error = 0;
        const auto twin_records = peerfiles_open(twin, &error);
        ASSERT_EQ(error, 0) << s.twin;
        for (const char* version : {"r2000", "r2004"}) {
            SCOPED_TRACE(std::string(s.twin) + " " + version);
            const std::string dwg = profile.folder() + "/" + version + "_" + s.twin + ".dwg";
            KitReadReport report;
            const auto db = peerfiles_libredwg_file(dxf2dwg, version, twin, dwg, &report);
            if (!db) continue;
            EXPECT_EQ(report.damaged, 0);
            // The arrowhead blocks LibreDWG leaves out when no style uses
            // them are not counted.
            PeerFilesCounts want = peerfiles_counts(*twin_db), got = peerfiles_counts(*db);
            for (PeerFilesCounts* c : {&want, &got})
                for (auto it = c->begin(); it != c->end();)
                    it = std::get<0>(it->first).rfind("_", 0) == 0 ? c->erase(it) : std::next(it);
            EXPECT_EQ(peerfiles_show(got), peerfiles_show(want));
            const auto records = peerfiles_open(dwg, &error);
            EXPECT_EQ(error, 0);
            EXPECT_FALSE(records.empty());
            if (s.drawn_alike) { EXPECT_EQ(records, twin_records); }
        }
    }
}

// ezdxf's drawings of each version it writes, made DWG by LibreDWG's
// dxf2dwg: LibreDWG gives a table control the handle of a dictionary, so
// the object map names that handle twice.  Each file opens: the first
// record of the handle stands, the kit holds the twin's entities by block,
// kind and layer, and the open says the drawing was damaged.
const char* const kPeerFilesEzdxfDrawings = R"PY(
import sys
import ezdxf
for version in ["R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]:
    doc = ezdxf.new(version)
    doc.layers.add("WALL", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10), dxfattribs={"layer": "WALL"})
    msp.add_circle((5, 5), 3)
    msp.add_arc((0, 0), 4, 0, 90)
    msp.add_text("Plan", dxfattribs={"height": 2.5, "insert": (1, 1)})
    msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], close=True)
    door = doc.blocks.new("DOOR")
    door.add_line((0, 0), (1, 0))
    msp.add_blockref("DOOR", (20, 0))
    doc.saveas(sys.argv[1] + "/ezdxf_" + version + ".dxf")
    print(sys.argv[1] + "/ezdxf_" + version + ".dxf")
)PY";

TEST(DwgPeerFiles, LibreDwgFilesThatGiveAHandleTwiceOpenWithTheDamageNotice)
{
    const std::string dxf2dwg = peerfiles_dxf2dwg();
    if (dxf2dwg.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg is not built (../shared/oracles/build)";
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    dwg_import_test::ScopedProfile profile;
    const std::string script = profile.folder() + "/drawings.py";
    kit_oracle::write_bytes(script, kPeerFilesEzdxfDrawings);
    std::string listed;
    ASSERT_EQ(peerfiles_run("/usr/bin/python3 '" + script + "' '" + profile.folder() + "'", &listed), 0) << listed;
    std::istringstream names(listed);
    int files = 0, twice = 0;
    for (std::string twin; std::getline(names, twin);) {
        const std::string twin_bytes = kit_oracle::read_bytes(twin);
        ASSERT_FALSE(twin_bytes.empty()) << twin;
        const auto twin_db = kitReadDxf(twin_bytes.data(), twin_bytes.size());
        int error = 0;
        const auto twin_records = peerfiles_open(twin, &error);
        ASSERT_EQ(error, 0) << twin;
        for (const char* version : {"r2000", "r2004"}) {
            SCOPED_TRACE(twin + " " + version);
            const std::string dwg = twin + "." + version + ".dwg";
            KitReadReport report;
            const auto db = peerfiles_libredwg_file(dxf2dwg, version, twin, dwg, &report);
            if (!db) continue;
            ++files;
            twice += report.damaged > 0;
            EXPECT_EQ(peerfiles_show(peerfiles_counts(*db)), peerfiles_show(peerfiles_counts(*twin_db)));
            // Through the open, as the program opens it: the twin's records.
            auto doc = engine_test::NewDoc();
            ASSERT_EQ(doc->OnOpenDocument(dwg.c_str()), 1) << doc->m_nLastError;
            EXPECT_EQ((doc->m_nOpenNotice & kOpenNoticeDamaged) != 0, report.damaged > 0);
            EXPECT_EQ(peerfiles_open(dwg, &error), twin_records);
        }
    }
    EXPECT_EQ(files, 12);
    // The files of the LibreDWG this was written against all give a
    // handle twice; the test means nothing where none does.
    EXPECT_GT(twice, 0);
}

// The polylines of a kit database in model space, one line each: its kind,
// its 70 flags and its vertices' points and bulges.
std::string peerfiles_polylines(const OdDbDatabase& db)
{
    std::ostringstream out;
    const auto* model = kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
    for (const OdDbEntity* e : model->entities()) {
        if (!kitCast<OdDb2dPolyline>(e) && !kitCast<OdDb3dPolyline>(e)) continue;
        out << (kitCast<OdDb3dPolyline>(e) ? "3D" : "2D") << " flags=" << (e->integer(70) & 9);
        for (const OdDbEntity* s : db.subEntities(e))
            if (const auto* v = kitCast<OdDbVertex>(s))
                out << " (" << v->position().x << "," << v->position().y << "," << v->position().z << " b" << v->bulge()
                    << ")";
        out << "\n";
    }
    return out.str();
}

// The same of LibreDWG's reading of a DWG file (its dwgread's log, whose
// dwg2dxf leaves bulges out): each POLYLINE_2D or _3D with its flag, then
// the points and bulges of the vertices after it.
std::string peerfiles_dwgread_polylines(const std::string& log)
{
    std::ostringstream out;
    std::istringstream in(log);
    std::string line;
    enum { kNone, kPolyline, kVertex } at = kNone;
    bool open = false, bulge_due = false;
    const auto end_vertex = [&] {
        if (bulge_due) out << " b0)";
        bulge_due = false;
    };
    while (std::getline(in, line)) {
        if (line.rfind("Add entity ", 0) == 0) {
            end_vertex();
            const bool polyline = line.rfind("Add entity POLYLINE_2D", 0) == 0 || line.rfind("Add entity POLYLINE_3D", 0) == 0;
            const bool vertex = line.rfind("Add entity VERTEX_2D", 0) == 0 || line.rfind("Add entity VERTEX_3D", 0) == 0;
            if (polyline) {
                if (open) out << "\n";
                out << (line.rfind("Add entity POLYLINE_3D", 0) == 0 ? "3D" : "2D");
                open = true;
            }
            at = polyline ? kPolyline : vertex && open ? kVertex : kNone;
            if (!polyline && !vertex && open && line.rfind("Add entity SEQEND", 0) != 0) {
                out << "\n";
                open = false;
            }
            continue;
        }
        if (at == kPolyline && line.rfind("flag: ", 0) == 0) {
            out << " flags=" << (std::strtol(line.c_str() + 6, nullptr, 0) & 9);
        } else if (at == kVertex && line.rfind("point: (", 0) == 0) {
            char* p = line.data() + 8;
            const double x = std::strtod(p, &p);
            const double y = std::strtod(p + 1, &p);
            const double z = std::strtod(p + 1, &p);
            out << " (" << x << "," << y << "," << z;
            bulge_due = true;
        } else if (at == kVertex && bulge_due && line.rfind("bulge: ", 0) == 0) {
            out << " b" << std::strtod(line.c_str() + 7, nullptr) << ")";
            bulge_due = false;
        }
    }
    end_vertex();
    if (open) out << "\n";
    return out.str();
}

// ezdxf's 2D (closed, with a bulge) and 3D polylines, made DWG by
// LibreDWG's dxf2dwg, which writes their vertices without an owner of
// their own (in model space, as it were) and names them from the
// polyline: the kit keeps every vertex, as LibreDWG's own reading of the
// file (its dwgread) has them, and the open draws them as the twin's.
const char* const kPeerFilesPolylineDrawing = R"PY(
import sys
import ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0))
msp.add_polyline2d([(0, 0, 0, 0, 0.5), (10, 0), (10, 10)], format="xyseb", close=True)
msp.add_polyline3d([(0, 0, 0), (10, 0, 5), (10, 10, 10)])
msp.add_circle((5, 5), 2)
doc.saveas(sys.argv[1])
)PY";

TEST(DwgPeerFiles, LibreDwgFilesKeepTheirPolylinesVerticesAsLibreDwgReadsThem)
{
    const std::string dxf2dwg = peerfiles_dxf2dwg();
    const std::string dwgread = dwg_oracles::program({"libredwg/dwgread", "libredwg-build/dwgread"});
    if (dxf2dwg.empty() || dwgread.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg and dwgread are not built (../shared/oracles/build)";
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    dwg_import_test::ScopedProfile profile;
    const std::string twin = profile.folder() + "/polylines.dxf";
    kit_oracle::write_bytes(profile.folder() + "/polylines.py", kPeerFilesPolylineDrawing);
    std::string out;
    ASSERT_EQ(peerfiles_run("/usr/bin/python3 '" + profile.folder() + "/polylines.py' '" + twin + "'", &out), 0) << out;
    const std::string twin_bytes = kit_oracle::read_bytes(twin);
    const std::string want = peerfiles_polylines(*kitReadDxf(twin_bytes.data(), twin_bytes.size()));
    ASSERT_EQ(want, "2D flags=1 (0,0,0 b0.5) (10,0,0 b0) (10,10,0 b0)\n3D flags=8 (0,0,0 b0) (10,0,5 b0) (10,10,10 b0)\n");
    int error = 0;
    const auto twin_records = peerfiles_open(twin, &error);
    ASSERT_EQ(error, 0);
    for (const char* version : {"r2000", "r2004"}) {
        SCOPED_TRACE(version);
        const std::string dwg = profile.folder() + "/polylines." + version + ".dwg";
        KitReadReport report;
        const auto db = peerfiles_libredwg_file(dxf2dwg, version, twin, dwg, &report);
        if (!db) continue;
        EXPECT_EQ(peerfiles_polylines(*db), want);
        // LibreDWG's reading of its own file.
        ASSERT_EQ(peerfiles_run("'" + dwgread + "' -v3 '" + dwg + "'", &out), 0) << out.substr(0, 2000);
        EXPECT_EQ(peerfiles_dwgread_polylines(out), want);
        EXPECT_EQ(peerfiles_open(dwg, &error), twin_records);
        EXPECT_EQ(error, 0);
    }
}

// The real R10 drawing of AutoCAD (its own folder of the samples, beside
// its DXF twin) opens through the engine with the records of its twin, by
// kind and layer; both say only that they left out their SHAPE, which the
// drawing has no record for.
TEST(DwgPeerFiles, TheRealR10DrawingOpensWithItsTwinsRecords)
{
    const std::string samples = peerfiles_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwg = samples + "/../r10/r10_entities.dwg", dxf = samples + "/../r10/r10_entities.dxf";
    if (kit_oracle::read_bytes(dwg).empty()) QV_TEST_MISSING(QvTestNeed::samples) << dwg << " is missing";
    dwg_import_test::ScopedProfile profile;
    int error = 0;
    const auto from_dwg = peerfiles_open(dwg, &error);
    ASSERT_EQ(error, 0);
    const auto from_dxf = peerfiles_open(dxf, &error);
    ASSERT_EQ(error, 0);
    EXPECT_GT(from_dwg.size(), 10u);
    EXPECT_EQ(from_dwg, from_dxf);
    for (const std::string& path : {dwg, dxf}) {
        auto doc = engine_test::NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(path.c_str()), 1) << path;
        EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeEntitiesLeftOut) << path;
    }
}

}  // namespace
