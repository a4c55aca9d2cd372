// The records of a DWG file the engine does not convert (solids, regions,
// rays, xlines, tolerances, multi-lines, proxies ...) carried on the
// document from the open to a save: written back into a DWG file of the
// same version with this file's handles, counted by the kit's reading of
// the new file and, when it is built ($QV_ORACLES or ~/.cache/qv-oracles),
// by LibreDWG's dwgread; dropped with a note by a save of another
// version; forgotten by the open of another drawing.  The real drawings
// lie in ../shared/samples/dwg; without them these tests skip.
// $QV_DWG_KEPT_KEEP names a folder the saved files are copied to (to open
// them in other programs by hand).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/holder/dwg_format.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/dwg/holder/dwg_kept_records.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"

namespace {

std::string keptrecords_samples()
{
    std::error_code ec;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"}) {
        const std::string folder = std::string(QV_SOURCE_DIR) + up;
        if (std::filesystem::exists(folder + "/SOURCES.txt", ec)) return folder;
    }
    return {};
}

// The oracle program under the oracles' folder ("libredwg/dwgread" ...), or empty.
std::string keptrecords_oracle(const char* program)
{
    const std::string dir = dwg_oracles::folder();
    std::error_code ec;
    if (!dir.empty() && std::filesystem::exists(dir + "/" + program, ec)) return dir + "/" + program;
    return {};
}

// The kinds the kit keeps as bits.
bool keptrecords_kept_kind(const std::string& kind)
{
    static const std::set<std::string> kKinds = {"REGION",   "3DSOLID",   "BODY",      "RAY",
                                                 "XLINE",    "TOLERANCE", "MLINE",     "SHAPE",
                                                 "OLEFRAME", "OLE2FRAME", "ACAD_PROXY_ENTITY"};
    return kKinds.count(kind) != 0;
}

// The kept kinds among the model and paper space entities of a DWG file
// as the kit reads it (with the class names of proxies).
std::map<std::string, int> keptrecords_kit_counts(const std::string& path)
{
    std::map<std::string, int> out;
    const std::string bytes = kit_oracle::read_bytes(path);
    auto db = kitReadDwg(bytes.data(), bytes.size());
    for (OdDbObjectId id : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
        auto* space = kitCast<OdDbBlockTableRecord>(id.openObject());
        if (!space) continue;
        for (const OdDbEntity* e : space->entities()) {
            if (!keptrecords_kept_kind(e->dxfName())) continue;
            ++out[e->dxfName() + ":" + kitUtf8(e->text(2))];
            // Its preview graphics (what other programs draw of a proxy).
            if (e->find(98)) ++out["preview"];
        }
    }
    return out;
}

// Where each kept kind's entity of a DWG file stands: kind, space, layer
// and the kinds and names of what its own handles name ("-" for null).
std::multiset<std::string> keptrecords_kit_places(const std::string& path)
{
    std::multiset<std::string> out;
    const std::string bytes = kit_oracle::read_bytes(path);
    auto db = kitReadDwg(bytes.data(), bytes.size());
    for (OdDbObjectId id : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
        auto* space = kitCast<OdDbBlockTableRecord>(id.openObject());
        if (!space) continue;
        for (const OdDbEntity* e : space->entities()) {
            if (!keptrecords_kept_kind(e->dxfName())) continue;
            std::string place = e->dxfName() + (id == db->getModelSpaceId() ? " model " : " paper ") + kitUtf8(e->layer());
            for (int k = 0; const KitGroup* g = e->findAfter(u"AcDbDwgBits", 90) ? e->find(301, k) : nullptr; ++k) {
                const OdDbObject* o = db->objectOf(kitHandleFromText(e->text(*g)));
                place += o ? " " + o->dxfName() + ":" + kitUtf8(o->text(2)) : " -";
            }
            out.insert(place);
        }
    }
    return out;
}

// The same of the kept records, by the names they carry.
std::multiset<std::string> keptrecords_kept_places(const KeptDrawingRecords& kept)
{
    std::multiset<std::string> out;
    for (const KeptDrawingRecord& r : kept.records) {
        std::string layer = "0", refs;
        for (size_t k = 0; k < r.groups.size(); ++k) {
            const KeptDrawingGroup& g = r.groups[k];
            if (g.code == 8) layer = kitUtf8(g.text);
            if (g.code == 301 && k + 1 < r.groups.size())
                refs += g.text.empty() ? " -" : " " + kitUtf8(g.text) + ":" + kitUtf8(r.groups[k + 1].text);
        }
        out.insert(r.kind + (r.paperSpace ? " paper " : " model ") + layer + refs);
    }
    return out;
}

// The entities of the named kinds LibreDWG adds when it reads the file
// (errors: the lines where it says a record did not read as it should).
std::map<std::string, int> keptrecords_libredwg_counts(const std::string& dwgread, const std::string& path,
                                                       const std::set<std::string>& kinds, std::string* errors = nullptr)
{
    std::map<std::string, int> out;
    FILE* p = popen(("'" + dwgread + "' -v2 '" + path + "' 2>&1").c_str(), "r");
    if (!p) return out;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Add entity ", 0) == 0) {
            const std::string kind = line.substr(11, line.find(' ', 11) - 11);
            if (kinds.count(kind)) ++out[kind];
        } else if (errors && line.rfind("ERROR", 0) == 0) {
            *errors += line + "\n";
        }
    }
    return out;
}

struct KeptRecordsRun {
    dwg_export_test::ScopedWriteProfile profile;
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    explicit KeptRecordsRun(int version) : profile("DwgVersion=" + std::to_string(version) + "\n") {}
    std::string Path(const char* name) const { return profile.folder() + "/" + name; }
};

// A drawing of another program saved again by the engine in its version:
// the kinds the kit must find there, and LibreDWG's names of the kinds
// whose every record it must count in both files.
struct KeptRecordsSample {
    const char* file;
    int setting;  // the "DwgVersion" key of its version
    const char* code;
    std::set<std::string> kit_kinds;
    std::set<std::string> libredwg_kinds;
};
const KeptRecordsSample kKeptRecordsSamples[] = {
    {"r13_example.dwg", 2, "AC1012", {"REGION:", "3DSOLID:", "RAY:", "XLINE:", "TOLERANCE:", "MLINE:"},
     {"REGION", "_3DSOLID", "RAY", "XLINE", "TOLERANCE", "MLINE", "WIPEOUT"}},
};

TEST(DwgKeptRecords, ADrawingSavedInItsVersionKeepsItsSolidsRegionsRaysAndProxies)
{
    const std::string samples = keptrecords_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwgread = keptrecords_oracle("libredwg/dwgread");
    const std::string libdxfrw = keptrecords_oracle("libdxfrw/dwg2dxf");
    for (const KeptRecordsSample& sample : kKeptRecordsSamples) {
        SCOPED_TRACE(sample.file);
        const std::string original = samples + "/" + sample.file;
        KeptRecordsRun run(sample.setting);
        ASSERT_EQ(run.doc->OnOpenDocument(original.c_str()), 1) << run.doc->m_nLastError;
        const KeptDrawingRecords& kept = run.doc->m_KeptDrawingRecords;
        EXPECT_EQ(kept.version, sample.code);
        ASSERT_FALSE(kept.records.empty());

        const std::string saved = run.Path("saved.dwg");
        ASSERT_EQ(SaveDwgDrawing(*run.doc, saved.c_str(), {}), 1) << run.doc->m_nLastError;
        // Every kept record is in the new file, of its kind; the ones that
        // could not be kept are the only difference from the original.
        std::map<std::string, int> want;
        for (const KeptDrawingRecord& r : kept.records) {
            std::string cls;
            bool preview = false;
            for (const KeptDrawingGroup& g : r.groups) {
                if (g.code == 2) cls = kitUtf8(g.text);
                preview = preview || g.code == 98;
            }
            ++want[r.kind + ":" + cls];
            if (preview) ++want["preview"];
        }
        const std::map<std::string, int> got = keptrecords_kit_counts(saved);
        EXPECT_EQ(got, want);
        EXPECT_GT(got.count("preview"), 0u);
        // Each in its space, on its layer, naming what it named.
        EXPECT_EQ(keptrecords_kit_places(saved), keptrecords_kept_places(kept));
        int all = kept.notKept;
        for (const auto& [kind, n] : keptrecords_kit_counts(original)) all -= kind == "preview" ? 0 : n;
        for (const auto& [kind, n] : got) all += kind == "preview" ? 0 : n;
        EXPECT_EQ(all, 0) << "kept " << kept.records.size() << ", not kept " << kept.notKept;
        for (const std::string& kind : sample.kit_kinds) EXPECT_GT(got.count(kind), 0u) << kind;

        if (const char* keep = std::getenv("QV_DWG_KEPT_KEEP"); keep && *keep)
            std::filesystem::copy_file(saved, std::string(keep) + "/" + sample.file,
                                       std::filesystem::copy_options::overwrite_existing);
        if (dwgread.empty()) continue;
        const auto before = keptrecords_libredwg_counts(dwgread, original, sample.libredwg_kinds);
        std::string errors;
        const auto after = keptrecords_libredwg_counts(dwgread, saved, sample.libredwg_kinds, &errors);
        EXPECT_EQ(after, before);
        EXPECT_EQ(errors, "");
        // The reader LibreCAD opens DWG files with reads it too.
        if (!libdxfrw.empty()) {
            EXPECT_EQ(std::system(("'" + libdxfrw + "' '" + saved + "' -y -v2000 '" + run.Path("saved.dxf") + "' >/dev/null 2>&1").c_str()), 0);
        }
    }
    if (dwgread.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwgread is not built: the kit's counts only";
    if (libdxfrw.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "libdxfrw's dwg2dxf is not built: LibreCAD's reader was not asked";
}

// Extended data another program put on a line has no place in the
// engine's records: the line opens without it and the open says so, and a
// DWG or DXF save of the drawing says it did not write it (a notice of its
// own: no records were left out); a drawing without any opens and saves
// without a notice.  (ACAD's own data, the dimension overrides, the
// conversions read.)
TEST(DwgKeptRecords, ExtendedDataTheRecordsCannotHoldIsNamedBySave)
{
    KeptRecordsRun run(4);
    const std::string with_data =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nQVTEST\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n1001\nQVTEST\n1000\nhello\n1070\n42\n"
        "0\nLINE\n8\n0\n10\n0\n20\n5\n30\n0\n11\n10\n21\n5\n31\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const std::string source = run.Path("xdata.dxf");
    kit_oracle::write_bytes(source, with_data);
    ASSERT_EQ(run.doc->OnOpenDocument(source.c_str()), 1);
    EXPECT_EQ(run.doc->m_KeptDrawingRecords.extendedDataLeftOut, 1);
    EXPECT_EQ(run.doc->m_nOpenNotice, kOpenNoticeExtendedData);
    for (const char* name : {"xdata_out.dxf", "xdata_out.dwg"}) {
        SCOPED_TRACE(name);
        const std::string saved = run.Path(name);
        ASSERT_EQ(run.doc->OnSaveDocument(saved.c_str()), 1) << run.doc->m_nLastError;
        EXPECT_EQ(run.doc->m_nSaveNotice, kSaveNoticeOpenLosses);
        const std::string bytes = kit_oracle::read_bytes(saved);
        const auto db = std::string(name).find(".dwg") != std::string::npos ? kitReadDwg(bytes.data(), bytes.size())
                                                                             : kitReadDxf(bytes.data(), bytes.size());
        int lines = 0;
        for (const OdDbEntity* e : dwg_import_test::Model(*db)->entities()) {
            lines += e->dxfName() == "LINE";
            EXPECT_FALSE(e->find(1001)) << e->dxfName();
        }
        EXPECT_EQ(lines, 2);
    }
    // The same drawing without the extended data: no note.
    std::string plain = with_data;
    plain.erase(plain.find("1001\nQVTEST"), std::string("1001\nQVTEST\n1000\nhello\n1070\n42\n").size());
    kit_oracle::write_bytes(source, plain);
    ASSERT_EQ(run.doc->OnOpenDocument(source.c_str()), 1);
    EXPECT_EQ(run.doc->m_KeptDrawingRecords.extendedDataLeftOut, 0);
    EXPECT_EQ(run.doc->m_nOpenNotice, 0);
    ASSERT_EQ(run.doc->OnSaveDocument(run.Path("plain_out.dxf").c_str()), 1);
    EXPECT_EQ(run.doc->m_nSaveNotice, 0);
}

TEST(DwgKeptRecords, ASaveOfAnotherVersionOrAsDxfLeavesThemOutWithANote)
{
    const std::string samples = keptrecords_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    KeptRecordsRun run(4);
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r13_example.dwg").c_str()), 1);
    const KeptDrawingRecords kept = run.doc->m_KeptDrawingRecords;
    ASSERT_FALSE(kept.records.empty());
    const int all = static_cast<int>(kept.records.size()) + kept.notKept;
    struct Case {
        bool dwg;
        const char* version;
    };
    for (const Case& c : {Case{true, "AC1015"}, Case{true, "AC1014"}, Case{false, "AC1012"}}) {
        SCOPED_TRACE(c.version);
        dwg_export_test::ExportRun exp;
        exp.doc->m_KeptDrawingRecords = kept;
        exp.dwg.bDwg = c.dwg ? 1 : 0;
        ASSERT_EQ(exp.Run(), 1);
        EXPECT_NE(exp.dwg.keptNote.find("同じ版の DWG にだけ"), std::string::npos) << exp.dwg.keptNote;
        const std::string note = DwgAddKeptRecords(exp.db(), kept, c.dwg, c.version);
        EXPECT_NE(note.find(std::to_string(all) + " 個"), std::string::npos) << note;
        EXPECT_NE(note.find("AC1012"), std::string::npos) << note;
        for (const OdDbEntity* e : dwg_import_test::Model(exp.db())->entities())
            EXPECT_FALSE(keptrecords_kept_kind(e->dxfName())) << e->dxfName();
    }
    // The engine's save as R2000: a sound file without them.
    const std::string saved = run.Path("saved2000.dwg");
    ASSERT_EQ(SaveDwgDrawing(*run.doc, saved.c_str(), {}), 1) << run.doc->m_nLastError;
    EXPECT_TRUE(keptrecords_kit_counts(saved).empty());
    EXPECT_NE(run.doc->m_nSaveNotice & kSaveNoticeLeftOut, 0);
}

TEST(DwgKeptRecords, ARecordWhoseLayerOrStyleTheNewFileLacksIsLeftOutAndCounted)
{
    const std::string samples = keptrecords_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    KeptRecordsRun run(2);
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r13_example.dwg").c_str()), 1);
    KeptDrawingRecords kept = run.doc->m_KeptDrawingRecords;
    // A layer the new file will not have, and a tolerance whose dimension
    // style is neither there nor kept.
    int renamed = 0, unstyled = 0;
    for (KeptDrawingRecord& r : kept.records) {
        for (KeptDrawingGroup& g : r.groups) {
            if (r.kind == "REGION" && g.code == 8 && renamed == 0) {
                g.text = u"NO_SUCH_LAYER";
                ++renamed;
            }
            if (r.kind == "TOLERANCE" && g.code == 302) {
                g.text = u"NO_SUCH_STYLE";
                ++unstyled;
            }
        }
    }
    ASSERT_EQ(renamed + unstyled, 2);
    // The drawing exported without them, then the changed ones added.
    dwg_export_test::ExportRun exp;
    std::swap(exp.doc, run.doc);
    exp.doc->m_KeptDrawingRecords.Clear();
    ASSERT_EQ(exp.Run(), 1);
    const size_t before = dwg_import_test::Model(exp.db())->entities().size();
    const std::string note = DwgAddKeptRecords(exp.db(), kept, true, "AC1012");
    const int left_out = kept.notKept + 2;
    EXPECT_NE(note.find("参照先を書けない " + std::to_string(left_out) + " 個"), std::string::npos) << note;
    std::map<std::string, int> added;
    const auto& entities = dwg_import_test::Model(exp.db())->entities();
    for (size_t k = before; k < entities.size(); ++k) ++added[entities[k]->dxfName()];
    EXPECT_EQ(static_cast<int>(entities.size() - before), static_cast<int>(kept.records.size()) - 2);
    EXPECT_EQ(added.count("TOLERANCE"), 0u);
    EXPECT_EQ(added["REGION"], 1);
    // What went in reads back whole from the written file.
    const std::string bytes = kitWriteDwg(exp.db(), "AC1012");
    KitReadReport report;
    auto back = kitReadDwg(bytes.data(), bytes.size(), &report);
    EXPECT_EQ(report.damaged, 0);
}

TEST(DwgKeptRecords, AnotherDrawingOpenedInTheDocumentDoesNotCarryThem)
{
    const std::string samples = keptrecords_samples();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    KeptRecordsRun run(3);
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r13_example.dwg").c_str()), 1);
    ASSERT_FALSE(run.doc->m_KeptDrawingRecords.Empty());
    // A drawing without such records, then saved as R14 ...
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r2000_sample.dwg").c_str()), 1);
    EXPECT_TRUE(run.doc->m_KeptDrawingRecords.Empty());
    const std::string saved = run.Path("sample.dwg");
    ASSERT_EQ(SaveDwgDrawing(*run.doc, saved.c_str(), {}), 1);
    EXPECT_TRUE(keptrecords_kit_counts(saved).empty());
    // ... an R14 drawing with a proxy of its own (a multi-leader that
    // refers to what the engine does not carry): that one, counted.
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r14_Leader.dwg").c_str()), 1);
    EXPECT_EQ(run.doc->m_KeptDrawingRecords.version, "AC1014");
    EXPECT_TRUE(run.doc->m_KeptDrawingRecords.records.empty());
    EXPECT_EQ(run.doc->m_KeptDrawingRecords.notKept, 1);
    // ... and emptying the document's contents forgets them too.
    ASSERT_EQ(run.doc->OnOpenDocument((samples + "/r13_example.dwg").c_str()), 1);
    ASSERT_FALSE(run.doc->m_KeptDrawingRecords.Empty());
    run.doc->DeleteContents();
    EXPECT_TRUE(run.doc->m_KeptDrawingRecords.Empty());
}

}  // namespace
