// Drawings of thousands of blocks through the DWG and DXF export: every
// block reaches the file as a block record holding its records, and every
// reference names its block, however the reference spells the name.  How
// long the export takes for many blocks is measured in
// bench/engine_formats/block_export_bench.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "cmake/test_needs.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"

namespace {

using namespace dwg_export_test;

constexpr int kManyBlocks = 2000;

// Names of 37 bytes whose first 25 are the same: their short names are
// made by the long-name rule.
std::string manyblocks_name(int i) { return "FURNITURE-SYMBOL-SET-2024-" + std::to_string(100000 + i) + "-CHAIR"; }

std::string manyblocks_lower(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// Blocks of one line each (of length 1 + i % 7), each placed once at
// (i, 0); every second reference spells the name in small letters.
void manyblocks_fill(CTovwinDoc& doc)
{
    ASSERT_TRUE(doc.m_Blocks.Resize(kManyBlocks + 10));
    for (int i = 0; i < kManyBlocks; ++i) {
        Cgyz line = engine_test::Cell(kPrimLine);
        SetCellF64(&line, 32, 1 + i % 7);
        ASSERT_TRUE(engine_test::DefineBlock(doc, manyblocks_name(i).c_str(), {line})) << i;
    }
    for (int i = 0; i < kManyBlocks; ++i) {
        const std::string name = i % 2 ? manyblocks_lower(manyblocks_name(i)) : manyblocks_name(i);
        ASSERT_GE(doc.AddBlockReference(name.c_str(), i, 0, 0, 1, 1, 0), 0) << i;
    }
}

// The block records of a database by name, with the entities each holds,
// and the block each model-space reference names, by the reference's x.
struct ManyBlocksSeen {
    std::map<std::string, size_t> blocks;
    std::map<int, std::string> references;
};

ManyBlocksSeen manyblocks_seen(OdDbDatabase& db)
{
    ManyBlocksSeen seen;
    auto* table = kitCast<OdDbSymbolTable>(db.getBlockTableId().openObject());
    for (OdDbSymbolTableRecord* r : table ? table->records() : std::vector<OdDbSymbolTableRecord*>())
        if (auto* b = kitCast<OdDbBlockTableRecord>(r); b && !b->isLayout())
            seen.blocks[kitCp932(b->getName())] = b->entities().size();
    if (auto* model = kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject()))
        for (OdDbEntity* e : model->entities())
            if (auto* ref = kitCast<OdDbBlockReference>(e))
                if (auto* b = kitCast<OdDbBlockTableRecord>(ref->blockTableRecord().openObject()))
                    seen.references[static_cast<int>(ref->position().x)] = kitCp932(b->getName());
    return seen;
}

void manyblocks_expect_whole(const ManyBlocksSeen& seen, const char* what)
{
    int blocks = 0, references = 0;
    for (int i = 0; i < kManyBlocks; ++i) {
        const auto b = seen.blocks.find(manyblocks_name(i));
        blocks += b != seen.blocks.end() && b->second == 1 ? 1 : 0;
        const auto r = seen.references.find(i);
        references += r != seen.references.end() && r->second == manyblocks_name(i) ? 1 : 0;
    }
    EXPECT_EQ(blocks, kManyBlocks) << what;
    EXPECT_EQ(references, kManyBlocks) << what;
    EXPECT_EQ(seen.references.size(), static_cast<size_t>(kManyBlocks)) << what;
}

TEST(DwgExportManyBlocks, EveryBlockAndEveryReferenceReachesTheFile)
{
    ScopedWriteProfile profile;
    ExportRun run;
    manyblocks_fill(*run.doc);
    ASSERT_EQ(run.Run(), 1);
    manyblocks_expect_whole(manyblocks_seen(run.db()), "the database written");

    // The DWG file read back by the kit.
    const std::string dwg = kitWriteDwg(run.db(), "AC1015");
    auto back = kitReadDwg(dwg.data(), dwg.size());
    ASSERT_TRUE(back);
    manyblocks_expect_whole(manyblocks_seen(*back), "the DWG file");

    // The DXF file read by another program.
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/blocks.dxf", out = folder.path + "/seen.txt";
    kit_oracle::write_bytes(dxf, run.Dxf("AC1015"));
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "n = {b.name: len(b) for b in doc.blocks if not b.is_any_layout}\n"
        "refs = [e for e in doc.modelspace() if e.dxftype() == 'INSERT']\n"
        "whole = sum(1 for e in refs if n.get(e.dxf.name) == 1)\n"
        "print(len([k for k in n if k.startswith('FURNITURE-')]), len(refs), whole)\n";
    kit_oracle::write_bytes(folder.path + "/count.py", script);
    ASSERT_EQ(std::system(("/usr/bin/python3 " + folder.path + "/count.py " + dxf + " > " + out).c_str()), 0);
    const std::string expected = std::to_string(kManyBlocks) + " " + std::to_string(kManyBlocks) + " " +
                                 std::to_string(kManyBlocks) + "\n";
    EXPECT_EQ(kit_oracle::read_bytes(out), expected);
}

// Names that become the same in the file (an R14 file has no blanks and
// only capital letters) get names of their own, a number added to the
// later one, and each reference still names the block it placed.
TEST(DwgExportManyBlocks, BlockNamesThatBecomeTheSameGetNamesOfTheirOwn)
{
    ScopedWriteProfile profile("DwgVersion=3\n");
    ExportRun run;
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 32, 2);
    Cgyz longer = line;
    SetCellF64(&longer, 32, 5);
    ASSERT_TRUE(engine_test::DefineBlock(*run.doc, "Door A", {line}));
    ASSERT_TRUE(engine_test::DefineBlock(*run.doc, "Door_A", {line, longer}));
    ASSERT_GE(run.doc->AddBlockReference("door a", 1, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(run.doc->AddBlockReference("DOOR_A", 2, 0, 0, 1, 1, 0), 0);
    ASSERT_EQ(run.Run(), 1);
    const ManyBlocksSeen seen = manyblocks_seen(run.db());
    ASSERT_EQ(seen.references.size(), 2u);
    EXPECT_EQ(seen.references.at(1), "DOOR_A");
    EXPECT_EQ(seen.references.at(2), "DOOR_A1");
    EXPECT_EQ(seen.blocks.at("DOOR_A"), 1u);
    EXPECT_EQ(seen.blocks.at("DOOR_A1"), 2u);
}

}  // namespace
