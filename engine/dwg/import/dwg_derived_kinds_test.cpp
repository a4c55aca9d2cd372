// The entity kinds of DXF names of their own that the kit takes as kinds of
// an older class (helix, wipeout, arc length and jogged radius dimensions,
// tables) and the kinds no conversion takes: each imported alone from a
// small DXF file, the records it gives checked.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/kit_derived_kinds.h"
#include "engine/records/layouts/block_record_layout.h"

namespace {

using namespace dwg_import_test;

std::unique_ptr<ImportRun> derived_import(const std::string& entities, const std::string& blocks = "")
{
    std::string dxf;
    if (!blocks.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 BLOCKS\n" + blocks + "0 ENDSEC\n");
    dxf += DxfGroupsFromLines("0 SECTION\n2 ENTITIES\n" + entities + "0 ENDSEC\n0 EOF\n");
    auto run = std::make_unique<ImportRun>();
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    if (!run->dwg.ReadBytes(dxf.data(), dxf.size())) {
        ADD_FAILURE() << run->dwg.reason() << "\n" << dxf;
        return run;
    }
    run->dwg.fileName = "Plan.dxf";
    run->reader.Bind(*run->doc, run->dwg);
    run->result = run->reader.Import();
    return run;
}

// A spline of four control points; a helix adds its axis and start point
// under the codes a spline uses for control and fit points.
const char kDerivedSplineData[] =
    "100 AcDbEntity\n8 0\n100 AcDbSpline\n70 0\n71 3\n72 8\n73 4\n74 0\n"
    "40 0\n40 0\n40 0\n40 0\n40 1\n40 1\n40 1\n40 1\n"
    "10 0\n20 0\n30 0\n10 1\n20 2\n30 0\n10 3\n20 2\n30 0\n10 4\n20 0\n30 0\n";
const char kDerivedHelixData[] =
    "100 AcDbHelix\n90 29\n91 63\n10 9\n20 9\n30 0\n11 14\n21 9\n31 0\n12 0\n22 0\n32 1\n"
    "40 5\n41 2\n42 1\n290 1\n280 1\n";

// The common part of a dimension: its block, definition point, text point.
const char kDerivedDimensionData[] =
    "100 AcDbEntity\n8 0\n100 AcDbDimension\n2 *D1\n10 0\n20 7\n30 0\n11 3\n21 6\n31 0\n70 5\n1 \n3 Standard\n";

const char kDerivedTableBlock[] = "0 BLOCK\n8 0\n2 *T1\n70 1\n10 0\n20 0\n30 0\n3 *T1\n"
                                  "0 LINE\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n0 ENDBLK\n8 0\n";

struct DerivedKindCase {
    const char* kind;
    std::string entity;
    int records;       // head records the import makes
    int recordType;    // type of the first, when there is one
};

TEST(DwgDerivedKinds, EachKindGivesTheRecordsOfItsConversion)
{
    const std::string spline = kDerivedSplineData;
    const DerivedKindCase cases[] = {
        // A helix converts as the spline it is: its control polygon.
        {"HELIX", "0 HELIX\n" + spline + kDerivedHelixData, 1, kPrimPolyline},
        // A wipeout is an image without a picture file: no record.
        {"WIPEOUT",
         "0 WIPEOUT\n100 AcDbEntity\n8 0\n100 AcDbRasterImage\n90 0\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n"
         "12 0\n22 1\n32 0\n13 1\n23 1\n340 0\n70 7\n280 1\n281 50\n282 50\n283 0\n360 0\n71 1\n91 2\n"
         "14 -0.5\n24 -0.5\n14 0.5\n24 0.5\n100 AcDbWipeout\n",
         0, 0},
        // Dimensions of the newer kinds are their blocks' lines: without
        // the block, nothing.
        {"ARC_DIMENSION",
         std::string("0 ARC_DIMENSION\n") + kDerivedDimensionData +
             "100 AcDbArcDimension\n13 5\n23 0\n33 0\n14 0\n24 5\n34 0\n15 0\n25 0\n35 0\n40 0\n41 1.5708\n"
             "70 0\n71 0\n16 0\n26 0\n36 0\n17 0\n27 0\n37 0\n",
         0, 0},
        {"LARGE_RADIAL_DIMENSION",
         std::string("0 LARGE_RADIAL_DIMENSION\n") + kDerivedDimensionData +
             "100 AcDbRadialDimensionLarge\n13 4\n23 3\n33 0\n14 2\n24 1\n34 0\n15 3\n25 2\n35 0\n40 0.7\n",
         0, 0},
        // Kinds whose conversion makes nothing, and kinds without one.
        {"RAY", "0 RAY\n100 AcDbEntity\n8 0\n100 AcDbRay\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n", 0, 0},
        {"XLINE", "0 XLINE\n100 AcDbEntity\n8 0\n100 AcDbXline\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n", 0, 0},
        {"MLINE", "0 MLINE\n100 AcDbEntity\n8 0\n100 AcDbMline\n2 STANDARD\n40 1\n70 0\n71 1\n72 2\n73 2\n"
                  "10 0\n20 0\n30 0\n11 0\n21 0\n31 0\n11 10\n21 0\n31 0\n", 0, 0},
        {"REGION", "0 REGION\n100 AcDbEntity\n8 0\n100 AcDbModelerGeometry\n70 1\n", 0, 0},
        {"3DSOLID", "0 3DSOLID\n100 AcDbEntity\n8 0\n100 AcDbModelerGeometry\n70 1\n", 0, 0},
        {"TOLERANCE", "0 TOLERANCE\n100 AcDbEntity\n8 0\n100 AcDbFcf\n3 Standard\n10 1\n20 2\n30 0\n1 %%v0.1\n", 0, 0},
        {"MULTILEADER", "0 MULTILEADER\n100 AcDbEntity\n8 0\n100 AcDbMLeader\n270 2\n300 CONTEXT_DATA{\n"
                        "40 1\n10 0\n20 0\n30 0\n301 }\n", 0, 0},
        {"MESH", "0 MESH\n100 AcDbEntity\n8 0\n100 AcDbSubDMesh\n71 2\n72 0\n91 0\n92 3\n"
                 "10 0\n20 0\n30 0\n10 1\n20 0\n30 0\n10 1\n20 1\n30 0\n93 4\n90 3\n90 0\n90 1\n90 2\n", 0, 0},
    };
    for (const DerivedKindCase& c : cases) {
        ScopedProfile profile;
        // A line after the kind shows the import goes on past it.
        auto run = derived_import(c.entity + "0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 1\n31 0\n");
        EXPECT_EQ(run->result, 1) << c.kind;
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), static_cast<size_t>(c.records) + 1) << c.kind;
        if (c.records > 0) { EXPECT_EQ(PrimType(heads[0]), c.recordType) << c.kind; }
        EXPECT_EQ(PrimType(heads.back()), kPrimLine) << c.kind;
    }
}

TEST(DwgDerivedKinds, HelixKeepsItsAxisOutOfTheControlPolygon)
{
    // By its control polygon ("bSplineCurve" 0): the spline's four points.
    ScopedProfile profile("bSplineCurve=0\n");
    auto run = derived_import(std::string("0 HELIX\n") + kDerivedSplineData + kDerivedHelixData);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    const Cgyz* head = heads[0];
    EXPECT_EQ(CellU8(head, 16), 3);  // a spline definition
    ASSERT_EQ(PrimCellCount(head), 4);
    const double expected[4][2] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    for (int i = 0; i < 3; ++i) {
        const Cgyz* line = head + 1 + i;
        EXPECT_EQ(PrimType(line), kPrimLine);
        EXPECT_DOUBLE_EQ(CellF64(line, 16), expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(CellF64(line, 24), expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(CellF64(line, 32), expected[i + 1][0]) << i;
        EXPECT_DOUBLE_EQ(CellF64(line, 40), expected[i + 1][1]) << i;
    }
    // As its curve (the default): one Bezier span of the same four points.
    ScopedProfile curve;
    auto run2 = derived_import(std::string("0 HELIX\n") + kDerivedSplineData + kDerivedHelixData);
    const auto curves = Heads(*run2->doc);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(CellU8(curves[0], 16), kPolyBezier);
    ASSERT_EQ(PrimCellCount(curves[0]), 3);
    for (int i = 0; i < 4; ++i) {
        const Cgyz* line = curves[0] + 1 + i / 2;
        EXPECT_NEAR(CellF64(line, i % 2 ? 32 : 16), expected[i][0], 1e-12) << i;
        EXPECT_NEAR(CellF64(line, i % 2 ? 40 : 24), expected[i][1], 1e-12) << i;
    }
}

TEST(DwgDerivedKinds, DimensionsOfNewerKindsAreTheLinesOfTheirBlocks)
{
    const char kDimensionBlock[] = "0 BLOCK\n8 0\n2 *D1\n70 1\n10 0\n20 0\n30 0\n3 *D1\n"
                                   "0 LINE\n8 0\n10 5\n20 0\n30 0\n11 0\n21 5\n31 0\n0 ENDBLK\n8 0\n";
    const std::string arc = std::string("0 ARC_DIMENSION\n") + kDerivedDimensionData +
                            "100 AcDbArcDimension\n13 5\n23 0\n33 0\n14 0\n24 5\n34 0\n15 0\n25 0\n35 0\n";
    const std::string jogged = std::string("0 LARGE_RADIAL_DIMENSION\n") + kDerivedDimensionData +
                               "100 AcDbRadialDimensionLarge\n13 4\n23 3\n33 0\n14 2\n24 1\n34 0\n";
    // A rotated dimension of the same block stays an engine dimension.
    const std::string rotated = std::string("0 DIMENSION\n100 AcDbEntity\n8 0\n100 AcDbDimension\n2 *D1\n") +
                                "10 0\n20 7\n30 0\n11 3\n21 6\n31 0\n70 0\n1 \n3 Standard\n"
                                "100 AcDbAlignedDimension\n13 0\n23 0\n33 0\n14 6\n24 0\n34 0\n"
                                "100 AcDbRotatedDimension\n50 0\n";
    struct Case {
        const char* name;
        const std::string* entity;
        const char* settings;
        int type;
    };
    const Case cases[] = {{"arc length", &arc, "", kPrimLine},
                          {"arc length, from blocks", &arc, "bDimBlock=1\n", kPrimLine},
                          {"jogged radius", &jogged, "", kPrimLine},
                          {"rotated", &rotated, "", kPrimDimension}};
    for (const Case& c : cases) {
        ScopedProfile profile(c.settings);
        auto run = derived_import(*c.entity, kDimensionBlock);
        EXPECT_EQ(run->result, 1) << c.name;
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u) << c.name;
        EXPECT_EQ(PrimType(heads[0]), c.type) << c.name;
        if (c.type == kPrimLine) {
            EXPECT_DOUBLE_EQ(CellF64(heads[0], 16), 5) << c.name;
            EXPECT_DOUBLE_EQ(CellF64(heads[0], 40), 5) << c.name;
        }
    }
}

TEST(DwgDerivedKinds, TableIsAReferenceToItsBlockWithItsOwnScales)
{
    ScopedProfile profile;
    // The table's own data carry a cell margin under code 41, the code of
    // a reference's x scale: the reference itself has none, so scale 1.
    auto run = derived_import("0 ACAD_TABLE\n100 AcDbEntity\n8 0\n100 AcDbBlockReference\n2 *T1\n"
                              "10 5\n20 6\n30 0\n100 AcDbTable\n280 0\n11 1\n21 0\n31 0\n90 22\n"
                              "91 1\n92 1\n93 0\n94 0\n95 0\n96 0\n141 4\n142 10\n"
                              "40 0.06\n41 0.06\n50 30\n171 1\n172 0\n1 Cell\n",
                              kDerivedTableBlock);
    EXPECT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    const Cgyz* ref = heads[0];
    EXPECT_EQ(PrimType(ref), kPrimBlock);
    EXPECT_DOUBLE_EQ(CellF64(ref, block_record::kBaseX), 5);
    EXPECT_DOUBLE_EQ(CellF64(ref, block_record::kBaseY), 6);
    EXPECT_DOUBLE_EQ(CellF64(ref, block_record::kScaleX), 1);
    EXPECT_DOUBLE_EQ(CellF64(ref, block_record::kScaleY), 1);
    EXPECT_DOUBLE_EQ(CellF64(ref, block_record::kRotation), 0);
}

TEST(DwgDerivedKinds, KitClassesAreKindsOfTheOlderOnes)
{
    EXPECT_TRUE(OdDbHelix::desc()->isDerivedFrom(OdDbSpline::desc()));
    EXPECT_TRUE(OdDbWipeout::desc()->isDerivedFrom(OdDbRasterImage::desc()));
    EXPECT_TRUE(OdDbArcDimension::desc()->isDerivedFrom(OdDbDimension::desc()));
    EXPECT_TRUE(OdDbRadialDimensionLarge::desc()->isDerivedFrom(OdDbDimension::desc()));
    EXPECT_TRUE(OdDbTable::desc()->isDerivedFrom(OdDbBlockReference::desc()));
    EXPECT_EQ(kitClassByName("OdDbHelix"), OdDbHelix::desc());
    EXPECT_EQ(kitClassByName("OdDbTable"), OdDbTable::desc());
}

}  // namespace
