/*
 * Checks the area table from the triangulation up to the finished table records. Kyuuseki makes a
 * whole run in the application's shared workspace and collects its outputs in a TableRun, while
 * Corners repeats only the triangulation in a workspace of its own to expose the coordinates.
 * Fixed shapes pin down exact texts, numbering and totals; random polygons check that the
 * triangles cover the area once, with GEOS as a second judge where it is built in. Each test holds
 * a ScopedEngineSettings while it runs.
 */
#include "engine/document/area_table/area_table.h"

#include "engine/api/app/engine_app.h"
#include "engine/support/engine_memory.h"
#include "engine/document/area_table/area_table_test_support.h"
#include "engine/document/area_table/area_workspace.h"
#include "engine/document/area_table/triangle_objects.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using namespace area_test;

std::string AreaTableSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// Outputs of one run, preset to values that show whether the run wrote them. The table block is
// freed here, so a TableRun must not be copied; the drawing belongs to the workspace and is not
// freed.
struct TableRun {
    Cgyz* drawing = nullptr;
    Cgyz* table = nullptr;
    int drawing_cells = -1;
    int table_cells = -1;
    double total = -1;
    int result = -2;
    ~TableRun() { engine::FreeBlock(table); }
};

void Kyuuseki(CTovwinDoc& doc, std::vector<double> xs, std::vector<double> ys, const SANSYA_PARAM& p, TableRun& run)
{
    run.result = MakeSansyaKyuuseki(&doc, xs.data(), ys.data(), static_cast<int>(xs.size()), &p, &run.drawing,
                                    &run.table, &run.drawing_cells, &run.table_cells, &run.total);
}

// The triangles a run keeps, read back from the workspace's label texts is
// not enough: rerun the triangulation step alone.
std::vector<std::array<double, 6>> Corners(CTovwinDoc& doc, const std::vector<double>& xs,
                                           const std::vector<double>& ys, const SANSYA_PARAM& p)
{
    // A local workspace leaves the shared one, and any drawing a TableRun still points into,
    // untouched.
    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    work.m_nSansyaNumber = 1;
    MakeSansyaTriangles(work, doc, xs.data(), ys.data(), static_cast<int>(xs.size()), p);
    std::vector<std::array<double, 6>> out;
    for (const auto& o : work.m_SansyaList) {
        // The cast holds because MakeSansyaTriangles puts nothing but CATTriAngle objects in the
        // list.
        const auto& t = static_cast<const CATTriAngle&>(*o);
        out.push_back({t.m_x1, t.m_y1, t.m_x2, t.m_y2, t.m_x3, t.m_y3});
    }
    return out;
}

TEST(AreaTable, SquareEndToEnd)
{
    ScopedEngineSettings settings;
    const TEXT_STYLE default_style = engineSettings.m_DefTextStyle;
    auto doc = Doc();
    const SANSYA_PARAM p = Param();
    const std::vector<double> xs{0, 1000, 1000, 0, 0}, ys{0, 0, 1000, 1000, 0};
    TableRun run;
    Kyuuseki(*doc, xs, ys, p, run);
    EXPECT_EQ(run.result, 0);
    EXPECT_DOUBLE_EQ(run.total, 1.0);
    // Numbering starts at 1 and two triangles were kept, so the next free number is 3.
    EXPECT_EQ(theApp.SansyaWork().m_nSansyaNumber, 3);
    EXPECT_TRUE(theApp.SansyaWork().m_SansyaList.empty());
    // The run borrows the default text style, so it has to come back byte for byte.
    EXPECT_EQ(std::memcmp(&engineSettings.m_DefTextStyle, &default_style, sizeof default_style), 0);

    const auto corners = Corners(*doc, xs, ys, p);
    ASSERT_EQ(corners.size(), 2u);
    // Pins the order of the ears as well as their shape: the corner at (1000, 0) is cut first, and
    // the rest of the square is the second triangle.
    EXPECT_EQ(corners[0], (std::array<double, 6>{0, 0, 1000, 0, 1000, 1000}));
    EXPECT_EQ(corners[1], (std::array<double, 6>{0, 0, 1000, 1000, 0, 1000}));

    // Drawing: per triangle three sides, two leg texts, circle, label.
    ASSERT_EQ(run.drawing, theApp.SansyaWork().Records());
    const std::vector<Drawn> drawn = Records(run.drawing, run.drawing_cells);
    // Two triangles of seven records each. The labels are therefore records 6 and 13, and the
    // first leg text follows the three sides as record 3.
    ASSERT_EQ(drawn.size(), 14u);
    EXPECT_EQ(TextOf(drawn[6].rec), "A");
    EXPECT_EQ(TextOf(drawn[13].rec), "B");
    EXPECT_EQ(TextOf(drawn[3].rec), "1000");
    // The cell just past the count carries the end mark 255, which the count itself leaves out.
    EXPECT_EQ(run.drawing[run.drawing_cells].bytes[0], 255);

    // Table: one package holding the texts.
    ASSERT_NE(run.table, nullptr);
    EXPECT_EQ(run.table[0].bytes[0], kPrimPackage);
    // The package's own cell count includes its head cell, so the records inside start at table +
    // 1 and fill one cell less.
    EXPECT_EQ(CellU16(run.table, kCellCount), run.table_cells);
    EXPECT_EQ(run.table[run.table_cells].bytes[0], 255);
    std::vector<std::string> texts;
    std::vector<int> placements;
    for (const Drawn& d : Records(run.table + 1, run.table_cells - 1)) {
        // Texts holding a lone tab are skipped; what remains are the 19 texts with visible
        // content.
        if (d.type == kPrimText && TextOf(d.rec) != "\t") {
            texts.push_back(TextOf(d.rec));
            placements.push_back(CellU16(d.rec, text_record::kGenten));
        }
    }
    // Heading of the labels and the labels centred, formulas left, areas right.
    const std::vector<int> expected_placements{5, 0, 0, 0, 0, 5, 0, 2, 2, 2, 5, 0, 2, 2, 2, 0, 2, 2, 2};
    EXPECT_EQ(placements, expected_placements);
    const std::vector<std::string> expected{
        AreaTableSjis("記号"), AreaTableSjis("計算式(mm)"), AreaTableSjis("面積(㎡)"), AreaTableSjis("面積(坪)"), AreaTableSjis("面積(帖)"),
        "A", AreaTableSjis("1000 × 1000 ÷ 2"), "0.5", "0.2", "0.3",
        "B", AreaTableSjis("1000 × 1000 ÷ 2"), "0.5", "0.2", "0.3",
        AreaTableSjis("合計面積"), "1.0", "0.3", "0.6"};
    // Each tsubo row shows 0.2 while the total shows 0.3, since the total is converted from 1.0
    // square metre instead of adding the rounded rows.
    EXPECT_EQ(texts, expected);
}

TEST(AreaTable, ClockwiseAndOpenPolygonsGiveTheSameTrianglesAndLeaveTheArrays)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    const SANSYA_PARAM p = Param();
    const auto ccw = Corners(*doc, {0, 1000, 1000, 0, 0}, {0, 0, 1000, 1000, 0}, p);
    // The same square from the same corner, listed clockwise. Turning it round must restore the
    // first listing exactly, so the triangles match in order too.
    std::vector<double> xs{0, 0, 1000, 1000, 0}, ys{0, 1000, 1000, 0, 0};
    const auto xs_before = xs, ys_before = ys;
    TableRun run;
    Kyuuseki(*doc, xs, ys, p, run);
    EXPECT_EQ(xs, xs_before);
    EXPECT_EQ(ys, ys_before);
    EXPECT_DOUBLE_EQ(run.total, 1.0);
    EXPECT_EQ(Corners(*doc, xs, ys, p), ccw);
    // Without its closing point the polygon keeps its first corner.
    EXPECT_EQ(Corners(*doc, {0, 1000, 1000, 0}, {0, 0, 1000, 1000}, p), ccw);
}

TEST(AreaTable, ShortPolygonsAreRefusedOrEmpty)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    const SANSYA_PARAM p = Param();
    TableRun refused;
    Kyuuseki(*doc, {0, 1}, {0, 1}, p, refused);
    // With two points the run returns before writing, so the cell count below still holds its
    // preset -1.
    EXPECT_EQ(refused.result, -1);
    EXPECT_EQ(refused.table, nullptr);
    EXPECT_EQ(refused.drawing_cells, -1);

    // count 3, closed: a ring of two corners gives no triangles, the table
    // its headings and a zero total.
    TableRun empty;
    Kyuuseki(*doc, {0, 10, 0}, {0, 0, 0}, p, empty);
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.drawing_cells, 0);
    EXPECT_DOUBLE_EQ(empty.total, 0);
    // No triangle was kept, so the number stays at its start value.
    EXPECT_EQ(theApp.SansyaWork().m_nSansyaNumber, 1);
}

TEST(AreaTable, ReflexSecondCornerIsStillCounterClockwise)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    // With fewer decimals the rounding of each row could hide a wrong triangle; six leave just the
    // rounding of the measured legs.
    p.area_decimals = 6;
    p.total_decimals = 6;
    // An L whose second point is its reflex corner.
    const std::vector<double> xs{0, 1000, 1000, 2000, 2000, 0, 0}, ys{0, 0, 1000, 1000, 2000, 2000, 0};
    TableRun run;
    Kyuuseki(*doc, xs, ys, p, run);
    EXPECT_NEAR(run.total, 3.0, 1e-3);  // the formulas round to whole millimetres
    // Six corners give four triangles, labelled 1 to 4.
    EXPECT_EQ(theApp.SansyaWork().m_nSansyaNumber, 5);
    double exact = 0;
    // Sums signed areas from the corner coordinates, so a triangle wound clockwise would lower the
    // result. The L is a 1000 by 2000 strip plus a 1000 by 1000 square, 3000000 in all.
    for (const auto& t : Corners(*doc, xs, ys, p))
        exact += 0.5 * ((t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1]));
    EXPECT_NEAR(exact, 3000000.0, 1e-6);
}

TEST(AreaTable, TableTextColumnsHeadingsAndTotalRow)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SansyaWorkspace work;
    work.ResetSansyaBuffer();
    work.m_nSansyaNumber = 1;
    SANSYA_PARAM p = Param();
    const std::vector<double> xs{0, 1000, 1000, 0, 0}, ys{0, 0, 1000, 1000, 0};
    MakeSansyaTriangles(work, *doc, xs.data(), ys.data(), 5, p);
    // The three low bits of flags switch the columns for square metres, tsubo and jo, giving all
    // eight combinations.
    for (int flags = 0; flags < 8; ++flags) {
        p.show_m2 = flags & 1;
        p.show_tsubo = (flags >> 1) & 1;
        p.show_jo = (flags >> 2) & 1;
        int columns = 0;
        double total = 0;
        const std::string text = BuildSansyaTableText(work, p, &columns, &total);
        EXPECT_EQ(columns, 2 + (flags & 1) + ((flags >> 1) & 1) + ((flags >> 2) & 1)) << flags;
        // The total must not depend on which columns are shown, not even when all three are
        // hidden.
        EXPECT_DOUBLE_EQ(total, 1.0) << flags;
        std::string heading = "0\"" + AreaTableSjis("記号") + "\",1\"" + AreaTableSjis("計算式(mm)") + "\",";
        if (p.show_m2) heading += "1\"" + AreaTableSjis("面積(㎡)") + "\",";
        if (p.show_tsubo) heading += "1\"" + AreaTableSjis("面積(坪)") + "\",";
        if (p.show_jo) heading += "1\"" + AreaTableSjis("面積(帖)") + "\",";
        std::string widths;
        for (int c = 0; c < columns; ++c) widths += "\"\",";
        EXPECT_EQ(text.substr(0, widths.size() + heading.size()), widths + heading) << flags;
        // The total row opens with a bare quote and comma for the label column, and the comparison
        // is exact to the byte.
        std::string total_row = "\",1\"" + AreaTableSjis("合計面積") + "\",";
        if (p.show_m2) total_row += "3\"1.0\",";
        if (p.show_tsubo) total_row += "3\"0.3\",";
        if (p.show_jo) total_row += "3\"0.6\",";
        ASSERT_GE(text.size(), total_row.size());
        EXPECT_EQ(text.substr(text.size() - total_row.size()), total_row) << flags;
    }
    const char* const units[5] = {"計算式(mm)", "計算式(cm)", "計算式(m)", "計算式(km)", ""};
    // Unit 4 lies outside the heading list and must give an empty heading cell rather than read
    // past the list.
    for (int unit = 0; unit < 5; ++unit) {
        p.unit = unit;
        const std::string text = BuildSansyaTableText(work, p, nullptr, nullptr);
        EXPECT_NE(text.find("1\"" + AreaTableSjis(units[unit]) + "\","), std::string::npos) << unit;
    }
}

TEST(AreaTable, ThousandsSeparatorOnlyInTheShownTotal)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    SANSYA_PARAM p = Param();
    p.thousands = 1;
    p.unit = 2;
    // 50 m by 50 m drawn in millimetres: 2500 square metres.
    const std::vector<double> xs{0, 50000, 50000, 0, 0}, ys{0, 0, 50000, 50000, 0};
    SansyaWorkspace& work = theApp.SansyaWork();
    TableRun run;
    Kyuuseki(*doc, xs, ys, p, run);
    // Each row is shown as 1,250.0 and read back for the sum. A reading that stopped at the comma
    // would give 1 + 1 = 2 instead of 2500.
    EXPECT_DOUBLE_EQ(run.total, 2500);
    // The run has emptied its triangle list, so the triangles are made again in the same workspace
    // to look at the table text. From here the run's drawing pointer is no longer used.
    work.ResetSansyaBuffer();
    work.m_nSansyaNumber = 1;
    MakeSansyaTriangles(work, *doc, xs.data(), ys.data(), 5, p);
    const std::string text = BuildSansyaTableText(work, p, nullptr, nullptr);
    EXPECT_NE(text.find("3\"2,500.0\","), std::string::npos) << text;
    EXPECT_NE(text.find("3\"1,250.0\","), std::string::npos) << text;
    // This is the application's workspace, so the list is emptied for the tests that follow.
    work.ClearSansyaList();
}

// Random simple polygons: star-shaped around the origin, counter-clockwise,
// clockwise, and rotated so that the second point is a reflex corner.
std::vector<std::array<double, 2>> RandomStar(std::mt19937& random, int corners)
{
    std::uniform_real_distribution<double> jitter(0.15, 0.85), radius(300, 1000);
    std::vector<std::array<double, 2>> pts;
    for (int i = 0; i < corners; ++i) {
        // Each corner stays inside its own sector, so the angles strictly increase and the outline
        // cannot cross itself. Neighbours are at most 1.7 sectors apart, about 122 degrees with
        // five corners, which keeps the origin inside.
        const double a = (i + jitter(random)) * 2 * M_PI / corners;
        const double r = radius(random);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Signed area, positive for counter-clockwise points. The index wraps, so the list must not repeat
// its first point.
double Shoelace(const std::vector<std::array<double, 2>>& pts)
{
    double s = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        s += a[0] * b[1] - b[0] * a[1];
    }
    return s / 2;
}

// True where the outline turns right at corner i, which means reflex only for a counter-clockwise
// polygon.
bool ReflexAt(const std::vector<std::array<double, 2>>& pts, std::size_t i)
{
    const auto& a = pts[(i + pts.size() - 1) % pts.size()];
    const auto& b = pts[i];
    const auto& c = pts[(i + 1) % pts.size()];
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) < 0;
}

#ifdef QV_HAVE_GEOS
// Area of the union of the triangles and of its symmetric difference with
// the polygon.
bool GeosCoverage(const std::vector<std::array<double, 2>>& polygon,
                  const std::vector<std::array<double, 6>>& triangles, double* union_area, double* difference)
{
    GEOSContextHandle_t h = GEOS_init_r();
    auto ring = [&](const std::vector<std::array<double, 2>>& pts) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size() + 1), 2);
        // Runs one step past the end so that the first point is repeated, as GEOS requires a
        // linear ring to be closed.
        for (std::size_t i = 0; i <= pts.size(); ++i)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), pts[i % pts.size()][0], pts[i % pts.size()][1]);
        // The ring takes over the sequence and the polygon takes over the ring, so only the
        // polygon is left to free.
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    };
    GEOSGeometry* poly = ring(polygon);
    std::vector<GEOSGeometry*> parts;
    for (const auto& t : triangles) parts.push_back(ring({{t[0], t[1]}, {t[2], t[3]}, {t[4], t[5]}}));
    GEOSGeometry* collection =
        GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size()));
    GEOSGeometry* joined = GEOSUnaryUnion_r(h, collection);
    GEOSGeometry* sym = joined ? GEOSSymDifference_r(h, joined, poly) : nullptr;
    const bool ok = joined && sym && GEOSArea_r(h, joined, union_area) == 1 && GEOSArea_r(h, sym, difference) == 1;
    // The collection owns the triangle polygons, so freeing the parts as well would free them
    // twice. The two results may be null after a GEOS error.
    for (GEOSGeometry* g : {poly, collection, joined, sym})
        if (g) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
    return ok;
}
#endif

TEST(AreaTable, RandomPolygonsAreCoveredExactlyOnce)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    const SANSYA_PARAM p = Param();
    // A fixed seed makes a failing trial number repeatable.
    std::mt19937 random(49001);
    int reflex_cases = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // Sizes run from 5 to 24 corners. By trial % 3 a polygon stays counter-clockwise, is
        // reversed to clockwise, or is rotated to put a reflex corner second.
        auto pts = RandomStar(random, 5 + trial % 20);
        // Every third polygon starts so that its second point is reflex.
        if (trial % 3 == 2) {
            for (std::size_t s = 0; s < pts.size(); ++s) {
                if (ReflexAt(pts, (s + 1) % pts.size())) {
                    // Corner s moves to the front, which makes the reflex corner s + 1 the second
                    // point. A polygon without a reflex corner stays as it is and is not counted.
                    std::rotate(pts.begin(), pts.begin() + static_cast<long>(s), pts.end());
                    ++reflex_cases;
                    break;
                }
            }
        }
        if (trial % 3 == 1) std::reverse(pts.begin(), pts.end());
        std::vector<double> xs, ys;
        for (const auto& q : pts) xs.push_back(q[0]), ys.push_back(q[1]);
        xs.push_back(pts[0][0]), ys.push_back(pts[0][1]);

        const double area = std::fabs(Shoelace(pts));
        const auto triangles = Corners(*doc, xs, ys, p);
        // A simple polygon of n corners splits into n - 2 triangles; fewer would mean an ear was
        // missed or a sliver dropped.
        EXPECT_EQ(triangles.size(), pts.size() - 2) << trial;
        double sum = 0;
        for (const auto& t : triangles) {
            const double a = std::hypot(t[2] - t[0], t[3] - t[1]);
            const double b = std::hypot(t[4] - t[2], t[5] - t[3]);
            const double c = std::hypot(t[0] - t[4], t[1] - t[5]);
            const double s = (a + b + c) / 2;
            // Heron's formula uses only side lengths, so it checks GetArea independently. For a
            // very thin triangle rounding can push the product below zero, hence the clamp before
            // the root.
            const double heron = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
            SANSYA_PARAM q = p;
            CATTriAngle object(t[0], t[1], t[2], t[3], t[4], t[5], 1, &q, doc.get(), nullptr);
            EXPECT_NEAR(object.GetArea(), heron, 1e-6 * std::max(1.0, heron)) << trial;
            sum += object.GetArea();
        }
        EXPECT_NEAR(sum, area, 1e-6 * area) << trial;
#ifdef QV_HAVE_GEOS
        double joined = 0, difference = 0;
        ASSERT_TRUE(GeosCoverage(pts, triangles, &joined, &difference)) << trial;
        EXPECT_NEAR(joined, area, 1e-6 * area) << trial;       // no overlap: the union is as large as the sum
        EXPECT_NEAR(difference, 0, 1e-6 * area) << trial;     // nothing outside, nothing missed
#endif
    }
    // Guards the test itself: of the 20 trials meant for rotation, more than 10 must really have
    // had a reflex corner to start from.
    EXPECT_GT(reflex_cases, 10);
}

}  // namespace
