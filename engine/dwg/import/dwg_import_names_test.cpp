// The names entities give for their layer and line type, looked up once per
// distinct name: every spelling of a name (other letter case, kanji, names
// the tables lack, empty) gives the same records on its first entity and
// on every later one, in a block and outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/records/text_record_fields.h"
#include "platform/text/cp932.h"

namespace {

struct DwgNamesCase {
    const char16_t* layer;
    const char16_t* lineType;  // nullptr: none given (by layer)
    int engineLayer;
    int engineLineType;
};

// Table order: "0" (engine layer 0), "Walls" (1, line type DASHED),
// "図面" (2, line type Own).
const DwgNamesCase kDwgNamesCases[] = {
    {u"Walls", nullptr, 1, 2},
    {u"WALLS", u"BYLAYER", 1, 2},
    {u"walls", u"ByLayer", 1, 2},
    {u"0", u"dashed", 0, 2},
    {u"0", u"Dashed", 0, 2},
    {u"0", nullptr, 0, 1},
    {u"Nowhere", u"ByLayer", 0, 1},
    {u"Nowhere", u"DASHED", 0, 2},
    {u"\u56f3\u9762", nullptr, 2, 6},
    {u"\u56f3\u9762", u"Continuous", 2, 1},
    {u"\u56f3\u9762", u"Unknown", 2, 1},
    {u"\u56F3\u9762", u"OWN", 2, 6},
    {u"Walls", u"own", 1, 6},
};

TEST(DwgImportNames, EverySpellingGivesTheSameRecordsEachTime)
{
    dwg_import_test::ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto addType = [&](const char16_t* name, std::vector<double> dashes) {
        auto* lt = kitCreate<OdDbLinetypeTableRecord>(*db);
        lt->setName(name);
        lt->setNumDashes(static_cast<int>(dashes.size()));
        for (size_t i = 0; i < dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
        return kitAddRecord(*db, lt);
    };
    const OdDbObjectId dashed = addType(u"DASHED", {1, -0.5});
    const OdDbObjectId own = addType(u"Own", {0.5, -0.25, 0, -0.25});
    dwg_import_test::AddLayer(*db, "Walls", 3)->setLinetypeObjectId(dashed);
    auto* drawing = kitCreate<OdDbLayerTableRecord>(*db);
    drawing->setName(u"\u56f3\u9762");
    drawing->setLinetypeObjectId(own);
    kitAddRecord(*db, drawing);
    OdDbBlockTableRecord* block = dwg_import_test::AddBlock(*db, "B");
    // Three rounds in model space, one in the block: the first entity of a
    // name fills what the later ones find.
    for (int round = 0; round < 4; ++round)
        for (const DwgNamesCase& c : kDwgNamesCases) {
            auto* l = dwg_import_test::Add<OdDbLine>(*db, round == 3 ? block : nullptr);
            l->setLayer(c.layer);
            if (c.lineType) l->setLinetype(c.lineType);
        }
    auto run = dwg_import_test::Import(*db);
    ASSERT_EQ(run->result, 1);
    EXPECT_EQ(dwg_import_test::LayerName(*run->doc, 2), platform::utf8_to_cp932("図面"));
    const auto heads = dwg_import_test::Heads(*run->doc);
    const size_t n = std::size(kDwgNamesCases);
    ASSERT_EQ(heads.size(), 3 * n);
    for (size_t i = 0; i < heads.size(); ++i) {
        const DwgNamesCase& c = kDwgNamesCases[i % n];
        EXPECT_EQ(CellU16(heads[i], kCellLayerWord) & 0x1FF, c.engineLayer) << "entity " << i;
        EXPECT_EQ(CellU8(heads[i], kCellLineType), c.engineLineType) << "entity " << i;
    }
    BlockDefinition* def = run->doc->GetBlockDefinition("B");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->Used(), static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(CellU16(def->Records() + i, kCellLayerWord) & 0x1FF, kDwgNamesCases[i].engineLayer) << i;
        EXPECT_EQ(CellU8(def->Records() + i, kCellLineType), kDwgNamesCases[i].engineLineType) << i;
    }
}

TEST(DwgImportNames, ByBlockDependsOnWhereTheEntityIs)
{
    // One name, looked up once, read in a block and outside it.
    dwg_import_test::ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto run = dwg_import_test::Import(*db);
    auto* e = kitCreate<OdDbLine>(*db);
    e->setLinetype(u"ByBlock");
    CDwgRead& r = run->reader;
    r.ReadTables();
    r.ConvertTables();
    Cgyz rec[2] = {};
    for (int inBlock : {1, 0, 1, 0}) {
        r.bInBlockDefinition = inBlock;
        r.ApplyEntityAttributes(rec, e);
        EXPECT_EQ(CellU8(rec, kCellLineType), inBlock ? kDwgByBlock : 1) << inBlock;
    }
    // Tables read again forget what the names gave before: a line type
    // the first tables lacked is found in the new ones.
    r.bInBlockDefinition = 0;
    e->setLinetype(u"Mine");
    r.ApplyEntityAttributes(rec, e);
    EXPECT_EQ(CellU8(rec, kCellLineType), 1);
    OdDbDatabase& read = *run->dwg.database();
    auto* lt = kitCreate<OdDbLinetypeTableRecord>(read);
    lt->setName(u"MINE");
    lt->setNumDashes(2);
    lt->setDashLengthAt(0, 1);
    lt->setDashLengthAt(1, -1);
    kitAddRecord(read, lt);
    r.ReadTables();
    r.ConvertTables();
    r.ApplyEntityAttributes(rec, e);
    EXPECT_EQ(CellU8(rec, kCellLineType), 6);
}

TEST(DwgImportNames, TextStylesAndReferencedBlocksByEveryName)
{
    // Texts of a vertical style under two spellings, of an upright one and
    // of a style the table lacks, in turn and again; references to a block
    // under two spellings and to one that does not exist.
    dwg_import_test::ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto* tate = kitCreate<OdDbTextStyleTableRecord>(*db);
    tate->setName(u"TATE");
    tate->setIsVertical(true);
    kitAddRecord(*db, tate);
    auto* yoko = kitCreate<OdDbTextStyleTableRecord>(*db);
    yoko->setName(u"Yoko");
    kitAddRecord(*db, yoko);
    OdDbBlockTableRecord* door = dwg_import_test::AddBlock(*db, "Door");
    dwg_import_test::Add<OdDbLine>(*db, door)->setEndPoint({1, 0, 0});
    const char16_t* styles[] = {u"TATE", u"Yoko", u"tate", u"None"};
    const bool vertical[] = {true, false, true, false};
    for (int round = 0; round < 2; ++round)
        for (const char16_t* style : styles) {
            auto* t = dwg_import_test::Add<OdDbText>(*db);
            t->setHeight(2);
            t->setTextString(u"T");
            t->setTextStyle(style);
        }
    for (int round = 0; round < 2; ++round)
        for (const char16_t* name : {u"Door", u"DOOR"}) {
            auto* r = dwg_import_test::Add<OdDbBlockReference>(*db);
            r->setTextIn(u"AcDbBlockReference", 2, name);
        }
    auto run = dwg_import_test::Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = dwg_import_test::Heads(*run->doc);
    ASSERT_EQ(heads.size(), 12u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(CellU8(heads[i], text_record::kTateFlag), vertical[i % 4] ? 1 : 0) << "text " << i;
        EXPECT_DOUBLE_EQ(CellF64(heads[i], text_record::kAngle), vertical[i % 4] ? 270 : 0) << "text " << i;
    }
    for (size_t i = 8; i < 12; ++i) {
        EXPECT_EQ(CellU8(heads[i], kCellType), kPrimBlock) << "reference " << i;
        char name[256] = {};
        EXPECT_STREQ(run->doc->GetRecordLongName(heads[i], name), "Door") << "reference " << i;
    }
}

}  // namespace
