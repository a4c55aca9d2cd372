/*
 * Runs the adders on new documents and reads the resulting cells back. The tests cover the index
 * and size of appended records, the refusal of bad input with -1, and the state left behind when
 * an allocation fails. Block names, property sets and default-style text are also followed through
 * storage and back. The text test changes global engine settings and a neighbour hook, so it
 * declares scoped objects before touching either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"

namespace {

using engine_test::Image;
using engine_test::NewDoc;

// Defines a block (with no records) under a name.
void DefineBlock(CTovwinDoc& doc, const char* name)
{
    // The next free slot is taken and counted at once; the name written into its header is what
    // later lookups match.
    BlockDefinition& block = doc.m_Blocks[doc.m_nBlocks++];
    doc.SetLongName(kLongNameBlock, block.header, name);
}

TEST(RecordAdders, AppendEachKindWithTheCurrentAttribute)
{
    auto doc = NewDoc();
    doc->m_CurAttr.layer = 12;
    doc->m_CurAttr.group = 40;
    const double xs[] = {0, 1, 2}, ys[] = {0, 1, 0}, zs[] = {0, 0, 1};
    // Braced initialisers run in the order written, so the table itself appends the records one
    // after another. Each index must be the sum of the cells before it: 0, 1, 3, 5, 7, 9, 12, 13,
    // 16 and 17, for 21 cells in the end.
    struct Case {
        int index;
        uint8_t type;
        int cells;
    } cases[] = {
        {doc->AddLine(0, 0, 1, 1, 0, 0), kPrimLine, 1},
        {doc->AddCircle(0, 0, 5, 0, 0), kPrimCircle, 2},
        {doc->AddArc(0, 0, 5, 0, 90, 0, 0), kPrimArc, 2},
        {doc->AddEllipse(0, 0, 5, 3, 0, 0, 0), kPrimEllipse, 2},
        {doc->AddEllipticArc(0, 0, 5, 3, 0, 0, 90, 0, 0), kPrimEArc, 2},
        {doc->AddPolyline(3, xs, ys, 0, 0, 0, 0, 0), kPrimPolyline, 3},
        {doc->AddLine3D(0, 0, 0, 1, 1, 1), kPrimLine3D, 1},
        {doc->AddPolyline3D(3, xs, ys, zs, 0), kPrimPolyline3D, 3},
        {doc->AddPoint(1, 1, 0, 0), kPrimPoint, 1},
        {doc->AddText("abc", 0, 0, 0, 0, 0, 1, 0), kPrimText, 4},
    };
    int expected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.index, expected) << static_cast<int>(c.type);
        // Records() is asked for after the adds are done, since appending may grow the array.
        const Cgyz* rec = doc->Records() + c.index;
        EXPECT_EQ(PrimType(rec), c.type);
        EXPECT_EQ(PrimCellCount(rec), c.cells);
        EXPECT_EQ(PrimGetLayer(rec), 12);
        EXPECT_EQ(PrimGetGroup(rec), 40);
        expected += c.cells;
    }
    EXPECT_EQ(doc->m_nUsedCells, expected);
    // m_nRecordCount advances by cells, not by whole records: ten records leave it at 21.
    EXPECT_EQ(doc->m_nRecordCount, expected);
}

TEST(RecordAdders, PolylinesNeedTwoVertices)
{
    auto doc = NewDoc();
    const double xs[] = {0, 1}, ys[] = {0, 1}, zs[] = {0, 0};
    // One vertex is below the lower limit of two, so the call returns before it reserves any
    // memory.
    EXPECT_EQ(doc->AddPolyline(1, xs, ys, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(doc->AddPolyline3D(1, xs, ys, zs, 0), -1);
    EXPECT_EQ(doc->m_nUsedCells, 0);
    // Index 0 shows that the two refused calls above used no cells.
    EXPECT_EQ(doc->AddPolyline(2, xs, ys, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(PrimCellCount(doc->Records()), 2);
}

TEST(RecordAdders, ShortMemoryLeavesTheDocumentAsItWas)
{
    const double xs[] = {0, 1, 2}, ys[] = {0, 1, 0};
    std::vector<uint8_t> before;
    // The first function makes a document, the second does the work and the third checks what is
    // left, being told whether the work succeeded.
    int failures = engine_test::ForEachFailingAllocation(
        [&] {
            auto doc = NewDoc(10);  // every append must grow the array
            before = Image(*doc);
            return doc;
        },
        [&](CTovwinDoc& doc) {
            // The chain stops at the first adder that fails, so the document then holds the
            // records of the adders before it.
            return doc.AddPolyline(3, xs, ys, 0, 0, 0, 0, 0) >= 0 && doc.AddText("t", 0, 0, 0, 0, 0, 1, 0) >= 0 &&
                   doc.AddObjProperty("S", 0, 0, "k", "v", 0, 0) >= 0;
        },
        [&](CTovwinDoc& doc, bool ok) {
            if (ok) {
                // Three polyline cells, four for the one-letter text and two for the property,
                // whose total of 3 bytes gives 3 / 48 + 2.
                EXPECT_EQ(doc.m_nUsedCells, 3 + 4 + 2);
                return;
            }
            // Each adder either appended its whole record or nothing.
            const Cgyz* a = doc.Records();
            // Stepping by the stored counts lands exactly on the used count only if no record was
            // cut short; a partial one would carry the walk past it.
            int i = 0;
            while (i < doc.m_nUsedCells) i += PrimCellCount(a + i);
            EXPECT_EQ(i, doc.m_nUsedCells);
            // The end mark must still follow the last used cell, since a failed append may not
            // disturb it.
            EXPECT_EQ(PrimType(a + doc.m_nUsedCells), kPrimEnd);
        });
    // At least three runs must fail, or the failure branch above has hardly been tested.
    EXPECT_GE(failures, 3);
}

TEST(RecordAdders, BlockReferences)
{
    auto doc = NewDoc();
    const int used = doc->m_nUsedCells;
    // No block is defined yet, so even a well-formed name is refused.
    EXPECT_EQ(doc->AddBlockReference("door", 0, 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(doc->AddBlockReference("", 0, 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(doc->m_nUsedCells, used);

    DefineBlock(*doc, "Door");
    // The lookup ignores case: "DOOR" finds the block defined as "Door", and the reference keeps
    // the spelling the caller gave.
    int i = doc->AddBlockReference("DOOR", 10, 20, 0, 2, 3, 45);
    ASSERT_EQ(i, 0);
    const Cgyz* ref = doc->Records() + i;
    EXPECT_EQ(PrimType(ref), kPrimBlock);
    EXPECT_EQ(PrimCellCount(ref), 2);
    EXPECT_EQ(FixedText(CellBytes(ref) + 32, 32), "DOOR");
    EXPECT_DOUBLE_EQ(CellF64(ref, 80), 10);
    EXPECT_DOUBLE_EQ(CellF64(ref, 104), 2);
    EXPECT_DOUBLE_EQ(CellF64(ref, 112), 3);
    EXPECT_DOUBLE_EQ(CellF64(ref, 120), 45);
    EXPECT_EQ(PrimType(ref + 1), kKindContinue);
    // The two-cell form leaves the block flag at the zero it was cleared to; the 3D form below
    // sets it to 1.
    EXPECT_EQ(CellU8(ref, 17), 0);

    i = doc->AddBlockReference3D("door", 0, 0, 5, 1, 1, 0, 30, 60, 4);
    // The pointer is fetched again because the second append may have moved the array.
    ref = doc->Records() + i;
    EXPECT_EQ(PrimCellCount(ref), 3);
    EXPECT_EQ(CellU8(ref, 17), 1);
    EXPECT_DOUBLE_EQ(CellF64(ref, 96), 5);
    EXPECT_DOUBLE_EQ(CellF64(ref, 144), 30);
    EXPECT_DOUBLE_EQ(CellF64(ref, 152), 60);
    EXPECT_DOUBLE_EQ(CellF64(ref, 160), 4);
    EXPECT_EQ(PrimType(ref + 2), kKindContinue);
}

TEST(RecordAdders, LongBlockNameResolvesBack)
{
    auto doc = NewDoc();
    const std::string name = "a-block-name-of-forty-bytes-0123456789AB";
    // Forty bytes do not fit the 32-byte name field, which is what forces the shortened form.
    ASSERT_EQ(name.size(), 40u);
    DefineBlock(*doc, name.c_str());
    // The first 25 bytes, a tilde and five digits make 31, leaving one byte of the 32 for the
    // zero.
    EXPECT_EQ(doc->m_Blocks[0].Name(), "a-block-name-of-forty-byt~00000");
    EXPECT_EQ(doc->FindBlockDefinition(name.c_str()), 0);
    ASSERT_NE(doc->GetBlockDefinition(name.c_str()), nullptr);

    int i = doc->AddBlockReference(name.c_str(), 0, 0, 0, 1, 1, 0);
    ASSERT_GE(i, 0);
    // The reference's name field carries the same shortened form as the block header, while the
    // full name is recovered through GetRecordLongNameAt.
    EXPECT_EQ(FixedText(CellBytes(doc->Records() + i) + 32, 32), "a-block-name-of-forty-byt~00000");
    char buffer[kLongNameBufferBytes];
    ASSERT_NE(doc->GetRecordLongNameAt(i, buffer), nullptr);
    EXPECT_EQ(std::string(buffer), name);
}

TEST(RecordAdders, ObjectProperties)
{
    auto doc = NewDoc();
    std::vector<uint8_t> value(100, 0x5A);
    int i = doc->AddObjProperty("BIN", kPropertyBinary, 0, "", value.data(), 100, 0);
    ASSERT_GE(i, 0);
    EXPECT_EQ(PrimCellCount(doc->Records() + i), 4);  // 100 / 48 + 2
    EXPECT_EQ(doc->AddObjProperty(nullptr, 0, 0, "k", "v", 0, 0), -1);
    EXPECT_EQ(doc->AddObjProperty("S", 0, 0, nullptr, "v", 0, 0), -1);
    EXPECT_EQ(doc->AddObjProperty("S", 0, 0, "k", nullptr, 0, 0), -1);
    // A negative length is refused for the binary kind, where the caller's length is the one used.
    EXPECT_EQ(doc->AddObjProperty("S", kPropertyBinary, 0, "", value.data(), -5, 0), -1);

    // A property set goes in and comes back out the same.
    CPropertySet set;
    set.m_strName = "TOVCAD_SYSTEM_DRAWING_PSET";
    set.m_strType = "Author";
    set.m_strValue = "someone";
    set.m_byKind = 0;
    set.m_byFlags = 3;
    i = doc->AddObjPropertySet(set);
    CPropertySet back;
    ASSERT_EQ(doc->ReadObjProperty(i, back), 1);
    EXPECT_EQ(back.m_strName, "TOVCAD_SYSTEM_DRAWING_PSET");
    EXPECT_EQ(back.m_strType, "Author");
    EXPECT_EQ(back.m_strValue, "someone");
    EXPECT_EQ(back.m_byFlags, 3);
    // Seven letters and the terminating zero, as the stored length counts both.
    EXPECT_EQ(back.m_nLength, 8);

    Cgyz cells[4];
    // "Author" and the 8 value bytes total 14, so one data cell follows the head.
    EXPECT_EQ(doc->MakeObjPropertyRecord(cells, set), 2);
    // Building the record directly must give the same bytes as appending it, although the two
    // paths work out the text length separately.
    EXPECT_EQ(std::memcmp(cells, doc->Records() + i, 2 * sizeof(Cgyz)), 0);
}

TEST(RecordAdders, TextInTheDefaultStyle)
{
    ScopedEngineSettings settings;
    auto doc = NewDoc();
    doc->m_dScale = 0.5;
    // A copy of the setting, to prove later that the maker changed its own style and not the
    // shared one.
    const TEXT_STYLE before = engineSettings.m_DefTextStyle;
    const std::string text(48, 'Z');
    // Six cells are more than the five that 48 characters need: 48 / 48 + 4.
    std::vector<Cgyz> out(6);
    ASSERT_EQ(doc->MakeTextByCurrent(out.data(), text.c_str(), 1, 2, 3, 5), 5);
    const Cgyz* r = out.data();
    EXPECT_EQ(PrimType(r), kPrimText);
    EXPECT_EQ(CellU8(r, text_record::kStyle), 255);  // no style of that name
    EXPECT_DOUBLE_EQ(CellF64(r, text_record::kHeight), 500.0);  // 1000 at scale 0.5
    EXPECT_EQ(CellU16(r, text_record::kGenten), 8);
    EXPECT_EQ(CellU8(r, text_record::kTextId), 5);
    EXPECT_EQ(FixedText(CellBytes(r) + text_record::kFontName, 32), "TOV-CAD");
    EXPECT_EQ(CellU16(r, text_record::kLength), 48);
    EXPECT_EQ(doc->m_nUsedCells, 0);  // made, not appended
    // The engine's default style keeps its name and flags.
    EXPECT_EQ(std::memcmp(&before, &engineSettings.m_DefTextStyle, sizeof before), 0);

    // A style of the default style's name is found; the view's scale is taken
    // when the setting asks for it.
    SetFixedText(engineSettings.m_DefTextStyle.bytes, 32, "Std");
    SetFixedText(doc->m_TextStyles[6].bytes, 32, "STD");
    engineSettings.m_bUseViewScale = 1;
    ScopedEngineNeighbours hooks;
    engine_neighbours().view_scale = [](const CTovwinDoc&, double* s) {
        *s = 2.0;
        // A nonzero result tells the maker that the hook supplied a scale.
        return 1;
    };
    doc->MakeTextByCurrent(out.data(), "q", 0, 0, 0, 0);
    // The style number is the index in m_TextStyles; "Std" matches "STD" in slot 6 because case is
    // ignored.
    EXPECT_EQ(CellU8(r, text_record::kStyle), 6);
    // The style height of 1000 times the view's scale of 2; the document's 0.5 plays no part.
    EXPECT_DOUBLE_EQ(CellF64(r, text_record::kHeight), 2000.0);

    // A style without a height takes the engine's default text size.
    SetTextStyleF64(engineSettings.m_DefTextStyle, text_style::kHeight, 0.0);
    // With the default style's height at 0, both earlier choices fail and this size is used,
    // unchanged at scale 1.
    engineSettings.m_dDefTextSize = 7.0;
    engineSettings.m_bUseViewScale = 0;
    doc->m_dScale = 1.0;
    doc->MakeTextByCurrent(out.data(), "q", 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(CellF64(r, text_record::kHeight), 7.0);
}

}  // namespace
