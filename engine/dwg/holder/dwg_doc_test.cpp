#include "engine/dwg/holder/dwg_doc.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cmake/test_needs.h"
#include "engine/dwg/holder/dwg_versions.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/kit_services.h"

namespace {

struct DwgDocTestFolder {
    std::string path;
    DwgDocTestFolder()
    {
        char name[] = "/tmp/qv_dwg_doc_XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~DwgDocTestFolder()
    {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

const char* const kDwgDocR2000 =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$LTSCALE\n 40\n25.0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n"
    "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n  2\n*Model_Space\n"
    "  0\nBLOCK_RECORD\n  5\n1B\n330\n1\n  2\n*Paper_Space\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n330\n1F\n  2\n*Model_Space\n  0\nENDBLK\n  5\n21\n330\n1F\n"
    "  0\nBLOCK\n  5\n1C\n330\n1B\n  2\n*Paper_Space\n  0\nENDBLK\n  5\n1D\n330\n1B\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n30\n330\n1F\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.5\n 21\n2.5\n 31\n0.0\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n  0\nENDSEC\n  0\nEOF\n";

TEST(DwgDoc, StartsWithTheDefaultsOfAnImport)
{
    CDwgDoc doc;
    EXPECT_EQ(doc.nVersionIndex, 4);
    EXPECT_EQ(doc.plotScaleFactor, 0.01);
    EXPECT_EQ(doc.plotScaleFactor2, 0.01);
    EXPECT_EQ(doc.paperWidth, 594.0);
    EXPECT_EQ(doc.paperHeight, 420.0);
    EXPECT_EQ(doc.paperType, 3);
    EXPECT_EQ(doc.paperDirection, 0);
    EXPECT_EQ(doc.bUseLTSCALE, 0);
    EXPECT_EQ(doc.ltScale, 100.0);
    EXPECT_EQ(doc.Init(0), 1);
    EXPECT_NE(kitService("OdCrypt"), nullptr);
    EXPECT_EQ(doc.Close(), 1);
    EXPECT_EQ(kitService("OdCrypt"), nullptr);
    EXPECT_FALSE(kitIsRunning());
}

TEST(DwgDoc, TheExtensionDecidesDwgOrDxf)
{
    EXPECT_FALSE(CDwgDoc::IsDwgPath("x.dxf"));
    EXPECT_TRUE(CDwgDoc::IsDwgPath("X.DwG"));
    EXPECT_TRUE(CDwgDoc::IsDwgPath("C:\\a.b\\plan.dwgx"));
    EXPECT_FALSE(CDwgDoc::IsDwgPath("C:\\dwg.d\\plan"));
}

TEST(DwgDoc, ReadsADxfFileAndWritesItBackAsAC1015)
{
    DwgDocTestFolder f;
    f.write("in.dxf", kDwgDocR2000);
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.ReadFile(f.file("in.dxf").c_str()), 1) << doc.reason();
    ASSERT_TRUE(doc.database());
    EXPECT_EQ(doc.ltScale, 25.0);
    ASSERT_EQ(doc.WriteFile(f.file("out.dxf").c_str()), 1) << doc.reason();
    const std::string out = f.read("out.dxf");
    EXPECT_NE(out.find("$ACADVER\n  1\nAC1015\n"), std::string::npos);
    const auto again = kitReadDxf(out.data(), out.size());
    EXPECT_EQ(kitDump(*again), kitDump(*doc.database()));
    doc.Close();
}

TEST(DwgDoc, FailedReadsLeaveTheDatabaseAsItWas)
{
    DwgDocTestFolder f;
    f.write("in.dxf", kDwgDocR2000);
    f.write("bad.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n");
    f.write("plan.dwg", std::string("AC1015\0\0\0\0\0", 11));
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.ReadFile(f.file("in.dxf").c_str()), 1);
    OdDbDatabase* held = doc.database();
    for (const std::string& p : {f.file("missing.dxf"), f.path, std::string("/dev/zero"),
                                 f.file("bad.dxf")}) {
        EXPECT_EQ(doc.ReadFile(p.c_str()), 0) << p;
        EXPECT_FALSE(doc.reason().empty()) << p;
        EXPECT_EQ(doc.database(), held) << p;
    }
    EXPECT_EQ(doc.ReadFile(f.file("plan.dwg").c_str()), 0);
    EXPECT_NE(doc.reason().find("DWG ファイル"), std::string::npos) << doc.reason();
    EXPECT_EQ(doc.database(), held);
    // Bytes already in memory answer as a file does.
    const std::string bad = f.read("bad.dxf");
    EXPECT_EQ(doc.ReadBytes(bad.data(), bad.size()), 0);
    EXPECT_FALSE(doc.reason().empty());
    EXPECT_EQ(doc.database(), held);
    doc.Close();
}

// A row of the version table whose DWG files are not written yet, or -1.
int dwg_doc_test_unwritten_row()
{
    for (int i = 6; i >= 0; --i)
        if (!dwgCanWriteVersion(dwgVersionRow(i).headerCode)) return i;
    return -1;
}

TEST(DwgDoc, DrawingsOfLaterVersionsAreRefusedRatherThanOpenedEmpty)
{
    // An R2004 file with its version code made that of R2010, which the kit
    // does not read whole.
    DwgDocTestFolder f;
    f.write("in.dxf", kDwgDocR2000);
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.ReadFile(f.file("in.dxf").c_str()), 1);
    std::string later = kitWriteDwg(*doc.database(), "AC1018");
    later.replace(0, 6, "AC1024");
    f.write("plan.dwg", later);
    const OdDbDatabase* held = doc.database();
    EXPECT_EQ(doc.ReadFile(f.file("plan.dwg").c_str()), 0);
    EXPECT_EQ(doc.reason(), "この DWG 形式（AC1024）の読み込みには、まだ対応していません。");
    EXPECT_EQ(doc.database(), held);
    doc.Close();
}

TEST(DwgDoc, FailedWritesLeaveTheOldFile)
{
    DwgDocTestFolder f;
    f.write("in.dxf", kDwgDocR2000);
    f.write("old.dxf", "the old drawing");
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.ReadFile(f.file("in.dxf").c_str()), 1);
    // DWG of a version not written yet: refused, no file.
    doc.bDwg = 1;
    if (const int unwritten = dwg_doc_test_unwritten_row(); unwritten >= 0) {
        doc.nVersionIndex = unwritten;
        EXPECT_EQ(doc.WriteFile(f.file("new.dwg").c_str()), 0);
        EXPECT_EQ(doc.reason(), std::string("この DWG 形式（") + dwgVersionRow(unwritten).headerCode +
                                    "）の保存には、まだ対応していません。");
        EXPECT_FALSE(std::filesystem::exists(f.file("new.dwg")));
    }
    // A DWG write that fails midway leaves the old file.
    doc.nVersionIndex = 4;
    f.write("old.dwg", "the old DWG");
    doc.services().failWriteAfter = 10;
    EXPECT_EQ(doc.WriteFile(f.file("old.dwg").c_str()), 0);
    EXPECT_EQ(f.read("old.dwg"), "the old DWG");
    doc.services().failWriteAfter = -1;
    doc.bDwg = 0;
    // A write that fails midway leaves the old file byte for byte.
    doc.services().failWriteAfter = 10;
    EXPECT_EQ(doc.WriteFile(f.file("old.dxf").c_str()), 0);
    EXPECT_EQ(f.read("old.dxf"), "the old drawing");
    doc.services().failWriteAfter = -1;
    // A folder that cannot be written.
    if (geteuid() != 0) {
        const std::string ro = f.file("ro");
        std::filesystem::create_directory(ro);
        chmod(ro.c_str(), 0555);
        EXPECT_EQ(doc.WriteFile((ro + "/x.dxf").c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(ro + "/x.dxf"));
    }
    EXPECT_EQ(doc.WriteFile((f.file("no/such/folder") + "/x.dxf").c_str()), 0);
    // An index outside the table writes AC1015.
    doc.nVersionIndex = 99;
    ASSERT_EQ(doc.WriteFile(f.file("default.dxf").c_str()), 1) << doc.reason();
    EXPECT_NE(f.read("default.dxf").find("AC1015"), std::string::npos);
    doc.Close();
}

// A drawing saved as "X.DWG" is a DWG file of the version index (2 to 5),
// and opens again with its entities.
TEST(DwgDoc, WritesAndReadsDwgFilesOfR13ToR2004)
{
    DwgDocTestFolder f;
    f.write("in.dxf", kDwgDocR2000);
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.ReadFile(f.file("in.dxf").c_str()), 1) << doc.reason();
    const std::string dwg = f.file("PLAN.DWG");
    doc.bDwg = CDwgDoc::IsDwgPath(dwg) ? 1 : 0;
    ASSERT_EQ(doc.bDwg, 1);
    ASSERT_EQ(doc.WriteFile(dwg.c_str()), 1) << doc.reason();
    EXPECT_EQ(f.read("PLAN.DWG").substr(0, 6), "AC1015");
    doc.nVersionIndex = 3;
    ASSERT_EQ(doc.WriteFile(dwg.c_str()), 1) << doc.reason();
    EXPECT_EQ(f.read("PLAN.DWG").substr(0, 6), "AC1014");
    for (int index : {2, 3, 4, 5}) {
        doc.nVersionIndex = index;
        ASSERT_EQ(doc.WriteFile(dwg.c_str()), 1) << doc.reason();
        CDwgDoc back;
        back.Init(0);
        ASSERT_EQ(back.ReadFile(dwg.c_str()), 1) << back.reason();
        EXPECT_EQ(back.database()->version(), dwgVersionRow(index).headerCode);
        EXPECT_DOUBLE_EQ(back.ltScale, 25.0);
        const auto* ms = kitCast<OdDbBlockTableRecord>(back.database()->getModelSpaceId().openObject());
        ASSERT_TRUE(ms);
        ASSERT_EQ(ms->entities().size(), 1u);
        EXPECT_EQ(kitCast<OdDbLine>(ms->entities()[0])->endPoint(), (OdGePoint3d{1.5, 2.5, 0}));
        back.Close();
    }
    // The rows of other versions are refused, and the file stays.
    const std::string before = f.read("PLAN.DWG");
    for (int index = 5; index <= 6; ++index) {
        if (dwgCanWriteVersion(dwgVersionRow(index).headerCode)) continue;
        doc.nVersionIndex = index;
        EXPECT_EQ(doc.WriteFile(dwg.c_str()), 0);
        EXPECT_NE(doc.reason().find(dwgVersionRow(index).headerCode), std::string::npos) << doc.reason();
    }
    EXPECT_EQ(f.read("PLAN.DWG"), before);
    doc.Close();
}

// The export's calling order: a new database filled through the setters,
// written in each row of the version table.
TEST(DwgDoc, CreatesADatabaseAndWritesEveryRowOfTheVersionTable)
{
    DwgDocTestFolder f;
    CDwgDoc doc;
    doc.Init(0);
    doc.bDwg = CDwgDoc::IsDwgPath(f.file("plan.dxf")) ? 1 : 0;
    ASSERT_EQ(doc.CreateDatabase(), 1) << doc.reason();
    OdDbDatabase* db = doc.database();
    ASSERT_NE(db, nullptr);
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* line = kitCreate<OdDbLine>(*db);
    line->setEndPoint({10, 0, 0});
    kitAppendEntity(ms, line);
    auto* mtext = kitCreate<OdDbMText>(*db);
    mtext->setContents(u"一\\P二");
    kitAppendEntity(ms, mtext);
    auto* hatch = kitCreate<OdDbHatch>(*db);
    hatch->setPattern(1, u"ANSI31");  // a pattern: R12 has no form for it (solid fills become SOLIDs)
    hatch->appendCircleLoop(1, {0, 0, 0}, 1);
    kitAppendEntity(ms, hatch);
    // The default index writes AC1015 with nothing left out.
    ASSERT_EQ(doc.WriteFile(f.file("plan.dxf").c_str()), 1) << doc.reason();
    EXPECT_NE(f.read("plan.dxf").find("$ACADVER\n  1\nAC1015\n"), std::string::npos);
    EXPECT_EQ(doc.saveNote(), "");
    const char* const codes[7] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
    for (int i = 0; i < 7; ++i) {
        doc.nVersionIndex = i;
        const std::string name = std::string("v") + codes[i] + ".dxf";
        ASSERT_EQ(doc.WriteFile(f.file(name).c_str()), 1) << codes[i] << " " << doc.reason();
        EXPECT_NE(f.read(name).find(std::string("$ACADVER\n  1\n") + codes[i] + "\n"), std::string::npos) << codes[i];
        // R12 has no pattern hatch: it is left out and the save is told.
        EXPECT_EQ(doc.saveNote(), i <= 1 ? "R12 形式で書けない図形 1 個を省きました。" : "") << codes[i];
        CDwgDoc back;
        back.Init(0);
        ASSERT_EQ(back.ReadFile(f.file(name).c_str()), 1) << codes[i] << " " << back.reason();
        back.Close();
    }
    doc.Close();
}

}  // namespace

// Rows 0 and 1 of the version table write R10 and R12 DWG files, and the
// program reads them back: what R12 cannot hold is left out and the save
// says how much.
TEST(DwgDoc, WritesAndReadsR12AndR10DwgFiles)
{
    DwgDocTestFolder f;
    CDwgDoc doc;
    doc.Init(0);
    ASSERT_EQ(doc.CreateDatabase(), 1) << doc.reason();
    OdDbDatabase* db = doc.database();
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* line = kitCreate<OdDbLine>(*db);
    line->setEndPoint({10, 0, 0});
    kitAppendEntity(ms, line);
    auto* hatch = kitCreate<OdDbHatch>(*db);
    hatch->setPattern(1, u"ANSI31");  // a pattern: R12 has no form for it (solid fills become SOLIDs)
    hatch->appendCircleLoop(1, {0, 0, 0}, 1);
    kitAppendEntity(ms, hatch);
    doc.bDwg = 1;
    for (int i : {0, 1}) {
        const std::string code = i == 0 ? "AC1006" : "AC1009";
        doc.nVersionIndex = i;
        const std::string name = f.file("plan" + code + ".dwg");
        ASSERT_EQ(doc.WriteFile(name.c_str()), 1) << doc.reason();
        EXPECT_EQ(f.read("plan" + code + ".dwg").substr(0, 6), code);
        EXPECT_EQ(doc.saveNote(), "R12 形式で書けない図形 1 個を省きました。");
        CDwgDoc back;
        back.Init(0);
        ASSERT_EQ(back.ReadFile(name.c_str()), 1) << back.reason();
        const std::string dump = kitDump(*back.database());
        EXPECT_NE(dump.find("LINE "), std::string::npos) << dump;
        EXPECT_EQ(dump.find("HATCH"), std::string::npos) << dump;
        back.Close();
    }
    // Rows 5 and 6 write R2004 and R2007, which keep the hatch as well.
    for (int i : {5, 6}) {
        const std::string code = i == 5 ? "AC1018" : "AC1021";
        doc.nVersionIndex = i;
        const std::string name = "plan" + code + ".dwg";
        ASSERT_EQ(doc.WriteFile(f.file(name).c_str()), 1) << doc.reason();
        EXPECT_EQ(f.read(name).substr(0, 6), code);
        EXPECT_EQ(doc.saveNote(), "");
        CDwgDoc back;
        back.Init(0);
        ASSERT_EQ(back.ReadFile(f.file(name).c_str()), 1) << back.reason();
        const std::string dump = kitDump(*back.database());
        EXPECT_NE(dump.find("LINE "), std::string::npos) << dump;
        EXPECT_NE(dump.find("HATCH "), std::string::npos) << dump;
        back.Close();
    }
    doc.Close();
}

TEST(DwgDoc, RealDrawingsReadWholeAndTheirHalvesLoseNothingSilently)
{
    // The drawings of other programs beside the checkout (skipped when
    // absent): each reads with nothing left out for damage, so the open
    // tells the user nothing; the first half of each is refused or whole.
    std::string folder;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"})
        if (std::filesystem::is_directory(std::string(QV_SOURCE_DIR) + up)) folder = std::string(QV_SOURCE_DIR) + up;
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".dwg") continue;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // R13 to R2007 (the R12 room reads whole or refuses; later
        // versions are refused whole).
        if (bytes.compare(0, 6, "AC1012") < 0 || bytes.compare(0, 6, "AC1021") > 0) continue;
        SCOPED_TRACE(path);
        CDwgDoc doc;
        doc.Init(0);
        ASSERT_EQ(doc.ReadBytes(bytes.data(), bytes.size()), 1) << doc.reason();
        // Every entity reads (a 2D polyline of the R13 example lists more
        // reactors than its data holds bytes: they lie in its handles).
        EXPECT_EQ(doc.damagedOnRead(), 0);
        // The first half is refused, unless everything the drawing holds
        // lies in it (a preview or a second header at the end): then it
        // reads as the whole does.
        const std::string whole = kitDump(*doc.database());
        if (doc.ReadBytes(bytes.data(), bytes.size() / 2) == 1) {
            EXPECT_EQ(kitDump(*doc.database()), whole);
        } else {
            EXPECT_FALSE(doc.reason().empty());
        }
        doc.Close();
        ++read;
    }
    EXPECT_GT(read, 0);
}
