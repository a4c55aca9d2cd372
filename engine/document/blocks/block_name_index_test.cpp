// Definitions found by name through the document's index while the table
// changes under it, and the walks over long chains of definitions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

using engine_test::NewDoc;

std::vector<Cgyz> IndexLine(CTovwinDoc& doc)
{
    Cgyz c = {};
    doc.MakeLine(&c, 0, 0, 1, 0, 0, 0);
    return {c};
}

TEST(BlockNameIndex, LookupsFollowAppendsRenamesDeletesAndLongNames)
{
    auto doc = NewDoc();
    const std::string longName(40, 'L');  // kept as a short name and a pair
    for (const std::string& n : {std::string("Door"), std::string("Window"), longName})
        ASSERT_TRUE(engine_test::DefineBlock(*doc, n.c_str(), IndexLine(*doc)));
    struct Case {
        std::string name;
        int index;
    } cases[] = {{"door", 0}, {"WINDOW", 1}, {longName, 2}, {std::string(40, 'l'), 2}, {"Stair", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(doc->FindBlockDefinition(c.name.c_str()), c.index) << c.name;
    // Appended after a look: found on the next one.
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "Stair", IndexLine(*doc)));
    EXPECT_EQ(doc->FindBlockDefinition("stair"), 3);
    // Renamed in place: found under the new name only.
    doc->SetLongName(kLongNameBlock, doc->m_Blocks[0].header, "Gate");
    EXPECT_EQ(doc->FindBlockDefinition("Door"), -1);
    EXPECT_EQ(doc->FindBlockDefinition("gate"), 0);
    // Deleted: the ones behind it move up.
    EXPECT_EQ(doc->DeleteBlockDefinition("Window"), 1);
    EXPECT_EQ(doc->FindBlockDefinition("Window"), -1);
    EXPECT_EQ(doc->FindBlockDefinition(longName.c_str()), 1);
    EXPECT_EQ(doc->FindBlockDefinition("Stair"), 2);
    // Two entries of one name (a table filled from outside): the first.
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "Extra", IndexLine(*doc)));
    doc->SetLongName(kLongNameBlock, doc->m_Blocks[3].header, "GATE");
    EXPECT_EQ(doc->FindBlockDefinition("Gate"), 0);
    EXPECT_EQ(doc->FindBlockDefinition("Extra"), -1);
}

// Names of double-byte characters whose second bytes differ as the case of
// a letter would ("ア" 83 41, "ヂ" 83 61) are two names; the letters around
// them still fold.
TEST(BlockNameIndex, DoubleByteCharactersAreNeverFoldedAsLetters)
{
    const std::string a = platform::utf8_to_cp932("ア"), di = platform::utf8_to_cp932("ヂ");
    ASSERT_EQ(a, "\x83\x41");
    ASSERT_EQ(di, "\x83\x61");
    {
        auto doc = NewDoc();
        ASSERT_TRUE(engine_test::DefineBlock(*doc, ("Door" + a).c_str(), IndexLine(*doc)));
        ASSERT_TRUE(engine_test::DefineBlock(*doc, ("Door" + di).c_str(), IndexLine(*doc)));
        EXPECT_EQ(doc->FindBlockDefinition(("door" + a).c_str()), 0);
        EXPECT_EQ(doc->FindBlockDefinition(("DOOR" + di).c_str()), 1);
    }
    // A DXF drawing of both blocks, one a circle and one a line, placed once
    // each: both definitions open, and each place shows its own block.
    platform::test::ScratchFolder dir;
    std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_932\n0\nENDSEC\n"
                      "0\nSECTION\n2\nBLOCKS\n";
    dxf += "0\nBLOCK\n8\n0\n2\n" + a + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n"
           "0\nENDBLK\n8\n0\n";
    dxf += "0\nBLOCK\n8\n0\n2\n" + di + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n9\n21\n0\n31\n0\n"
           "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    dxf += "0\nINSERT\n8\n0\n2\n" + a + "\n10\n0\n20\n0\n30\n0\n0\nINSERT\n8\n0\n2\n" + di +
           "\n10\n100\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
    const std::string path = dir / "kana.dxf";
    std::ofstream(path, std::ios::binary) << dxf;
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(path.c_str()), 1) << std::hex << doc->m_nLastError;
    ASSERT_EQ(doc->m_nBlocks, 2);
    const int circle = doc->FindBlockDefinition(a.c_str()), line = doc->FindBlockDefinition(di.c_str());
    ASSERT_GE(circle, 0);
    ASSERT_GE(line, 0);
    EXPECT_NE(circle, line);
    auto kinds = [&](int b) {
        std::vector<int> out;
        const BlockDefinition& def = doc->m_Blocks[b];
        for (int i = 0; i < def.Used() && PrimType(def.Records() + i) != kPrimEnd; i += PrimCellCount(def.Records() + i))
            out.push_back(PrimType(def.Records() + i));
        return out;
    };
    EXPECT_EQ(kinds(circle), std::vector<int>{kPrimCircle});
    EXPECT_EQ(kinds(line), std::vector<int>{kPrimLine});
}

// "C0" .. "C<n-1>", each referring to the next; with back, the last refers
// to the first.
void IndexDefineChain(CTovwinDoc& doc, int n, bool back)
{
    ASSERT_TRUE(doc.ResizeBlockTable(n + 10));
    for (int i = n - 1; i >= 0; --i) {
        std::vector<Cgyz> cells = IndexLine(doc);
        const std::string next = i + 1 < n ? "C" + std::to_string(i + 1) : back ? "C0" : "";
        if (!next.empty())
            for (const Cgyz& c : engine_test::BlockReference(doc, next.c_str())) cells.push_back(c);
        ASSERT_TRUE(engine_test::DefineBlock(doc, ("C" + std::to_string(i)).c_str(), cells));
    }
}

TEST(BlockNameIndex, LongChainsAreWalkedWithoutRecursionAndEachDefinitionOnce)
{
    constexpr int kChain = 20000;
    {
        auto doc = NewDoc();
        IndexDefineChain(*doc, kChain, false);
        std::vector<platform::CString> names;
        EXPECT_EQ(doc->CollectReferencedBlockNames(names, "C0", "C0"), kChain - 1);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(kChain - 1));
        EXPECT_STREQ(names.front().GetString(), "C1");
        EXPECT_STREQ(names.back().GetString(), ("C" + std::to_string(kChain - 1)).c_str());
        EXPECT_EQ(doc->UpdateAllBlockReferenceLists(), 0);
        // Defined last to first: the entry at 0 is the end of the chain.
        EXPECT_TRUE(doc->m_Blocks[0].names.empty());
        for (int b : {1, kChain / 2, kChain - 1}) EXPECT_EQ(doc->m_Blocks[b].names.size(), 1u) << b;
        // Nothing refers to itself: the repair keeps them all.
        EXPECT_EQ(doc->DeleteUnusedSelfReferringBlocks(), 0);
        EXPECT_EQ(doc->m_nBlocks, kChain);
        // Unused, they go in one purge, last to first.
        EXPECT_EQ(doc->PurgeUnusedBlocks(), kChain);
        EXPECT_EQ(doc->m_nBlocks, 0);
    }
    {
        auto doc = NewDoc();
        IndexDefineChain(*doc, kChain, true);
        std::vector<platform::CString> names;
        EXPECT_EQ(doc->CollectReferencedBlockNames(names, "C0", "C0"), -1);
        EXPECT_LT(doc->UpdateBlockReferenceList("C7"), 0);
        // One cycle through them all: every list empty, and nothing uses
        // them, so the repair deletes them all.
        EXPECT_EQ(doc->DeleteUnusedSelfReferringBlocks(), kChain);
        EXPECT_EQ(doc->m_nBlocks, 0);
    }
}

TEST(BlockNameIndex, TheRepairKeepsACycleSomethingUses)
{
    auto doc = NewDoc();
    IndexDefineChain(*doc, 3, true);  // C0 -> C1 -> C2 -> C0
    std::vector<Cgyz> self = engine_test::BlockReference(*doc, "Self");
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "Self", self));
    ASSERT_GE(doc->AddBlockReference("C1", 0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(doc->DeleteUnusedSelfReferringBlocks(), 3);  // C0, C2 and Self
    ASSERT_EQ(doc->m_nBlocks, 1);
    EXPECT_EQ(doc->FindBlockDefinition("C1"), 0);
}

}  // namespace
