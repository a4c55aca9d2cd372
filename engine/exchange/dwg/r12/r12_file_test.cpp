#include "engine/exchange/dwg/r12/r12_file.h"
#include "cmake/test_needs.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r12/r12_layout.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

std::vector<std::string> r12_test_words(const std::string& line)
{
    std::vector<std::string> out;
    std::string w;
    for (char c : line) {
        if (c == ' ' || c == ',' || c == '=') {
            out.push_back(w);
            out.emplace_back(1, c);
            w.clear();
        } else {
            w += c;
        }
    }
    out.push_back(w);
    return out;
}

bool r12_test_number(const std::string& s, double* v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Two kit dumps are the same when their lines are, numbers within tol.
void r12_test_same_dump(const std::string& ours, const std::string& theirs, double tol)
{
    std::istringstream a(ours), b(theirs);
    std::string la, lb;
    int line = 0;
    while (true) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ha || !hb) {
            EXPECT_EQ(ha, hb) << "line " << line << ": " << (ha ? la : lb);
            return;
        }
        const auto wa = r12_test_words(la), wb = r12_test_words(lb);
        bool same = wa.size() == wb.size();
        for (size_t i = 0; same && i < wa.size(); ++i) {
            double x, y;
            if (wa[i] == wb[i]) continue;
            same = r12_test_number(wa[i], &x) && r12_test_number(wb[i], &y) && std::fabs(x - y) <= tol;
        }
        EXPECT_TRUE(same) << "line " << line << "\n ours:   " << la << "\n theirs: " << lb;
    }
}


template <class T>
T* r12_test_add(OdDbDatabase& db, OdDbBlockTableRecord* owner)
{
    T* e = kitCreate<T>(db);
    kitAppendEntity(owner, e);
    return e;
}

// Every entity kind of R12 and some it has no form for: a line type, a
// layer and a text style of Japanese names, a block with an attribute
// definition and the insert of it with its attribute, a dimension with
// its block, a paper-space line.
std::unique_ptr<OdDbDatabase> r12_test_drawing()
{
    constexpr double pi = 3.14159265358979323846;
    auto db = kitCreateDatabase();
    db->setEXTMIN({0, -10, 0});
    db->setEXTMAX({40, 30, 3});
    db->setLIMMIN({0, 0, 0});
    db->setLIMMAX({420, 297, 0});
    db->setDWGCODEPAGE(38);
    db->setLTSCALE(100);
    db->setHeaderReal("$TEXTSIZE", 3.5);
    auto* dashed = kitCreate<OdDbLinetypeTableRecord>(*db);
    dashed->setName(u"DASHED");
    dashed->setComments(u"破線 __ __");
    dashed->setNumDashes(2);
    dashed->setPatternLength(7.5);
    dashed->setDashLengthAt(0, 5);
    dashed->setDashLengthAt(1, -2.5);
    kitAddRecord(*db, dashed);
    auto* walls = kitCreate<OdDbLayerTableRecord>(*db);
    walls->setName(u"壁");
    walls->setColorIndex(3);
    walls->setLinetypeObjectId(dashed->objectId());
    kitAddRecord(*db, walls);
    auto* hidden = kitCreate<OdDbLayerTableRecord>(*db);
    hidden->setName(u"HIDDEN");
    hidden->setColorIndex(5);
    hidden->setIsOff(true);
    hidden->setIsFrozen(true);
    kitAddRecord(*db, hidden);
    auto* jis = kitCreate<OdDbTextStyleTableRecord>(*db);
    jis->setName(u"JIS");
    jis->setXScale(0.8);
    jis->setFileName(u"romans.shx");
    jis->setBigFontFileName(u"extfont.shx");
    kitAddRecord(*db, jis);

    auto* door = kitCreate<OdDbBlockTableRecord>(*db);
    door->setName(u"DOOR");
    kitAddRecord(*db, door);
    door->setOrigin({1, 2, 0});
    r12_test_add<OdDbLine>(*db, door)->setEndPoint({1, 0, 0});
    auto* def = r12_test_add<OdDbAttributeDefinition>(*db, door);
    def->setTag(u"NO");
    def->setPrompt(u"扉番号");
    def->setTextString(u"D-0");
    def->setPosition({0, 1, 0});
    def->setHeight(0.5);

    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    r12_test_add<OdDbPoint>(*db, ms)->setPosition({1, 2, 3});
    auto* line = r12_test_add<OdDbLine>(*db, ms);
    line->setLayer(walls->objectId());
    line->setLinetype(u"DASHED");
    line->setEndPoint({10, 5, 0});
    line->setThickness(5);
    line->setColorIndex(1);
    auto* flat = r12_test_add<OdDbLine>(*db, ms);
    flat->setStartPoint({-1, -1, 0});
    flat->setEndPoint({1, 1, 0});
    flat->setLinetype(u"BYBLOCK");
    auto* circle = r12_test_add<OdDbCircle>(*db, ms);
    circle->setCenter({5, 5, 2});
    circle->setRadius(2.5);
    auto* flipped = r12_test_add<OdDbCircle>(*db, ms);
    flipped->setNormal({0, 0, -1});
    flipped->setCenter({1, 1, 1});
    flipped->setRadius(1.5);
    auto* arc = r12_test_add<OdDbArc>(*db, ms);
    arc->setRadius(3);
    arc->setStartAngle(pi / 6);
    arc->setEndAngle(pi * 2 / 3);
    auto* text = r12_test_add<OdDbText>(*db, ms);
    text->setTextString(u"「図面」ｱｲｳ");
    text->setHeight(3.5);
    text->setRotation(pi / 12);
    text->setTextStyle(jis->objectId());
    auto* aligned = r12_test_add<OdDbText>(*db, ms);
    aligned->setTextString(u"Aligned");
    aligned->setHorizontalMode(2);
    aligned->setVerticalMode(1);
    aligned->setAlignmentPoint({20, 0, 0});
    auto* p2 = r12_test_add<OdDb2dPolyline>(*db, ms);
    kitAppendVertex(p2, {0, 0, 0}, 0.5, 0);
    kitAppendVertex(p2, {5, 0, 0}, 0, 0);
    kitAppendVertex(p2, {5, 5, 0}, 0, 0);
    p2->setClosed(true);
    auto* p3 = r12_test_add<OdDb3dPolyline>(*db, ms);
    kitAppendVertex(p3, {0, 0, 0}, 0, 0);
    kitAppendVertex(p3, {1, 1, 1}, 0, 0);
    kitAppendVertex(p3, {2, 0, 3}, 0, 0);
    auto* solid = r12_test_add<OdDbSolid>(*db, ms);
    solid->setPointAt(1, {1, 0, 0});
    solid->setPointAt(2, {0, 1, 0});
    solid->setPointAt(3, {1, 1, 0});
    auto* trace = r12_test_add<OdDbTrace>(*db, ms);
    trace->setPointAt(0, {0, 0, 1});
    trace->setPointAt(1, {2, 0, 1});
    trace->setPointAt(2, {0, 1, 1});
    trace->setPointAt(3, {2, 1, 1});
    auto* face = r12_test_add<OdDbFace>(*db, ms);
    face->setVertexAt(1, {1, 0, 0});
    face->setVertexAt(2, {1, 1, 1});
    face->setVertexAt(3, {0, 1, 0});
    auto* ins = r12_test_add<OdDbBlockReference>(*db, ms);
    ins->setBlockTableRecord(door->objectId());
    ins->setPosition({3, 4, 0});
    ins->setScaleFactors({2, 2, 1});
    ins->setRotation(pi / 4);
    auto* att = kitAppendAttribute(ins);
    att->setTag(u"NO");
    att->setTextString(u"D-1");
    att->setPosition({3, 5, 0});
    att->setHeight(0.5);
    auto* grid = r12_test_add<OdDbMInsertBlock>(*db, ms);
    grid->setBlockTableRecord(door->objectId());
    grid->setPosition({8, 8, 0});
    grid->setColumns(3);
    grid->setRows(2);
    grid->setColumnSpacing(2);
    grid->setRowSpacing(2);
    auto* dim_block = kitCreate<OdDbBlockTableRecord>(*db);
    dim_block->setName(u"*D");
    kitAddRecord(*db, dim_block);
    auto* dl = r12_test_add<OdDbLine>(*db, dim_block);
    dl->setStartPoint({0, -2, 0});
    dl->setEndPoint({10, -2, 0});
    auto* qv1 = kitCreate<OdDbDimStyleTableRecord>(*db);
    qv1->setName(u"QV1");
    qv1->setDimVarReal(40, 50);
    qv1->setDimVarReal(41, 2.5);
    qv1->setDimVarReal(140, 3.5);
    qv1->setDimVarInteger(77, 1);
    qv1->setDimVarInteger(176, 3);
    qv1->setDimVarText(3, u"<> mm");
    kitAddRecord(*db, qv1);
    auto* dim = r12_test_add<OdDbRotatedDimension>(*db, ms);
    dim->setDimensionStyle(u"QV1");
    dim->setDimensionBlock(dim_block->objectId());
    dim->setDefPoint(10, {10, -2, 0});
    dim->setDefPoint(13, {0, 0, 0});
    dim->setDefPoint(14, {10, 0, 0});
    dim->setTextPosition({5, -2, 0});
    auto* radial = r12_test_add<OdDbRadialDimension>(*db, ms);
    radial->setDimensionBlock(dim_block->objectId());
    radial->setDefPoint(10, {5, 5, 0});
    radial->setDefPoint(15, {7.5, 5, 0});
    radial->setLeaderLength(1);
    // The other kinds, each with the points of its own.
    dim->setRotation(pi / 2);
    auto* along = r12_test_add<OdDbAlignedDimension>(*db, ms);
    along->setDimensionBlock(dim_block->objectId());
    along->setDefPoint(10, {8, 8, 0});
    along->setDefPoint(13, {6, 8, 2});
    along->setDefPoint(14, {7, 7, 3});
    along->setTextPosition({7.5, 8.5, 0});
    along->setDimensionText(u"<>mm");
    auto* two_lines = r12_test_add<OdDb2LineAngularDimension>(*db, ms);
    two_lines->setDimensionBlock(dim_block->objectId());
    two_lines->setDefPoint(10, {10, 0, 0});
    two_lines->setDefPoint(13, {0, 0, 0});
    two_lines->setDefPoint(14, {5, 0, 0});
    two_lines->setDefPoint(15, {0, 1, 0});
    two_lines->setDefPoint(16, {3, 3, 0});
    two_lines->setTextPosition({4, 4, 0});
    auto* three_points = r12_test_add<OdDb3PointAngularDimension>(*db, ms);
    three_points->setDimensionBlock(dim_block->objectId());
    three_points->setDefPoint(10, {4, 4, 0});
    three_points->setDefPoint(13, {5, 0, 0});
    three_points->setDefPoint(14, {0, 5, 0});
    three_points->setDefPoint(15, {0, 0, 0});
    three_points->setTextPosition({3, 3, 0});
    auto* across = r12_test_add<OdDbDiametricDimension>(*db, ms);
    across->setDimensionBlock(dim_block->objectId());
    across->setDefPoint(10, {0, 5, 0});
    across->setDefPoint(15, {10, 5, 0});
    across->setLeaderLength(2);
    auto* ordinate = r12_test_add<OdDbOrdinateDimension>(*db, ms);
    ordinate->setDimensionBlock(dim_block->objectId());
    ordinate->setDefPoint(10, {0, 0, 0});
    ordinate->setDefPoint(13, {3, 4, 0});
    ordinate->setDefPoint(14, {3, 8, 0});
    ordinate->setKindFlags(64);
    // What R12 has no form for.
    auto* lw = r12_test_add<OdDbPolyline>(*db, ms);
    lw->addVertex(0, 0, 0.5);
    lw->addVertex(4, 0);
    lw->addVertex(4, 4);
    lw->setClosed(true);
    lw->setElevation(2);
    auto* mtext = r12_test_add<OdDbMText>(*db, ms);
    mtext->setLocation({0, 40, 0});
    mtext->setTextHeight(2.5);
    mtext->setWidth(30);
    mtext->setAttachment(1);
    mtext->setContents(u"一行目\\P二行目");
    auto* ellipse = r12_test_add<OdDbEllipse>(*db, ms);
    ellipse->set({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0, 3);
    auto* orange = r12_test_add<OdDbLine>(*db, ms);
    orange->setEndPoint({1, 1, 0});
    orange->setTrueColor(0xFF8000);
    auto* fill = r12_test_add<OdDbHatch>(*db, ms);
    fill->setPattern(1, u"SOLID");
    fill->appendPolylineLoop(1, {{0, 0, 0}, {4, 0, 0.5}, {4, 4, 0}, {0, 4, 0}});
    // And one line on the paper.
    auto* paper = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());
    r12_test_add<OdDbLine>(*db, paper)->setEndPoint({10, 10, 0});
    return db;
}

// The dump as an R12 DWG file of this program keeps it: the block records
// in name order (the spaces have no blocks in the file, so the kit puts
// them after the others, where an R12 DXF file of the kit has them
// first), and the entities of block definitions without their handles
// (the file gives them none, the reader gives them its own); with_styles
// false leaves out the dimension styles and the dimensions' style names
// (R10 has no table of them).
std::string r12_test_comparable(const std::string& dump, bool with_styles = true)
{
    std::string head;
    std::vector<std::string> blocks;
    std::istringstream in(dump);
    std::string line;
    bool definition = false;
    while (std::getline(in, line)) {
        if (!with_styles && line.rfind("DIMSTYLE ", 0) == 0) continue;
        if (const size_t at = line.find(" dimstyle="); !with_styles && at != std::string::npos) {
            const size_t end = line.find(' ', at + 1);
            line.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        if (line.rfind("BLOCK_RECORD ", 0) == 0)
            definition = line != "BLOCK_RECORD name=*Model_Space" && line != "BLOCK_RECORD name=*Paper_Space";
        else if (definition && line.rfind("  ", 0) == 0) {
            // "  KIND HANDLE ...": the handle goes.
            const size_t kind = line.find_first_not_of(' ');
            const size_t handle = line.find(' ', kind);
            const size_t end = handle == std::string::npos ? handle : line.find(' ', handle + 1);
            if (end != std::string::npos) line.replace(handle + 1, end - handle - 1, "-");
        }
        if (line.rfind("BLOCK_RECORD ", 0) == 0) blocks.emplace_back();
        (blocks.empty() ? head : blocks.back()) += line + "\n";
    }
    std::sort(blocks.begin(), blocks.end());
    for (const std::string& b : blocks) head += b;
    return head;
}
// Angles the file holds in radians read back as the degrees the writer
// turns into the same radians, and the DXF text the writer goes through
// keeps every bit of them: a tiny or subnormal oblique angle of a text
// style, or a text's rotation, stays as it is read from the first cycle on.
TEST(DwgR12File, AnglesStayTheSameOverWritesAndReadsFromTheFirstRead)
{
    for (const char* angle : {"4.1775051963548295e-302", "4.9406564584124654e-322", "1.2345678e-310", "-2.5e-320",
                              "15", "43.52038553009031", "280.23934140005247", "359.99999999999994"}) {
        SCOPED_TRACE(angle);
        const std::string dxf = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                                            "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n 70\n1\n"
                                            "  0\nSTYLE\n  2\nSLANT\n 70\n0\n 40\n0\n 41\n1\n 50\n") +
                                angle +
                                "\n 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n  0\nENDTAB\n  0\nENDSEC\n"
                                "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n2.5\n  1\nA\n"
                                " 50\n" +
                                angle + "\n  7\nSLANT\n  0\nENDSEC\n  0\nEOF\n";
        const auto db = kitReadDxf(dxf.data(), dxf.size());
        const std::string once = kitWriteDwgR12(*db, "AC1009");
        const auto first = kitReadDwg(once.data(), once.size());
        const std::string twice = kitWriteDwgR12(*first, "AC1009");
        EXPECT_EQ(twice, once);
        const auto second = kitReadDwg(twice.data(), twice.size());
        EXPECT_EQ(kitDump(*second), kitDump(*first));
    }
}

}  // namespace

// The sample drawn by another program reads as its DXF twin does through
// the DXF route.  The twin writes numbers to six decimals, so values agree
// to that (the drawing is 10 units across: 1e-9 of it is far below).
TEST(DwgR12File, TheSampleReadsAsItsDxfTwin)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwg = DwgTestFileBytes(folder + "/r11_entities-2d.dwg");
    const std::string dxf = DwgTestFileBytes(folder + "/r11_entities-2d.dxf");
    ASSERT_FALSE(dwg.empty());
    const auto db = kitReadDwg(dwg.data(), dwg.size());
    const std::string ours = kitDump(*db);
    const std::string theirs = kitDump(*kitReadDxf(dxf.data(), dxf.size()));
    r12_test_same_dump(ours, theirs, 1e-9 * 10 + 5e-7);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", ours.c_str());
    // The header variables of known place hold what the twin's header says.
    const auto twin = kitReadDxf(dxf.data(), dxf.size());
    for (const char* name : {"$ORTHOMODE", "$REGENMODE", "$FILLMODE", "$QTEXTMODE", "$DRAGMODE"})
        EXPECT_EQ(db->headerInteger(name, -99), twin->headerInteger(name, -98)) << name;
    for (const char* name : {"$LTSCALE", "$TEXTSIZE", "$TRACEWID"})
        EXPECT_DOUBLE_EQ(db->headerReal(name, -99), twin->headerReal(name, -98)) << name;
    for (const char* name : {"$INSBASE", "$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX"}) {
        const OdGePoint3d a = db->headerPoint(name), b = twin->headerPoint(name);
        EXPECT_NEAR(a.x, b.x, 5e-7) << name;
        EXPECT_NEAR(a.y, b.y, 5e-7) << name;
        EXPECT_NEAR(a.z, b.z, 5e-7) << name;
    }
}

// The header written from the sample's DXF twin holds, at every place of
// a variable the twin gives, what AutoCAD's file holds there (the twin's
// numbers to six decimals; its dates are not the file's own).
TEST(DwgR12File, HeaderVariablesStandWhereAutoCadPutsThem)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string theirs = DwgTestFileBytes(folder + "/r11_entities-2d.dwg");
    const std::string dxf = DwgTestFileBytes(folder + "/r11_entities-2d.dxf");
    ASSERT_FALSE(theirs.empty());
    const std::string ours = kitWriteDwgR12(*kitReadDxf(dxf.data(), dxf.size()), "AC1009");
    size_t count = 0;
    const R12HeaderVar* vars = r12HeaderVars(&count);
    int compared = 0;
    for (size_t k = 0; k < count; ++k) {
        const R12HeaderVar& v = vars[k];
        if (!v.name || v.kind == R12VarKind::kDate || dxf.find(std::string("\n") + v.name + "\r\n") == std::string::npos)
            continue;
        SCOPED_TRACE(v.name);
        const auto* a = reinterpret_cast<const uint8_t*>(ours.data()) + v.at;
        const auto* b = reinterpret_cast<const uint8_t*>(theirs.data()) + v.at;
        const size_t size = r12HeaderVarSize(v);
        if (v.kind == R12VarKind::kReal || v.kind == R12VarKind::kAngle || v.kind == R12VarKind::kPoint2 ||
            v.kind == R12VarKind::kPoint3) {
            for (size_t d = 0; d < size; d += 8)
                EXPECT_NEAR(r12GetDouble(a + d), r12GetDouble(b + d), 5e-7 * std::max(1.0, std::fabs(r12GetDouble(b + d))));
        } else {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(a), size), std::string(reinterpret_cast<const char*>(b), size));
        }
        ++compared;
    }
    EXPECT_GT(compared, 120);
}

// The variables of a drawing come back from both versions: numbers,
// texts, the current layer, style and line type by their names, dates,
// the code page; R10's shorter header holds those up to its end only.
TEST(DwgR12File, HeaderVariablesRoundTripInBothVersions)
{
    auto db = r12_test_drawing();
    db->setHeaderReal("$DIMSCALE", 50);
    db->setHeaderInteger("$DIMTAD", 1);
    db->setHeaderText("$MENU", u"qvmenu");
    db->setHeaderText("$CLAYER", u"壁", 8);
    db->setHeaderText("$TEXTSTYLE", u"JIS", 7);
    db->setHeaderText("$CELTYPE", u"DASHED", 6);
    db->setHeaderReal("$TDCREATE", 2461000.25);
    db->setHeaderReal("$ANGBASE", 90, 50);
    db->setHeaderPoint("$PLIMMAX", {841, 594, 0}, false);
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwgR12(*db, v);
        // The code page sits after the UCS table's header.
        EXPECT_EQ(r12Get16(reinterpret_cast<const uint8_t*>(bytes.data()) + 0x3F9), 38);
        const auto back = kitReadDwg(bytes.data(), bytes.size());
        EXPECT_EQ(back->headerReal("$DIMSCALE"), 50);
        EXPECT_EQ(back->headerInteger("$DIMTAD"), 1);
        EXPECT_EQ(back->headerText("$MENU"), u"qvmenu");
        EXPECT_EQ(back->headerText("$CLAYER"), u"壁");
        EXPECT_EQ(back->headerText("$TEXTSTYLE"), u"JIS");
        EXPECT_EQ(back->headerText("$CELTYPE"), u"DASHED");
        EXPECT_EQ(back->headerText("$DWGCODEPAGE"), u"ANSI_932");
        EXPECT_NEAR(back->headerReal("$TDCREATE"), 2461000.25, 1e-8);
        EXPECT_NEAR(back->headerReal("$ANGBASE"), 90, 1e-12);
        EXPECT_EQ(back->headerReal("$DIMASZ", -1), 0.18);  // the default where the drawing has none
        // Paper-space limits are R11's.
        EXPECT_EQ(back->headerPoint("$PLIMMAX").x, std::string(v) == "AC1009" ? 841 : 0);
    }
}

// Extended data of a paper space entity goes into the record and comes
// back group by group; R10, which has no applications, leaves it out.
TEST(DwgR12File, ExtendedDataOfAPaperSpaceEntityComesBack)
{
    const std::string dxf =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
        "  0\nENDTAB\n  0\nTABLE\n  2\nAPPID\n 70\n2\n"
        "  0\nAPPID\n  2\nACAD\n 70\n0\n  0\nAPPID\n  2\nQUORVEL\n 70\n0\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 67\n1\n 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n5\n 31\n0\n"
        "1001\nQUORVEL\n1000\nROOM 1\n1002\n{\n1070\n7\n1071\n70000\n1040\n2.5\n1010\n1\n1020\n2\n1030\n3\n1002\n}\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const auto db = kitReadDxf(dxf.data(), dxf.size());
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwgR12(*db, v);
        const auto back = kitReadDwg(bytes.data(), bytes.size());
        auto* paper = kitCast<OdDbBlockTableRecord>(back->getPaperSpaceId().openObject());
        ASSERT_TRUE(paper);
        ASSERT_EQ(paper->entities().size(), 1u);
        const OdDbEntity* line = paper->entities()[0];
        if (std::string(v) == "AC1006") {
            EXPECT_FALSE(line->find(1001));
            continue;
        }
        EXPECT_EQ(line->text(1001), u"QUORVEL");
        EXPECT_EQ(line->text(1000), u"ROOM 1");
        EXPECT_EQ(line->integer(1070), 7);
        EXPECT_EQ(line->integer(1071), 70000);
        EXPECT_EQ(line->real(1040), 2.5);
        EXPECT_EQ(line->point(1010).z, 3);
        EXPECT_EQ(line->text(1002, u"", 1), u"}");
        EXPECT_EQ(line->point(11).x, 5);
    }
}

// A drawing whose tables lack the layers its entities are on (an R12 DXF
// file may have no tables) is written with a layer "0" that takes them:
// the file reads again in both versions.
TEST(DwgR12File, EntitiesOfLayersTheTablesLackGoOnLayerZero)
{
    const std::string dxf =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nWALLS\n 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n5\n 31\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const auto db = kitReadDxf(dxf.data(), dxf.size());
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwgR12(*db, v);
        const std::string dump = kitDump(*kitReadDwg(bytes.data(), bytes.size()));
        EXPECT_NE(dump.find("LAYER name=0 color=7"), std::string::npos) << dump;
        EXPECT_NE(dump.find("  LINE "), std::string::npos) << dump;
    }
}

// R10 files of another program, each beside its DXF twin: a header that
// ends where the entities begin (0x512, before R11's table headers), table
// records of R10's shorter form, and (r10_entities, a real drawing of
// AutoCAD R10 whose shape no hand-made file had) a closed polyline in the
// extra entities behind a jump and a jump back to its first vertex by its
// place in the file, a dimension's block whose entities have BYBLOCK line
// types (the byte 255), a 3DLINE.  Each reads as its twin, the entities'
// handles aside (the files have none, the twins number them their own way)
// and the numbers to the six decimals the twins write.
std::string r12_test_dump_as_twin(const std::string& dump)
{
    std::string out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("  ", 0) == 0) {
            const size_t kind_end = line.find(' ', line.find_first_not_of(' ')), handle_end = line.find(' ', kind_end + 1);
            if (kind_end != std::string::npos && handle_end != std::string::npos) line.erase(kind_end, handle_end - kind_end);
        }
        // Numbers to six decimals, without trailing zeros.
        std::string rounded;
        for (size_t k = 0; k < line.size();) {
            const bool starts = std::isdigit(static_cast<unsigned char>(line[k])) ||
                                (line[k] == '-' && k + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[k + 1])));
            const size_t dot = starts ? line.find_first_not_of("0123456789", k + 1) : std::string::npos;
            if (!starts || dot == std::string::npos || line[dot] != '.' || (k > 0 && std::isalpha(static_cast<unsigned char>(line[k - 1])))) {
                rounded += line[k++];
                continue;
            }
            size_t e = dot + 1;
            while (e < line.size() && std::isdigit(static_cast<unsigned char>(line[e]))) ++e;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.6f", std::stod(line.substr(k, e - k)));
            std::string v = buf;
            v.erase(v.find_last_not_of('0') + 1);
            if (v.back() == '.') v.pop_back();
            if (v == "-0") v = "0";
            rounded += v;
            k = e;
        }
        out += rounded + "\n";
    }
    return out;
}

TEST(DwgR12File, R10FilesReadAsTheirDxfTwins)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const struct {
        const char* stem;
        std::vector<const char*> holds;  // lines the dump must have
    } files[] = {
        {"/r10_tmp_line", {"  LINE layer=0", "  INSERT layer=0"}},
        {"/../r10/r10_entities",
         {"  POLYLINE layer=0 color=256 linetype=BYLAYER lineweight=-1 flags=1\n"
          "    VERTEX layer=0 color=256 linetype=BYLAYER lineweight=-1 location=5.5,7.5,0",
          "  LINE layer=0 color=0 linetype=BYBLOCK lineweight=-1 start=6.044194,8.044194,0",
          "  LINE layer=0 color=256 linetype=BYLAYER lineweight=-1 start=5,9,0 end=6,10,1",
          "  DIMENSION layer=0", "  ATTRIB layer=0"}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.stem);
        const std::string dwg = DwgTestFileBytes(folder + f.stem + ".dwg");
        const std::string dxf = DwgTestFileBytes(folder + f.stem + ".dxf");
        if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << folder + f.stem + ".dwg is missing";
        ASSERT_EQ(dwg.compare(0, 6, "AC1006"), 0);
        ASSERT_LT(r12Get32(reinterpret_cast<const uint8_t*>(dwg.data()) + kR12EntitiesStartAt), kR12HeaderSize);
        KitReadReport report;
        std::unique_ptr<OdDbDatabase> db;
        try {
            db = kitReadDwg(dwg.data(), dwg.size(), &report);
        } catch (const OdError& e) {
            FAIL() << e.what();
        }
        EXPECT_EQ(report.damaged, 0);
        const std::string ours = r12_test_dump_as_twin(kitDump(*db));
        const std::string theirs = r12_test_dump_as_twin(kitDump(*kitReadDxf(dxf.data(), dxf.size())));
        for (const char* line : f.holds) EXPECT_NE(ours.find(line), std::string::npos) << line << "\n" << ours;
        EXPECT_EQ(ours, theirs);
    }
}

// An R10 file as AutoCAD leaves one whose polyline was closed after it was
// saved: the polyline's place holds a jump of 8 bytes (type, flags, size
// and the address, no layer) into the extra entities, where the closed
// polyline stands with a jump back to its first vertex.  Made from the
// writer's R10 file of a line, an open polyline and a line: the first two
// move into the extras (the polyline closed there), their old place a
// jump and a deleted record, as a reader that walks on (LibreDWG) passes
// over it; LibreDWG reads it as the reader does.
std::string r12_test_jump(uint32_t address)
{
    std::string j(8, '\0');
    j[0] = static_cast<char>(R12EntityType::kJump);
    r12Set16(j, 2, 8);
    r12Set32(j, 4, address);
    return j;
}

TEST(DwgR12File, AnR10FileWithJumpsReadsItsEntitiesInTheirOrder)
{
    auto db = kitCreateDatabase();
    auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    r12_test_add<OdDbLine>(*db, model)->setEndPoint({10, 0, 0});
    auto* polyline = r12_test_add<OdDb2dPolyline>(*db, model);
    for (const OdGePoint3d& v : {OdGePoint3d{0, 0, 0}, OdGePoint3d{5, 0, 0}, OdGePoint3d{5, 5, 0}})
        kitAppendVertex(polyline, v, 0, 0);
    r12_test_add<OdDbLine>(*db, model)->setEndPoint({30, 0, 0});
    const std::string plain = kitWriteDwgR12(*db, "AC1006");
    const auto* d = reinterpret_cast<const uint8_t*>(plain.data());
    const uint32_t begin = r12Get32(d + kR12EntitiesStartAt);
    const uint32_t line = r12Get16(d + begin + 2), pline = r12Get16(d + begin + line + 2);
    ASSERT_EQ(d[begin + line], static_cast<uint8_t>(R12EntityType::kPolyline));
    ASSERT_EQ(d[begin + line + pline - 1], 0);  // its flags, last: open
    const uint32_t vertex = begin + line + pline;
    // The drawing with the polyline closed in its place.
    std::string closed = plain;
    closed[vertex - 1] = '\x01';
    const std::string want = kitDump(*kitReadDwg(closed.data(), closed.size()));
    ASSERT_NE(want.find("POLYLINE"), std::string::npos) << want;
    std::string b = plain;
    const std::string extras = closed.substr(begin, line + pline) + r12_test_jump(vertex);
    b.replace(begin, 8, r12_test_jump(kR12ExtrasFlag));
    b[begin + 8] = static_cast<char>(static_cast<uint8_t>(R12EntityType::kJump) | kR12DeletedEntity);
    b[begin + 9] = '\0';
    r12Set16(b, begin + 10, static_cast<uint16_t>(line + pline - 8));
    r12Set32(b, kR12ExtrasStartAt, static_cast<uint32_t>(b.size()));
    r12Set32(b, kR12ExtrasSizeAt, kR12ExtrasFlag | static_cast<uint32_t>(extras.size()));
    b += extras;
    std::unique_ptr<OdDbDatabase> back;
    try {
        back = kitReadDwg(b.data(), b.size());
    } catch (const OdError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(kitDump(*back), want);
    // Jumps that lead nowhere are refused.
    for (const uint32_t nowhere : {0x20000000u, kR12ExtrasFlag | 0x00FFFFF0u}) {
        std::string bad = b;
        r12Set32(bad, begin + 4, nowhere);
        EXPECT_NE(DwgTestRefusal(bad).find("飛び先"), std::string::npos) << std::hex << nowhere;
    }
    // The other program's reading of the same file.
    const std::string dwgread = dwg_oracles::program({"libredwg/dwgread"});
    if (dwgread.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwgread is not built (../shared/oracles/build)";
    kit_oracle::Folder folder;
    const std::string path = folder.path + "/jumps.dwg";
    kit_oracle::write_bytes(path, b);
    std::string out;
    EXPECT_EQ(dwg_oracles::run("'" + dwgread + "' -v3 '" + path + "'", &out), 0) << out.substr(0, 3000);
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t p = out.find(what); p != std::string::npos; p = out.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Add entity LINE"), 2u) << out.substr(0, 3000);
    EXPECT_EQ(count("Add entity VERTEX_2D"), 3u) << out.substr(0, 3000);
    EXPECT_EQ(count("CLOSED(0x1)"), 1u) << out.substr(0, 3000);
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out.substr(0, 3000);
}

// LibreDWG's dwgread, built outside the project into $QV_ORACLES or
// ~/.cache/qv-oracles, or empty.
std::string r12_test_dwgread()
{
    const std::string dir = dwg_oracles::folder();
    std::error_code ec;
    const std::string program = dir + "/libredwg/dwgread";
    return !dir.empty() && std::filesystem::exists(program, ec) ? program : std::string();
}

// dwgread's verbose report of the file: its exit status and the lines of
// errors and warnings.
int r12_test_oracle_read(const std::string& program, const std::string& path, std::string* complaints)
{
    complaints->clear();
    FILE* p = popen(("'" + program + "' -v3 '" + path + "' 2>&1").c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = pclose(p);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("ERROR") != std::string::npos || line.find("Invalid") != std::string::npos ||
            line.find("Warning") != std::string::npos || line.find("mismatch") != std::string::npos)
            *complaints += line + "\n";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A paper space drawing with two viewports after the layout's own (made
// with the first): one with a view of its own (centre, height, twist, a
// frozen layer), one with the defaults.
std::unique_ptr<OdDbDatabase> r12_test_viewports()
{
    auto db = kitCreateDatabase();
    auto* hidden = kitCreate<OdDbLayerTableRecord>(*db);
    hidden->setName(u"HIDDEN-IN-VIEW");
    kitAddRecord(*db, hidden);
    auto* paper = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());
    auto* view = r12_test_add<OdDbViewport>(*db, paper);
    view->setCenterPoint({200, 150, 0});
    view->setWidth(300);
    view->setHeight(200);
    view->setViewCenter(5, 7);
    view->setViewHeight(50);
    view->setTwistAngle(0.5);
    view->freezeLayersInViewport({hidden->objectId()});
    auto* plain = r12_test_add<OdDbViewport>(*db, paper);
    plain->setCenterPoint({40, 30, 0});
    plain->setWidth(60);
    plain->setHeight(45);
    r12_test_add<OdDbLine>(*db, paper)->setEndPoint({10, 10, 0});
    return db;
}

// The values of the extended data "MVIEW" of a viewport, in order.
std::vector<double> r12_test_mview_values(const OdDbEntity& e)
{
    std::vector<double> v;
    for (size_t i = 0; i < e.groupCount(); ++i) {
        const KitGroup& g = e.group(i);
        if (g.code == 1040 || (g.code >= 1010 && g.code <= 1030)) v.push_back(g.real);
        if (g.code == 1070) v.push_back(static_cast<double>(g.integer));
    }
    return v;
}

// Paper space viewports are written as R12 keeps them (R12 DXF and DWG):
// centre, size and number as fields, the view as ACAD's extended data
// "MVIEW", which the reader turns into the viewport's groups again, so
// either route gives the view back; R10 has no paper space viewports and
// counts them left out.
TEST(DwgR12File, PaperSpaceViewportsKeepTheirPlaceSizeAndView)
{
    const auto db = r12_test_viewports();
    for (const char* v : {"AC1009", "AC1006"}) {
        for (const bool dwg : {true, false}) {
            SCOPED_TRACE(std::string(v) + (dwg ? " DWG" : " DXF"));
            KitWriteReport report;
            const std::string bytes = dwg ? kitWriteDwgR12(*db, v, &report) : kitWriteDxf(*db, v, &report);
            const auto back = dwg ? kitReadDwg(bytes.data(), bytes.size()) : kitReadDxf(bytes.data(), bytes.size());
            auto* paper = kitCast<OdDbBlockTableRecord>(back->getPaperSpaceId().openObject());
            ASSERT_TRUE(paper);
            std::vector<const OdDbEntity*> views;
            for (const OdDbEntity* e : paper->entities())
                if (e->dxfName() == "VIEWPORT") views.push_back(e);
            if (std::string(v) == "AC1006") {
                EXPECT_TRUE(views.empty());
                EXPECT_EQ(report.omitted, 3);
                continue;
            }
            EXPECT_EQ(report.omitted, 0);
            ASSERT_EQ(views.size(), 3u);
            EXPECT_EQ(views[0]->integer(69), 1);
            const OdDbEntity& a = *views[1];
            EXPECT_EQ(a.point(10).x, 200);
            EXPECT_EQ(a.point(10).y, 150);
            EXPECT_EQ(a.real(40), 300);
            EXPECT_EQ(a.real(41), 200);
            EXPECT_EQ(a.integer(69), 2);
            EXPECT_EQ(views[2]->integer(69), 3);
            // The view, as groups again.
            EXPECT_EQ(a.real(12), 5);
            EXPECT_EQ(a.real(22), 7);
            EXPECT_EQ(a.real(45), 50);
            EXPECT_NEAR(a.real(51), 0.5 * 57.29577951308232, 1e-9);
            EXPECT_EQ(a.real(36), 1);
            EXPECT_EQ(a.real(42), 50);
            EXPECT_EQ(a.integer(72), 1000);
            EXPECT_EQ(a.integer(90), 96);  // the UCS icon on and at the origin
            EXPECT_FALSE(a.find(1001)) << "the view's data is not kept twice";
            const auto* hidden = kitCast<OdDbSymbolTable>(back->getLayerTableId().openObject());
            ASSERT_TRUE(hidden);
            EXPECT_EQ(a.handleOf(331), hidden->getAt(u"HIDDEN-IN-VIEW").getHandle());
            EXPECT_EQ(views[2]->real(45), 1) << "the default view height";
            EXPECT_FALSE(views[2]->find(331));
            // Read and written again, nothing changes.
            const auto write = [&](const OdDbDatabase& d) { return dwg ? kitWriteDwgR12(d, v) : kitWriteDxf(d, v); };
            const auto read = [&](const std::string& b) { return dwg ? kitReadDwg(b.data(), b.size()) : kitReadDxf(b.data(), b.size()); };
            const std::string again = write(*back);
            EXPECT_TRUE(write(*read(again)) == again);
            EXPECT_EQ(kitDump(*read(again)), kitDump(*back));
        }
    }
}

// A view list of another form (cut short, another data version, no
// closing braces) is not taken for a view: the viewport keeps it as
// extended data and gets no view groups.
TEST(DwgR12File, AViewListOfAnotherFormStaysExtendedData)
{
    const std::string head =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nVIEWPORT\n  8\n0\n 67\n1\n 10\n1\n 20\n2\n 30\n0\n 40\n3\n 41\n4\n"
        " 68\n1\n 69\n2\n1001\nACAD\n1000\nMVIEW\n1002\n{\n";
    const std::string tail = "  0\nENDSEC\n  0\nEOF\n";
    const std::string values = "1070\n16\n1010\n0\n1020\n0\n1030\n0\n1010\n0\n1020\n0\n1030\n1\n1040\n0\n1040\n9\n";
    // The list's other 21 values and its closing braces.
    std::string rest;
    for (int i = 0; i < 21; ++i) rest += (i >= 5 && i <= 12) || i == 20 ? "1070\n0\n" : "1040\n0\n";
    const std::string braces = "1002\n{\n1002\n}\n1002\n}\n";
    {
        // The whole list is a view.
        const std::string dxf = head + values + rest + braces + tail;
        const auto db = kitReadDxf(dxf.data(), dxf.size());
        const auto* paper = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());
        ASSERT_TRUE(paper && paper->entities().size() == 1u);
        EXPECT_EQ(paper->entities()[0]->real(45), 9);
        EXPECT_FALSE(paper->entities()[0]->find(1001));
    }
    const struct {
        const char* what;
        std::string list;
    } cases[] = {
        {"cut short", values + "1002\n}\n"},
        {"another version", "1070\n15\n" + values.substr(9) + "1002\n}\n"},
        {"no braces of layers", values + "1040\n0\n"},
        {"a value too many", values + rest + "1040\n0\n" + braces},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dxf = head + c.list + tail;
        const auto db = kitReadDxf(dxf.data(), dxf.size());
        const auto* paper = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());
        ASSERT_TRUE(paper);
        ASSERT_EQ(paper->entities().size(), 1u);
        const OdDbEntity& v = *paper->entities()[0];
        EXPECT_EQ(v.text(1000), u"MVIEW");
        EXPECT_FALSE(v.find(45));
        EXPECT_EQ(v.real(40), 3);
    }
}

// The R12 DXF form of the viewports is what another reader takes: ezdxf
// reads their centre, size and number, and the data of ACAD that carries
// the view is group for group what ezdxf writes for the same view; the
// R12 file ezdxf writes reads with that view.
TEST(DwgR12File, R12DxfViewportsReadInEzdxfWithTheirView)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    kit_oracle::Folder folder;
    const std::string path = folder.path + "/views.dxf";
    kit_oracle::write_bytes(path, kitWriteDxf(*r12_test_viewports(), "AC1009"));
    // ezdxf's R12 form of the first view, group by group beside ours.
    const std::string script =
        "import ezdxf,sys\n"
        "from ezdxf.lldxf.tagger import ascii_tags_loader\n"
        "d=ezdxf.readfile(sys.argv[1])\n"
        "for v in d.layouts.active_layout().query('VIEWPORT'):\n"
        "  x=v.dxf\n"
        "  print(x.center[0],x.center[1],x.width,x.height,x.id)\n"
        "n=ezdxf.new('R12')\n"
        "w=n.layouts.active_layout().add_viewport(center=(200,150),size=(300,200),view_center_point=(5,7),"
        "view_height=50)\n"
        "w.dxf.view_twist_angle=28.64788975654116\n"
        "w.dxf.circle_zoom=1000\n"
        "w.dxf.ucs_icon=3\n"
        "w.frozen_layers=['HIDDEN-IN-VIEW']\n"
        "def flat(tags):\n"
        "  out=[]\n"
        "  for c,v in tags:\n"
        "    if c==1010 and not isinstance(v,str): out+=[(1010+10*k,round(float(v[k]),9)) for k in range(3)]\n"
        "    elif c in (1010,1020,1030,1040,1070): out.append((c,round(float(v),9)))\n"
        "    else: out.append((c,v))\n"
        "  return out\n"
        "theirs=flat(w.dxftags())\n"
        "tags=list(ascii_tags_loader(open(sys.argv[1],encoding='cp932')))\n"
        "at=[i for i,t in enumerate(tags) if t.code==0 and t.value=='VIEWPORT'][1]\n"
        "ours=[]\n"
        "for t in tags[at+1:]:\n"
        "  if t.code==0: break\n"
        "  if t.code>=1000: ours.append((t.code,t.value))\n"
        "ours=flat(ours)\n"
        "print('same' if ours==theirs else 'ours %s theirs %s'%(ours,theirs))\n"
        "n.layers.new('HIDDEN-IN-VIEW')\n"
        "n.saveas(sys.argv[2])\n";
    kit_oracle::write_bytes(folder.path + "/views.py", script);
    const std::string theirs_path = folder.path + "/theirs.dxf";
    FILE* p = popen(("/usr/bin/python3 '" + folder.path + "/views.py' '" + path + "' '" + theirs_path + "' 2>&1").c_str(),
                    "r");
    ASSERT_TRUE(p);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_EQ(out,
              "202.5 128.5 462.0000000000001 326.7 1\n"
              "200.0 150.0 300.0 200.0 2\n"
              "40.0 30.0 60.0 45.0 3\n"
              "same\n");
    // ezdxf's own R12 file reads with the view as groups.
    const std::string theirs = kit_oracle::read_bytes(theirs_path);
    const auto db = kitReadDxf(theirs.data(), theirs.size());
    const OdDbEntity* view = nullptr;
    for (const OdDbEntity* e : kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject())->entities())
        if (e->dxfName() == "VIEWPORT") view = e;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->real(40), 300);
    EXPECT_EQ(view->real(12), 5);
    EXPECT_EQ(view->real(22), 7);
    EXPECT_EQ(view->real(45), 50);
    EXPECT_NEAR(view->real(51), 28.64788975654116, 1e-9);
    EXPECT_EQ(view->integer(72), 1000);
    EXPECT_FALSE(view->find(1001));
    const auto* layers = kitCast<OdDbSymbolTable>(db->getLayerTableId().openObject());
    ASSERT_TRUE(layers);
    EXPECT_EQ(view->handleOf(331), layers->getAt(u"HIDDEN-IN-VIEW").getHandle());
}

// LibreDWG reads the R12 DWG viewports with their centre, size and view:
// its DXF of the file holds both with the extended data of the view.
TEST(DwgR12File, ViewportsReadInLibreDwgWithTheirView)
{
    const std::string program = r12_test_dwgread();
    if (program.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwgread is not built (../shared/oracles/build)";
    const std::string dwg2dxf = std::filesystem::path(program).parent_path() / "dwg2dxf";
    kit_oracle::Folder folder;
    const std::string path = folder.path + "/views.dwg";
    kit_oracle::write_bytes(path, kitWriteDwgR12(*r12_test_viewports(), "AC1009"));
    std::string complaints;
    EXPECT_EQ(r12_test_oracle_read(program, path, &complaints), 0) << complaints;
    // LibreDWG asks for eight bytes before it reads the two of an R11
    // layer index in extended data (code 3), so the last frozen layer of
    // a view, three items before the end, draws that one complaint; it
    // reads the index and goes on.
    const std::string layer_quirk = "code: 3 [RC], ERROR: Invalid EED size 8 > 8";
    if (const size_t at = complaints.find(layer_quirk); at != std::string::npos) {
        const size_t from = complaints.rfind('\n', at), to = complaints.find('\n', at);
        complaints.erase(from == std::string::npos ? 0 : from + 1, to - (from == std::string::npos ? 0 : from + 1) + 1);
    }
    EXPECT_EQ(complaints, "");
    const std::string dxf_path = folder.path + "/views.dxf";
    ASSERT_EQ(std::system(("'" + dwg2dxf + "' -y -o '" + dxf_path + "' '" + path + "' >/dev/null 2>&1").c_str()), 0);
    const std::string dxf = kit_oracle::read_bytes(dxf_path);
    const auto theirs = kitReadDxf(dxf.data(), dxf.size());
    std::vector<const OdDbEntity*> views;
    for (const OdDbBlockTableRecord* b : theirs->blocks())
        for (const OdDbEntity* e : b->entities())
            if (e->dxfName() == "VIEWPORT") views.push_back(e);
    ASSERT_EQ(views.size(), 3u) << dxf;
    const OdDbEntity& a = *views[1];
    EXPECT_TRUE(a.isInPaperSpace());
    EXPECT_EQ(a.point(10).x, 200);
    EXPECT_EQ(a.real(40), 300);
    EXPECT_EQ(a.real(41), 200);
    EXPECT_EQ(views[2]->real(40), 60);
    EXPECT_EQ(a.text(1000), u"MVIEW");
    const std::vector<double> m = r12_test_mview_values(a);
    ASSERT_GE(m.size(), 11u) << dxf;
    EXPECT_EQ(m[8], 50);
    EXPECT_EQ(m[9], 5);
    EXPECT_EQ(m[10], 7);
}

// Every kind of record this program writes as R12 and R10 reads in
// LibreDWG without an error or a size it corrects: LibreDWG knows each
// record's form, so a field too many or too few shows.
TEST(DwgR12File, EveryRecordKindReadsInLibreDwgWithoutErrors)
{
    const std::string program = r12_test_dwgread();
    if (program.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwgread is not built (../shared/oracles/build)";
    const auto db = r12_test_drawing();
    kit_oracle::Folder folder;
    for (const char* v : {"AC1009", "AC1006"}) {
        const std::string path = folder.path + "/" + v + ".dwg";
        kit_oracle::write_bytes(path, kitWriteDwgR12(*db, v));
        std::string complaints;
        EXPECT_EQ(r12_test_oracle_read(program, path, &complaints), 0) << v << "\n" << complaints;
        EXPECT_EQ(complaints, "") << v;
    }
}

// The fields of every kind of dimension keep their places: an angular
// dimension's arc point is a point of its plane (two doubles, as the text
// position), its definition points three.
TEST(DwgR12File, DimensionsOfEveryKindKeepTheirPoints)
{
    const auto db = r12_test_drawing();
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwgR12(*db, v);
        const auto back = kitReadDwg(bytes.data(), bytes.size());
        auto* ms = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
        ASSERT_TRUE(ms);
        int seen = 0;
        for (const OdDbEntity* e : ms->entities()) {
            if (e->dxfName() != "DIMENSION") continue;
            const int64_t kind = e->integer(70) & 7;
            ++seen;
            if (kind == 1) {
                EXPECT_EQ(e->point(13).z, 2);
                EXPECT_EQ(e->point(14).z, 3);
                EXPECT_EQ(e->point(11).x, 7.5);
                EXPECT_EQ(e->text(1), u"<>mm");
            } else if (kind == 2) {
                EXPECT_EQ(e->point(14).x, 5);
                EXPECT_EQ(e->point(15).y, 1);
                EXPECT_EQ(e->point(16).x, 3);
                EXPECT_EQ(e->point(16).y, 3);
            } else if (kind == 3) {
                EXPECT_EQ(e->point(15).x, 10);
                EXPECT_EQ(e->real(40), 2);
            } else if (kind == 6) {
                EXPECT_EQ(e->point(14).y, 8);
                EXPECT_EQ(e->integer(70) & 64, 64);
            } else if (kind == 0) {
                EXPECT_NEAR(e->real(50), 90, 1e-9);
                // Its style by name (R10 has no table of styles).
                EXPECT_EQ(e->text(3), std::string(v) == "AC1009" ? OdString(u"QV1") : OdString());
            }
        }
        EXPECT_EQ(seen, 7);
        // The style's values.
        if (std::string(v) == "AC1009") {
            auto* styles = kitCast<OdDbSymbolTable>(back->getDimStyleTableId().openObject());
            ASSERT_TRUE(styles);
            const auto* qv1 = styles->getAt(u"QV1").openObject();
            ASSERT_TRUE(qv1);
            EXPECT_EQ(qv1->real(40), 50);
            EXPECT_EQ(qv1->real(41), 2.5);
            EXPECT_EQ(qv1->real(140), 3.5);
            EXPECT_EQ(qv1->integer(77), 1);
            EXPECT_EQ(qv1->integer(176), 3);
            EXPECT_EQ(qv1->text(3), u"<> mm");
        }
    }
}

// A drawing written as R12 DWG reads back as the R12 DXF route gives it:
// every entity kind of R12, the degraded forms of the newer ones (the
// table of the DXF route applied first), and the count of what was left
// out.  Written again, the file is the same.
TEST(DwgR12File, EveryEntityKindRoundTripsAsTheDxfRouteGivesIt)
{
    const auto db = r12_test_drawing();
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        KitWriteReport report;
        const std::string bytes = kitWriteDwgR12(*db, v, &report);
        ASSERT_EQ(bytes.substr(0, 6), v);
        KitWriteReport dxf_report;
        const std::string dxf = kitWriteDxf(*db, v, &dxf_report);
        EXPECT_EQ(report.omitted, dxf_report.omitted);
        EXPECT_EQ(report.omitted, 0);  // the solid fill becomes SOLIDs
        const auto back = kitReadDwg(bytes.data(), bytes.size());
        const std::string dump = kitDump(*back);
        const bool r11 = std::string(v) == "AC1009";
        std::string want = r12_test_comparable(kitDump(*kitReadDxf(dxf.data(), dxf.size())), r11);
        // R10 has no table of applications (R11 added it).
        if (std::string(v) == "AC1006")
            for (size_t at; (at = want.find("APPID ")) != std::string::npos;) want.erase(at, want.find('\n', at) + 1 - at);
        EXPECT_EQ(r12_test_comparable(dump, r11), want);
        for (const char* kind : {"POINT ", "LINE ", "CIRCLE ", "ARC ", "TEXT ", "ATTDEF ", "ATTRIB ", "SOLID ", "TRACE ",
                                 "3DFACE ", "INSERT ", "POLYLINE ", "VERTEX ", "SEQEND ", "DIMENSION "})
            EXPECT_NE(dump.find(std::string("  ") + kind), std::string::npos) << kind;
        for (const char* newer : {"LWPOLYLINE", "MTEXT", "ELLIPSE", "HATCH", "true_color"})
            EXPECT_EQ(dump.find(newer), std::string::npos) << newer;
        EXPECT_NE(dump.find("LAYER name=壁 color=3 linetype=DASHED"), std::string::npos) << dump;
        EXPECT_NE(dump.find("text=一行目"), std::string::npos) << dump;
        EXPECT_NE(dump.find("text=「図面」ｱｲｳ"), std::string::npos) << dump;
        // The header variables of known place.
        EXPECT_EQ(back->getLTSCALE(), 100);
        EXPECT_EQ(back->headerReal("$TEXTSIZE"), 3.5);
        EXPECT_EQ(back->headerPoint("$LIMMAX").x, 420);
        EXPECT_EQ(back->headerPoint("$EXTMIN").y, -10);
        EXPECT_EQ(back->headerInteger("$REGENMODE", -1), 1);
        // Read and written again, nothing changes.
        const std::string again = kitWriteDwg(*back, v);
        EXPECT_EQ(kitWriteDwg(*kitReadDwg(again.data(), again.size()), v), again);
        EXPECT_EQ(kitDump(*kitReadDwg(again.data(), again.size())), dump);
        if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", dump.c_str());
    }
}

// The sample is written back to a file that reads the same, laid out as
// the sample is: the section markers around every section, the addresses
// of the header pointing just after them, the aux header repeating them
// under its own check value.
TEST(DwgR12File, TheSampleWritesBackToAFileThatReadsTheSame)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwg = DwgTestFileBytes(folder + "/r11_entities-2d.dwg");
    ASSERT_FALSE(dwg.empty());
    const auto db = kitReadDwg(dwg.data(), dwg.size());
    const std::string dump = kitDump(*db);
    const std::string again = kitWriteDwg(*db, "AC1009");
    EXPECT_EQ(r12_test_comparable(kitDump(*kitReadDwg(again.data(), again.size()))), r12_test_comparable(dump));
    // Both files by the same rules.
    for (const std::string* file : {&dwg, &again}) {
        const auto* b = reinterpret_cast<const uint8_t*>(file->data());
        EXPECT_EQ(dwgCrc16(b, kR12HeaderCheckAt, kDwgCrcSeed), r12Get16(b + kR12HeaderCheckAt));
        const uint32_t entities = r12Get32(b + kR12EntitiesStartAt);
        EXPECT_EQ(std::memcmp(b + entities - 16, r12Marker(R12Marker::kEntities), 16), 0);
        const uint32_t blocks = r12Get32(b + kR12BlocksStartAt);
        EXPECT_EQ(std::memcmp(b + blocks - 16, r12Marker(R12Marker::kBlockEntities), 16), 0);
        EXPECT_EQ(r12Get32(b + kR12BlocksSizeAt) & ~kR12SizeMask, kR12BlocksFlag);
        for (int t = 0; t < kR12TableCount; ++t) {
            const R12TableInfo& info = r12TableInfo(static_cast<R12Table>(t));
            const uint32_t at = r12Get32(b + info.headerAt + 6);
            EXPECT_EQ(std::memcmp(b + at - 16, r12Marker(info.marker), 16), 0) << info.dxfName;
            EXPECT_EQ(r12Get16(b + info.headerAt), info.recordSize) << info.dxfName;
        }
        // The aux header after the extra section: its size and check value.
        const uint32_t extras = r12Get32(b + kR12ExtrasStartAt);
        const size_t aux = extras + 16 + 16;
        ASSERT_LT(aux + 4, file->size());
        EXPECT_EQ(std::memcmp(b + aux - 16, r12Marker(R12Marker::kAuxHeader), 16), 0);
        const uint16_t aux_size = r12Get16(b + aux + 2);
        ASSERT_LE(aux + aux_size, file->size());
        EXPECT_EQ(dwgCrc16(b + aux, aux_size - 2u, kDwgCrcSeed), r12Get16(b + aux + aux_size - 2));
        EXPECT_EQ(r12Get32(b + aux + 4), entities);
        EXPECT_EQ(r12Get32(b + aux + 12), blocks);
    }
}

// Damaged files are refused with a reason, never read past their end:
// section addresses outside the file, a table claiming more records than
// the file holds, a header check value that does not match.
TEST(DwgR12File, DamagedFilesAreRefusedCleanly)
{
    const auto db = r12_test_drawing();
    const std::string good = kitWriteDwg(*db, "AC1009");
    const auto* gb = reinterpret_cast<const uint8_t*>(good.data());
    const uint32_t entities = r12Get32(gb + kR12EntitiesStartAt);
    const auto with_header_check = [](std::string b) {
        std::string crc;
        r12Put16(crc, dwgCrc16(b.data(), kR12HeaderCheckAt, kDwgCrcSeed));
        b.replace(kR12HeaderCheckAt, 2, crc);
        return b;
    };
    const auto set32 = [&](size_t at, uint32_t v) {
        std::string b = good;
        r12Set32(b, at, v);
        return with_header_check(b);
    };
    const auto set16 = [&](std::string b, size_t at, uint16_t v) {
        r12Set16(b, at, v);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const R12TableInfo& layers = r12TableInfo(R12Table::kLayer);
    std::vector<Case> cases = {
        {"cut in the header", good.substr(0, 0x100), "途中で切れて"},
        {"entities past the end", set32(kR12EntitiesEndAt, static_cast<uint32_t>(good.size() + 10)), "ファイルの外"},
        {"entities before the header's end", set32(kR12EntitiesStartAt, 4), "ファイルの外"},
        {"blocks past the end", set32(kR12BlocksSizeAt, kR12BlocksFlag | 0xFFFFFF), "ファイルの外"},
        {"a table far away", set32(layers.headerAt + 6, 0x7FFFFFF0), "ファイルの外"},
        {"a header check that does not match", set16(good, kR12HeaderCheckAt, 0x1234), "検査値"},
    };
    {
        // 65535 layers of 41 bytes claimed by a file of a few kilobytes.
        std::string b = good;
        r12Set16(b, layers.headerAt + 2, 0xFFFF);
        cases.push_back({"a table of 65535 records", with_header_check(b), "ファイルの外"});
        std::string c = good;
        r12Set16(c, layers.headerAt, 3);
        cases.push_back({"records too short", with_header_check(c), "短すぎ"});
    }
    {
        // A record shorter than its option bits call for (whole by its
        // size and check value) keeps the fields it has: the file reads.
        std::string b = good;
        const size_t at = entities;  // the first entity: the point
        const uint16_t size = r12Get16(gb + at + 2);
        r12Set16(b, at + 6, 0x0001);  // an extrusion follows, says the option bit
        r12Set16(b, at + size - 2, dwgCrc16(b.data() + at, size - 2u, kDwgCrcSeed));
        const auto back = kitReadDwg(b.data(), b.size());
        EXPECT_NE(kitDump(*back).find("POINT "), std::string::npos);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            kitReadDwg(c.bytes.data(), c.bytes.size());
            ADD_FAILURE() << "read";
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eBadDwgFile);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Every cut of the file is refused or read, never more.
    for (size_t n = 0; n < good.size(); n += 97) {
        try {
            kitReadDwg(good.data(), n);
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eBadDwgFile) << n;
        }
    }
}

// A damaged entity record is left out and the rest of the file read, as
// LibreDWG reads what is sound: one whose check value does not match
// alone, one whose size or jump the walk cannot follow with the rest of its
// section (the entities of the blocks stay); each counted in the report.
// A file whose every entity is lost holds nothing and is refused.
TEST(DwgR12File, DamagedEntitiesAreLeftOutAndTheRestIsRead)
{
    auto db = kitCreateDatabase();
    auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    for (int k = 1; k <= 3; ++k) r12_test_add<OdDbLine>(*db, model)->setEndPoint({10.0 * k, 0, 0});
    auto* block = kitCreate<OdDbBlockTableRecord>(*db);
    block->setName(u"DOOR");
    kitAddRecord(*db, block);
    r12_test_add<OdDbCircle>(*db, block)->setRadius(2);
    auto* door = r12_test_add<OdDbBlockReference>(*db, model);
    door->setBlockTableRecord(block->objectId());
    door->setPosition({50, 0, 0});
    for (const char* v : {"AC1009", "AC1006"}) {
        SCOPED_TRACE(v);
        const std::string good = kitWriteDwgR12(*db, v);
        const auto* gb = reinterpret_cast<const uint8_t*>(good.data());
        const uint32_t entities = r12Get32(gb + kR12EntitiesStartAt);
        const uint16_t first = r12Get16(gb + entities + 2);
        const bool checked = std::string(v) == "AC1009";
        struct Case {
            const char* what;
            std::string bytes;
            size_t model;  // the model space's entities left
        };
        std::vector<Case> cases;
        std::string b = good;
        r12Set16(b, entities + 2, 0);
        cases.push_back({"an entity of length 0", b, 0});
        b = good;
        r12Set16(b, entities + 2, 0xFFF0);
        cases.push_back({"an entity beyond its section", b, 0});
        b = good;
        b[entities] = static_cast<char>(R12EntityType::kJump);
        r12Set32(b, entities + 4, entities);
        cases.push_back({"a jump in a circle", b, 0});
        b = good;
        b[entities] = static_cast<char>(R12EntityType::kJump);
        r12Set32(b, entities + 4, kR12ExtrasFlag | 0x00FFFFF0u);
        cases.push_back({"a jump out of the file", b, 0});
        if (checked) {
            b = good;
            b[entities + first - 3] = static_cast<char>(b[entities + first - 3] ^ 0x10);
            cases.push_back({"an entity check that does not match", b, 3});
        }
        b = good;
        r12Set16(b, entities + 4, 0x7000);  // a layer of no record
        if (checked) r12Set16(b, entities + first - 2, dwgCrc16(b.data() + entities, first - 2u, kDwgCrcSeed));
        cases.push_back({"an entity of a layer the file lacks", b, 3});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            KitReadReport report;
            std::unique_ptr<OdDbDatabase> back;
            try {
                back = kitReadDwg(c.bytes.data(), c.bytes.size(), &report);
            } catch (const OdError& e) {
                FAIL() << e.what();
            }
            EXPECT_EQ(report.damaged, 1);
            const auto* m = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
            EXPECT_EQ(m->entities().size(), c.model);
            const auto* d = kitCast<OdDbBlockTableRecord>(
                kitCast<OdDbSymbolTable>(back->getBlockTableId().openObject())->getAt(u"DOOR").openObject());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->entities().size(), 1u);
        }
        // Without blocks, a walk lost at the first entity leaves nothing.
        auto lines = kitCreateDatabase();
        r12_test_add<OdDbLine>(*lines, kitCast<OdDbBlockTableRecord>(lines->getModelSpaceId().openObject()))
            ->setEndPoint({1, 0, 0});
        std::string one = kitWriteDwgR12(*lines, v);
        r12Set16(one, r12Get32(reinterpret_cast<const uint8_t*>(one.data()) + kR12EntitiesStartAt) + 2, 0);
        EXPECT_NE(DwgTestRefusal(one).find("長さが 0"), std::string::npos) << DwgTestRefusal(one);
    }
}

// Names longer than the 31 bytes of a record are cut between characters
// and made unique again; the entities keep their records.
TEST(DwgR12File, LongNamesAreCutAndStayApart)
{
    auto db = kitCreateDatabase();
    db->setDWGCODEPAGE(38);
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    const OdString names[] = {u"EXTERIOR-WALLS-OF-THE-FIRST-FLOOR-NORTH", u"EXTERIOR-WALLS-OF-THE-FIRST-FLOOR-SOUTH",
                              u"一階の外壁の北側と南側と東側と西側の線"};
    for (int k = 0; k < 3; ++k) {
        auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
        layer->setName(names[k]);
        layer->setColorIndex(k + 1);
        kitAddRecord(*db, layer);
        auto* line = r12_test_add<OdDbLine>(*db, ms);
        line->setLayer(layer->objectId());
        line->setEndPoint({static_cast<double>(k + 1), 0, 0});
    }
    const std::string bytes = kitWriteDwgR12(*db, "AC1009");
    const std::string dump = kitDump(*kitReadDwg(bytes.data(), bytes.size()));
    EXPECT_NE(dump.find("LAYER name=EXTERIOR-WALLS-OF-THE-FIRST-FLO color=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("LAYER name=EXTERIOR-WALLS-OF-THE-FIRST-F~2 color=2"), std::string::npos) << dump;
    // Fifteen characters of two bytes each.
    EXPECT_NE(dump.find("LAYER name=一階の外壁の北側と南側と東側と color=3"), std::string::npos) << dump;
    EXPECT_NE(dump.find("layer=EXTERIOR-WALLS-OF-THE-FIRST-F~2 color=256 linetype=BYLAYER lineweight=-1 start=0,0,0 end=2,0,0"),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("layer=一階の外壁の北側と南側と東側と color=256 linetype=BYLAYER lineweight=-1 start=0,0,0 end=3,0,0"),
              std::string::npos) << dump;
}
