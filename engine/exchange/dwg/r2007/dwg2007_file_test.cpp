// Drawings in DWG files of R2007: written and read through the kit, as the
// DXF route takes them, texts beyond Shift-JIS kept, the file of another
// program read as its DXF twin, and damaged files refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"
#include "engine/exchange/dwg/testing/dwg_tables_drawing.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

// Hangul and a character beyond the basic plane (U+1F600).
constexpr const char16_t* kDwg2007FileTestName = u"\uD55C\uAE00\U0001F600";

std::unique_ptr<OdDbDatabase> dwg2007_file_test_database()
{
    auto db = DwgTablesTestDrawing(true);
    auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
    layer->setName(kDwg2007FileTestName);
    kitAddRecord(*db, layer);
    layer->setColorIndex(5);
    layer->setLineWeight(-3);  // a DWG layer always has one
    return db;
}

// Texts of entities beyond Shift-JIS: a text, a paragraph text, an
// attribute definition and an attribute of a block, a dimension's text.
std::unique_ptr<OdDbDatabase> dwg2007_file_test_texts()
{
    auto db = dwg2007_file_test_database();
    const OdString wide = kDwg2007FileTestName;
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* tag = kitCreate<OdDbBlockTableRecord>(*db);
    tag->setName(wide + u"-BLOCK");
    kitAddRecord(*db, tag);
    auto* def = kitCreate<OdDbAttributeDefinition>(*db);
    def->setPosition({0, 1, 0});
    def->setHeight(0.25);
    def->setTag(u"NAME");
    def->setPrompt(wide + u"?");
    def->setTextString(wide);
    kitAppendEntity(tag, def);
    auto* text = kitCreate<OdDbText>(*db);
    text->setPosition({2, 3, 0});
    text->setHeight(2.5);
    text->setTextString(u"平面図 " + wide);
    text->setLayer(wide);
    kitAppendEntity(ms, text);
    auto* mtext = kitCreate<OdDbMText>(*db);
    mtext->setLocation({50, 60, 0});
    mtext->setTextHeight(3);
    mtext->setWidth(40);
    mtext->setContents(wide + u"\\P" + OdString(300, u'\uD55C'));
    kitAppendEntity(ms, mtext);
    auto* insert = kitCreate<OdDbBlockReference>(*db);
    insert->setBlockTableRecord(tag->objectId());
    insert->setPosition({100, 200, 0});
    kitAppendEntity(ms, insert);
    auto* value = kitAppendAttribute(insert);
    value->setTag(u"NAME");
    value->setTextString(u"\U0001F600\U0001F600 " + wide);
    value->setPosition({100, 201, 0});
    value->setHeight(0.5);
    auto* dim = kitCreate<OdDbAlignedDimension>(*db);
    dim->setDefPoint(13, {0, 0, 0});
    dim->setDefPoint(14, {10, 10, 0});
    dim->setDefPoint(10, {8, 12, 0});
    dim->setDimensionText(u"<> " + wide);
    kitAppendEntity(ms, dim);
    return db;
}

const OdDbLayerTableRecord* dwg2007_file_test_layer(const OdDbDatabase& db, const char16_t* name)
{
    const auto* layers = kitCast<OdDbSymbolTable>(db.getLayerTableId().openObject());
    return layers ? kitCast<OdDbLayerTableRecord>(layers->getAt(name).openObject()) : nullptr;
}

// Sets n bits at the bit of the bytes (the first bit highest).
void dwg2007_file_test_put_bits(std::string& bytes, size_t bit, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) {
        const size_t at = bit + static_cast<size_t>(i);
        const int mask = 0x80 >> (at & 7);
        char& c = bytes[at >> 3];
        c = static_cast<char>(((v >> (n - 1 - i)) & 1) ? (c | mask) : (c & ~mask));
    }
}

}  // namespace

TEST(DwgR2007File, TablesAndObjectsRoundTripAsTheDxfRouteDoes)
{
    const auto db = dwg2007_file_test_database();
    const std::string bytes = kitWriteDwg(*db, "AC1021");
    ASSERT_EQ(bytes.substr(0, 6), "AC1021");
    const auto back = DwgTestRead(bytes);
    EXPECT_EQ(back->version(), "AC1021");
    const std::string dump = kitDump(*back);
    const std::string dxf = kitWriteDxf(*db, "AC1021");
    EXPECT_EQ(dump, kitDump(*kitReadDxf(dxf.data(), dxf.size())));
    EXPECT_NE(dump.find("linetype=DASHED flags=0 lineweight=35 true_color=1223476"), std::string::npos) << dump;
    EXPECT_NE(dump.find("LAYOUT name=平面図"), std::string::npos) << dump;
    const auto* hidden = dwg2007_file_test_layer(*back, u"HIDDEN-LAYER");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isOff() && hidden->isFrozen() && hidden->isLocked());
    EXPECT_EQ(hidden->colorIndex(), 200);
    EXPECT_EQ(back->headerText("$DWGCODEPAGE"), u"ANSI_932");
    // Texts are UTF-16 in the file: Hangul and U+1F600 come back as they
    // were (R2004 files hold them as escapes of their code page).
    const auto* wide = dwg2007_file_test_layer(*back, kDwg2007FileTestName);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->colorIndex(), 5);
    EXPECT_EQ(dwg2007_file_test_layer(*DwgTestRead(kitWriteDwg(*db, "AC1018")), kDwg2007FileTestName), nullptr);
    // Written again from what was read, the file reads the same; from then
    // on writing and reading change nothing.
    const std::string again = kitWriteDwg(*back, "AC1021");
    const auto back2 = DwgTestRead(again);
    EXPECT_EQ(kitDump(*back2), dump);
    EXPECT_EQ(kitWriteDwg(*back2, "AC1021"), again);
    // Other versions of the same drawing hold the same tables.
    for (const char* version : {"AC1015", "AC1018"})
        EXPECT_EQ(DwgTestTableLines(kitDump(*DwgTestRead(kitWriteDwg(*back, version))), true),
                  DwgTestTableLines(kitDump(*DwgTestRead(kitWriteDwg(*db, version))), true))
            << version;
}

TEST(DwgR2007File, TextsOfEntitiesKeepEveryCharacter)
{
    const auto db = dwg2007_file_test_texts();
    const std::string bytes = kitWriteDwg(*db, "AC1021");
    const auto back = DwgTestRead(bytes);
    const std::string dump = kitDump(*back);
    const std::string dxf = kitWriteDxf(*db, "AC1021");
    EXPECT_EQ(dump, kitDump(*kitReadDxf(dxf.data(), dxf.size())));
    const std::string wide = kitUtf8(kDwg2007FileTestName);
    for (const std::string& want : {"text=平面図 " + wide, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 " + wide})
        EXPECT_NE(dump.find(want), std::string::npos) << want << "\n" << dump;
    const OdDbMText* mtext = nullptr;
    const OdDbAttributeDefinition* def = nullptr;
    for (const OdDbBlockTableRecord* b : back->blocks())
        for (const OdDbEntity* e : b->entities()) {
            if (!mtext) mtext = kitCast<OdDbMText>(e);
            if (!def) def = kitCast<OdDbAttributeDefinition>(e);
        }
    ASSERT_TRUE(mtext && def);
    EXPECT_EQ(mtext->contents(), OdString(kDwg2007FileTestName) + u"\\P" + OdString(300, u'\uD55C'));
    EXPECT_EQ(def->prompt(), OdString(kDwg2007FileTestName) + u"?");
    // Again from what was read: the same bytes.
    EXPECT_EQ(kitWriteDwg(*back, "AC1021"), kitWriteDwg(*DwgTestRead(kitWriteDwg(*back, "AC1021")), "AC1021"));
}

TEST(DwgR2007File, FileOfAnotherProgramReadsAsItsTwinAndWritesBack)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwg = DwgTestFileBytes(folder + "/r2007_Line.dwg");
    const std::string twin = DwgTestFileBytes(folder + "/r2007_Line.dxf");
    if (dwg.empty() || twin.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no R2007 sample";
    const auto db = DwgTestRead(dwg);
    const auto other = kitReadDxf(twin.data(), twin.size());
    const std::string dump = kitDump(*db);
    EXPECT_EQ(DwgTestTableLines(dump, true), DwgTestTableLines(kitDump(*other), true));
    // Variables of every age, those of R2007 among them.
    for (const char* var : {"$SORTENTS", "$INDEXCTL", "$HIDETEXT", "$DIMASSOC", "$HALOGAP", "$OBSCOLOR", "$INSUNITS",
                            "$LUNITS", "$PDMODE", "$TIMEZONE", "$LOFTPARAM", "$DIMARCSYM", "$DWFFRAME", "$CAMERADISPLAY",
                            "$CECOLOR", "$DIMCLRD", "$INTERFERECOLOR"})
        EXPECT_EQ(db->headerInteger(var, -999), other->headerInteger(var, -998)) << var;
    for (const char* var : {"$LTSCALE", "$TEXTSIZE", "$DIMSCALE", "$DIMTXT", "$LATITUDE", "$LONGITUDE", "$LENSLENGTH",
                            "$STEPSPERSEC", "$DIMFXL", "$DIMJOGANG", "$LOFTANG1"})
        EXPECT_DOUBLE_EQ(db->headerReal(var, -999), other->headerReal(var, -998)) << var;
    for (const char* var : {"$CLAYER", "$TEXTSTYLE", "$DIMSTYLE", "$MENU", "$FINGERPRINTGUID"})
        EXPECT_EQ(db->headerText(var), other->headerText(var)) << var;
    // Written back, it reads the same; so do its DXF route and R2000.
    const std::string again = kitWriteDwg(*db, "AC1021");
    const auto back = DwgTestRead(again);
    EXPECT_EQ(kitDump(*back), dump);
    EXPECT_EQ(kitWriteDwg(*back, "AC1021"), again);
    const std::string dxf = kitWriteDxf(*db, "AC1021");
    EXPECT_EQ(kitDump(*kitReadDxf(dxf.data(), dxf.size())), dump);
    const auto old = DwgTestRead(kitWriteDwg(*db, "AC1015"));
    EXPECT_EQ(DwgTestTableLines(kitDump(*old), true), DwgTestTableLines(dump, true));
}

TEST(DwgR2007File, DamagedFilesAreRefusedCleanly)
{
    const std::string bytes = kitWriteDwg(*dwg2007_file_test_database(), "AC1021");
    for (size_t n = 0; n < bytes.size(); n += n < 0x500 ? 7 : 301)
        EXPECT_FALSE(DwgTestRefusal(bytes.substr(0, n)).empty()) << n;
    // A flipped byte anywhere: mended by the code, or refused.
    for (size_t at = 0; at < bytes.size(); at += 53) {
        std::string bad = bytes;
        bad[at] = static_cast<char>(bad[at] ^ 0x5A);
        try {
            DwgTestRead(bad);
        } catch (const OdError&) {
        }
    }
}

// The object whose string stream passes its record is left out, counted;
// the rest of the file reads.
TEST(DwgR2007File, AStringStreamPassingItsObjectLeavesItOut)
{
    const std::string bytes = kitWriteDwg(*dwg2007_file_test_database(), "AC1021");
    Dwg2007File file = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    Dwg2007Section* objects = nullptr;
    const Dwg2007Section* handles = file.find("AcDb:Handles");
    for (Dwg2007Section& s : file.sections)
        if (s.name == "AcDb:AcDbObjects") objects = &s;
    ASSERT_TRUE(objects && handles);
    // A layer's record (it has texts): its string size made larger than its data.
    bool done = false;
    for (const auto& [handle, offset] : dwg2007ReadObjectMap(handles->data)) {
        const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(objects->data, offset);
        const Dwg2007StreamSpots spots = rec.streams().spots;
        if (rec.type != 51 || !spots.has_strings || spots.handles_begin - spots.strings_end != 17) continue;
        std::string changed = rec.bytes;
        const size_t s = spots.strings_end - spots.data_end;
        const uint32_t more = static_cast<uint32_t>(s + spots.data_end + 8);
        ASSERT_LT(more, 0x8000u);
        // The size is a raw short: its low byte first.
        dwg2007_file_test_put_bits(changed, spots.strings_end, more & 0xFF, 8);
        dwg2007_file_test_put_bits(changed, spots.strings_end + 8, more >> 8, 8);
        // The record's frame again: its size (unchanged), the bytes, the check value.
        const size_t ms = offset + 2 <= objects->data.size() && (objects->data[offset + 1] & 0x80) ? 4 : 2;
        std::string framed = objects->data.substr(offset, ms) + changed;
        const uint16_t crc = dwgCrc16(framed.data(), framed.size(), kDwgCrcSeed);
        framed += static_cast<char>(crc & 0xFF);
        framed += static_cast<char>(crc >> 8);
        objects->data.replace(offset, framed.size(), framed);
        EXPECT_THROW(dwg2007ReadObjectRecord(objects->data, offset), OdError);
        done = true;
        break;
    }
    ASSERT_TRUE(done);
    const std::string bad = dwg2007WriteContainer(file);
    EXPECT_EQ(DwgTestDamaged(bad), 1) << DwgTestRefusal(bad);
}

TEST(DwgR2007File, DamagedRecordsWithSoundCheckValuesAreReadOrRefusedCleanly)
{
    // Bits of records flipped behind their check values (made good again),
    // so that the streams themselves are read wrong: every record of the
    // drawing, several places in each.
    const std::string bytes = kitWriteDwg(*dwg2007_file_test_texts(), "AC1021");
    const Dwg2007File file = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const Dwg2007Section* handles = file.find("AcDb:Handles");
    ASSERT_TRUE(handles && file.find("AcDb:AcDbObjects"));
    int damaged = 0, tried = 0;
    for (const auto& [handle, offset] : dwg2007ReadObjectMap(handles->data)) {
        const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(file.find("AcDb:AcDbObjects")->data, offset);
        const size_t ms = (file.find("AcDb:AcDbObjects")->data[offset + 1] & 0x80) ? 4 : 2;
        for (size_t bit = 3; bit < rec.bytes.size() * 8; bit += rec.bytes.size() * 8 / 5 + 1) {
            Dwg2007File bad = file;
            Dwg2007Section* objects = nullptr;
            for (Dwg2007Section& s : bad.sections)
                if (s.name == "AcDb:AcDbObjects") objects = &s;
            std::string changed = rec.bytes;
            changed[bit >> 3] = static_cast<char>(changed[bit >> 3] ^ (0x80 >> (bit & 7)));
            std::string framed = objects->data.substr(offset, ms) + changed;
            const uint16_t crc = dwgCrc16(framed.data(), framed.size(), kDwgCrcSeed);
            framed += static_cast<char>(crc & 0xFF);
            framed += static_cast<char>(crc >> 8);
            objects->data.replace(offset, framed.size(), framed);
            ++tried;
            // Refused, or read with the record left out and counted.
            damaged += DwgTestDamaged(dwg2007WriteContainer(bad)) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(tried, 200);
    EXPECT_GT(damaged, 0);
}
