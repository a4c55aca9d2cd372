// The record classes of jww drawings: their bodies at each version, block
// names, whole drawings written and read back, and object references.
#include <gtest/gtest.h>

#include "engine/formats/jww/jww_test_support.h"
#include "platform/text/cp932.h"

namespace jww_test {

namespace {

// One record of every class, each value set away from its default.
JwwRecordList JwwRecordsOfEveryClass()
{
    auto line = std::make_shared<CDataSen>();
    line->group = 7, line->penStyle = 3, line->penColor = 105, line->penWidth = 12;
    line->layer = 4, line->layerGroup = 9, line->flags = 0x2000;
    line->startX = 1.5, line->startY = -2.25, line->endX = 30, line->endY = 40.125;
    auto arc = std::make_shared<CDataEnko>();
    arc->centerX = 5, arc->centerY = 6, arc->radius = 7, arc->startAngle = -1.0, arc->arcAngle = 2.0;
    arc->tiltAngle = 0.3, arc->flatness = 0.5, arc->fullCircle = 0;
    // This point keeps penStyle 1, so its body stops after temporary; the next one has 100 and
    // carries the three mark fields as well. Together they cover both branches of the point's
    // body.
    auto point = std::make_shared<CDataTen>();
    point->x = 1, point->y = 2, point->temporary = 1;
    auto mark = std::make_shared<CDataTen>();
    mark->penStyle = 100, mark->markCode = 3, mark->markAngle = 0.7, mark->markScale = 2.5;
    auto solid = std::make_shared<CDataSolid>();
    solid->x1 = 1, solid->y2 = 2, solid->x3 = 3, solid->y4 = 4;
    // Pen colour 10 is what puts rgbColor in the file; the solid before it keeps colour 2 and has
    // none.
    auto rgbSolid = std::make_shared<CDataSolid>();
    rgbSolid->penColor = 10, rgbSolid->rgbColor = 0x123456;
    auto text = std::make_shared<CDataMoji>();
    text->text = platform::utf8_to_cp932("寸法 9,000"), text->textKind = 0, text->angle = 90;
    // The font name starts from the default the constructor set, so the "@" goes before that face.
    text->fontName = "@" + text->fontName, text->flags = 0x20;
    auto dim = std::make_shared<CDataSunpou>();
    // The mode, the second extension line and the fourth point are in the file only from version
    // 420; the line and the label are there at every version.
    dim->line.endX = 90, dim->label.text = "9,000", dim->sxfMode = 2, dim->extensionLine2.startY = 3;
    dim->point4.x = 8;
    auto insert = std::make_shared<CDataBlock>();
    // Only blockNumber is set here; definition.number stays 0 until the record is serialized.
    // Number 1 is that of the outer definition built below.
    insert->baseX = 10, insert->scaleY = 2, insert->rotation = 0.5, insert->blockNumber = 1;
    // The tests address these by position: 0 line, 3 mark, 5 RGB solid, 6 text, 7 dimension, 8
    // block reference. Add new records at the end.
    return {line, arc, point, mark, solid, rgbSolid, text, dim, insert};
}

JwwBlockList JwwBlocksOfEveryClass()
{
    auto outer = std::make_shared<CDataList>();
    outer->number = 1, outer->referenced = 0, outer->time = 1600000000, outer->name = "door";
    // A fresh set of objects, not shared with any drawing list. The writer stores an object in
    // full each time it meets it, so sharing would not show as a reference.
    outer->records = JwwRecordsOfEveryClass();
    auto inner = std::make_shared<CDataList>();
    inner->number = 2, inner->name = platform::utf8_to_cp932("窓");
    inner->records.push_back(std::make_shared<CDataSen>());
    outer->records.push_back(inner);  // a definition nested in a definition
    return {outer};
}

// Block names as they were before reading appended "_<number>".
void JwwStripReadSuffixes(JwwRecordList& records)
{
    for (auto& r : records) {
        if (auto list = As<CDataList>(r)) {
            const std::string suffix = "_" + std::to_string(list->number);
            // Checked before the subtraction below, which would wrap round for a name shorter than
            // its suffix. "door_1" with number 1 has 6 bytes, the suffix 2, and "door" is left.
            ASSERT_GE(list->name.size(), suffix.size());
            ASSERT_EQ(list->name.substr(list->name.size() - suffix.size()), suffix);
            list->name.resize(list->name.size() - suffix.size());
            // Nested definitions got a suffix of their own on reading, so they are stripped too.
            JwwStripReadSuffixes(list->records);
        }
    }
}

}  // namespace

TEST(JwwRecords, NewObjectsHoldTheirDefaults)
{
    CDataSen line;
    EXPECT_EQ(line.penStyle, 1);
    EXPECT_EQ(line.penColor, 2);
    EXPECT_EQ(line.startY, -10.0);
    CDataMoji text;
    EXPECT_EQ(text.fontName, platform::utf8_to_cp932("ＭＳ ゴシック"));
    EXPECT_EQ(text.endX, 5.0);
    CDataEnko arc;
    // The default start angle is pi / 6, so six of them make pi.
    EXPECT_DOUBLE_EQ(arc.startAngle * 6, 3.141592653589793);
    // Takes each enum value to its name, back to a class and on to a new object, so the name
    // table, the factory's switch and the Class() overrides must all agree.
    for (int i = 0; i < kJwwClassCount; ++i) {
        const auto cls = static_cast<JwwClass>(i);
        std::shared_ptr<CData> r = CreateJwwRecord(JwwClassName(cls));
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->Class(), cls);
    }
    // A name outside the table, or one in the wrong case, gives null.
    EXPECT_FALSE(CreateJwwRecord("CDataImage"));
    EXPECT_FALSE(CreateJwwRecord("cdatasen"));
}

TEST(JwwRecords, BodySizesByVersionAndField)
{
    // DWORD, BYTE and four WORDs, and the pen width's WORD from 351 (the
    // real files are laid out so).
    CData base;
    // 4 + 1 + 4 * 2 = 13 bytes, and 2 more for the pen width make 15.
    EXPECT_EQ(Body(base, 350).size(), 13u);
    EXPECT_EQ(Body(base, 351).size(), 15u);
    // Nearly every byte differs, so a swapped field or byte order shows in the dump. Values go low
    // byte first: 0x01020304 is written 04 03 02 01.
    base.group = 0x01020304, base.penStyle = 5, base.penColor = 0x0607, base.penWidth = 0x0809;
    base.layer = 10, base.layerGroup = 11, base.flags = 0x0C0D;
    EXPECT_EQ(Hex(Body(base, 351)), "04 03 02 01 05 07 06 09 08 0A 00 0B 00 0D 0C");
    // The same bytes without the pen width's 09 08.
    EXPECT_EQ(Hex(Body(base, 350)), "04 03 02 01 05 07 06 0A 00 0B 00 0D 0C");

    CDataSunpou dim;
    CDataSen line;
    CDataMoji label;
    CDataTen point;
    // 13 bytes of the dimension's own attributes, then the whole bodies of its line and label,
    // each with attributes of its own.
    const std::size_t at300 = 13 + Body(line, 300).size() + Body(label, 300).size();
    EXPECT_EQ(Body(dim, 300).size(), at300);
    // The 3 lines are the dimension line and two extension lines, the 2 is the WORD of sxfMode,
    // and the four points keep their default style and so carry no mark fields.
    const std::size_t at420 =
        15 + 3 * Body(line, 420).size() + Body(label, 420).size() + 2 + 4 * Body(point, 420).size();
    EXPECT_EQ(Body(dim, 420).size(), at420);

    CDataTen mark;
    mark.penStyle = 100;
    // A mark adds a DWORD code and two doubles: 4 + 8 + 8 = 20.
    EXPECT_EQ(Body(mark, 420).size(), Body(point, 420).size() + 20);
    CDataSolid solid, rgb;
    rgb.penColor = 10;
    // The colour is one DWORD.
    EXPECT_EQ(Body(rgb, 420).size(), Body(solid, 420).size() + 4);
}

TEST(JwwRecords, BlockNames)
{
    auto named = [](const char* name, std::uint32_t number) {
        auto list = std::make_shared<CDataList>();
        list->name = name;
        list->number = number;
        return list;
    };
    // Reading appends the number.
    {
        // Version 351 is below 420, so the name is stored without the marker and only the reader's
        // suffix shows.
        JwwBlockList blocks = {named("A", 5)};
        const std::string bytes = Store(351, [&](JwwArchive& ar) { SerializeJwwBlocks(ar, blocks); });
        JwwBlockList back;
        SerializeJwwBlocks(*Load(bytes, 351), back);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->name, "A_5");
    }
    // written is the name as it stands in the file, before a reader appends the number.
    struct Case {
        const char* name;
        std::uint32_t version;
        std::string written;
    } cases[] = {
        {"B", 420, std::string("B") + kJwwBlockNameMarker + "4"},
        {"B", 600, std::string("B") + kJwwBlockNameMarker + "4"},
        {"B", 351, "B"},
        {"C@@SfigorgFlag@@1", 420, "C@@SfigorgFlag@@1"},
    };
    for (const Case& c : cases) {
        JwwBlockList blocks = {named(c.name, 12)};
        const std::string bytes = Store(c.version, [&](JwwArchive& ar) { SerializeJwwBlocks(ar, blocks); });
        // This shows that the name reached the file. Whether a marker was added is settled by the
        // exact comparison below, as a plain "B" is also the start of the marked name.
        EXPECT_NE(bytes.find(c.written), std::string::npos) << c.name << " " << c.version;
        EXPECT_EQ(blocks[0]->name, c.written);  // the object itself is renamed
        JwwBlockList back;
        SerializeJwwBlocks(*Load(bytes, c.version), back);
        // All cases use number 12, so the marked "C" name, which already held the marker and was
        // stored unchanged, comes back as "C@@SfigorgFlag@@1_12".
        EXPECT_EQ(back[0]->name, c.written + "_12");
    }
}

// Stores a drawing, reads it, stores what was read and compares the bytes. Fields that a version
// leaves out cannot spoil this: they come back as defaults, but are not written at that version
// either.
TEST(JwwRecords, EveryClassAtEveryVersionReadsBackTheSame)
{
    for (std::uint32_t version : kVersions) {
        JwwRecordList records = JwwRecordsOfEveryClass();
        JwwBlockList blocks = JwwBlocksOfEveryClass();
        CJwwHead head;
        head.version = version;
        const std::string first =
            Store(version, [&](JwwArchive& ar) { SerializeJwwDrawing(ar, head, records, blocks); });
        CJwwDoc doc;
        ASSERT_EQ(doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(first.data()), first.size()),
                  JwwFileResult::Ok)
            << version;
        ASSERT_EQ(doc.m_DataList.size(), records.size());
        ASSERT_EQ(doc.m_BlockList.size(), 1u);
        for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(doc.m_DataList[i]->Class(), records[i]->Class());
        // The nine records and the nested definition, 10 in all.
        EXPECT_EQ(doc.m_BlockList[0]->records.size(), records.size() + 1);
        // The list is copied but the objects are shared, so stripping the names here changes the
        // definitions doc is about to write. Without it the second file would hold the suffixes as
        // part of the names.
        JwwRecordList asRecords(doc.m_BlockList.begin(), doc.m_BlockList.end());
        JwwStripReadSuffixes(asRecords);
        std::string second;
        ASSERT_EQ(doc.JwwBytes(second), JwwFileResult::Ok);
        // From version 420 the names read back already hold the marker, so the second store adds
        // none.
        EXPECT_EQ(second, first) << version;
    }
}

TEST(JwwRecords, FieldsReadBackAtTheirVersions)
{
    // One set serves every version: there is no block definition in it whose name a store would
    // change.
    JwwRecordList records = JwwRecordsOfEveryClass();
    for (std::uint32_t version : kVersions) {
        const std::string bytes = DrawingBytes(version, records);
        CJwwDoc doc;
        ASSERT_EQ(doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  JwwFileResult::Ok);
        auto line = As<CDataSen>(doc.m_DataList[0]);
        // Below 351 the width is not in the file, and the new object keeps its default 0.
        EXPECT_EQ(line->penWidth, version >= 351 ? 12 : 0) << version;
        EXPECT_EQ(line->layerGroup, 9);
        EXPECT_EQ(line->endY, 40.125);
        auto mark = As<CDataTen>(doc.m_DataList[3]);
        // Mark fields depend on penStyle alone, so they come back at every version.
        EXPECT_EQ(mark->markScale, 2.5);
        EXPECT_EQ(As<CDataSolid>(doc.m_DataList[5])->rgbColor, 0x123456u);
        auto text = As<CDataMoji>(doc.m_DataList[6]);
        EXPECT_EQ(text->text, platform::utf8_to_cp932("寸法 9,000"));
        EXPECT_EQ(text->angle, 90);
        auto dim = As<CDataSunpou>(doc.m_DataList[7]);
        EXPECT_EQ(dim->label.text, "9,000");
        // The 420 parts follow the same rule: present from that version, defaults before it.
        EXPECT_EQ(dim->sxfMode, version >= 420 ? 2 : 0) << version;
        EXPECT_EQ(dim->point4.x, version >= 420 ? 8 : 0) << version;
        auto insert = As<CDataBlock>(doc.m_DataList[8]);
        EXPECT_EQ(insert->blockNumber, 1u);
        // Set by the reference's own Serialize from blockNumber; this drawing has no block list at
        // all.
        EXPECT_EQ(insert->definition.number, 1u);
    }
}

TEST(JwwRecords, EmptyDrawingIsTheHeaderAndTwoEmptyLists)
{
    for (std::uint32_t version : kVersions) {
        CJwwHead head;
        head.version = version;
        const std::string header = HeadBytes(head);
        const std::string bytes = DrawingBytes(version, {});
        // Two empty lists are two zero counts of 2 bytes each.
        EXPECT_EQ(bytes, header + Raw("00 00 00 00")) << version;
    }
    // Version 700 drawings end with their (empty) image list.
    EXPECT_EQ(DrawingBytes(700, {}).size(), [] {
        // Eight bytes after the header: 4 for the two list counts, and 4 more that this version
        // adds.
        CJwwHead head;
        head.version = 700;
        return HeadBytes(head).size() + 8;
    }());
}

TEST(JwwRecords, AReferenceHoldsTheSameObjectTwice)
{
    // A line, then a reference to it (index 2) in the drawing list, and a
    // block definition whose records refer to it once more.
    CJwwHead head;
    head.version = 420;
    CDataSen line;
    line.endX = 77;
    // The block definition is written by hand: a new class, then its body
    // with one reference as its records.
    const std::string file = Store(420, [&](JwwArchive& ar) {
        head.Serialize(ar);
        ar.WriteCount(2);
        // The first CDataSen in the file: its class takes index 1 and the line itself index 2.
        ar.WriteObject(line);
        // With the high bit clear the word is a reference to an object, here index 2. It is
        // written by hand because WriteObject writes every object in full. A reference takes no
        // new index.
        ar.WriteWord(0x0002);
        ar.WriteCount(1);
        // New-class tag, schema, name length and name, in the order ReadNewClass takes them. The
        // reader gives this class index 3 and the definition index 4. These raw words do not move
        // the writer's own counter, so no WriteObject may follow them.
        ar.WriteWord(0xFFFF);
        ar.WriteWord(420);
        ar.WriteWord(9);
        ar.WriteBytes("CDataList", 9);
        // From here on the calls must follow CDataList::Serialize: attributes, number 0,
        // referenced 1, time, name, then the record list.
        CData attributes;
        attributes.Serialize(ar);
        ar.WriteDword(0);
        ar.WriteDword(1);
        ar.WriteTime(0);
        ar.WriteText("P");
        ar.WriteCount(1);
        // Index 2 again, now from inside the definition: the index table spans the whole file, not
        // one list. The line was read to its end long before, so the reference is accepted.
        ar.WriteWord(0x0002);
    });
    CJwwDoc doc;
    ASSERT_EQ(doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), JwwFileResult::Ok);
    ASSERT_EQ(doc.m_DataList.size(), 2u);
    // Pointers are compared, not values: an equal copy would not do.
    EXPECT_EQ(doc.m_DataList[0].get(), doc.m_DataList[1].get());
    ASSERT_EQ(doc.m_BlockList.size(), 1u);
    ASSERT_EQ(doc.m_BlockList[0]->records.size(), 1u);
    EXPECT_EQ(doc.m_BlockList[0]->records[0].get(), doc.m_DataList[0].get());
    EXPECT_EQ(As<CDataSen>(doc.m_DataList[0])->endX, 77);
    // Held by the three list places only: released once, with the last.
    EXPECT_EQ(doc.m_DataList[0].use_count(), 3);
    doc.ClearJwwData();
}

}  // namespace jww_test
