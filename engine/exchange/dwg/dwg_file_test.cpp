#include "engine/exchange/dwg/dwg_file.h"
#include "cmake/test_needs.h"
#include "engine/exchange/dwg/testing/dwg_tables_drawing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

const char* const kDwgFileTestVersions[] = {"AC1012", "AC1014", "AC1015"};

std::unique_ptr<OdDbDatabase> dwg_file_test_database() { return DwgTablesTestDrawing(); }

std::string dwg_file_test_dxf_route(const OdDbDatabase& db, const char* version)
{
    const std::string dxf = kitWriteDxf(db, version);
    return kitDump(*kitReadDxf(dxf.data(), dxf.size()));
}

std::string dwg_file_test_refusal(const std::string& bytes)
{
    try {
        DwgTestRead(bytes);
    } catch (const OdError& e) {
        EXPECT_TRUE(e.code() == eBadDwgFile || e.code() == eNotImplemented) << e.what();
        return e.what();
    }
    return std::string();
}

uint32_t dwg_file_test_rl(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) | (static_cast<uint8_t>(b[at + 2]) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// The offset and size of a locator record of the file header.
std::pair<uint32_t, uint32_t> dwg_file_test_locator(const std::string& b, int number)
{
    const uint32_t n = dwg_file_test_rl(b, 0x15);
    for (uint32_t k = 0; k < n; ++k) {
        const size_t at = 0x19 + 9 * k;
        if (static_cast<uint8_t>(b[at]) == number) return {dwg_file_test_rl(b, at + 1), dwg_file_test_rl(b, at + 5)};
    }
    return {0, 0};
}

}  // namespace

TEST(DwgFile, TablesAndObjectsRoundTripInEveryVersionAsTheDxfRouteDoes)
{
    const auto db = dwg_file_test_database();
    for (const char* v : kDwgFileTestVersions) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwg(*db, v);
        ASSERT_EQ(bytes.substr(0, 6), v);
        const auto back = DwgTestRead(bytes);
        const std::string dump = kitDump(*back);
        EXPECT_EQ(dump, dwg_file_test_dxf_route(*db, v));
        EXPECT_NE(dump.find("LAYER name=壁 color=3 linetype=DASHED"), std::string::npos) << dump;
        EXPECT_NE(dump.find("BLOCK_RECORD name=DOOR"), std::string::npos) << dump;
        // Written again from what was read, the file reads the same; from
        // then on writing and reading change nothing.
        const std::string again = kitWriteDwg(*back, v);
        const auto back2 = DwgTestRead(again);
        EXPECT_EQ(kitDump(*back2), dump);
        EXPECT_EQ(kitWriteDwg(*back2, v), again);
    }
}

TEST(DwgFile, ValuesOfTheRecordsSurviveTheFile)
{
    const auto db = dwg_file_test_database();
    const auto back = DwgTestRead(kitWriteDwg(*db, "AC1015"));
    const auto* layers = kitCast<OdDbSymbolTable>(back->getLayerTableId().openObject());
    ASSERT_TRUE(layers);
    const auto* hidden = kitCast<OdDbLayerTableRecord>(layers->getAt(u"HIDDEN-LAYER").openObject());
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isOff());
    EXPECT_TRUE(hidden->isFrozen());
    EXPECT_TRUE(hidden->isLocked());
    EXPECT_EQ(hidden->colorIndex(), 200);
    const auto* walls = kitCast<OdDbLayerTableRecord>(layers->getAt(u"壁").openObject());
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->lineWeight(), 35);
    const auto* lts = kitCast<OdDbSymbolTable>(back->getLinetypeTableId().openObject());
    const auto* dashed = kitCast<OdDbLinetypeTableRecord>(lts->getAt(u"DASHED").openObject());
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->numDashes(), 2);
    EXPECT_DOUBLE_EQ(dashed->dashLengthAt(1), -6.35);
    EXPECT_DOUBLE_EQ(dashed->patternLength(), 19.05);
    const auto* door = kitCast<OdDbBlockTableRecord>(
        kitCast<OdDbSymbolTable>(back->getBlockTableId().openObject())->getAt(u"DOOR").openObject());
    ASSERT_TRUE(door);
    EXPECT_EQ(door->origin(), (OdGePoint3d{10, 20, 0}));
    // A TrueType face rides in the extended data of application ACAD.
    const auto* styles = kitCast<OdDbSymbolTable>(back->getTextStyleTableId().openObject());
    const OdDbObject* gothic = styles->getAt(u"ゴシック").openObject();
    ASSERT_TRUE(gothic);
    EXPECT_EQ(gothic->text(1001), u"ACAD");
    EXPECT_EQ(gothic->text(1000), u"ＭＳ ゴシック");
    EXPECT_EQ(gothic->integer(1071), (128 << 8 | 49 | 0x2000000));
    // The header's values and names.
    EXPECT_EQ(back->headerText("$CLAYER"), u"0");
    EXPECT_EQ(back->headerText("$DWGCODEPAGE"), u"ANSI_932");
    EXPECT_DOUBLE_EQ(back->headerReal("$LTSCALE"), 1.0);
    EXPECT_EQ(back->headerInteger("$INSUNITS"), 4);
    const auto* root = kitCast<OdDbDictionary>(back->getNamedObjectsDictionaryId().openObject());
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->getAt(u"ACAD_LAYOUT").isNull());
}

TEST(DwgFile, AFlippedBitInEachCheckedPartIsRefusedWithThePartsName)
{
    const auto db = dwg_file_test_database();
    for (const char* v : kDwgFileTestVersions) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwg(*db, v);
        struct Case {
            size_t at;
            const char* part;
        };
        const auto header = dwg_file_test_locator(bytes, 0);
        const auto classes = dwg_file_test_locator(bytes, 1);
        const auto map = dwg_file_test_locator(bytes, 2);
        ASSERT_GT(header.second, 40u);
        const uint32_t first_object = classes.first + classes.second + 4;
        const Case cases[] = {
            {0x0E, "ファイルヘッダー"},
            {header.first + 25, "ヘッダー変数"},
            {classes.first + 21, "クラス"},
            {map.first + 3, "オブジェクトマップ"},
            {first_object + 4, "オブジェクト"},
        };
        for (const Case& c : cases) {
            std::string bad = bytes;
            bad[c.at] = static_cast<char>(bad[c.at] ^ 0x10);
            const std::string why = dwg_file_test_refusal(bad);
            EXPECT_NE(why.find(std::string(c.part) + " の検査値が合いません"), std::string::npos) << c.part << ": " << why;
        }
    }
}

TEST(DwgFile, DamagedFilesAreRefusedWithoutACrash)
{
    const auto db = dwg_file_test_database();
    const std::string bytes = kitWriteDwg(*db, "AC1015");
    // Cut anywhere.
    for (size_t n = 0; n < bytes.size(); n += n < 200 ? 1 : 37) {
        const std::string why = dwg_file_test_refusal(bytes.substr(0, n));
        EXPECT_FALSE(why.empty()) << n;
    }
    // A locator pointing outside the file (the header CRC made right again).
    auto with_crc = [](std::string b) {
        const uint32_t n = dwg_file_test_rl(b, 0x15);
        const size_t at = 0x19 + 9 * n;
        const uint16_t crc = dwgCrc16(b.data(), at, kDwgCrcSeed);
        b[at] = static_cast<char>(crc & 0xFF);
        b[at + 1] = static_cast<char>(crc >> 8);
        return b;
    };
    {
        std::string bad = bytes;
        bad[0x19 + 1] = '\xFF';
        bad[0x19 + 4] = '\x7F';
        EXPECT_NE(dwg_file_test_refusal(with_crc(bad)).find("ヘッダー変数"), std::string::npos);
    }
    // An object map page claiming a billion entries in forty bytes.
    {
        const auto map = dwg_file_test_locator(bytes, 2);
        std::string page;
        page += '\0';
        page += '\x28';
        for (int k = 0; k < 38; ++k) page += k % 2 ? '\x01' : '\xFF';
        const uint16_t crc = dwgCrc16(page.data(), page.size(), kDwgCrcSeed);
        page += static_cast<char>(crc >> 8);
        page += static_cast<char>(crc & 0xFF);
        std::string bad = bytes;
        bad.replace(map.first, page.size(), page);
        EXPECT_FALSE(dwg_file_test_refusal(bad).empty());
    }
    // Sentinels missing.
    {
        const auto classes = dwg_file_test_locator(bytes, 1);
        std::string bad = bytes;
        bad[classes.first] = '\0';
        EXPECT_NE(dwg_file_test_refusal(bad).find("クラス の始まりの印がありません"), std::string::npos);
    }
    // Not a file of these versions.
    EXPECT_FALSE(dwg_file_test_refusal("AC1018" + bytes.substr(6)).empty());
}

TEST(DwgFile, OnlyTheVersionsOfTheFamilyAreWritten)
{
    const auto db = dwg_file_test_database();
    EXPECT_THROW(kitWriteDwg(*db, "AC1024"), OdError);
    EXPECT_THROW(kitWriteDwg(*db, "AC1099"), OdError);
}

namespace {

}  // namespace

TEST(DwgFile, FilesOfAnotherProgramReadAsTheirDxfTwinsAndWriteBack)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    // Drawings whose DXF twin was written from the same file.
    for (const char* name : {"r2000_Leader", "r2000_entities-2d", "r2000_entities-3d"}) {
        SCOPED_TRACE(name);
        const std::string dwg = DwgTestFileBytes(folder + "/" + name + ".dwg");
        const std::string dxf = DwgTestFileBytes(folder + "/" + name + ".dxf");
        if (dwg.empty() || dxf.empty()) continue;
        const std::string ours = kitDump(*DwgTestRead(dwg));
        EXPECT_EQ(DwgTestTableLines(ours, false), DwgTestTableLines(kitDump(*kitReadDxf(dxf.data(), dxf.size())), false));
    }
    // Every file of these versions reads, every check value matches, and
    // it is written back (its unknown objects as they were) to a file that
    // reads the same.
    for (const char* name : {"r14_Leader", "r14_v", "r2000_Leader", "r2000_Line", "r2000_entities-2d",
                             "r2000_entities-3d", "r2000_sample"}) {
        SCOPED_TRACE(name);
        const std::string dwg = DwgTestFileBytes(folder + "/" + name + ".dwg");
        if (dwg.empty()) continue;
        const auto db = DwgTestRead(dwg);
        const std::string version = db->version();
        const std::string again = kitWriteDwg(*db, version.c_str());
        const auto back = DwgTestRead(again);
        std::string expected = kitDump(*db);
        if (version == "AC1014") {
            // The paper spaces of further layouts have no place in R14.
            const std::string extra = "BLOCK_RECORD name=*PAPER_SPACE0\n";
            if (const size_t at = expected.find(extra); at != std::string::npos) expected.erase(at, extra.size());
        }
        EXPECT_EQ(kitDump(*back), expected);
        // The DXF route takes what the DWG reader made (and leaves out the
        // same paper spaces).
        const std::string dxf = kitWriteDxf(*db, version.c_str());
        EXPECT_EQ(kitDump(*kitReadDxf(dxf.data(), dxf.size())), expected);
    }
}

TEST(DwgFile, ExtendedRecordsGroupsVariablesAndImageDefinitionsRoundTrip)
{
    // The default drawing's DXF with objects of each kind added to the root
    // dictionary's entries and to the OBJECTS section.
    const auto base = kitCreateDatabase();
    std::string dxf = kitWriteDxf(*base, "AC1015");
    const std::string root_entries = "  3\nACAD_GROUP\n350\nD\n";
    ASSERT_NE(dxf.find(root_entries), std::string::npos);
    dxf.replace(dxf.find(root_entries), root_entries.size(),
                root_entries + "  3\nOUR_DATA\n360\n90\n  3\nOUR_VARS\n350\n91\n  3\nACAD_IMAGE_DICT\n350\n93\n");
    const std::string objects_end = "  0\nENDSEC\n  0\nEOF\n";
    ASSERT_NE(dxf.rfind(objects_end), std::string::npos);
    // The file's texts are Shift-JIS (ANSI_932).
    const std::string added =
        "  0\nXRECORD\n  5\n90\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\n" + kitCp932(u"寸法の設定") +
        "\n 10\n1.5\n 20\n2.5\n 30\n3.5\n 40\n0.25\n 70\n12\n 90\n123456\n280\n7\n330\n10\n"
        "  0\nDICTIONARY\n  5\n91\n330\nC\n100\nAcDbDictionary\n281\n1\n  3\nSCALE\n350\n92\n"
        "  0\nDICTIONARYVAR\n  5\n92\n330\n91\n100\nDictionaryVariables\n280\n0\n  1\n1:100\n"
        "  0\nDICTIONARY\n  5\n93\n330\nC\n100\nAcDbDictionary\n281\n1\n  3\nplan\n350\n94\n"
        "  0\nIMAGEDEF\n  5\n94\n330\n93\n100\nAcDbRasterImageDef\n 90\n0\n  1\n" +
        kitCp932(u"C:\\図面\\plan.png") + "\n 10\n640.0\n 20\n480.0\n 11\n0.5\n 21\n0.5\n280\n1\n281\n2\n";
    dxf.insert(dxf.rfind(objects_end), added);
    // A paper-space view.
    const size_t views = dxf.find("  2\nVIEW\n");
    ASSERT_NE(views, std::string::npos);
    dxf.insert(dxf.find("  0\nENDTAB\n", views),
               "  0\nVIEW\n  5\n95\n330\n6\n100\nAcDbSymbolTableRecord\n100\nAcDbViewTableRecord\n  2\nPLAN\n 70\n1\n"
               " 40\n297.0\n 10\n210.0\n 20\n148.5\n 41\n420.0\n 11\n0.0\n 21\n0.0\n 31\n1.0\n 12\n0.0\n 22\n0.0\n"
               " 32\n0.0\n 42\n50.0\n 43\n0.0\n 44\n0.0\n 50\n0.0\n 71\n0\n");
    const auto db = kitReadDxf(dxf.data(), dxf.size());
    for (const char* v : kDwgFileTestVersions) {
        SCOPED_TRACE(v);
        const auto back = DwgTestRead(kitWriteDwg(*db, v));
        const auto* xr = back->objectOf(0x90);
        ASSERT_TRUE(xr);
        EXPECT_EQ(xr->dxfName(), "XRECORD");
        EXPECT_EQ(xr->text(1), u"寸法の設定");
        EXPECT_EQ(xr->point(10), (OdGePoint3d{1.5, 2.5, 3.5}));
        EXPECT_DOUBLE_EQ(xr->real(40), 0.25);
        EXPECT_EQ(xr->integer(70), 12);
        EXPECT_EQ(xr->integer(90), 123456);
        EXPECT_EQ(xr->handleOf(330, 1), 0x10u);  // after its owner: the reference in the data
        const OdDbObject* plan = back->objectOf(0x95);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->integer(70), 1);
        EXPECT_DOUBLE_EQ(plan->real(40), 297);
        EXPECT_EQ(plan->point(10), (OdGePoint3d{210, 148.5, 0}));
        const auto* var = back->objectOf(0x92);
        ASSERT_TRUE(var);
        EXPECT_EQ(var->text(1), u"1:100");
        const auto* def = back->objectOf(0x94);
        ASSERT_TRUE(def);
        EXPECT_EQ(def->text(1), u"C:\\図面\\plan.png");
        EXPECT_DOUBLE_EQ(def->real(10), 640.0);
        EXPECT_EQ(def->integer(281), 2);
        const auto* root = kitCast<OdDbDictionary>(back->getNamedObjectsDictionaryId().openObject());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getAt(u"OUR_DATA").getHandle(), 0x90u);
        EXPECT_EQ(root->getAt(u"OUR_VARS").getHandle(), 0x91u);
        // The extended record is hard-owned (360), the others soft (350).
        const DwgScope s = dwgScopeAfter(root, u"AcDbDictionary");
        bool hard = false;
        for (size_t i = s.begin; i + 1 < s.end; ++i)
            if (root->group(i).code == 3 && root->text(root->group(i)) == u"OUR_DATA")
                hard = root->group(i + 1).code == 360;
        EXPECT_TRUE(hard);
    }
}
