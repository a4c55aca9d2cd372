// What a DXF figure carries beside its shape, through the import into
// records and the export into a new database: polyline widths, line types
// by name with their figures' scales, line weights, true colours of
// outlines and gradients, kept where the records and the version hold
// them, counted for the notes where they do not.  The other programs'
// readers judge the files in engine/api/round_trip/feature_matrix_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/records/outline_colours.h"

namespace {

using namespace dwg_import_test;

// The entities (DXF lines "code value") imported, then exported at the
// version index (4 R2000 ...).
struct KeptPropertiesRun {
    // The writer is bound to the document in here and to the database in out, so both have to live
    // as long as the writer. Members go in reverse order, which takes the writer down first.
    ImportRun in;
    CDwgDoc out;
    CDwgWrite writer;
    int exported = 0;
    // Closes the output before the members go. The entities that Model() hands out are plain
    // pointers into that database, so a test must not keep them longer than the run.
    ~KeptPropertiesRun() { out.Close(); }
    std::vector<OdDbEntity*> Model()
    {
        // A model space that cannot be opened as a block table record gives an empty list, so
        // tests check the size before they index it.
        auto* m = kitCast<OdDbBlockTableRecord>(out.database()->getModelSpaceId().openObject());
        return m ? m->entities() : std::vector<OdDbEntity*>();
    }
};

// Builds the DXF in memory, imports it into records and exports these at the given version. The
// run is on the heap so that the objects bound to each other keep their addresses when it is
// returned.
std::unique_ptr<KeptPropertiesRun> kept_run(const std::string& entities, int version, const std::string& tables = "")
{
    auto run = std::make_unique<KeptPropertiesRun>();
    // The input is R2004 whatever the output version, so colours and gradients reach the records
    // in each run and a loss at an older version comes from the export.
    std::string dxf = DxfGroupsFromLines("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1018\n0 ENDSEC\n");
    if (!tables.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 TABLES\n" + tables + "0 ENDSEC\n");
    dxf += DxfGroupsFromLines("0 SECTION\n2 ENTITIES\n" + entities + "0 ENDSEC\n0 EOF\n");
    run->in.doc->InitLayoutLimits();
    run->in.doc->SetUpLayouts();
    run->in.dwg.Init(0);
    if (!run->in.dwg.ReadBytes(dxf.data(), dxf.size())) {
        // ASSERT macros need a function returning void, so a failed read is recorded here and the
        // run returned early, with exported still 0.
        ADD_FAILURE() << run->in.dwg.reason();
        return run;
    }
    run->in.dwg.fileName = "Plan.dxf";
    run->in.reader.Bind(*run->in.doc, run->in.dwg);
    run->in.result = run->in.reader.Import();
    EXPECT_EQ(run->in.result, 1);
    run->out.Init(0);
    run->out.CreateDatabase();
    // Must be set before ExportDwg. The tests use 1 for R12, 3 for R14, 4 for R2000 and 5 for
    // R2004.
    run->out.nVersionIndex = version;
    run->writer.Bind(*run->in.doc, run->out, nullptr);
    run->exported = run->writer.ExportDwg();
    EXPECT_EQ(run->exported, 1);
    return run;
}

// Code 49 gives a dash when positive, a gap when negative and a dot when zero; 73 counts them and
// 40 is the sum of their lengths. For DASHDOT that is 1.27 + 0.254 + 0 + 0.254 = 1.778.
const char kKeptLineTypes[] =
    "0 TABLE\n2 LTYPE\n70 3\n"
    "0 LTYPE\n2 DASHED\n70 0\n3 Dashed\n72 65\n73 2\n40 1.524\n49 1.27\n74 0\n49 -0.254\n74 0\n"
    "0 LTYPE\n2 HIDDEN\n70 0\n3 Hidden\n72 65\n73 2\n40 9.525\n49 6.35\n74 0\n49 -3.175\n74 0\n"
    "0 LTYPE\n2 DASHDOT\n70 0\n3 Dash dot\n72 65\n73 4\n40 1.778\n49 1.27\n74 0\n49 -0.254\n74 0\n49 0\n74 0\n"
    "49 -0.254\n74 0\n0 ENDTAB\n";

TEST(DwgKeptProperties, AWidthAllAlongIsKeptAndWidthsThatChangeAreCounted)
{
    ScopedProfile profile;
    // The first polyline has one width, 0.5, in code 43. The second widens from 1 to 2 along its
    // first segment (codes 40 and 41), which one constant width cannot express, so it comes in
    // with 0 and is counted.
    auto run = kept_run("0 LWPOLYLINE\n8 0\n90 3\n70 0\n43 0.5\n10 0\n20 0\n10 40\n20 0\n10 40\n20 40\n"
                        "0 LWPOLYLINE\n8 0\n90 2\n70 0\n10 0\n20 60\n40 1\n41 2\n10 40\n20 60\n",
                        4);
    const auto heads = Heads(*run->in.doc);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_DOUBLE_EQ(CellF64(heads[0], polyline_record::kConstantWidth), 0.5);
    EXPECT_DOUBLE_EQ(CellF64(heads[1], polyline_record::kConstantWidth), 0);
    EXPECT_EQ(run->in.dwg.widthsLeftOut, 1);
    const auto model = run->Model();
    ASSERT_EQ(model.size(), 2u);
    EXPECT_DOUBLE_EQ(model[0]->real(43), 0.5);
    EXPECT_DOUBLE_EQ(model[1]->real(43), 0);
}

TEST(DwgKeptProperties, LineTypesKeepTheirNamesScalesAndWeights)
{
    ScopedProfile profile;
    // Two of the figures share DASHDOT and differ only in scale, 2.5 against none. The last has no
    // line type but a weight of 50, in hundredths of a millimetre.
    const std::string lines = "0 LINE\n8 0\n6 DASHED\n10 0\n20 0\n11 100\n21 0\n"
                              "0 LINE\n8 0\n6 HIDDEN\n10 0\n20 10\n11 100\n21 10\n"
                              "0 LINE\n8 0\n6 DASHDOT\n48 2.5\n10 0\n20 20\n11 100\n21 20\n"
                              "0 LINE\n8 0\n6 DASHDOT\n10 0\n20 30\n11 100\n21 30\n"
                              "0 LINE\n8 0\n370 50\n10 0\n20 40\n11 100\n21 40\n";
    auto run = kept_run(lines, 4, kKeptLineTypes);
    const auto model = run->Model();
    ASSERT_EQ(model.size(), 5u);
    const char16_t* names[4] = {u"DASHED", u"HIDDEN", u"DASHDOT", u"DASHDOT"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model[static_cast<size_t>(i)]->text(6), names[i]) << i;
    EXPECT_DOUBLE_EQ(model[2]->real(48, 1), 2.5);
    // A figure without a scale of its own goes out without the group, not with a written 1; the
    // weights below follow the same rule.
    EXPECT_FALSE(model[3]->find(48));
    EXPECT_EQ(model[4]->integer(370), 50);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(model[static_cast<size_t>(i)]->find(370)) << i;
    // One record of each name; DASHDOT's dashes as the file had them.
    auto* table = kitCast<OdDbSymbolTable>(run->out.database()->getLinetypeTableId().openObject());
    ASSERT_TRUE(table);
    int dashdots = 0;
    for (OdDbSymbolTableRecord* r : table->records()) {
        const std::u16string name(r->getName());
        // A numbered second name would mean that the scaled figure got its own line type record.
        // The scale belongs on the entity, so both figures share one.
        EXPECT_NE(name, u"DASHDOT1");
        if (name != u"DASHDOT") continue;
        ++dashdots;
        auto* lt = kitCast<OdDbLinetypeTableRecord>(r);
        ASSERT_EQ(lt->numDashes(), 4);
        EXPECT_NEAR(lt->dashLengthAt(0), 1.27, 1e-9);
        EXPECT_NEAR(lt->dashLengthAt(1), -0.25, 1e-9);  // kept to a hundredth
    }
    EXPECT_EQ(dashdots, 1);
    // R14 has no line weights, R12 no scales of figures: left out, and said.
    ScopedProfile again;
    auto r14 = kept_run(lines, 3, kKeptLineTypes);
    EXPECT_FALSE(r14->Model()[4]->find(370));
    // Just the fifth line has a weight and just the third a scale, hence one of each in the two
    // counts.
    EXPECT_EQ(r14->writer.nWeightsLeftOut, 1);
    EXPECT_NE(r14->out.propertiesNote.find("R14"), std::string::npos);
    auto r12 = kept_run(lines, 1, kKeptLineTypes);
    EXPECT_EQ(r12->writer.nScalesLeftOut, 1);
}

TEST(DwgKeptProperties, TrueColoursOfOutlinesGoOutFromR2004AndAsTheNearestBefore)
{
    ScopedProfile profile;
    // The colours are decimal: 13132850 is 0xC86432, 16416768 is 0xFA8000 and 1193046 is 0x123456.
    const std::string figures = "0 CIRCLE\n8 0\n420 13132850\n10 50\n20 50\n40 20\n"
                                "0 LWPOLYLINE\n8 0\n420 16416768\n90 2\n70 0\n10 0\n20 0\n10 20\n20 0\n"
                                "0 LINE\n8 0\n420 1193046\n10 0\n20 0\n11 100\n21 50\n";
    auto run = kept_run(figures, 5);
    const auto heads = Heads(*run->in.doc);
    ASSERT_EQ(heads.size(), 3u);
    int32_t bgr = 0;
    ASSERT_TRUE(RecordOutlineRgb(heads[0], &bgr));
    EXPECT_EQ(bgr, 0x3264C8);  // 0xC86432 as blue, green, red
    ASSERT_TRUE(RecordOutlineRgb(heads[1], &bgr));
    EXPECT_FALSE(RecordOutlineRgb(heads[2], &bgr));  // a line has no room
    // The line's colour became an index already at import, so it is counted here and has no code
    // 420 on the way out.
    EXPECT_EQ(run->in.dwg.trueColorsToIndex, 1);
    const auto model = run->Model();
    ASSERT_EQ(model.size(), 3u);
    EXPECT_EQ(model[0]->integer(420, -1), 0xC86432);
    EXPECT_EQ(model[1]->integer(420, -1), 0xFA8000);
    EXPECT_FALSE(model[2]->find(420));
    // A colour set afterwards goes out alone.
    SetCellU8(const_cast<Cgyz*>(heads[0]), kCellColor, 3);
    // The stored true colour counts only while the record's colour byte is left as it was;
    // changing the byte is enough to retire it.
    EXPECT_FALSE(RecordOutlineRgb(heads[0], &bgr));
    // A fresh import, untouched by the colour change above. The circle and the polyline are
    // counted; the line reached the export with an index and is not.
    auto r2000 = kept_run(figures, 4);
    EXPECT_FALSE(r2000->Model()[0]->find(420));
    EXPECT_EQ(r2000->writer.nTrueColoursToNearest, 2);
    EXPECT_FALSE(r2000->out.nearestNote.empty());
}

TEST(DwgKeptProperties, AGradientIsAHatchOfItsGradientFromR2004)
{
    ScopedProfile profile;
    // A closed 40 by 40 square with a two-colour linear gradient, red (16711680) to blue (255),
    // turned by pi/6, which is 30 degrees.
    const std::string hatch =
        "0 HATCH\n8 0\n100 AcDbEntity\n100 AcDbHatch\n10 0\n20 0\n30 0\n210 0\n220 0\n230 1\n2 SOLID\n70 1\n71 0\n"
        "91 1\n92 3\n72 0\n73 1\n93 4\n10 0\n20 0\n10 40\n20 0\n10 40\n20 40\n10 0\n20 40\n97 0\n75 1\n76 1\n98 0\n"
        "450 1\n451 0\n452 0\n453 2\n463 0\n63 1\n421 16711680\n463 1\n63 5\n421 255\n460 0.5235987755982988\n"
        "461 0\n462 0\n470 LINEAR\n";
    auto run = kept_run(hatch, 5);
    const auto heads = Heads(*run->in.doc);
    const Cgyz* polygon = nullptr;
    const Cgyz* fill = nullptr;
    // One HATCH becomes two records, the outline and its fill, found by type so that their order
    // does not matter. The number checked below ties them together.
    for (const Cgyz* h : heads) {
        if (PrimType(h) == kPrimExtPoly) polygon = h;
        if (PrimType(h) == kPrimHatch) fill = h;
    }
    ASSERT_TRUE(polygon && fill);
    EXPECT_EQ(CellU16(polygon, extpoly_record::kHatchNo), CellU16(fill, hatch_record::kKey));
    EXPECT_EQ(CellU8(fill, hatch_record::kFillKind), 2);
    // Records hold colours as blue, green, red, so the file's red 0xFF0000 reads 0x0000FF here.
    // The export turns it back.
    EXPECT_EQ(CellI32(fill, hatch_gradient_fill::kStartColor), 0x0000FF);
    EXPECT_EQ(CellI32(fill, hatch_gradient_fill::kEndColor), 0xFF0000);
    const double dx = CellF64(fill, hatch_gradient_fill::kEndX) - CellF64(fill, hatch_gradient_fill::kStartX);
    const double dy = CellF64(fill, hatch_gradient_fill::kEndY) - CellF64(fill, hatch_gradient_fill::kStartY);
    // The record is read by its start and end points, so the angle is recovered from the direction
    // between them.
    EXPECT_NEAR(std::atan2(dy, dx), 0.5235987755982988, 1e-12);
    EXPECT_EQ(run->in.dwg.gradientsToLinear, 0);
    OdDbEntity* out = nullptr;
    for (OdDbEntity* e : run->Model())
        if (kitCast<OdDbHatch>(e)) out = e;
    ASSERT_TRUE(out);
    EXPECT_EQ(out->integer(450), 1);
    EXPECT_EQ(out->integer(421, -1, 0), 0xFF0000);
    EXPECT_EQ(out->integer(421, -1, 1), 0x0000FF);
    EXPECT_NEAR(out->real(460), 0.5235987755982988, 1e-12);
    EXPECT_EQ(out->text(470), u"LINEAR");
    EXPECT_EQ(run->writer.nGradientsToNearest, 0);
    // Before R2004: its bands, and the note says so.
    auto r2000 = kept_run(hatch, 4);
    EXPECT_GE(r2000->writer.nGradientsToNearest, 1);
    for (OdDbEntity* e : r2000->Model()) EXPECT_FALSE(e->find(450));
}

// What the drawing keeps of DXF figures beside their shape has no place in
// jww, SXF and Gyw files: their saves say so; a DXF save keeps it.
TEST(DwgKeptProperties, FormatsWithoutThePropertiesSaySo)
{
    ScopedProfile profile("[DWGWrite]\nDwgVersion=5\n");
    const std::string source = profile.folder() + "/width.dxf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the document opens it.
    std::ofstream(source) << DxfGroupsFromLines(
        "0 SECTION\n2 ENTITIES\n0 LWPOLYLINE\n8 0\n90 3\n70 0\n43 0.5\n10 0\n20 0\n10 40\n20 0\n10 40\n20 40\n"
        "0 ENDSEC\n0 EOF\n");
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(source.c_str()), 1) << doc->m_nLastError;
    // One document goes through all the saves. The formats that keep the width come after those
    // that lose it, so a notice left over from an earlier save would fail the check.
    for (const char* ext : {".jww", ".sfc", ".gyw", ".dxf", ".gyz"}) {
        const std::string out = profile.folder() + "/out" + ext;
        ASSERT_EQ(doc->OnSaveDocument(out.c_str()), 1) << ext;
        const bool kept = std::string(ext) == ".dxf" || std::string(ext) == ".gyz";
        // Tests this one bit only; a save may set other notices.
        EXPECT_EQ((doc->m_nSaveNotice & kSaveNoticePropertiesLeftOut) != 0, !kept) << ext;
    }
}

}  // namespace
