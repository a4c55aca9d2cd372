#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/support/long_name_table.h"
#include "engine/records/property_set.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;
using platform::test::ScratchFolder;

std::string StoredName(const Cgyz* rec, int off = 32) { return std::string(FixedText(CellBytes(rec) + off, 32)); }

std::string LongName(CTovwinDoc& doc, const Cgyz* rec)
{
    char buffer[kLongNameBufferBytes];
    return doc.GetRecordLongName(rec, buffer) ? std::string(buffer) : std::string("(null)");
}

TEST(LongNames, ShortNamesAreStoredAsTheyAre)
{
    auto doc = NewDoc();
    Cgyz ref = Cell(kPrimBlock, 2);
    const std::string name31(31, 'b');
    EXPECT_EQ(doc->SetRecordLongName(&ref, name31.c_str()), 1);
    EXPECT_EQ(StoredName(&ref), name31);
    EXPECT_TRUE(doc->m_BlockNamesByShort.empty());
    EXPECT_EQ(LongName(*doc, &ref), name31);
}

TEST(LongNames, LongNamesGetUniqueShortNames)
{
    auto doc = NewDoc();
    const std::string a = std::string(25, 'p') + "-first-long-name";
    const std::string b = std::string(25, 'p') + "-second-long-name";
    Cgyz r1 = Cell(kPrimBlock, 2), r2 = Cell(kPrimBlock, 2), r3 = Cell(kPrimBlock, 2);
    doc->SetRecordLongName(&r1, a.c_str());
    doc->SetRecordLongName(&r2, b.c_str());
    doc->SetRecordLongName(&r3, a.c_str());  // the same long name reuses its short name
    EXPECT_EQ(StoredName(&r1), std::string(25, 'p') + "~00000");
    EXPECT_EQ(StoredName(&r2), std::string(25, 'p') + "~00001");
    EXPECT_EQ(StoredName(&r3), StoredName(&r1));
    EXPECT_EQ(doc->m_BlockNamesByShort.size(), 2u);
    EXPECT_EQ(LongName(*doc, &r1), a);
    EXPECT_EQ(LongName(*doc, &r2), b);

    // A block definition of the same long name shares the block tables.
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    doc->SetLongName(kLongNameBlock, block.header, b.c_str());
    EXPECT_EQ(block.Name(), StoredName(&r2));
    EXPECT_EQ(doc->FindBlockDefinition(b.c_str()), 0);
    EXPECT_EQ(doc->BlockNameExists(a.c_str()), 0);

    // 32 bytes are already long.
    Cgyz r4 = Cell(kPrimBlock, 2);
    doc->SetRecordLongName(&r4, std::string(32, 'q').c_str());
    EXPECT_EQ(StoredName(&r4), std::string(25, 'q') + "~00000");
}

// The first free number of a prefix, also among thousands taken and where
// one in the middle is free again.
TEST(LongNames, ShortNamesTakeTheFirstFreeNumberOfTheirPrefix)
{
    auto doc = NewDoc();
    const std::string stem(25, 'r');
    auto number = [](int i) {
        char text[8];
        std::snprintf(text, sizeof text, "~%05d", i);
        return std::string(text);
    };
    std::vector<Cgyz> refs(3000, Cell(kPrimBlock, 2));
    for (int i = 0; i < 3000; ++i) {
        doc->SetRecordLongName(&refs[i], (stem + "-name-" + std::to_string(i)).c_str());
        ASSERT_EQ(StoredName(&refs[i]), stem + number(i)) << i;
    }
    // The pair of number 1234 gone: the next long name takes it.
    auto& table = doc->m_BlockNamesByShort;
    for (std::size_t k = 0; k < table.size(); ++k)
        if (std::string(table[k].shortName.GetString()) == stem + number(1234)) {
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    Cgyz again = Cell(kPrimBlock, 2), next = Cell(kPrimBlock, 2);
    doc->SetRecordLongName(&again, (stem + "-another").c_str());
    EXPECT_EQ(StoredName(&again), stem + number(1234));
    doc->SetRecordLongName(&next, (stem + "-and-one-more").c_str());
    EXPECT_EQ(StoredName(&next), stem + number(3000));
}

// Names of one prefix far past the 32,767 numbers the short names once
// had: every name gets a short name of its own and is found again by it.
// The first numbers are what they always were; five digits go on to 99999,
// then 20 bytes of the name and ten digits.
TEST(LongNames, ShortNamesOfOnePrefixNeverRunOut)
{
    auto doc = NewDoc();
    const std::string stem(25, 's');
    auto name = [&](int i) { return stem + "-block-" + std::to_string(i); };
    auto number = [](int i, int digits) {
        char text[16];
        std::snprintf(text, sizeof text, "~%0*d", digits, i);
        return std::string(text);
    };
    constexpr int kBlocks = 40000;
    ASSERT_TRUE(doc->m_Blocks.Resize(kBlocks));
    for (int i = 0; i < kBlocks; ++i) {
        BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
        ASSERT_EQ(doc->SetLongName(kLongNameBlock, block.header, name(i).c_str()), 1) << i;
        ASSERT_EQ(block.Name(), stem + number(i, 5)) << i;
    }
    // Every block by its long name, as GyzGetBlockNo looks it up.
    for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(doc->FindBlockDefinition(name(i).c_str()), i) << i;

    // References of further names take the numbers up to 99999 ...
    Cgyz ref = Cell(kPrimBlock, 2);
    for (int i = kBlocks; i < 100000; ++i) doc->SetRecordLongName(&ref, name(i).c_str());
    EXPECT_EQ(StoredName(&ref), stem + number(99999, 5));
    // ... and then the longer form, which never meets a name of the first.
    for (int i : {100000, 100001}) {
        Cgyz next = Cell(kPrimBlock, 2);
        EXPECT_EQ(doc->SetRecordLongName(&next, name(i).c_str()), 1);
        EXPECT_EQ(StoredName(&next), std::string(20, 's') + number(i, 10));
        EXPECT_EQ(LongName(*doc, &next), name(i));
    }
    EXPECT_EQ(doc->m_BlockNamesByShort.size(), 100002u);
}

// Pairs read from a file need not follow the rule: a short name twice,
// names between the numbers, a number left out.  A new name still gets a
// short name nothing holds, and is found by it.
TEST(LongNames, ShortNamesAmongPairsOfAnyKind)
{
    auto doc = NewDoc();
    const std::string stem(25, 't');
    for (int i = 0; i < 12; ++i) {
        if (i == 5) continue;
        char text[40];
        std::snprintf(text, sizeof text, "%s~%05d", stem.c_str(), i);
        doc->AddLongNamePair(kLongNameBlockRef, text, ("long name of " + std::to_string(i)).c_str());
        if (i == 3) {
            doc->AddLongNamePair(kLongNameBlockRef, text, "the same short name again");
            doc->AddLongNamePair(kLongNameBlockRef, (std::string(text) + "x").c_str(), "a name of no rule");
        }
    }
    std::vector<std::string> taken;
    for (const LongNamePair& pair : doc->m_BlockNamesByShort) taken.emplace_back(pair.shortName.GetString());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Cgyz ref = Cell(kPrimBlock, 2);
        const std::string longName = stem + "-a new name " + std::to_string(k);
        ASSERT_EQ(doc->SetRecordLongName(&ref, longName.c_str()), 1);
        const std::string shortName = StoredName(&ref);
        EXPECT_EQ(shortName.substr(0, 26), stem + "~");
        EXPECT_EQ(std::count(taken.begin(), taken.end(), shortName), 0) << shortName;
        EXPECT_EQ(LongName(*doc, &ref), longName);
        taken.push_back(shortName);
    }
}

// A DXF drawing of 33,000 blocks whose names share their first 25 bytes
// (past the 32,767 the short names once had): it opens with every block
// found by its name, as GyzGetBlockNo finds them.
TEST(LongNames, ADxfOfMoreBlocksOfOnePrefixThanTheOldNumbersOpensWithEveryName)
{
    ScratchFolder dir;
    constexpr int kBlocks = 33000;
    auto name = [](int i) { return "PLAN-FURNITURE-SYMBOL-SET-" + std::to_string(100000 + i) + "-CHAIR"; };
    std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
    dxf.reserve(static_cast<std::size_t>(kBlocks) * 200);
    for (int i = 0; i < kBlocks; ++i)
        dxf += "0\nBLOCK\n8\n0\n2\n" + name(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n" +
               std::to_string(1 + i % 7) + "\n31\n0\n0\nENDBLK\n8\n0\n";
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kBlocks; ++i)
        dxf += "0\nINSERT\n8\n0\n2\n" + name(i) + "\n10\n" + std::to_string(i % 200) + "\n20\n" +
               std::to_string(i / 200) + "\n30\n0\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    const std::string path = dir / "blocks.dxf";
    std::ofstream(path, std::ios::binary) << dxf;

    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(path.c_str()), 1) << std::hex << doc->m_nLastError;
    EXPECT_EQ(doc->m_nOpenNotice, 0);
    EXPECT_EQ(doc->m_nBlocks, kBlocks);
    int found = 0;
    for (int i = 0; i < kBlocks; ++i) found += doc->FindBlockDefinition(name(i).c_str()) >= 0 ? 1 : 0;
    EXPECT_EQ(found, kBlocks);
}

TEST(LongNames, PackagesAndFonts)
{
    auto doc = NewDoc();
    Cgyz package = Cell(kPrimPackage, 1);
    EXPECT_EQ(LongName(*doc, &package), "(null)");  // not named yet
    char buffer[kLongNameBufferBytes] = "old";
    EXPECT_EQ(doc->GetRecordLongName(&package, buffer), nullptr);
    EXPECT_EQ(buffer[0], '\0');

    EXPECT_EQ(doc->SetRecordLongName(&package, "Stairs"), 1);
    EXPECT_EQ(CellU8(&package, 17) & 0x04, 0x04);
    EXPECT_EQ(LongName(*doc, &package), "Stairs");
    Cgyz blockPackage = Cell(kPrimPackage, 1);
    SetCellU8(&blockPackage, 16, kPackageBlock);
    EXPECT_EQ(doc->SetRecordLongName(&blockPackage, "x"), 0);  // only plain packages are named

    Cgyz text[4] = {Cell(kPrimText, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue)};
    const std::string face = "A font face name that is longer than thirty-one bytes";
    doc->SetRecordLongName(text, face.c_str());
    EXPECT_EQ(StoredName(text, text_record::kFontName).size(), 31u);
    EXPECT_EQ(LongName(*doc, text), face);
    EXPECT_EQ(doc->SetRecordLongName(&text[1], "x"), 0);
    EXPECT_EQ(doc->SetLongName(9, text, "x"), 0);
    EXPECT_EQ(doc->GetLongName(9, text, buffer), nullptr);
}

TEST(LongNames, CutOnACharacterBoundary)
{
    auto doc = NewDoc();
    // 255 bytes of 'x' then a double-byte character: byte 256 would split it.
    const std::string kanji = platform::utf8_to_cp932("表");
    ASSERT_EQ(kanji.size(), 2u);
    const std::string name = std::string(255, 'x') + kanji + std::string(43, 'y');
    ASSERT_EQ(name.size(), 300u);
    Cgyz ref = Cell(kPrimBlock, 2);
    doc->SetRecordLongName(&ref, name.c_str());
    EXPECT_EQ(LongName(*doc, &ref), std::string(255, 'x'));

    // The prefix of the short name never splits a character either.
    const std::string prefixed = std::string(24, 'z') + kanji + std::string(20, 'w');
    Cgyz other = Cell(kPrimBlock, 2);
    doc->SetRecordLongName(&other, prefixed.c_str());
    EXPECT_EQ(StoredName(&other), std::string(24, 'z') + "~00000");
}

TEST(LongNames, TablesStaySorted)
{
    auto doc = NewDoc();
    const char* names[] = {"delta-long-name-of-more-than-32-bytes", "alpha-long-name-of-more-than-32-bytes",
                           "charlie-long-name-of-more-than-32-bytes", "bravo-long-name-of-more-than-32-bytes"};
    for (const char* n : names) {
        Cgyz ref = Cell(kPrimBlock, 2);
        doc->SetRecordLongName(&ref, n);
    }
    auto sorted = [](const LongNameTable& t, bool byLong) {
        for (std::size_t i = 1; i < t.size(); ++i) {
            const char* a = byLong ? t[i - 1].longName.GetString() : t[i - 1].shortName.GetString();
            const char* b = byLong ? t[i].longName.GetString() : t[i].shortName.GetString();
            if (CompareMbcs(a, b) > 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(sorted(doc->m_BlockNamesByShort, false));
    EXPECT_TRUE(sorted(doc->m_BlockNamesByLong, true));
    char buffer[kLongNameBufferBytes];
    for (const char* n : names) EXPECT_EQ(doc->FindShortName(doc->m_BlockNamesByLong, n, buffer), 1) << n;
    // A double-byte character compares as one unit, after every single byte.
    EXPECT_LT(CompareMbcs("\xB1", "\x81\x40"), 0);
    EXPECT_GT(CompareMbcs("ab", "a"), 0);
}

TEST(LongNames, SaveLoadAndPurge)
{
    auto doc = NewDoc();
    const std::string block = "a block name that needs a short name";
    const std::string font = "a font name that needs a short name too";
    const std::string package = "a package name that needs a short name";
    BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
    doc->SetLongName(kLongNameBlock, def.header, block.c_str());
    Cgyz text[4] = {Cell(kPrimText, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue)};
    doc->SetRecordLongName(text, font.c_str());
    Cgyz pack = Cell(kPrimPackage, 1);
    doc->SetRecordLongName(&pack, package.c_str());
    doc->AppendRecords(4, text);
    doc->AppendRecords(1, &pack);
    Cgyz unused = Cell(kPrimPackage, 1);
    doc->SetRecordLongName(&unused, "an unused package name longer than 32");

    EXPECT_EQ(doc->PurgeUnusedLongNames(0), 1);
    EXPECT_EQ(doc->m_PackageNamesByShort.size(), 1u);
    EXPECT_EQ(doc->m_PackageNamesByLong.size(), 1u);
    EXPECT_EQ(doc->SaveLongNameTables(), 0);
    const int stored = doc->FindObjPropertyByName("tovcad_system_long_name", 0);
    ASSERT_GE(stored, 0);

    // A document read back: the pairs are taken out of the records.
    auto read = NewDoc();
    read->AppendRecords(doc->m_nUsedCells, doc->Records());
    read->m_nBlocks = 1;
    std::memcpy(read->m_Blocks[0].header, def.header, sizeof def.header);
    EXPECT_EQ(read->LoadLongNameTables(), 0);
    EXPECT_EQ(read->FindObjPropertyByName("TOVCAD_SYSTEM_LONG_NAME", 0), -1);
    EXPECT_EQ(read->m_nUsedCells, 5);
    EXPECT_EQ(LongName(*read, read->Records()), font);
    EXPECT_EQ(LongName(*read, read->Records() + 4), package);
    EXPECT_EQ(read->FindBlockDefinition(block.c_str()), 0);

    // A block pair whose definition is gone disappears at the next purge.
    read->m_nBlocks = 0;
    read->PurgeUnusedLongNames(0);
    EXPECT_TRUE(read->m_BlockNamesByShort.empty());
    EXPECT_EQ(read->m_FontNamesByShort.size(), 1u);
}

TEST(LongNames, RenamingBlockReferences)
{
    auto doc = NewDoc();
    const std::string oldName = "the old name of a block, longer than 32";
    std::vector<Cgyz> cells = {Cell(kPrimBlock, 2), Cell(kKindContinue), engine_test::Package(kPackagePlain, 3),
                               Cell(kPrimBlock, 2), Cell(kKindContinue), engine_test::Package(kPackageBlock, 3),
                               Cell(kPrimBlock, 2), Cell(kKindContinue), Cell(kPrimBlock, 2), Cell(kKindContinue)};
    for (int i : {0, 3, 6}) doc->SetRecordLongName(&cells[static_cast<std::size_t>(i)], oldName.c_str());
    doc->SetRecordLongName(&cells[8], "Other");
    const int n = static_cast<int>(cells.size());
    // The reference inside the block package is not entered.
    EXPECT_EQ(doc->RenameBlockRefsInArray("THE OLD NAME OF A BLOCK, LONGER THAN 32", "Window", cells.data(), n), 2);
    EXPECT_EQ(StoredName(&cells[0]), "Window");
    EXPECT_EQ(StoredName(&cells[3]), "Window");
    EXPECT_EQ(LongName(*doc, &cells[6]), oldName);
    EXPECT_EQ(StoredName(&cells[8]), "Other");
}

TEST(LongNames, FontPairsOfBlockRecordsSurvive)
{
    auto doc = NewDoc();
    BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
    SetFixedText(def.header, 32, "B");
    Cgyz text[5] = {Cell(kPrimText, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue),
                    Cell(kPrimEnd)};
    doc->SetRecordLongName(text, "a font used only inside a block definition");
    def.cells.Allocate(8);
    doc->WriteBlockCells(def, 0, 5, text);
    def.SetUsed(4);
    doc->PurgeUnusedLongNames(0);
    EXPECT_EQ(doc->m_FontNamesByShort.size(), 1u);
}

}  // namespace
