// Drawings in DWG files of R2004: written and read through the kit, as
// the DXF route takes them, and the files of another program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_tables_drawing.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

// The codec's tables drawing with a layer of a true colour.
std::unique_ptr<OdDbDatabase> r2004_file_test_database() { return DwgTablesTestDrawing(true); }

std::string r2004_file_test_without_version(const std::string& dump)
{
    const size_t e = dump.find('\n');
    return dump.rfind("HEADER $ACADVER", 0) == 0 && e != std::string::npos ? dump.substr(e + 1) : dump;
}

const OdDbLayerTableRecord* r2004_file_test_layer(const OdDbDatabase& db, const char16_t* name)
{
    const auto* layers = kitCast<OdDbSymbolTable>(db.getLayerTableId().openObject());
    return layers ? kitCast<OdDbLayerTableRecord>(layers->getAt(name).openObject()) : nullptr;
}

}  // namespace

TEST(DwgR2004File, TablesAndObjectsRoundTripAsTheDxfRouteDoes)
{
    const auto db = r2004_file_test_database();
    const std::string bytes = kitWriteDwg(*db, "AC1018");
    ASSERT_EQ(bytes.substr(0, 6), "AC1018");
    const auto back = DwgTestRead(bytes);
    EXPECT_EQ(back->version(), "AC1018");
    const std::string dump = kitDump(*back);
    const std::string dxf = kitWriteDxf(*db, "AC1018");
    EXPECT_EQ(dump, kitDump(*kitReadDxf(dxf.data(), dxf.size())));
    EXPECT_NE(dump.find("linetype=DASHED flags=0 lineweight=35 true_color=1223476"), std::string::npos) << dump;
    EXPECT_NE(dump.find("LAYOUT name=平面図"), std::string::npos) << dump;
    const auto* hidden = r2004_file_test_layer(*back, u"HIDDEN-LAYER");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isOff() && hidden->isFrozen() && hidden->isLocked());
    EXPECT_EQ(hidden->colorIndex(), 200);
    EXPECT_EQ(back->headerText("$DWGCODEPAGE"), u"ANSI_932");
    // Written again from what was read, the file reads the same; from then
    // on writing and reading change nothing.
    const std::string again = kitWriteDwg(*back, "AC1018");
    const auto back2 = DwgTestRead(again);
    EXPECT_EQ(kitDump(*back2), dump);
    EXPECT_EQ(kitWriteDwg(*back2, "AC1018"), again);
}

TEST(DwgR2004File, TrueColoursSurviveExactly)
{
    const auto db = r2004_file_test_database();
    const auto back = DwgTestRead(kitWriteDwg(*db, "AC1018"));
    const auto* walls = r2004_file_test_layer(*back, u"壁");
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->trueColor(), 0x12AB34);
    EXPECT_EQ(walls->colorIndex(), r2004_file_test_layer(*db, u"壁")->colorIndex());  // the nearest number
    const auto* zero = r2004_file_test_layer(*back, u"0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->trueColor(), -1);
    // R2000 has no place for them.
    const auto old = DwgTestRead(kitWriteDwg(*db, "AC1015"));
    EXPECT_EQ(r2004_file_test_layer(*old, u"壁")->trueColor(), -1);
}

TEST(DwgR2004File, ColourValuesKeepTheirWordsAndNames)
{
    DwgColor named;
    named.index = 5;
    named.has_rgb = true;
    named.rgb = 0xFF8000;
    dwgSetColorNameText(named, "DIC COLOR GUIDE(R)$DIC 10");
    EXPECT_EQ(named.book, "DIC COLOR GUIDE(R)");
    EXPECT_EQ(named.name, "DIC 10");
    DwgColor plain;
    plain.index = 256;
    DwgBitWriter w;
    dwgWriteColor2004(w, named);
    dwgWriteColor2004(w, plain);
    DwgColor entity;
    entity.index = 7;
    entity.has_rgb = true;
    entity.rgb = 0x010203;
    entity.has_transparency = true;
    entity.transparency = 0x0300007F;
    dwgWriteEntityColor2004(w, entity);
    dwgWriteEntityColor2004(w, plain);
    const std::string bits = w.data();
    DwgBitReader r(reinterpret_cast<const uint8_t*>(bits.data()), bits.size(), "テスト");
    const DwgColor a = dwgReadColor2004(r);
    EXPECT_EQ(a.index, 5);
    EXPECT_TRUE(a.has_rgb);
    EXPECT_EQ(a.rgb, 0xFF8000u);
    EXPECT_EQ(dwgColorNameText(a), "DIC COLOR GUIDE(R)$DIC 10");
    const DwgColor b = dwgReadColor2004(r);
    EXPECT_EQ(b.index, 256);
    EXPECT_FALSE(b.has_rgb);
    EXPECT_TRUE(b.name.empty());
    const DwgColor c = dwgReadEntityColor2004(r);
    EXPECT_EQ(c.index, 7);
    EXPECT_TRUE(c.has_rgb && c.has_transparency && !c.dbcolor);
    EXPECT_EQ(c.rgb, 0x010203u);
    EXPECT_EQ(c.transparency, 0x0300007Fu);
    const DwgColor d = dwgReadEntityColor2004(r);
    EXPECT_EQ(d.index, 256);
    EXPECT_FALSE(d.has_rgb || d.has_transparency || d.dbcolor);
    // As AutoCAD writes them: the number 0, the colour in the word.
    DwgBitWriter a2;
    for (uint32_t word : {0xC3000007u, 0xC0000000u, 0xC1000000u, 0xC2FF0000u}) {
        a2.bs(0);
        a2.bl(static_cast<int32_t>(word));
        a2.rc(0);
    }
    const std::string abits = a2.data();
    DwgBitReader ar(reinterpret_cast<const uint8_t*>(abits.data()), abits.size(), "テスト");
    EXPECT_EQ(dwgReadColor2004(ar).index, 7);
    EXPECT_EQ(dwgReadColor2004(ar).index, 256);
    EXPECT_EQ(dwgReadColor2004(ar).index, 0);
    const DwgColor red = dwgReadColor2004(ar);
    EXPECT_TRUE(red.has_rgb);
    EXPECT_EQ(red.rgb, 0xFF0000u);
    EXPECT_EQ(red.index, 1);  // the nearest number
}

TEST(DwgR2004File, ProtectedAndDamagedFilesAreRefusedCleanly)
{
    const std::string bytes = kitWriteDwg(*r2004_file_test_database(), "AC1018");
    for (char flag : {'\x01', '\x02'}) {
        std::string bad = bytes;
        bad[0x18] = flag;
        EXPECT_EQ(DwgTestRefusal(bad), "パスワードで保護された DWG ファイルは開けません。");
    }
    for (size_t n = 0; n < bytes.size(); n += n < 0x200 ? 5 : 211) EXPECT_FALSE(DwgTestRefusal(bytes.substr(0, n)).empty()) << n;
    // A flipped bit in any page's data.
    for (size_t at = 0x100; at < bytes.size(); at += 97) {
        std::string bad = bytes;
        bad[at] = static_cast<char>(bad[at] ^ 0x20);
        const std::string why = DwgTestRefusal(bad);
        // Only the zeros that pad a page to its size, and the words before
        // the trailing copy of the hidden header, are not checked.
        const bool before_copy = at >= bytes.size() - 0x6C - 20 && at < bytes.size() - 0x6C;
        if (why.empty() && !before_copy) { EXPECT_EQ(bytes[at], '\0') << at; }
    }
}

TEST(DwgR2004File, FilesOfAnotherProgramReadAsTheirTwinsAndWriteBack)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    struct Pair {
        const char* dwg;
        const char* twin;  // the same drawing: its DXF file, or a DWG of R2000
    };
    for (const Pair& p : {Pair{"r2004_Leader.dwg", "r2004_Leader.dxf"}, Pair{"r2004_Line.dwg", "r2000_Line.dwg"}}) {
        SCOPED_TRACE(p.dwg);
        const std::string dwg = DwgTestFileBytes(folder + "/" + p.dwg);
        const std::string twin = DwgTestFileBytes(folder + "/" + p.twin);
        if (dwg.empty() || twin.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << p.dwg << " or " << p.twin;
        const auto db = DwgTestRead(dwg);
        const auto other = std::string(p.twin).find(".dxf") != std::string::npos ? kitReadDxf(twin.data(), twin.size())
                                                                                  : DwgTestRead(twin);
        const std::string dump = kitDump(*db);
        EXPECT_EQ(DwgTestTableLines(dump, true), DwgTestTableLines(kitDump(*other), true));
        // The entities as well: the whole dump but the version.
        EXPECT_NE(dump.find("\n  "), std::string::npos);
        EXPECT_EQ(r2004_file_test_without_version(dump), r2004_file_test_without_version(kitDump(*other)));
        // The header variables R2004 added (where the twin has them), and
        // some of R2000.  ($XCLIPFRAME is 2 in the file, "shown, not
        // plotted", which the twin's writer gave as 0.)
        for (const char* var : {"$SORTENTS", "$INDEXCTL", "$HIDETEXT", "$DIMASSOC", "$HALOGAP", "$OBSCOLOR",
                                "$INTERSECTIONCOLOR", "$OBSLTYPE", "$INTERSECTIONDISPLAY", "$INSUNITS", "$LUNITS", "$PDMODE"})
            if (other->headerInteger(var, -999) != -999) { EXPECT_EQ(db->headerInteger(var, -999), other->headerInteger(var, -999)) << var; }
        EXPECT_EQ(db->headerInteger("$SORTENTS", -999), 127);
        // Colours: AutoCAD writes the number 0 and the colour in its word.
        for (const char* var : {"$CECOLOR", "$DIMCLRD", "$DIMCLRE", "$DIMCLRT"})
            EXPECT_EQ(db->headerInteger(var, -999), other->headerInteger(var, -999)) << var;
        for (const char* var : {"$LTSCALE", "$TEXTSIZE", "$DIMSCALE", "$DIMTXT", "$CHAMFERA"})
            EXPECT_DOUBLE_EQ(db->headerReal(var, -999), other->headerReal(var, -999)) << var;
        EXPECT_EQ(db->headerText("$PROJECTNAME"), other->headerText("$PROJECTNAME"));
        EXPECT_EQ(db->headerText("$CLAYER"), other->headerText("$CLAYER"));
        // Written back, it reads the same; so does its DXF route.
        const std::string again = kitWriteDwg(*db, "AC1018");
        EXPECT_EQ(kitDump(*DwgTestRead(again)), dump);
        const std::string dxf = kitWriteDxf(*db, "AC1018");
        EXPECT_EQ(kitDump(*kitReadDxf(dxf.data(), dxf.size())), DwgTestWithoutBitsEntities(*db, dump));
        // And in R2000.
        const auto old = DwgTestRead(kitWriteDwg(*db, "AC1015"));
        EXPECT_EQ(DwgTestTableLines(kitDump(*old), true), DwgTestTableLines(dump, true));
    }
}
