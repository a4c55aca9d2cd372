/*
 * Checks the upkeep of a document's block table: merging another document's definitions, purging,
 * deleting, growing the table and rebuilding reference lists. The tests build small documents in
 * memory through the helpers, run one upkeep call and compare the table's names, order and records
 * afterwards. A definition's names member lists the blocks its records refer to, and several tests
 * fill it by hand because the call under test reads, renames or clears it. The length of a block's
 * line tells apart two definitions that share a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::NewDoc;

// A failed ASSERT returns only from this helper; the calling test is marked failed but runs on.
void DefineUpkeepBlock(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

// The length x ends up in the double at byte 32 of the record, which the tests read back to see
// whose definition survived.
Cgyz UpkeepLine(CTovwinDoc& doc, double x)
{
    Cgyz c = {};
    doc.MakeLine(&c, 0, 0, x, 0, 0, 0);
    return c;
}

// Names come in table order, so comparing the whole vector also checks where merged definitions
// were placed.
std::vector<std::string> BlockNames(CTovwinDoc& doc)
{
    std::vector<std::string> names;
    char longName[kLongNameBufferBytes];
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        std::string shortName(doc.m_Blocks[b].Name());
        // The buffer is read only when a long name was found; otherwise the stored name stands.
        names.push_back(doc.GetLongName(kLongNameBlock, shortName.c_str(), longName) ? longName : shortName);
    }
    return names;
}

// Gives "?" for a missing definition and an empty string for one without a named reference, so a
// failed comparison shows which of the two happened.
std::string FirstRefName(CTovwinDoc& doc, const char* block)
{
    const BlockDefinition* def = doc.GetBlockDefinition(block);
    if (!def) return "?";
    char name[kLongNameBufferBytes];
    // A record can span several cells, so the step is its cell count; stepping by one could read
    // the inside of a record as a record head.
    for (int i = 0; i < def->Used(); i += PrimCellCount(def->Records() + i))
        if (PrimType(def->Records() + i) == kPrimBlock && doc.GetRecordLongName(def->Records() + i, name))
            return name;
    return "";
}

// Both documents hold ABC with equal lines and B with lines of 1 and 2. Mode 0 keeps this
// document's definitions, mode 1 replaces them, mode 2 renames only the differing B, and mode 3
// renames both. In mode 2 Holder's reference follows to B(1); in mode 3 it stays on B.
TEST(BlockTableUpkeep, MergeModesKeepReplaceOrRenameClashingBlocks)
{
    struct Case {
        int mode;
        std::vector<std::string> names;
        std::string refInHolder;  // the reference inside the appended "Holder"
        double bLength;           // the line of this document's "B"
    } cases[] = {
        {0, {"abc", "B", "Holder"}, "B", 1},
        {1, {"ABC", "B", "Holder"}, "B", 2},  // replaced under their name
        {2, {"abc", "B", "B(1)", "Holder"}, "B(1)", 1},
        {3, {"abc", "B", "ABC(1)", "B(1)", "Holder"}, "B", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        auto mine = NewDoc();
        auto theirs = NewDoc();
        DefineUpkeepBlock(*mine, "abc", {UpkeepLine(*mine, 1)});
        DefineUpkeepBlock(*mine, "B", {UpkeepLine(*mine, 1)});
        DefineUpkeepBlock(*theirs, "ABC", {UpkeepLine(*theirs, 1)});  // identical, other case
        DefineUpkeepBlock(*theirs, "B", {UpkeepLine(*theirs, 2)});    // different
        DefineUpkeepBlock(*theirs, "Holder", engine_test::BlockReference(*theirs, "B"));
        // Holder is the third definition, index 2. Its list gets the name its record uses, so the
        // merge has both to keep in step.
        theirs->m_Blocks[2].names.emplace_back("B");
        ASSERT_EQ(mine->MergeBlockDefinitions(*theirs, k.mode), 0);
        EXPECT_EQ(BlockNames(*mine), k.names);
        EXPECT_EQ(FirstRefName(*mine, "Holder"), k.refInHolder);
        ASSERT_NE(mine->GetBlockDefinition("Holder"), nullptr);
        // List and record must agree: after mode 2 both say B(1).
        EXPECT_STREQ(mine->GetBlockDefinition("Holder")->names.at(0).GetString(), k.refInHolder.c_str());
        EXPECT_DOUBLE_EQ(CellF64(mine->GetBlockDefinition("B")->Records(), 32), k.bLength);
    }
}

TEST(BlockTableUpkeep, RenamesSkipTakenFormsAndNeverOverwrite)
{
    auto mine = NewDoc();
    auto theirs = NewDoc();
    DefineUpkeepBlock(*mine, "B", {UpkeepLine(*mine, 1)});
    DefineUpkeepBlock(*mine, "B(1)", {UpkeepLine(*mine, 1)});
    DefineUpkeepBlock(*theirs, "B", {UpkeepLine(*theirs, 2)});
    // B and B(1) are taken here, so the incoming B has to become B(2).
    ASSERT_EQ(mine->MergeBlockDefinitions(*theirs, 2), 0);
    EXPECT_EQ(BlockNames(*mine), (std::vector<std::string>{"B", "B(1)", "B(2)"}));

    // Every renamed form taken: the definition stays out and is counted.
    auto full = NewDoc(3000);
    // Makes room for the 1000 definitions that follow, C and its 999 numbered forms.
    ASSERT_TRUE(full->ResizeBlockTable(1100));
    DefineUpkeepBlock(*full, "C", {UpkeepLine(*full, 1)});
    for (int j = 1; j <= 999; ++j) DefineUpkeepBlock(*full, ("C(" + std::to_string(j) + ")").c_str(), {});
    auto other = NewDoc();
    DefineUpkeepBlock(*other, "C", {UpkeepLine(*other, 5)});
    // Leaving a definition out is no failure of the merge: the result is still 0, and only the
    // counter tells.
    ASSERT_EQ(full->MergeBlockDefinitions(*other, 3), 0);
    EXPECT_EQ(full->m_nBlocks, 1000);
    EXPECT_EQ(full->m_nMergeBlocksLeftOut, 1);
    // A length of 5 here would mean that the incoming C had overwritten this document's own.
    EXPECT_DOUBLE_EQ(CellF64(full->GetBlockDefinition("C")->Records(), 32), 1);
}

// One pass in descending index order decides the outcome, so whether a chain of unused blocks goes
// completely depends on its order in the table.
TEST(BlockTableUpkeep, PurgeGoesFromTheLastDefinitionToTheFirst)
{
    {
        // 0 used only by 1, itself unused: both go.
        auto doc = NewDoc();
        DefineUpkeepBlock(*doc, "Zero", {UpkeepLine(*doc, 1)});
        DefineUpkeepBlock(*doc, "One", engine_test::BlockReference(*doc, "Zero"));
        doc->m_Blocks[1].names.emplace_back("Zero");
        // One, at index 1, is met first and goes; Zero then has no user left and goes when index 0
        // is reached.
        EXPECT_EQ(doc->PurgeUnusedBlocks(), 2);
        EXPECT_EQ(doc->m_nBlocks, 0);
    }
    {
        // 1 used only by 0: only 0 goes.
        auto doc = NewDoc();
        DefineUpkeepBlock(*doc, "Zero", engine_test::BlockReference(*doc, "One"));
        doc->m_Blocks[0].names.emplace_back("One");
        DefineUpkeepBlock(*doc, "One", {UpkeepLine(*doc, 1)});
        // One, at index 1, is met while Zero still uses it and stays. Zero goes afterwards, and
        // One is not looked at again.
        EXPECT_EQ(doc->PurgeUnusedBlocks(), 1);
        EXPECT_EQ(BlockNames(*doc), (std::vector<std::string>{"One"}));
    }
}

TEST(BlockTableUpkeep, DeletingAndGrowingKeepTheReferenceListsWithTheirDefinitions)
{
    auto doc = NewDoc();
    DefineUpkeepBlock(*doc, "Only", {UpkeepLine(*doc, 1)});
    // No block is called X; the entry only gives the deletion a list to clear.
    doc->m_Blocks[0].names.emplace_back("X");
    EXPECT_EQ(doc->DeleteBlockDefinition(""), 0);
    EXPECT_EQ(doc->DeleteBlockDefinition("Nowhere"), 0);
    // The name matches although its case differs from "Only".
    EXPECT_EQ(doc->DeleteBlockDefinition("only"), 1);
    EXPECT_EQ(doc->m_nBlocks, 0);
    // The freed slot beyond the count must keep neither list nor cell area, or the next definition
    // placed there would inherit them.
    EXPECT_TRUE(doc->m_Blocks[0].names.empty());
    EXPECT_EQ(doc->m_Blocks[0].cells.capacity(), 0);

    // A referenced block stays.
    DefineUpkeepBlock(*doc, "Kept", {UpkeepLine(*doc, 1)});
    ASSERT_GE(doc->AddBlockReference("Kept", 0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(doc->DeleteBlockDefinition("Kept"), 0);

    auto grown = NewDoc();
    // The loop below fills the table to exactly this capacity, so growing has to carry over every
    // entry.
    ASSERT_EQ(grown->BlockCapacity(), 100);
    for (int b = 0; b < 100; ++b) {
        DefineUpkeepBlock(*grown, ("N" + std::to_string(b)).c_str(), {});
        grown->m_Blocks[b].names.emplace_back(("L" + std::to_string(b)).c_str());
    }
    ASSERT_EQ(grown->ResizeBlockTable(150), 1);
    for (int b = 0; b < 100; ++b)
        EXPECT_STREQ(grown->m_Blocks[b].names.at(0).GetString(), ("L" + std::to_string(b)).c_str());
}

}  // namespace

namespace {

// The indexes used below follow the order of definition: Leaf 0, Mid 1, Top 2, Loop 3, Ping 4,
// Pong 5.
TEST(BlockTableUpkeep, ReferenceListsAreRebuiltAndSelfReferencesEmptyThem)
{
    auto doc = NewDoc();
    DefineUpkeepBlock(*doc, "Leaf", {UpkeepLine(*doc, 1)});
    DefineUpkeepBlock(*doc, "Mid", engine_test::BlockReference(*doc, "leaf"));
    std::vector<Cgyz> top = engine_test::BlockReference(*doc, "Mid");
    for (const Cgyz& c : engine_test::BlockReference(*doc, "MID")) top.push_back(c);  // the same name once
    DefineUpkeepBlock(*doc, "Top", top);
    DefineUpkeepBlock(*doc, "Loop", engine_test::BlockReference(*doc, "LOOP"));
    // A cycle through another definition: Ping -> Pong -> Ping.
    DefineUpkeepBlock(*doc, "Ping", engine_test::BlockReference(*doc, "Pong"));
    DefineUpkeepBlock(*doc, "Pong", engine_test::BlockReference(*doc, "ping"));
    // Shows that a failing rebuild clears what Loop's list held before.
    doc->m_Blocks[3].names.emplace_back("stale");
    // The list holds the names the records use, each once.
    EXPECT_EQ(doc->UpdateBlockReferenceList("Top"), 1);
    ASSERT_EQ(doc->m_Blocks[2].names.size(), 1u);
    // Of the references "Mid" and "MID" the first spelling stays, as names are compared ignoring
    // case.
    EXPECT_STREQ(doc->m_Blocks[2].names[0].GetString(), "Mid");
    EXPECT_LT(doc->UpdateBlockReferenceList("Loop"), 0);
    EXPECT_TRUE(doc->m_Blocks[3].names.empty());
    // Pong reaches itself only through Ping, so the check has to follow references into other
    // definitions.
    EXPECT_LT(doc->UpdateBlockReferenceList("Pong"), 0);
    EXPECT_EQ(doc->UpdateBlockReferenceList("Nowhere"), 0);
    // Cycles do not make the rebuild of all lists fail; the lists of the definitions concerned
    // just end up empty.
    EXPECT_EQ(doc->UpdateAllBlockReferenceLists(), 0);
    EXPECT_EQ(doc->m_Blocks[1].names.size(), 1u);
    EXPECT_EQ(doc->m_Blocks[2].names.size(), 1u);
    EXPECT_TRUE(doc->m_Blocks[0].names.empty());
    for (int b : {3, 4, 5}) EXPECT_TRUE(doc->m_Blocks[b].names.empty()) << b;
}

}  // namespace
