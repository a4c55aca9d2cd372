#include "engine/exchange/dxf/dxf_kit_degrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"

namespace {

constexpr double kDegradeTestPi = 3.14159265358979323846;

struct DegradeTestFill {
    const char* what;
    void (*make)(OdDbHatch*);
    double area;     // of the fill
    double x, y;     // a point of no fill inside the outline (a hole), or far away
};

// The SOLIDs of model space of an R12 file read back, each as its four
// corners.
std::vector<std::vector<OdGePoint3d>> degrade_test_solids(const OdDbDatabase& db)
{
    std::vector<std::vector<OdGePoint3d>> out;
    auto* ms = kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
    for (const OdDbEntity* e : ms->entities())
        if (e->dxfName() == "SOLID") out.push_back({e->point(10), e->point(11), e->point(12), e->point(13)});
    return out;
}

// A SOLID of the fill: lower edge 10-11, upper edge 12-13, both level.
double degrade_test_area(const std::vector<OdGePoint3d>& q)
{
    return (std::fabs(q[1].x - q[0].x) + std::fabs(q[3].x - q[2].x)) / 2 * std::fabs(q[2].y - q[0].y);
}

bool degrade_test_covers(const std::vector<OdGePoint3d>& q, double x, double y)
{
    const double lo = std::min(q[0].y, q[2].y), hi = std::max(q[0].y, q[2].y);
    if (y <= lo || y >= hi) return false;
    const double t = (y - q[0].y) / (q[2].y - q[0].y);
    const double l = q[0].x + (q[2].x - q[0].x) * t, r = q[1].x + (q[3].x - q[1].x) * t;
    return x > std::min(l, r) && x < std::max(l, r);
}

// A solid fill written to R12 (which has no hatches) becomes SOLIDs that
// cover its area and leave its islands open, for the R12 DXF file and the
// R12 DWG file alike; nothing is counted as left out.
TEST(KitDegrade, SolidFillsBecomeSolidsInR12)
{
    const DegradeTestFill fills[] = {
        {"a square with a square island",
         [](OdDbHatch* h) {
             h->appendPolylineLoop(1, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
             h->appendPolylineLoop(16, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
         },
         12, 2, 2},
        {"a circle", [](OdDbHatch* h) { h->appendCircleLoop(1, {10, 10, 0}, 2); }, kDegradeTestPi * 4, 10, 12.5},
        {"half a disc of a bulge",
         [](OdDbHatch* h) { h->appendPolylineLoop(1, {{0, 0, 1}, {2, 0, 0}}); }, kDegradeTestPi / 2, 1, 0.5},
        {"an ellipse", [](OdDbHatch* h) { h->appendEllipseLoop(1, {0, 0, 0}, {0, 3, 0}, 0.5); },
         kDegradeTestPi * 3 * 1.5, 1.6, 0},
        {"an L of six corners",
         [](OdDbHatch* h) { h->appendPolylineLoop(1, {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}); },
         5, 2, 2},
    };
    for (const DegradeTestFill& f : fills) {
        SCOPED_TRACE(f.what);
        auto db = kitCreateDatabase();
        auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
        auto* hatch = kitCreate<OdDbHatch>(*db);
        hatch->setPattern(1, u"SOLID");
        hatch->setColorIndex(3);
        f.make(hatch);
        kitAppendEntity(ms, hatch);
        KitWriteReport report;
        const std::string dxf = kitWriteDxf(*db, "AC1009", &report);
        EXPECT_EQ(report.omitted, 0);
        const std::string dwg = kitWriteDwgR12(*db, "AC1009", &report);
        EXPECT_EQ(report.omitted, 0);
        const auto from_dxf = degrade_test_solids(*kitReadDxf(dxf.data(), dxf.size()));
        const auto from_dwg = degrade_test_solids(*kitReadDwg(dwg.data(), dwg.size()));
        ASSERT_FALSE(from_dxf.empty());
        EXPECT_EQ(from_dwg.size(), from_dxf.size());
        double area = 0;
        for (const auto& q : from_dxf) {
            area += degrade_test_area(q);
            EXPECT_FALSE(degrade_test_covers(q, f.x, f.y));
        }
        // Curves are followed by 72 segments a turn: the area within 0.5 %.
        EXPECT_NEAR(area, f.area, f.area * 0.005);
        // The solids keep the hatch's colour.
        auto back = kitReadDxf(dxf.data(), dxf.size());
        for (const OdDbEntity* e : kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject())->entities())
            EXPECT_EQ(e->colorIndex(), 3);
    }
}

// A hatch of a pattern has no SOLID form: it is left out and counted.
TEST(KitDegrade, PatternHatchesAreLeftOutOfR12AndCounted)
{
    auto db = kitCreateDatabase();
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* hatch = kitCreate<OdDbHatch>(*db);
    hatch->setPattern(1, u"ANSI31");
    hatch->appendPolylineLoop(1, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    kitAppendEntity(ms, hatch);
    KitWriteReport report;
    const std::string dxf = kitWriteDxf(*db, "AC1009", &report);
    EXPECT_EQ(report.omitted, 1);
    EXPECT_TRUE(degrade_test_solids(*kitReadDxf(dxf.data(), dxf.size())).empty());
    EXPECT_EQ(kitDegradeFor("HATCH", "AC1009"), KitDegrade::kToSolids);
    EXPECT_EQ(kitDegradeFor("HATCH", "AC1012"), KitDegrade::kKeep);
}

// The names of the blocks of a database that hold entities, one a line.
std::string degrade_test_block_names(const OdDbDatabase& db)
{
    std::string out;
    for (const OdDbBlockTableRecord* b : db.blocks())
        if (!b->isErased() && !b->entities().empty()) out += kitUtf8(b->getName()) + "\n";
    return out;
}

// A file's blocks whose names begin as a space's: only a space's name with
// nothing or a number after it is a further layout's paper space, which a
// version before R2000 leaves out (and counts); any other (a blank or a
// letter after it) is an ordinary block that every version keeps, written
// again and again.
TEST(KitDegrade, OnlyNumberedSpaceNamesAreFurtherPaperSpaces)
{
    const std::string kept = "*Paper_Space \n*Paper_Space A\n*Paper_SpaceB\n*Model_Space 1\n*Paper_Space1x\n";
    // A file of R12 written as R12, one of R2000 as R14: DXF and DWG.
    for (const auto& [from, to] : {std::pair{"AC1009", "AC1009"}, std::pair{"AC1015", "AC1014"}}) {
        SCOPED_TRACE(to);
        std::string file = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + from +
                           "\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
        for (const char* name : {"*Paper_Space0", "*PAPER_SPACE12", "*Paper_Space ", "*Paper_Space A", "*Paper_SpaceB",
                                 "*Model_Space 1", "*Paper_Space1x"})
            file += std::string("  0\nBLOCK\n  8\n0\n  2\n") + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + name +
                    "\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDBLK\n  8\n0\n";
        file += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
        const auto db = kitReadDxf(file.data(), file.size());
        ASSERT_EQ(degrade_test_block_names(*db).size(), kept.size() + 29);
        KitWriteReport report;
        std::string dxf = kitWriteDxf(*db, to, &report);
        EXPECT_EQ(report.omitted, 2);
        for (int round = 0; round < 2; ++round) {
            const auto back = kitReadDxf(dxf.data(), dxf.size());
            EXPECT_EQ(degrade_test_block_names(*back), kept) << "round " << round;
            KitWriteReport again;
            dxf = kitWriteDxf(*back, to, &again);
            EXPECT_EQ(again.omitted, 0) << "round " << round;
        }
        KitWriteReport dwg_report;
        const std::string dwg =
            std::string(to) == "AC1009" ? kitWriteDwgR12(*db, to, &dwg_report) : kitWriteDwg(*db, to, &dwg_report);
        EXPECT_EQ(dwg_report.omitted, 2);
        EXPECT_EQ(degrade_test_block_names(*kitReadDwg(dwg.data(), dwg.size())), kept);
    }
}

}  // namespace
