/*
 * Checks kitReadDxf from two sides: against an outside oracle, and with hand-made DXF text that is
 * mostly damaged on purpose. The oracle half makes fixture files once for its test class, reads
 * them with the kit and compares kitDump text or single getter values. The hand-made half builds
 * group text from string pieces, reads it from memory and looks at the model space, the error
 * reason or the damage count in KitReadReport. Several of these tests also write the database with
 * kitWriteDxf and read the result again, so a repair has to survive a round trip. Tests that need
 * the oracle or the LibreCAD library go through QV_TEST_MISSING where those are not installed.
 */
#include "engine/exchange/dxf/dxf_kit_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "main/files/dxf/codec/dxf_groups.h"

namespace {

using kit_oracle::have_ezdxf;
using kit_oracle::read_bytes;
using KitTestFolder = kit_oracle::Folder;

// Reads without a report, for files expected to be readable: a refusal comes out as an uncaught
// OdError and fails the calling test.
std::unique_ptr<OdDbDatabase> kit_reader_test_read(const std::string& text)
{
    return kitReadDxf(text.data(), text.size());
}

// The fixtures of the oracle, made once for the whole test program.
class KitFixtures : public ::testing::Test {
protected:
    // Runs once before the first test of the class. Without the oracle it leaves folder_ null and
    // files_ empty, and SetUp then handles the missing package for each test, before a test body
    // can use either.
    static void SetUpTestSuite()
    {
        if (!have_ezdxf()) return;
        folder_ = new KitTestFolder();
        files_ = kit_oracle::make_fixtures(folder_->path);
    }
    static void TearDownTestSuite()
    {
        // Deleting a null folder_ does nothing, so this also holds when the oracle was absent and
        // no folder was made.
        delete folder_;
        folder_ = nullptr;
        files_.clear();
    }
    // A fatal failure here keeps the test body from running. The order matters: a missing package
    // is told apart first, so an empty files_ after that means the oracle ran and produced
    // nothing.
    void SetUp() override
    {
        if (!have_ezdxf())
            QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle checks are skipped";
        ASSERT_FALSE(files_.empty()) << "the oracle made no fixtures";
    }
    // Takes a bare file name and puts the shared folder before it, unlike the entries of files_,
    // which are opened as they stand. folder_ must be set, which SetUp ensures by letting no test
    // body run without the oracle.
    static std::unique_ptr<OdDbDatabase> fixture(const std::string& name)
    {
        const std::string bytes = read_bytes(folder_->path + "/" + name);
        return kitReadDxf(bytes.data(), bytes.size());
    }
    // Static because GoogleTest builds a new fixture object for each test, while the folder and
    // its files are to be shared by the whole class. The class owns the folder: SetUpTestSuite
    // makes it and TearDownTestSuite deletes it.
    static KitTestFolder* folder_;
    static std::vector<std::string> files_;
};
KitTestFolder* KitFixtures::folder_ = nullptr;
std::vector<std::string> KitFixtures::files_;

TEST_F(KitFixtures, EveryVersionAndFormReadsAsTheOracleReadsIt)
{
    // One oracle run dumps the whole list, and the results are looked up by the same path strings
    // that were passed in.
    const auto dumps = kit_oracle::run(folder_->path, "dump", files_);
    // If the numbers differ the test ends here with a plain message instead of in the lookup by
    // path below.
    ASSERT_EQ(dumps.size(), files_.size());
    for (const std::string& f : files_) {
        const std::string bytes = read_bytes(f);
        std::unique_ptr<OdDbDatabase> db;
        // A refused file is recorded as a failure and the loop goes on, so one bad version does
        // not hide the results of the others.
        try {
            db = kitReadDxf(bytes.data(), bytes.size());
        } catch (const OdError& e) {
            ADD_FAILURE() << f << ": " << e.what();
            continue;
        }
        EXPECT_EQ(kitDump(*db), dumps.at(f)) << f;
    }
}

TEST_F(KitFixtures, BinaryFilesReadEqualToTheirAsciiTwins)
{
    // The versions lie on both sides of AC1021, where strings change from the code page to UTF-8:
    // r12 and r2000 before it, r2007 and r2018 from it on.
    for (const char* v : {"r12", "r2000", "r2007", "r2018"}) {
        const auto a = fixture(std::string(v) + "_asc.dxf");
        const auto b = fixture(std::string(v) + "_bin.dxf");
        EXPECT_EQ(kitDump(*a), kitDump(*b)) << v;
    }
}

TEST_F(KitFixtures, GettersGiveWorldCoordinatesAndRadians)
{
    const auto db = fixture("r2000_asc.dxf");
    auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_TRUE(model);
    // The counters are checked after the loops. Without them an entity type that was never read
    // would skip its own checks and the test would still pass.
    int circles = 0, arcs = 0, inserts = 0;
    for (OdDbEntity* e : model->entities()) {
        if (auto* c = kitCast<OdDbCircle>(e)) {
            // Relies on the order of the entities: the second circle is the one with the turned
            // extrusion. For the normal (0, 0, -1) the entity's x axis is the world's -x and its y
            // axis stays, so (1, 1, 1) in the circle's own system becomes (-1, 1, -1) in the
            // world.
            if (++circles == 2) {  // extrusion (0, 0, -1): x and z turn over
                EXPECT_EQ(c->center(), (OdGePoint3d{-1, 1, -1}));
                EXPECT_EQ(c->radius(), 1.5);
            }
        } else if (auto* a = kitCast<OdDbArc>(e)) {
            ++arcs;
            // DXF stores arc angles in degrees, here 30 and 120, and the getters give radians. The
            // tolerance covers the rounding of that conversion, while the centre and radius above
            // are compared exactly.
            EXPECT_NEAR(a->startAngle(), M_PI / 6, 1e-15);
            EXPECT_NEAR(a->endAngle(), 2 * M_PI / 3, 1e-15);
        } else if (auto* r = kitCast<OdDbBlockReference>(e)) {
            ++inserts;
            const auto* block = kitCast<OdDbBlockTableRecord>(r->blockTableRecord().openObject());
            ASSERT_TRUE(block);
            EXPECT_EQ(kitUtf8(block->getName()), "DOOR");
            // An array insert also casts to OdDbBlockReference, so it is counted and its block is
            // checked, but the rotation and attribute checks below are meant for the plain insert
            // only.
            if (r->isA() == OdDbMInsertBlock::desc()) continue;
            EXPECT_NEAR(r->rotation(), M_PI / 4, 1e-15);
            const auto subs = db->subEntities(r);
            ASSERT_EQ(subs.size(), 2u);  // the attribute and the sequence end
            ASSERT_TRUE(kitCast<OdDbAttribute>(subs[0]));
            EXPECT_EQ(kitUtf8(kitCast<OdDbAttribute>(subs[0])->textString()), "D-1");
        }
    }
    // The dimension's text height is its override, its arrow size its style's.
    int dims = 0;
    for (OdDbEntity* e : model->entities())
        if (auto* d = kitCast<OdDbRotatedDimension>(e)) {
            ++dims;
            EXPECT_EQ(d->dimVarReal(140), 1.5);
            // Variable 41 shows the fall back to the style: dimVarReal has to equal the style's
            // value, and the next line proves that the dimension carries no override which could
            // have supplied it.
            EXPECT_EQ(d->dimVarReal(41), kitDimStyleValue(d, 41)->real);
            EXPECT_EQ(kitDimOverride(d, 41), nullptr);
        }
    EXPECT_EQ(dims, 1);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(inserts, 2);
    // Tables, the layout dictionary and the layouts' block records.
    const auto* layers = kitCast<OdDbSymbolTable>(db->getLayerTableId().openObject());
    ASSERT_TRUE(layers);
    const auto* walls = kitCast<OdDbLayerTableRecord>(layers->getAt(u"walls").openObject());
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->colorIndex(), 3);
    EXPECT_EQ(kitUtf8(walls->linetype()), "DASHED");
    const auto* dict = kitCast<OdDbDictionary>(db->getLayoutDictionaryId().openObject());
    ASSERT_TRUE(dict);
    const auto* sheet = kitCast<OdDbLayout>(dict->getAt(u"Sheet A3").openObject());
    ASSERT_TRUE(sheet);
    const auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    ASSERT_TRUE(paper);
    // The size is asserted first because the next lines index into the list, and the positions 1
    // and 2 depend on the layout's own viewport coming first.
    ASSERT_EQ(paper->entities().size(), 3u);  // the layout's own viewport, ours and the line
    EXPECT_TRUE(kitCast<OdDbViewport>(paper->entities()[1]));
    EXPECT_TRUE(kitCast<OdDbLine>(paper->entities()[2]));
    // The layout led to this block record above; this checks the link in the other direction,
    // which the reader has to resolve as well.
    EXPECT_EQ(paper->getLayoutId().openObject(), sheet);
}

TEST_F(KitFixtures, StringsAreUtf16AndTheirCp932ViewKeepsWhatCp932Lacks)
{
    // Collects the text entities of the model space in file order, so the checks below can address
    // them by index.
    const auto texts = [](const OdDbDatabase& db) {
        std::vector<OdString> out;
        auto* model = kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
        for (OdDbEntity* e : model->entities())
            if (auto* t = kitCast<OdDbText>(e)) out.push_back(t->textString());
        return out;
    };
    const auto sjis = texts(*fixture("r2000_ansi932.dxf"));
    ASSERT_EQ(sjis.size(), 2u);
    EXPECT_EQ(sjis[0], u"「図面」");
    // Each half-width katakana is a single byte in CP932, so three characters give three bytes,
    // while the two kanji of 図面 further down take two bytes each.
    EXPECT_EQ(kitCp932(sjis[1]), "\xB1\xB2\xB3");  // half-width katakana bytes
    const auto utf8 = texts(*fixture("r2007_utf8.dxf"));
    ASSERT_EQ(utf8.size(), 2u);
    EXPECT_EQ(kitCp932(utf8[0]), "\x90\x7D\x96\xCA");  // 図面
    EXPECT_EQ(utf8[1], u"\U0001F600");
    // CP932 has no such character, so each UTF-16 unit is written as its own escape. U+1F600 less
    // 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower ten bits 0x200 give DE00,
    // hence two escapes for one character.
    EXPECT_EQ(kitCp932(utf8[1]), "\\U+D83D\\U+DE00");
}

// What ezdxf adds to a file that lacks it: the layer Defpoints and the two
// default layouts.  The kit reads what the file holds.
std::string kit_without_oracle_additions(std::string oracle, const std::string& kit)
{
    // Goes through the oracle's dump line by line and drops an addition only where the kit's dump
    // has no such line. Where the kit did read the layer Defpoints or a layout, the oracle's lines
    // stay and the comparison remains strict. The newline before the searched text ties the match
    // to the start of a line.
    std::istringstream in(oracle);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line == "LAYER name=Defpoints" && kit.find("\nLAYER name=Defpoints") == std::string::npos) continue;
        if (line.rfind("LAYOUT ", 0) == 0 && kit.find("\nLAYOUT ") == std::string::npos) continue;
        out += line + "\n";
    }
    return out;
}

TEST(KitForeignFiles, PartDrawingsOfAnotherProgramReadAsTheOracleReadsThem)
{
    if (!have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle checks are skipped";
    // Thirty of the part drawings, spread over the library.
    std::vector<std::string> all;
    // The file system calls get this error code so that an unreadable directory ends or shortens
    // the search instead of throwing out of the test.
    std::error_code ec;
    const char* root = "/usr/share/librecad/library";
    if (std::filesystem::is_directory(root, ec))
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string p = it->path().string();
            if (it->is_regular_file(ec) && p.size() > 4 && p.substr(p.size() - 4) == ".dxf" &&
                p.find(' ') == std::string::npos)
                all.push_back(p);
        }
    if (all.empty())
        QV_TEST_MISSING(QvTestNeed::package)
            << "librecad-data is not installed: the files of another program are skipped";
    // Directory iteration has no fixed order; sorting makes the sample below the same from run to
    // run on the same library.
    std::sort(all.begin(), all.end());
    std::vector<std::string> files;
    // Takes the files at 0, 20, 40 and so on up to thirty. A library of 100 drawings gives five of
    // them, and it takes at least 581 to reach thirty.
    for (size_t i = 0; i < all.size() && files.size() < 30; i += 20) files.push_back(all[i]);
    KitTestFolder folder;
    const auto dumps = kit_oracle::run(folder.path, "dump", files);
    for (const std::string& f : files) {
        const std::string bytes = read_bytes(f);
        try {
            const auto db = kitReadDxf(bytes.data(), bytes.size());
            const std::string kit = kitDump(*db);
            EXPECT_EQ(kit, kit_without_oracle_additions(dumps.at(f), kit)) << f;
        } catch (const OdError& e) {
            ADD_FAILURE() << f << ": " << e.what();
        }
    }
}

// ---- hand-made files ----

const char* const kKitR12Head =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n";

TEST(KitDxfReader, AnR12FileWithoutHandlesGetsHandlesAndItsSpaces)
{
    // Neither line carries a handle (group 5). Group 67 with the value 1 is what sends the second
    // one to paper space, and the missing z groups 30 and 31 are read as 0, as the end point (2,
    // 2, 0) checked below shows.
    const std::string text = std::string(kKitR12Head) +
                             "  0\nLINE\n  8\nA\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
                             "  0\nLINE\n 67\n1\n  8\nB\n 10\n0\n 20\n0\n 11\n2\n 21\n2\n"
                             "  0\nENDSEC\n  0\nEOF\n";
    const auto db = kit_reader_test_read(text);
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    const auto* paper = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());
    ASSERT_TRUE(model && paper);
    ASSERT_EQ(model->entities().size(), 1u);
    ASSERT_EQ(paper->entities().size(), 1u);
    EXPECT_NE(model->entities()[0]->handle(), 0u);
    // Handles have to be unique over the whole database, not just within one space, so the two
    // lines are compared across the spaces.
    EXPECT_NE(model->entities()[0]->handle(), paper->entities()[0]->handle());
    EXPECT_EQ(kitCast<OdDbLine>(paper->entities()[0])->endPoint(), (OdGePoint3d{2, 2, 0}));
}

TEST(KitDxfReader, UnknownEntitiesStayAsGenericEntitiesWithTheirGroups)
{
    const std::string text = std::string(kKitR12Head) +
                             "  0\nACAD_PROXY_ENTITY\n  8\n0\n 90\n498\n"
                             "  0\nWIPEOUT_OF_SOMEONE\n  8\nX\n 10\n5\n"
                             "  0\nENDSEC\n  0\nEOF\n";
    const auto db = kit_reader_test_read(text);
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_EQ(model->entities().size(), 2u);
    // The proxy type has a class of its own, while a name the kit does not know becomes a plain
    // OdDbEntity. That one keeps its type name and its groups, so the value 5 of group 10 can
    // still be asked for.
    EXPECT_EQ(model->entities()[0]->isA(), OdDbProxyEntity::desc());
    EXPECT_EQ(model->entities()[1]->isA(), OdDbEntity::desc());
    EXPECT_EQ(model->entities()[1]->dxfName(), "WIPEOUT_OF_SOMEONE");
    EXPECT_EQ(model->entities()[1]->real(10), 5.0);
}

// Gives the reason of the refusal. A file that is read after all yields "(read)", which matches
// none of the expected reasons, so the comparison fails and shows what happened.
std::string kit_read_error(const std::string& bytes)
{
    try {
        kitReadDxf(bytes.data(), bytes.size());
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eBadDxfFile);
        return e.what();
    }
    return "(read)";
}

// A damaged file that holds no entity to open is refused, naming the line
// or the byte of its first fault.
TEST(KitDxfReader, DamagedFilesThatHoldNothingAreRefusedNamingTheLineOrTheByte)
{
    const std::string ents = kKitR12Head;
    const std::string end = "  0\nENDSEC\n  0\nEOF\n";
    std::string binary(DXF_BINARY_SENTINEL);
    // The length is passed because the literal starts with a NUL and holds more of them; built
    // from the bare pointer, the string would be empty.
    binary += std::string("\0\0SECTION\0\x02\0ENTITIES\0\0\0LINE\0\x0a\0", 31);
    binary += "\x01\x02";  // a double cut after two bytes
    const struct { std::string text; std::string reason; } cases[] = {
        // Cut inside the only entity, or without its EOF.
        // (the head is 14 lines long)
        {ents + "  0\nLINE\n 10\n", "DXF ファイルの 17 行目を読めません。"},
        {ents + "  0\nENDSEC\n", "DXF ファイルの 16 行目を読めません。"},
        // A group code that is no number; a value that is none.
        {ents + "  0\nLINE\nten\n0\n" + end, "DXF ファイルの 17 行目を読めません。"},
        {ents + "  0\nLINE\n 10\nzero\n" + end, "DXF ファイルの 18 行目を読めません。"},
        // A value line longer than 64 KB.
        {ents + "  0\nTEXT\n  1\n" + std::string(70000, 'x') + "\n" + end, "DXF ファイルの 18 行目を読めません。"},
        // A count of 10^9 vertices in a short file.
        {ents + "  0\nLWPOLYLINE\n 90\n1000000000\n 10\n0\n 20\n0\n" + end, "DXF ファイルの 18 行目を読めません。"},
        // No DXF at all.
        {"hello\nworld\n", "DXF ファイルの 1 行目を読めません。"},
        {"", "DXF ファイルの 1 行目を読めません。"},
        {binary, "DXF ファイルの 50 バイト目を読めません。"},
    };
    // The failure message leaves out the first 60 characters, which belong to the common head, and
    // shows at most 200 after them. The minimum is needed because substr throws when it starts
    // beyond the end, as it would for the empty text.
    for (const auto& c : cases) EXPECT_EQ(kit_read_error(c.text), c.reason) << c.text.substr(std::min<size_t>(60, c.text.size()), 200);
}

// The model space's lines of a file read with its report (and, when
// asked, the file the kit writes of it).
std::vector<double> kit_reader_test_lines(const std::string& text, KitReadReport* report, std::string* written = nullptr)
{
    std::vector<double> ends;
    std::unique_ptr<OdDbDatabase> db;
    try {
        db = kitReadDxf(text.data(), text.size(), report);
        // Written inside the try block, so that an OdError from the writer is reported like one
        // from the reader.
        if (written) *written = kitWriteDxf(*db, "AC1015");
    } catch (const OdError& e) {
        // The recorded failure matters for cases that expect no lines at all: the empty list
        // returned here would otherwise look like the right answer.
        ADD_FAILURE() << e.what();
        return ends;
    }
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    // A line is known by the x of its end point alone, so the test texts give each line its own x.
    // Lines inside blocks are not collected, which is why the line ending at 5 in the block case
    // is not among the expected ones.
    for (const OdDbEntity* e : model->entities())
        if (const auto* line = kitCast<OdDbLine>(e)) ends.push_back(line->endPoint().x);
    return ends;
}

// A damaged file is read for what is sound, as ezdxf's recover reads it,
// and the report counts what was mended or left out: the damaged object
// alone goes; a sound object with a handle given twice, an owner that
// points nowhere or is no block stays; groups outside their place, a file
// cut short or without its end keep what came before.  What the kit writes
// of it is sound: it reads again with the same lines and no damage.
TEST(KitDxfReader, DamagedFilesKeepWhatIsSound)
{
    const std::string head = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n";
    const std::string tables =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n"
        "  0\nLAYER\n  5\n10\n330\n2\n  2\n0\n  0\nENDTAB\n  0\nENDSEC\n";
    const std::string ents = "  0\nSECTION\n  2\nENTITIES\n";
    const std::string tail = "  0\nENDSEC\n  0\nEOF\n";
    // Makes a line from (0, 0) to (x, 0). The extra groups go right after the type name, so a
    // handle or owner comes before the coordinates.
    const auto line = [](int x, const std::string& more = "") {
        return "  0\nLINE\n" + more + " 10\n0\n 20\n0\n 11\n" + std::to_string(x) + "\n 21\n0\n";
    };
    const struct {
        const char* what;
        std::string text;
        std::vector<double> lines;  // the model space's lines by their ends
    } cases[] = {
        {"a handle given twice", head + ents + line(1, "  5\n20\n") + line(2, "  5\n20\n") + line(3, "  5\n21\n") + tail,
         {1, 2, 3}},
        {"a handle that is none", head + ents + line(1, "  5\nXYZ\n") + line(2, "  5\n21\n") + tail, {1, 2}},
        {"an owner that points nowhere", head + ents + line(1, "  5\n20\n330\n99\n") + line(2) + tail, {1, 2}},
        {"an owner that is no block", head + tables + ents + line(1, "  5\n20\n330\n10\n") + line(2) + tail, {1, 2}},
        {"a value that is none", head + ents + line(1) + "  0\nLINE\n 10\nzero\n" + line(3) + tail, {1, 3}},
        {"a count beyond the groups", head + ents + line(1) + "  0\nLWPOLYLINE\n 90\n99\n 10\n0\n 20\n0\n" + line(3) + tail,
         {1, 3}},
        {"cut inside an entity", head + ents + line(1) + line(2) + "  0\nLINE\n 10\n", {1, 2}},
        {"a type name that is none", head + ents + line(1) + "  0\n\n  8\n0\n" + line(2) + tail, {1, 2}},
        {"a code that is no number", head + ents + line(1) + "  0\nLINE\nten\n0\n" + line(3) + tail, {1}},
        {"without its EOF", head + ents + line(1) + "  0\nENDSEC\n", {1}},
        {"without its ENDSEC", head + ents + line(1) + "  0\nSECTION\n  2\nOBJECTS\n" + tail, {1}},
        {"groups outside any section", head + " 8\nX\n" + ents + line(1) + tail, {1}},
        {"a block inside a block",
         head + "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n" + line(5, "  5\n31\n") +
             "  0\nBLOCK\n  5\n32\n  2\nC\n 70\n0\n 10\n0\n 20\n0\n  0\nENDBLK\n  5\n33\n  0\nENDSEC\n" + ents + line(1) + tail,
         {1}},
        {"tables and a damaged entity alone", head + tables + ents + "  0\nLINE\n 10\nzero\n" + tail, {}},
        {"a record outside its table",
         head + "  0\nSECTION\n  2\nTABLES\n  0\nLAYER\n  2\nA\n  0\nENDSEC\n" + ents + line(1) + tail, {1}},
        {"an owner cycle",
         head + ents + line(1) + "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nA\n330\nB\n"
                                 "  0\nDICTIONARY\n  5\nB\n330\nA\n" + tail,
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitReadReport report;
        std::string written;
        EXPECT_EQ(kit_reader_test_lines(c.text, &report, &written), c.lines);
        // Only a lower limit, since one fault may be counted more than once on the way; the exact
        // count of a single doubled handle is checked in a test of its own.
        EXPECT_GE(report.damaged, 1);
        KitReadReport again;
        // The repaired database was written to a new file, which has to give the same lines with
        // nothing left to mend. Damage carried over into the written file, such as a doubled
        // handle or an owner cycle, would show in the count below.
        EXPECT_EQ(kit_reader_test_lines(written, &again), c.lines);
        EXPECT_EQ(again.damaged, 0);
    }
    // A sound file reports nothing.
    KitReadReport report;
    // The counterpart to the damaged cases: it shows that the report stays at 0 for a sound file,
    // without which the lower limit above would prove little.
    EXPECT_EQ(kit_reader_test_lines(head + ents + line(1, "  5\n20\n") + tail, &report), std::vector<double>{1});
    EXPECT_EQ(report.damaged, 0);
}

// The object of a handle given twice keeps its groups under a fresh handle
// of its own: written back, the file is sound.
TEST(KitDxfReader, AHandleGivenTwiceIsGivenAFreshOneThatTheWriterKeeps)
{
    // Both lines claim the handle 20, which is hexadecimal, thus 0x20 below. They differ only in
    // the x of their end points, 1 and 2, which tells them apart after the round trip.
    const std::string text = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n") +
                             "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n20\n 11\n1\n  0\nLINE\n  5\n20\n 11\n2\n" +
                             "  0\nENDSEC\n  0\nEOF\n";
    KitReadReport report;
    const auto db = kitReadDxf(text.data(), text.size(), &report);
    EXPECT_EQ(report.damaged, 1);
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_EQ(model->entities().size(), 2u);
    // The first object in the file keeps the handle, so references to 20 still lead to it, and the
    // later one has to move.
    EXPECT_EQ(model->entities()[0]->handle(), 0x20u);
    EXPECT_NE(model->entities()[1]->handle(), 0x20u);
    const std::string written = kitWriteDxf(*db, "AC1015");
    KitReadReport again;
    const auto back = kitReadDxf(written.data(), written.size(), &again);
    EXPECT_EQ(again.damaged, 0);
    const auto* model2 = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
    ASSERT_EQ(model2->entities().size(), 2u);
    // The fresh handle is written out and read back unchanged, and the end point checked next
    // shows that it still belongs to the second line.
    EXPECT_EQ(model2->entities()[1]->handle(), model->entities()[1]->handle());
    EXPECT_EQ(kitCast<OdDbLine>(model2->entities()[1])->endPoint().x, 2.0);
}

// A variable the header gives twice: the first stands, for the texts'
// encoding too (a second $ACADVER of an older version made the UTF-8 texts
// of an AC1021 file read as its code page, and each write and read of the
// drawing garbled them once more).
TEST(KitDxfReader, TheFirstOfAVersionGivenTwiceChoosesTheTextsEncoding)
{
    // The code page is set to ANSI_1252 so that a wrong choice of encoding shows: the six UTF-8
    // bytes of the text would be taken one by one instead of as two characters. The second
    // $ACADVER holds a group 70 with the value 1, which is no version name and must not replace
    // AC1021.
    const std::string text = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n"
                                         "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  9\n$ACADVER\n 70\n1\n  0\nENDSEC\n") +
                             "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n2.5\n"
                             "  1\n\xE5\x9B\xB3\xE9\x9D\xA2\n  0\nENDSEC\n  0\nEOF\n";  // 図面
    const auto db = kit_reader_test_read(text);
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_EQ(model->entities().size(), 1u);
    EXPECT_EQ(kitCast<OdDbText>(model->entities()[0])->textString(), u"図面");
    // Written as AC1021 and read again, the text has to be the same, which guards against damage
    // that only shows after a second pass.
    const std::string written = kitWriteDxf(*db, "AC1021");
    const auto back = kitReadDxf(written.data(), written.size());
    const auto* model2 = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
    EXPECT_EQ(kitCast<OdDbText>(model2->entities()[0])->textString(), u"図面");
}

// R10's 3DLINE is read as the line it is.
TEST(KitDxfReader, AnR10ThreeDLineIsALine)
{
    // The end points differ in z, 0 and 1, so a reader that took the entity for a flat line would
    // fail the check of the end point.
    const std::string text = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1006\n  0\nENDSEC\n") +
                             "  0\nSECTION\n  2\nENTITIES\n  0\n3DLINE\n  8\n0\n 10\n5\n 20\n9\n 30\n0\n"
                             " 11\n6\n 21\n10\n 31\n1\n  0\nENDSEC\n  0\nEOF\n";
    const auto db = kit_reader_test_read(text);
    const auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_EQ(model->entities().size(), 1u);
    const auto* line = kitCast<OdDbLine>(model->entities()[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startPoint(), (OdGePoint3d{5, 9, 0}));
    EXPECT_EQ(line->endPoint(), (OdGePoint3d{6, 10, 1}));
}

}  // namespace
