// The open and save dispatch: extensions, error numbers, the Gyw and Gyp
// glue with their paper, the archive branch with layouts, and the steps of
// later rooms called where the dispatch runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/archive/archive_format.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;
using platform::test::ScratchFolder;

// Both samples are read from the source tree through QV_SOURCE_DIR, so the tests that use them
// need that tree at run time. Opens by the dispatch work on scratch copies, where the name and the
// case of the extension can be chosen freely.
std::string SampleGyp() { return std::string(QV_SOURCE_DIR) + "/fuzz/corpus/gyp_file/drawing.gyp"; }
std::string SampleGyw() { return std::string(QV_SOURCE_DIR) + "/fuzz/corpus/gyw_file/drawing.gyw"; }

// copy_file throws when the sample is missing, so the test fails at the copy and not later with a
// puzzling error number of the open.
void CopyTo(const std::string& from, const std::string& to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Open and save test their keys in different orders, so each path carries two expectations. A
// change of either order shows up in the rows whose extension holds two keys.
TEST(OpenSaveKinds, ExtensionsAreUpperCasedAndTheFirstKeyWins)
{
    namespace kinds = drawing_file_kinds;
    struct Case {
        const char* path;
        const char *open, *save;  // the kinds' names, "" for none
    };
    // A key is looked for inside the extension, and where two are present the order of the tests
    // decides, not their place in the name. GYSGYX gives Gyx although GYS stands first in it. For
    // saves the rows fix SFC before GYX, GYX before GYS and GYS before GYZ. The dot in the folder
    // name dir.gyw must not count.
    const Case cases[] = {
        {"a.GyP", kinds::kGyp.name, kinds::kGyp.name},
        {"b.gypgyx", kinds::kGyp.name, kinds::kGyp.name},
        {"C:\\dir.gyw\\plan.gyz", kinds::kGyz.name, kinds::kGyz.name},
        {"plan.gyx", kinds::kGyx.name, kinds::kGyx.name},
        {"plan.gys", kinds::kGys.name, kinds::kGys.name},
        {"plan.gysgyx", kinds::kGyx.name, kinds::kGyx.name},
        {"plan.sfcgyx", kinds::kGyx.name, kinds::kSxf.name},  // open tests GYX first, save SFC
        {"plan.gyzgys", kinds::kGyz.name, kinds::kGys.name},  // open tests GYZ first, save GYS
        {"plan.p21", kinds::kSxf.name, kinds::kSxf.name},
        {"plan.om3", kinds::kOm3.name, ""},
        {"plan.dxf", kinds::kDxf.name, kinds::kDxf.name},
        {"plan.jww", kinds::kJww.name, kinds::kJww.name},
        {"c.xyz", "", ""},
        {"noextension", "", ""},
    };
    // A null format, the answer for an extension without an entry, becomes the empty name the
    // table uses. Returning a std::string also makes the comparison go by characters and not by
    // pointer.
    const auto name = [](const DrawingFormat* format) { return std::string(format ? format->kind.name : ""); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(name(OpenFormatOfExtension(UpperExtensionOf(c.path))), c.open);
        EXPECT_EQ(name(SaveFormatOfExtension(UpperExtensionOf(c.path))), c.save);
    }
}

TEST(OpenDispatch, GypByAnyCaseAndErrorsOfMissingAndUnknownFiles)
{
    // The dispatch steps are one set for the whole process. The guard copies them here and writes
    // them back at the end of the scope, also when an ASSERT leaves the test early.
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScratchFolder dir;
    CopyTo(SampleGyp(), dir / "a.GyP");
    CopyTo(SampleGyp(), dir / "b.gypgyx");
    // The expected records come straight from the driver and the conversion, without the dispatch.
    // The equal dumps below therefore also show that whatever the dispatch runs around the read
    // leaves the records of this sample as they were.
    auto direct = NewDoc();
    {
        CGypDoc gyp;
        ASSERT_EQ(gyp.ReadFile(SampleGyp()), 1);
        GypToRecords(*direct, gyp, DefaultGypReadSettings());
    }
    for (const char* name : {"a.GyP", "b.gypgyx"}) {
        SCOPED_TRACE(name);
        auto doc = NewDoc();
        ASSERT_EQ(doc->OnOpenDocument((dir / name).c_str()), 1);
        EXPECT_EQ(doc->m_nLastError, 0);
        EXPECT_EQ(record_dump(*doc), record_dump(*direct));
        // A successful open takes the path as the document's own name, with the case it was given.
        EXPECT_EQ(doc->GetPathName(), dir / name);
    }

    // One document goes through all the failing opens that follow, so each of them has to set its
    // own error number over the one left by the open before it.
    auto doc = NewDoc();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    const std::string before = record_dump(*doc);
    EXPECT_EQ(doc->OnOpenDocument((dir / "missing.gyz").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10009);
    // A missing file must not cost the user the current drawing: the line added above is still
    // there. The later failures check the return value and the number alone.
    EXPECT_EQ(record_dump(*doc), before);
    // A null path is answered with the same number as a missing file and must not be dereferenced.
    EXPECT_EQ(doc->OnOpenDocument(nullptr), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10009);
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the open reads it. A named stream could still hold the byte in its buffer.
    std::ofstream(dir / "c.xyz") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "c.xyz").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10012);
    // An MDL file without its format word.
    std::ofstream(dir / "d.mdl") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.mdl").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10014);
    // An OM3 file shorter than its header.
    std::ofstream(dir / "d.om3") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.om3").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10008);
    // An SXF file the SXF layer refuses.
    std::ofstream(dir / "d.sfc") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.sfc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10008);
    // Gyw and Gyp files: the drivers' codes (no Gyw or Gyp file, the
    // header alone).
    std::ofstream(dir / "d.gyw") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.gyw").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10008);
    // One byte is refused with 0x10008, but 4096 zero bytes get past that check and fail later
    // with 2. The driver's small number reaches m_nLastError as it is, without being moved into
    // the 0x10000 range.
    std::ofstream(dir / "h.gyw") << std::string(4096, '\0');
    EXPECT_EQ(doc->OnOpenDocument((dir / "h.gyw").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 2);
    std::ofstream(dir / "d.gyp") << "xy";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.gyp").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10008);
    // A jww file that ends inside its header.
    std::ofstream(dir / "d.jww") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.jww").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10001);
    // A file with the jwc extension that is no jwc drawing.
    std::ofstream(dir / "d.jwc") << "x";
    EXPECT_EQ(doc->OnOpenDocument((dir / "d.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10002);
    // A file named DWG or DXF that the kit cannot read.
    for (const char* name : {"e.dwg", "e.dxf"}) {
        std::ofstream(dir / name) << "x";
        EXPECT_EQ(doc->OnOpenDocument((dir / name).c_str()), 0) << name;
        EXPECT_EQ(doc->m_nLastError, 0x10001) << name;
    }
}

TEST(SaveDispatch, ErrorNumbersOfEveryExtension)
{
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScratchFolder dir;
    auto doc = NewDoc();
    doc->AddLine(0, 0, 100, 100, 0, 0);
    // The path is tested before the lock and before the format, so a null path gives 0x20009
    // whatever state the document is in.
    EXPECT_EQ(doc->OnSaveDocument(nullptr), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20009);
    doc->m_bSecured = 1;
    // The lock is tested before the extension is looked up. That is why a.xyz gives 0x20017 here
    // and 0x20012 once the lock is off. The check that no file exists shows that the refusal comes
    // before anything is written.
    for (const char* name : {"a.gyz", "a.gys", "a.gyx", "a.gyw", "a.gyp", "a.dxf", "a.xyz"}) {
        EXPECT_EQ(doc->OnSaveDocument((dir / name).c_str()), 0) << name;
        EXPECT_EQ(doc->m_nLastError, 0x20017) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    doc->m_bSecured = 0;
    struct Case {
        const char* name;
        int error;
    };
    // The first two rows have no save format; om3 can be opened but not saved. In the others the
    // folder does not exist, so the driver fails to create its file and its own number comes
    // through: 0x20008 for mdl, 0x20001 for dwg and dxf, and for gyw and gyp 0x20009, the number a
    // null path also gets.
    const Case cases[] = {{"a.xyz", 0x20012},         {"a.om3", 0x20012},          {"nofolder/a.mdl", 0x20008},
                          {"nofolder/a.dwg", 0x20001}, {"nofolder/a.dxf", 0x20001}, {"nofolder/a.gyw", 0x20009},
                          {"nofolder/a.gyp", 0x20009}};
    for (const Case& c : cases) {
        EXPECT_EQ(doc->OnSaveDocument((dir / c.name).c_str()), 0) << c.name;
        EXPECT_EQ(doc->m_nLastError, c.error) << c.name;
    }
    // SXF drawings are written by the SXF export.
    EXPECT_EQ(doc->OnSaveDocument((dir / "a.sfc").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "a.sfc"));
    // The same document is saved seven times in a row, so a save that damaged its records would
    // show in the formats after it. The one line takes one cell, and every format must bring back
    // exactly that.
    for (const char* name : {"ok.gyz", "ok.gyx", "ok.gyw", "ok.gyp", "ok.jww", "ok.dxf", "ok.dwg"}) {
        EXPECT_EQ(doc->OnSaveDocument((dir / name).c_str()), 1) << name;
        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument((dir / name).c_str()), 1) << name;
        EXPECT_EQ(back->m_nUsedCells, 1) << name;
    }
    // A copy saves without taking the copy's name.
    doc->SetPathName((dir / "own.gyz").c_str());
    EXPECT_EQ(doc->SaveCopyAs((dir / "copy.gyz").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "copy.gyz"));
    EXPECT_EQ(doc->GetPathName(), dir / "own.gyz");
}

TEST(OpenDispatch, AGywWithoutScaleOrPaperIsFittedAndCentred)
{
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScratchFolder dir;
    CopyTo(SampleGyw(), dir / "plan.gyw");
    // A scale and a paper type of 0 are what FitPaperToDrawing takes as missing: it fits the scale
    // when it is not above 0 and chooses a size when the type is 0. With other values here the
    // fitting would not be tested.
    drawing_exchange_settings().gywRead.plotScale = 0;
    drawing_exchange_settings().gywRead.paperType = 0;
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument((dir / "plan.gyw").c_str()), 1);
    EXPECT_GT(doc->m_dScale, 0);
    EXPECT_GE(doc->m_nPaperType, 1);
    EXPECT_LE(doc->m_nPaperType, 7);
    double w = 0, h = 0;
    // The width is compared with the size that belongs to the type and direction chosen, so a type
    // set without its measures is noticed.
    PaperSizeOf(doc->m_nPaperType, doc->m_nPaperDir, &w, &h);
    EXPECT_EQ(doc->m_dPaperWidth, w);
    const double* e = doc->m_dExtents;
    // Paper sizes are divided by the scale to get drawing units. With x from 0 to 100, a width of
    // 420 and a scale of 2 the paper covers 210 units and its left edge lies at 50 - 105 = -55.
    // The top is the middle plus half the height because y grows upwards: y from 0 to 80 and a
    // height of 300 give 40 + 75 = 115.
    EXPECT_NEAR(doc->m_dPaperLeft, (e[0] + e[3]) / 2 - doc->m_dPaperWidth / doc->m_dScale / 2, 1e-6);
    EXPECT_NEAR(doc->m_dPaperTop, (e[1] + e[4]) / 2 + doc->m_dPaperHeight / doc->m_dScale / 2, 1e-6);
    // The drawing fits on the paper it got.
    EXPECT_LE((e[3] - e[0]) * doc->m_dScale, doc->m_dPaperWidth);
}

TEST(SaveDispatch, AGywSaveTakesTheRoundedUnitAndTheLineTypeStyles)
{
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScratchFolder dir;
    auto doc = NewDoc();
    doc->AddLine(0, 0, 12345, 6789, 0, 0);
    // The kinds are set on the document's own line type entries, and the save has to turn them
    // into styles. Kind 3 becomes 4 and kind 1 becomes 2, one more each, while kind 9 becomes 1.
    StoreU16LE(doc->LineTypeEntry(6) + line_type_entry::kKind, 3);
    StoreU16LE(doc->LineTypeEntry(7) + line_type_entry::kKind, 9);
    StoreU16LE(doc->LineTypeEntry(32) + line_type_entry::kKind, 1);
    ASSERT_EQ(doc->OnSaveDocument((dir / "plan.gyw").c_str()), 1);
    // The save fills this shared map, so it is looked at only afterwards. The exchange guard above
    // keeps these values from reaching the next test.
    const DrawingWriteSettings& map = drawing_exchange_settings().gywWrite;
    EXPECT_EQ(map.lineTypes[6], 4);
    EXPECT_EQ(map.lineTypes[7], 1);
    EXPECT_EQ(map.lineTypes[32], 2);
    double raw = 0, rounded = 0;
    // The scale is chosen again from the same document and map, which gives the number the save
    // must have used. The file holds its reciprocal: a rounded scale of 50 is expected as 0.02,
    // and the tolerance of 2e-14 is then the same 1e-12 share of the value at any scale.
    ChooseGywScale(*doc, map, &raw, &rounded);
    CGywDoc written;
    ASSERT_EQ(written.ReadFile(dir / "plan.gyw"), 1);
    EXPECT_NEAR(written.image.header[1], 1.0 / rounded, 1e-12 / rounded);
}

// Layout 0 stands for the model. The differing tags give lines of different length, so no two
// records are equal.
Cgyz LayoutLine(int layout, int tag)
{
    Cgyz c = Cell(kPrimLine);
    PrimSetLayer(1, &c);
    PrimSetLayoutNo(layout, &c);
    SetCellU8(&c, kCellLineType, 1);
    SetCellU8(&c, kCellWidth, 1);
    // A line of length tag (the repair after the open drops lines of none).
    SetCellF64(&c, 32, tag);
    return c;
}

TEST(SaveDispatch, LayoutsTravelInAGyzAndTheEnteredOneIsEnteredAgain)
{
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScopedEngineSettings settings;
    engineSettings.m_nSaveVersion = 0;
    ScratchFolder dir;
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    // Number 2 is left out on purpose: a file that stored layouts by position would bring the
    // third one back under the wrong number.
    for (int n : {1, 3}) {
        // AddLayout takes the number by address, so it gets a copy and n stays what the result is
        // compared with.
        int number = n;
        ASSERT_EQ(doc->AddLayout(&number, n == 1 ? "first" : "third", 0, 4, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10,
                                 0, 0, 50, 60, 200, 100),
                  n);
    }
    Append(*doc, {LayoutLine(0, 1), LayoutLine(1, 2), LayoutLine(3, 3), LayoutLine(3, 4)});
    // The order matters: the slots must exist before records can move into them, and the
    // compaction comes after the move so that the main array ends with the model's single line.
    doc->AllocLayoutSlots();
    doc->MoveAllLayoutRecords();
    doc->CompactRecords();
    // The save is started from inside a layout. OnSaveDocument remembers the number, leaves the
    // layout so that the model is current for the writer, and enters layout 3 again at its end.
    doc->EnterLayout(3);
    ASSERT_EQ(doc->OnSaveDocument((dir / "plan.gyz").c_str()), 1);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 3);
    EXPECT_EQ(doc->m_nUsedCells, 2);  // layout 3's records are the main array again
    doc->LeaveLayout();
    EXPECT_EQ(doc->m_nUsedCells, 1);

    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "plan.gyz").c_str()), 1);
    EXPECT_NE(back->m_Layouts[1].number, 0);
    EXPECT_NE(back->m_Layouts[3].number, 0);
    // The file was saved from within layout 3, but the open ends in the model. The two layouts
    // hold their one and two lines in cells of their own.
    EXPECT_EQ(back->m_nUsedCells, 1);  // the model: one line, no layout record left
    EXPECT_EQ(PrimType(back->Records()), kPrimLine);
    EXPECT_EQ(back->m_LayoutCells[1].usedCells, 1);
    EXPECT_EQ(back->m_LayoutCells[3].usedCells, 2);
}

TEST(SaveDispatch, AGyzSaveAndOpenRebuildEveryLinkedPackage)
{
    ScopedOpenSaveSteps steps;
    ScopedDrawingExchangeSettings exchange;
    ScopedEngineSettings settings;
    engineSettings.m_nSaveVersion = 0;
    ScratchFolder dir;
    auto doc = NewDoc();
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    doc->SetLongName(kLongNameBlock, block.header, "B");
    // The second cell holds the end record that closes the definition. It needs room but is not
    // counted, hence two cells allocated and one set as used.
    ASSERT_TRUE(block.cells.Allocate(2));
    doc->MakeLine(block.cells.data(), 0, 0, 10, 0, 0, 0);
    SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
    block.SetUsed(1);
    block.SyncCapacity();
    ASSERT_GE(doc->AddBlockReference("B", 5, 5, 0, 1, 1, 0), 0);
    // A head that counts three cells, itself and two segments. The second segment starts at (10,
    // 10), where the first one ends.
    std::vector<Cgyz> curve = {Cell(kPrimPolyline, 3), Cell(kPrimLine), Cell(kPrimLine)};
    SetCellU8(&curve[0], 16, kPolyCubicSpline);
    SetCellU8(&curve[0], 19, 4);
    SetCellF64(&curve[1], 32, 10);
    SetCellF64(&curve[1], 40, 10);
    SetCellF64(&curve[2], 16, 10);
    SetCellF64(&curve[2], 24, 10);
    SetCellF64(&curve[2], 32, 20);
    Append(*doc, curve);
    DimensionBuilderValues v;
    v.x2 = 100;
    v.value = 100;
    ASSERT_GE(doc->AddDimension(v, 1), 0);
    // The records as the repair pass of every open leaves them.
    doc->RepairRecords(0, 0);
    // Relinking follows the repair, as it does in an open, so that the packages are built from
    // records that the repair will not change again.
    doc->RelinkAllPackages();
    const std::string before = record_dump(*doc);
    // Without a package in the dump the comparisons below would hold even if nothing were ever
    // rebuilt.
    ASSERT_NE(before.find("package"), std::string::npos);
    ASSERT_EQ(doc->OnSaveDocument((dir / "linked.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*doc), before);  // the save took the packages out and put them back
    auto back = NewDoc();
    // Generated packages are stripped before an archive is written, so those found here were built
    // anew by the open.
    ASSERT_EQ(back->OnOpenDocument((dir / "linked.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*back), before);
}

TEST(OpenSaveSteps, LaterStepsRunWhereTheDispatchCallsThem)
{
    ScopedOpenSaveSteps steps;
    ScopedArchiveFormatSteps archiveSteps;
    ScopedDrawingExchangeSettings exchange;
    ScratchFolder dir;
    // The fakes are plain function pointers, so their lambdas cannot capture anything and can
    // reach only a static list. It is cleared because it outlives the test.
    static std::vector<std::string> calls;
    calls.clear();
    OpenSaveSteps& s = open_save_steps();
    s.repair_records = [](CTovwinDoc&) { calls.push_back("repair"); };
    s.relink_packages = [](CTovwinDoc&) { calls.push_back("relink"); };
    s.relink_hatch_packages = [](CTovwinDoc&, int all) { calls.push_back(all ? "hatch-all" : "hatch-missing"); };
    s.refresh_references = [](CTovwinDoc&, const char*) { calls.push_back("references"); };
    s.rebase_references = [](CTovwinDoc&, const char*) { calls.push_back("rebase"); };
    s.strip_generated_records = [](CTovwinDoc&) { calls.push_back("strip"); };
    // The result must be 1: a 0 means that memory ran out and would make the save fail. Mode and
    // options are recorded so that a change in what the dispatch asks for is noticed.
    s.explode_complex_records = [](CTovwinDoc&, int mode, int options) {
        calls.push_back("explode " + std::to_string(mode) + " " + std::to_string(options));
        return 1;
    };
    archive_format_steps().convert_old_attributes = [](CTovwinDoc&, int version, int saving) {
        calls.push_back("old " + std::to_string(version) + (saving ? " save" : " open"));
    };
    auto doc = NewDoc();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    ScopedEngineSettings settings;
    engineSettings.m_nSaveVersion = 1;
    ASSERT_EQ(doc->OnSaveDocument((dir / "old.gyz").c_str()), 1);
    // Rebasing comes from OnSaveDocument itself, before the format's entry runs. The relink comes
    // last and gives the open drawing back what the strip took out.
    EXPECT_EQ(calls, (std::vector<std::string>{"rebase", "strip", "repair", "explode 2 126207", "old 1 save",
                                              "relink"}));
    calls.clear();
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "old.gyz").c_str()), 1);
    // The conversion is told version 1 by the save and version 3 by the open of the same file. The
    // open converts before the repair and then rebuilds all hatch packages; references come last.
    EXPECT_EQ(calls, (std::vector<std::string>{"old 3 open", "repair", "relink", "hatch-all", "references"}));
    calls.clear();
    engineSettings.m_nSaveVersion = 0;
    ASSERT_EQ(doc->OnSaveDocument((dir / "new.gyz").c_str()), 1);
    ASSERT_EQ(back->OnOpenDocument((dir / "new.gyz").c_str()), 1);
    // The list is not cleared between the two calls: the first four entries are the save's and the
    // last four the open's. With save version 0 there is no explode and no conversion, and only
    // missing hatch packages are built.
    EXPECT_EQ(calls, (std::vector<std::string>{"rebase", "strip", "repair", "relink", "repair", "relink",
                                              "hatch-missing", "references"}));
}

}  // namespace
