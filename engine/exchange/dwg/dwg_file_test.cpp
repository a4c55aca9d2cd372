#include "engine/exchange/dwg/dwg_file.h"
#include "cmake/test_needs.h"
#include "engine/exchange/dwg/testing/dwg_tables_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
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

// A flipped bit in a part of the file's frame refuses the file with the
// part's name; one in a record leaves that record out, counted, and the
// rest of the file is read.
TEST(DwgFile, AFlippedBitInTheFramesPartsIsRefusedAndInARecordLeavesItOut)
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
            if (std::string(c.part) == "オブジェクト") {
                EXPECT_EQ(DwgTestDamaged(bad), 1) << dwg_file_test_refusal(bad);
                continue;
            }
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

// An object map that gives a handle twice (as LibreDWG's files do): the
// first record of the handle stands, the other is left out and counted
// as damaged, and the rest of the drawing reads.  The fixture is an R2000
// file of a line and a circle whose map, written again at the file's end,
// sends the line's handle to the circle's record too, right after the
// line's own entry.
TEST(DwgFile, AHandleTheMapGivesTwiceKeepsItsFirstRecord)
{
    auto db = kitCreateDatabase();
    auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* line = kitCreate<OdDbLine>(*db);
    kitAppendEntity(model, line);
    line->setEndPoint({10, 0, 0});
    auto* circle = kitCreate<OdDbCircle>(*db);
    kitAppendEntity(model, circle);
    circle->setCenter({5, 5, 0});
    circle->setRadius(2);
    const uint64_t line_handle = line->handle(), circle_handle = circle->handle();
    const std::string bytes = kitWriteDwg(*db, "AC1015");
    const std::string before = kitDump(*DwgTestRead(bytes));
    // The map's entries, in their order.
    const auto map = dwg_file_test_locator(bytes, 2);
    std::vector<std::pair<uint64_t, int64_t>> entries;
    for (size_t p = map.first;;) {
        const size_t page = (static_cast<uint8_t>(bytes[p]) << 8) | static_cast<uint8_t>(bytes[p + 1]);
        if (page == 2) break;
        DwgBitReader r(reinterpret_cast<const uint8_t*>(bytes.data()) + p + 2, page - 2, "map");
        uint64_t h = 0;
        int64_t o = 0;
        while (r.bitsLeft() >= 8) {
            h += r.umc();
            o += r.mc();
            entries.emplace_back(h, o);
        }
        p += page + 2;
    }
    int64_t circle_at = -1;
    for (const auto& [h, o] : entries)
        if (h == circle_handle) circle_at = o;
    ASSERT_GE(circle_at, 0);
    // Right after the line's own entry (handles only grow along a map).
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].first == line_handle) {
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(k + 1), {line_handle, circle_at});
            break;
        }
    // One page of them, then the closing empty page.
    std::string page(2, '\0');
    {
        uint64_t h = 0;
        int64_t o = 0;
        DwgBitWriter w;
        for (const auto& [eh, eo] : entries) {
            w.mc(static_cast<int64_t>(eh - h));
            w.mc(eo - o);
            h = eh, o = eo;
        }
        page += w.data();
    }
    ASSERT_LT(page.size(), 2032u);
    page[0] = static_cast<char>(page.size() >> 8);
    page[1] = static_cast<char>(page.size() & 0xFF);
    const uint16_t crc = dwgCrc16(page.data(), page.size(), kDwgCrcSeed);
    page += static_cast<char>(crc >> 8);
    page += static_cast<char>(crc & 0xFF);
    page += std::string("\x00\x02\x01\xD0", 4);
    std::string twice = bytes + page;
    const uint32_t n = dwg_file_test_rl(twice, 0x15);
    for (uint32_t k = 0; k < n; ++k) {
        const size_t at = 0x19 + 9 * k;
        if (twice[at] != 2) continue;
        for (int b = 0; b < 4; ++b) {
            twice[at + 1 + b] = static_cast<char>(bytes.size() >> (8 * b));
            twice[at + 5 + b] = static_cast<char>(page.size() >> (8 * b));
        }
    }
    const size_t crc_at = 0x19 + 9 * n;
    const uint16_t header_crc = dwgCrc16(twice.data(), crc_at, kDwgCrcSeed);
    twice[crc_at] = static_cast<char>(header_crc & 0xFF);
    twice[crc_at + 1] = static_cast<char>(header_crc >> 8);

    KitReadReport report;
    std::unique_ptr<OdDbDatabase> back;
    try {
        back = kitReadDwg(twice.data(), twice.size(), &report);
    } catch (const OdError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(report.damaged, 1);
    EXPECT_EQ(kitDump(*back), before);
}

TEST(DwgFile, OnlyTheVersionsOfTheFamilyAreWritten)
{
    const auto db = dwg_file_test_database();
    EXPECT_THROW(kitWriteDwg(*db, "AC1024"), OdError);
    EXPECT_THROW(kitWriteDwg(*db, "AC1099"), OdError);
}

namespace {

// The colour number (group 62) of each layer of a DXF file, by name.
std::map<std::string, int> dwg_file_test_layer_numbers(const std::string& dxf)
{
    std::map<std::string, int> out;
    std::istringstream in(dxf);
    std::string code, value, name;
    bool layer = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        const auto trim = [](std::string& t) {
            t.erase(0, t.find_first_not_of(" \r"));
            t.erase(t.find_last_not_of(" \r") + 1);
        };
        trim(code);
        trim(value);
        if (code == "0") {
            layer = value == "LAYER";
            name.clear();
        } else if (layer && code == "2") {
            name = value;
        } else if (layer && code == "62" && !name.empty()) {
            out[name] = std::atoi(value.c_str());
        }
    }
    return out;
}

}  // namespace

// A layer that is off (the test drawing's, of colour 200) is off for the
// other programs' readers: its number is negative in LibreDWG's DXF of the
// file of every version and in libdxfrw's up to R2000 (both read the off
// state of R13 and R14 from the number's sign, libdxfrw that of R2000 too;
// libdxfrw reads no off state from R2004 on).
TEST(DwgFile, AnOffLayerIsOffForTheOtherProgramsReaders)
{
    const std::string libredwg = dwg_oracles::program({"libredwg/dwg2dxf", "libredwg-build/dwg2dxf"});
    const std::string libdxfrw = dwg_oracles::program({"libdxfrw/dwg2dxf"});
    if (libredwg.empty() && libdxfrw.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "neither LibreDWG's nor libdxfrw's dwg2dxf is built";
    const auto db = dwg_file_test_database();
    kit_oracle::Folder folder;
    int read = 0;
    for (const char* v : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021"}) {
        const std::string dwg = folder.path + "/" + v + ".dwg";
        kit_oracle::write_bytes(dwg, kitWriteDwg(*db, v));
        const std::string commands[] = {
            libredwg.empty() ? "" : "'" + libredwg + "' -y -o '" + dwg + ".libredwg.dxf' '" + dwg + "'",
            libdxfrw.empty() ? "" : "'" + libdxfrw + "' '" + dwg + "' -y -v2000 '" + dwg + ".libdxfrw.dxf'"};
        const char* outputs[] = {".libredwg.dxf", ".libdxfrw.dxf"};
        for (int k = 0; k < 2; ++k) {
            if (commands[k].empty() || (k == 1 && std::string(v) > "AC1015")) continue;
            SCOPED_TRACE(std::string(v) + outputs[k]);
            std::string out;
            dwg_oracles::run(commands[k], &out);
            const auto numbers = dwg_file_test_layer_numbers(kit_oracle::read_bytes(dwg + outputs[k]));
            ASSERT_TRUE(numbers.count("HIDDEN-LAYER")) << out.substr(0, 2000);
            EXPECT_EQ(numbers.at("HIDDEN-LAYER"), -200);
            ASSERT_TRUE(numbers.count("0"));
            EXPECT_GT(numbers.at("0"), 0);
            ++read;
        }
    }
    EXPECT_GT(read, 0);
    if (libredwg.empty() || libdxfrw.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << (libredwg.empty() ? "LibreDWG's" : "libdxfrw's")
                                             << " dwg2dxf is not built: its reading was not checked";
}

TEST(DwgFile, FilesOfAnotherProgramReadAsTheirDxfTwinsAndWriteBack)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    // Drawings whose DXF twin was written from the same file.
    for (const char* name : {"r2000_Leader", "r2000_entities-2d", "r2000_entities-3d"}) {
        SCOPED_TRACE(name);
        const std::string dwg = DwgTestFileBytes(folder + "/" + name + ".dwg");
        const std::string dxf = DwgTestFileBytes(folder + "/" + name + ".dxf");
        if (dwg.empty() || dxf.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << name;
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
        if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << name << ".dwg";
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
        // same paper spaces, and the entities kept as the file's bits).
        const std::string dxf = kitWriteDxf(*db, version.c_str());
        EXPECT_EQ(kitDump(*kitReadDxf(dxf.data(), dxf.size())), DwgTestWithoutBitsEntities(*db, expected));
    }
}

// The kit's DXF of DWG files with entities kept as their bits: the R13
// sample (multi-lines, proxies, regions ...) and LibreDWG's R2000 file of
// its DXF twin (whose WIPEOUTs the kit does not decode).  In every version
// the file loads in ezdxf and passes its audit with nothing to mend: the
// entities kept as bits are left out and counted (the save's note), not
// written as DWG bytes; a further paper space an R13 file keeps without a
// layout goes the same way from R2000 on.
TEST(DwgFile, TheDxfOfADrawingWithEntitiesKeptAsBitsPassesEzdxfsAudit)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    kit_oracle::Folder scratch;
    std::vector<std::string> sources = {folder + "/r13_example.dwg"};
    const std::string dxf2dwg = dwg_oracles::program({"libredwg/dxf2dwg", "libredwg-build/dxf2dwg"});
    if (!dxf2dwg.empty()) {
        const std::string made = scratch.path + "/r13_example_r2000.dwg";
        std::string out;
        ASSERT_EQ(dwg_oracles::run("'" + dxf2dwg + "' -y --as r2000 -o '" + made + "' '" + folder + "/r13_example.dxf'", &out), 0)
            << out.substr(0, 2000);
        sources.push_back(made);
    }
    std::vector<std::string> files;
    std::vector<int> omitted;
    for (const std::string& source : sources) {
        const std::string bytes = DwgTestFileBytes(source);
        ASSERT_FALSE(bytes.empty()) << source;
        const auto db = DwgTestRead(bytes);
        int bits = 0;
        for (const OdDbBlockTableRecord* b : db->blocks())
            for (const OdDbEntity* e : b->entities()) bits += dwgScopeAfter(e, u"AcDbDwgBits").begin > 0;
        EXPECT_GT(bits, 0) << source;
        for (const char* version : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021"}) {
            KitWriteReport report;
            const std::string dxf = kitWriteDxf(*db, version, &report);
            EXPECT_EQ(dxf.find("AcDbDwgBits"), std::string::npos) << source << " " << version;
            EXPECT_GE(report.omitted, bits) << source << " " << version;
            files.push_back(scratch.path + "/" + std::to_string(files.size()) + "_" + version + ".dxf");
            kit_oracle::write_bytes(files.back(), dxf);
        }
    }
    const auto audits = kit_oracle::run(scratch.path, "audit", files);
    ASSERT_EQ(audits.size(), files.size());
    for (const std::string& f : files) {
        const std::string& a = audits.at(f);
        EXPECT_EQ(a.rfind("audit 0 0\n", 0), 0u) << f << "\n" << a.substr(0, 600);
    }
    if (dxf2dwg.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg is not built: its R2000 file of the R13 drawing was not audited";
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
