// The export's block references taken once answer every name as the
// document's own one-name question does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/sxf_block_references.h"

namespace {

Cgyz SxfBrLine(CTovwinDoc& doc)
{
    Cgyz c = {};
    doc.MakeLine(&c, 0, 0, 10, 0, 0, 0);
    return c;
}

TEST(SxfBlockReferences, AnswersAsTheDocumentForEveryName)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    for (const char* name : {"Alpha", "Beta", "Gamma", "Host", "Leaf", "Dead", "Hidden", "\x83\x41\x95\xC7"})
        ASSERT_TRUE(engine_test::DefineBlock(*doc, name, {SxfBrLine(*doc)}));
    // A live reference at top level, spelt in another case.
    ASSERT_GE(doc->AddBlockReference("alpha", 0, 0, 0, 1, 1, 0), 0);
    // One inside a group: the walk looks into packages.
    const int beta = doc->AddBlockReference("Beta", 5, 0, 0, 1, 1, 0);
    ASSERT_GE(beta, 0);
    std::vector<Cgyz> group = {engine_test::Package(kPackagePlain, 1)};
    group.insert(group.end(), doc->Records() + beta, doc->Records() + beta + PrimCellCount(doc->Records() + beta));
    PrimSetCellCount(group.data(), static_cast<int>(group.size()));
    ASSERT_GE(engine_test::Append(*doc, group), 0);
    SetCellU8(doc->Records() + beta, 13, 0x80);  // the loose copy: deleted
    // Two references that do not count: deleted, and one of byte 12 above 0.
    const int dead = doc->AddBlockReference("Dead", 9, 0, 0, 1, 1, 0);
    ASSERT_GE(dead, 0);
    SetCellU8(doc->Records() + dead, 13, 0xFF);
    const int hidden = doc->AddBlockReference("Hidden", 9, 9, 0, 1, 1, 0);
    ASSERT_GE(hidden, 0);
    SetCellU8(doc->Records() + hidden, 12, 1);
    ASSERT_GE(doc->AddBlockReference("Host", 20, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(doc->AddBlockReference("\x83\x41\x95\xC7", 30, 0, 0, 1, 1, 0), 0);
    // A CP932 name (its trail byte an ASCII letter).  Leaf only through a definition's reference list.
    doc->m_Blocks[3].names.emplace_back("LEAF");

    const SxfBlockReferences refs(*doc);
    for (const char* name : {"Alpha", "ALPHA", "beta", "Gamma", "Host", "Leaf", "leaf", "Dead", "Hidden", "\x83\x41\x95\xC7", "\x83\x61\x95\xC7",
                             "Nothing", ""})
        EXPECT_EQ(refs.Referenced(name), doc->IsBlockReferenced(name)) << name;
    EXPECT_EQ(refs.Referenced("ALPHA"), 1);
    EXPECT_EQ(refs.Referenced("beta"), 1);
    EXPECT_EQ(refs.Referenced("leaf"), 1);
    EXPECT_EQ(refs.Referenced("Gamma"), 0);
    EXPECT_EQ(refs.Referenced("Dead"), 0);
    EXPECT_EQ(refs.Referenced("Hidden"), 0);
    EXPECT_EQ(refs.Referenced("\x83\x61\x95\xC7"), 0);  // another name, not "\x83\x41\x95\xC7" in another case
    EXPECT_EQ(refs.Referenced(nullptr), 0);
}

}  // namespace
