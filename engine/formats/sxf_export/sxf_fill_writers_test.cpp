// Fills name the composite curves of their boundaries; hatches, tiles,
// external symbols and block placements go out as their SXF features.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/formats/sxf_export/sxf_export_test_support.h"

namespace sxf_export_test {
namespace {

// Setup step that Export runs on the CStepDoc before WriteSxf. The tests below all pass it, so
// they share the same symbol setting.
auto SxfFillSheet = [](CStepDoc& s) { s.m_nSymbolConv = 0; };

// Builds the cells of a closed square without adding them to the drawing, so that a caller can
// place them inside a polygon.
std::vector<Cgyz> SxfFillLoop(CTovwinDoc& doc, double x0, double y0, double size)
{
    // The fifth point repeats the first to close the square: 20, 0, 10 gives (20,0), (30,0),
    // (30,10), (20,10), (20,0).
    const double xs[5] = {x0, x0 + size, x0 + size, x0, x0}, ys[5] = {y0, y0, y0 + size, y0 + size, y0};
    std::vector<Cgyz> cells(10, Cgyz{});
    const int n = doc.MakePolyline(cells.data(), 5, xs, ys, 0, 1, 0, 0, 0);
    // Ten cells are room enough to build in; the call's result tells how many were used, and the
    // rest are cut off.
    cells.resize(static_cast<std::size_t>(n));
    return cells;
}

// An extended polygon of the loops (the first the outer one), filled with
// the colour or hatched by the key.
std::vector<Cgyz> SxfFillPolygon(CTovwinDoc& doc, const std::vector<std::vector<Cgyz>>& loops, int colour, int hatchKey)
{
    // The header cell comes first and the loops follow it, the order in which the writer looks for
    // the outer curve and the holes.
    std::vector<Cgyz> cells(1);
    SetCellU8(&cells[0], 0, kPrimExtPoly);
    SetCellU8(&cells[0], kCellColor, 1);
    SetCellU8(&cells[0], kCellLineType, 1);
    SetCellU8(&cells[0], kCellWidth, 1);
    PrimSetLayer(1, &cells[0]);
    for (const auto& l : loops) cells.insert(cells.end(), l.begin(), l.end());
    // The count covers the header and all loop cells, so it has to be set after they are inserted.
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    // Stores the number of holes: three loops give 2. At least one loop is needed, as an empty
    // list would wrap round to 65535.
    SetCellU16(&cells[0], 30, static_cast<uint16_t>(loops.size() - 1));
    // Key 0 means no hatch. Any other key must equal the one stored in a hatch record for the two
    // to be joined.
    SetCellU16(&cells[0], 28, static_cast<uint16_t>(hatchKey));
    if (colour) PrimSetFillColor(&cells[0], colour, 0);
    (void)doc;
    return cells;
}

// Makes a zeroed cell of the given type with doubles stored at the given byte offsets.
Cgyz SxfFillCell(int type, std::initializer_list<std::pair<int, double>> values, int colour = 1)
{
    Cgyz c{};
    SetCellU8(&c, 0, static_cast<uint8_t>(type));
    SetCellU8(&c, kCellColor, static_cast<uint8_t>(colour));
    SetCellU8(&c, kCellLineType, 1);
    SetCellU8(&c, kCellWidth, 1);
    for (const auto& [off, v] : values) SetCellF64(&c, off, v);
    return c;
}

// Lists the composite curves in file order. The features of one curve stand next to each other in
// the items, so dropping repeats of the last number is enough: 1, 1, 2 gives 1, 2.
std::vector<int> SxfFillCurvesOf(const Written& w)
{
    std::vector<int> numbers;
    for (const Item& i : w.items)
        if (i.assemblyType == 3 && (numbers.empty() || numbers.back() != i.assemblyNumber)) numbers.push_back(i.assemblyNumber);
    return numbers;
}

// Uses one polygon without holes and one with two, so that the outer number, the hole count and
// the hole order can all be told apart.
TEST(SxfFillWriters, AFilledPolygonNamesItsOuterLoopAndItsHolesInOrder)
{
    Folder folder;
    auto doc = Drawing();
    engine_test::Append(*doc, SxfFillPolygon(*doc, {SxfFillLoop(*doc, 0, 0, 10)}, 3, 0));
    engine_test::Append(*doc, SxfFillPolygon(*doc, {SxfFillLoop(*doc, 20, 0, 10), SxfFillLoop(*doc, 21, 1, 2), SxfFillLoop(*doc, 25, 5, 2)}, 4, 0));
    const ExportRun run = Export(*doc, folder, "p.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(run.reportCount, 0);
    const std::vector<int> curves = SxfFillCurvesOf(run.written);
    // One loop in the first polygon and three in the second make four curves.
    ASSERT_EQ(curves.size(), 4u);
    const auto fills = run.written.All<SxfFillColour>("FILL_AREA_STYLE_COLOUR");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->out_id, curves[0]);
    EXPECT_EQ(fills[0]->number, 0);
    EXPECT_EQ(fills[1]->out_id, curves[1]);
    // Comparing the whole list also fixes the order: the hole at (21, 1) was added before the one
    // at (25, 5).
    EXPECT_EQ(fills[1]->in_id, (std::vector<int>{curves[2], curves[3]}));
    // The loops themselves are not drawn again on the sheet.
    for (const Item& i : run.written.items) EXPECT_NE(i.assemblyType == 1 && i.kind == "POLYLINE", true);
}

// Exports both hatch kinds in one drawing, each joined to its own polygon by key 7 or 8.
TEST(SxfFillWriters, LineHatchesTakeFourLinesAndSymbolHatchesBecomeTiles)
{
    Folder folder;
    auto doc = Drawing();
    engine_test::Append(*doc, SxfFillPolygon(*doc, {SxfFillLoop(*doc, 0, 0, 10)}, 0, 7));
    std::vector<Cgyz> hatch(1);
    SetCellU8(&hatch[0], 0, kPrimHatch);
    SetCellU16(&hatch[0], 18, 7);
    // Five families start at x = 0 to 4, one more than the feature takes. The first has direction
    // 360 to check that it is written as 0.
    for (int k = 0; k < 5; ++k) hatch.push_back(SxfFillCell(75, {{16, 1.0 * k}, {24, 0.0}, {32, 2.0}, {40, k == 0 ? 360.0 : 45.0}}));
    // One header and five family cells.
    PrimSetCellCount(&hatch[0], 6);
    engine_test::Append(*doc, hatch);

    engine_test::Append(*doc, SxfFillPolygon(*doc, {SxfFillLoop(*doc, 20, 0, 10)}, 0, 8));
    std::vector<Cgyz> tiles(1);
    SetCellU8(&tiles[0], 0, kPrimHatch);
    // Fill kind 1 leads the writer to the pattern branch; the hatch above leaves this byte at 0
    // and goes out as line sets.
    SetCellU8(&tiles[0], 16, 1);
    SetCellU16(&tiles[0], 18, 8);
    tiles.push_back(SxfFillCell(76, {}, 5));
    tiles.push_back(SxfFillCell(77, {}));
    Cgyz name = SxfFillCell(78, {});
    // Copies the 24 characters without a terminator. The cell was zeroed, so the byte after them
    // ends the name.
    std::memcpy(CellBytes(&name) + 16, "sxf_hatch_style_7_symbol", 24);
    tiles.push_back(name);
    // The pattern's values lie in the continuation cells (bytes 64 on).
    SetCellF64(&tiles[1], 80 - 64, 21.0);
    // Offsets are written as the position in the whole record less the cell's start: 96 - 64 is
    // byte 32 of the second cell.
    SetCellF64(&tiles[1], 96 - 64, 1.5);
    SetCellF64(&tiles[1], 104 - 64, 360.0);
    // The third cell starts at byte 128, so the x scale at 144 lies at its byte 16.
    SetCellF64(&tiles[2], 144 - 128, 2.0);
    PrimSetCellCount(&tiles[0], 4);
    engine_test::Append(*doc, tiles);

    const ExportRun run = Export(*doc, folder, "h.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto hatchings = run.written.All<SxfFillHatching>("FILL_AREA_STYLE_HATCHING");
    ASSERT_EQ(hatchings.size(), 1u);
    EXPECT_EQ(hatchings[0]->hatch_number, 4);
    EXPECT_DOUBLE_EQ(hatchings[0]->hatch_angle[0], 0.0);
    // Slot 3 holds the fourth family, whose x was 1.0 * 3; the fifth, at x = 4, was left out.
    EXPECT_DOUBLE_EQ(hatchings[0]->hatch_start_x[3], 3.0);
    const auto tileFills = run.written.All<SxfFillTiles>("FILL_AREA_STYLE_TILES");
    ASSERT_EQ(tileFills.size(), 1u);
    EXPECT_EQ(std::string(SxfNameView(tileFills[0]->name)), "sxf_hatch_style_7_symbol");
    EXPECT_DOUBLE_EQ(tileFills[0]->hatch_pattern_x, 21.0);
    EXPECT_DOUBLE_EQ(tileFills[0]->hatch_pattern_vector1, 1.5);
    EXPECT_DOUBLE_EQ(tileFills[0]->hatch_pattern_vector1_angle, 0.0);
    EXPECT_DOUBLE_EQ(tileFills[0]->hatch_pattern_scale_x, 2.0);
    // Each polygon has a single loop, and a hatch adds no curve of its own.
    EXPECT_EQ(SxfFillCurvesOf(run.written).size(), 2u);
}

// Checks that straight and curved sides stay in one composite curve and keep their order round the
// boundary.
TEST(SxfFillWriters, AFilledPolylineWithAnArcSideIsOneCurveInBoundaryOrder)
{
    Folder folder;
    auto doc = Drawing();
    std::vector<Cgyz> poly(1);
    SetCellU8(&poly[0], 0, kPrimPolyline);
    SetCellU8(&poly[0], kCellColor, 1);
    SetCellU8(&poly[0], kCellLineType, 1);
    SetCellU8(&poly[0], kCellWidth, 1);
    PrimSetLayer(1, &poly[0]);
    SetCellU8(&poly[0], 17, 1);
    auto line = [&](double x1, double y1, double x2, double y2) {
        Cgyz c = SxfFillCell(kPrimLine, {{16, x1}, {24, y1}, {32, x2}, {40, y2}});
        // The sides are marked as children, since they belong to the polyline's header cell and
        // are not records of their own in the drawing.
        SetCellU8(&c, kCellFlag, kFlagChild);
        PrimSetCellCount(&c, 1);
        poly.push_back(c);
    };
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    Cgyz arc[2] = {};
    // A half circle round (5, 10) with radius 5 runs from (10, 10) to (0, 10), joining the end of
    // the second line to the start of the last one.
    doc->MakeArc(arc, 5, 10, 5, 0, 180, 0, 0);
    SetCellU8(&arc[0], kCellFlag, kFlagChild);
    poly.push_back(arc[0]);
    poly.push_back(arc[1]);
    line(0, 10, 0, 0);
    PrimSetCellCount(&poly[0], static_cast<int>(poly.size()));
    PrimSetFillColor(&poly[0], 2, 0);
    const int at = engine_test::Append(*doc, poly);
    const ExportRun run = Export(*doc, folder, "a.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    std::vector<std::string> segments;
    for (const Item& i : run.written.items)
        if (i.assemblyType == 3) segments.push_back(i.kind);
    // The two lines before the arc come out as one POLYLINE, so four sides give three segments.
    EXPECT_EQ(segments, (std::vector<std::string>{"POLYLINE", "ARC", "POLYLINE"}));
    const auto fills = run.written.All<SxfFillColour>("FILL_AREA_STYLE_COLOUR");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->out_id, SxfFillCurvesOf(run.written)[0]);
    // The export must leave the drawing's own fill colour as it was.
    EXPECT_EQ(PrimGetFillColor(doc->Records() + at), 2);
}

// Covers two forms of a block reference: a name with the symbol prefix, and a negative ratio met
// while a block's figure is being written.
TEST(SxfFillWriters, ExternalSymbolsAndMirroredReferencesInsideBlocks)
{
    Folder folder;
    auto doc = Drawing();
    Cgyz l{};
    doc->MakeLine(&l, 0, 0, 10, 0, 0, 0);
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "SXFSYM:ARROW", {l}));
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "W", {l}));
    std::vector<Cgyz> mirrored;
    {
        // A reference to W mirrored in x, inside the block M.
        const int i = doc->AddBlockReference("W", 3, 4, 0, -1, 1, 0);
        ASSERT_GE(i, 0);
        // The reference is added to the drawing just to get its cells. They must be copied before
        // the record is deleted and compacted away, so that afterwards only block M holds it.
        mirrored.assign(doc->Records() + i, doc->Records() + i + PrimCellCount(doc->Records() + i));
        SetCellU8(doc->Records() + i, kCellType, kPrimDeleted);
        doc->CompactRecords();
    }
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "M", mirrored));
    doc->AddBlockReference("SXFSYM:ARROW", 7, 8, 0, 2.5, 2.5, 30);
    const int m = doc->AddBlockReference("M", 0, 0, 0, 1, 1, 0);
    PrimSetLayer(0, doc->Records() + m);
    const ExportRun run = Export(*doc, folder, "s.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto symbols = run.written.All<SxfExternalSymbol>("EXTERNALLY_DEFINED_SYMBOL");
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(std::string(SxfNameView(symbols[0]->name)), "ARROW");
    EXPECT_EQ(symbols[0]->color_flag, 1);
    EXPECT_DOUBLE_EQ(symbols[0]->scale, 2.5);
    EXPECT_NEAR(symbols[0]->rotate_angle, 30, 1e-9);
    // M holds the mirrored line itself, no placement of W.
    int mLines = 0, mPlaces = 0;
    const SxfFigurePlacement* mPlaced = nullptr;
    for (const Item& i : run.written.items) {
        if (i.assemblyType == 2 && i.assemblyName == "M") {
            mLines += i.kind == "LINE";
            mPlaces += i.kind == "SFIG_LOCATE";
            if (i.kind == "LINE") {
                const auto* line = static_cast<const SxfLine*>(i.feature.get());
                // The line from 0 to 10 is mirrored by -1 and moved by 3: it starts at 3 and ends
                // at 3 - 10 = -7.
                EXPECT_NEAR(line->start_x, 3, 1e-9);
                EXPECT_NEAR(line->end_x, -7, 1e-9);
            }
        }
        if (i.assemblyType == 1 && i.kind == "SFIG_LOCATE") mPlaced = static_cast<const SxfFigurePlacement*>(i.feature.get());
    }
    EXPECT_EQ(mLines, 1);
    EXPECT_EQ(mPlaces, 0);
    ASSERT_NE(mPlaced, nullptr);
    EXPECT_EQ(mPlaced->layer, 0);  // layer 0 is placed with number 0
}

// The polygon's stored loop is a square while its property holds a circle, so the segment kinds
// show which of the two was written.
TEST(SxfFillWriters, APolygonWithACompoundCurvePropertyIsWrittenFromItsExactCurves)
{
    Folder folder;
    auto doc = Drawing();
    std::vector<Cgyz> poly = SxfFillPolygon(*doc, {SxfFillLoop(*doc, 0, 0, 10)}, 3, 0);
    // The same 9 is passed to AddObjProperty below, which ties the property to this polygon.
    SetCellU16(&poly[0], 32, 9);
    engine_test::Append(*doc, poly);
    // The property: one curve of a whole circle as two arcs.
    std::vector<uint8_t> value(176, 0);
    Cgyz arcs[4] = {};
    doc->MakeArc(arcs, 5, 5, 5, 0, 180, 0, 0);
    doc->MakeArc(arcs + 2, 5, 5, 5, 180, 360, 0, 0);
    for (Cgyz& c : arcs) {
        // Each arc takes two cells, and the attributes belong in the first. The second is not of
        // arc type and is skipped, as writing there would change its data.
        if (PrimType(&c) != kPrimArc) continue;
        SetCellU8(&c, kCellColor, 1);
        SetCellU8(&c, kCellLineType, 1);
        SetCellU8(&c, kCellWidth, 1);
    }
    StoreI32LE(value.data() + 36, 4);
    StoreI32LE(value.data() + 164, 1);
    // The arc cells follow directly after the 176 bytes at the front of the value.
    value.insert(value.end(), reinterpret_cast<uint8_t*>(arcs), reinterpret_cast<uint8_t*>(arcs) + sizeof arcs);
    ASSERT_GE(doc->AddObjProperty("TOVCAD_SYSTEM_COMPOUND_CURVE", 4, 0, "", value.data(), static_cast<int>(value.size()), 9), 0);
    const ExportRun run = Export(*doc, folder, "cc.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    std::vector<std::string> segments;
    for (const Item& i : run.written.items)
        if (i.assemblyType == 3) segments.push_back(i.kind);
    // Two arcs and no POLYLINE: the circle was used in place of the square.
    EXPECT_EQ(segments, (std::vector<std::string>{"ARC", "ARC"}));
    const auto fills = run.written.All<SxfFillColour>("FILL_AREA_STYLE_COLOUR");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->out_id, SxfFillCurvesOf(run.written)[0]);
}

// Checks the written file and also the drawing itself, whose records the export changes here.
TEST(SxfFillWriters, AMirroredReferenceOfTheDrawingIsReplacedByItsPackagesRecords)
{
    Folder folder;
    auto doc = Drawing();
    Cgyz l{};
    doc->MakeLine(&l, 0, 0, 10, 0, 0, 0);
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "W", {l}));
    const int ref = doc->AddBlockReference("W", 100, 0, 0, -1, 1, 0);
    ASSERT_GE(ref, 0);
    // Layer 5 and group 77 serve as marks by which the replacing line is recognised at the end.
    PrimSetLayer(5, doc->Records() + ref);
    PrimSetGroup(77, doc->Records() + ref);
    // Its package, as the relinking after an open makes it.
    ASSERT_GE(doc->RelinkBlockReference(ref), 0);
    // A second reference to the same block with positive ratios shows that unmirrored ones stay
    // placements.
    const int kept = doc->AddBlockReference("W", 0, 50, 0, 2, 3, 0);
    ASSERT_GE(kept, 0);
    const ExportRun run = Export(*doc, folder, "m.sfc", SxfFillSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    // The mirrored one is a line of the sheet, the other one a placement.
    int sheetLines = 0, places = 0;
    for (const Item& i : run.written.items) {
        if (i.assemblyType != 1) continue;
        if (i.kind == "LINE") {
            ++sheetLines;
            const auto* line = static_cast<const SxfLine*>(i.feature.get());
            EXPECT_NEAR(line->start_x, 100, 1e-6);
            // Mirrored about its base at x = 100, the line's end goes to 100 - 10 = 90.
            EXPECT_NEAR(line->end_x, 90, 1e-6);
        }
        places += i.kind == "SFIG_LOCATE";
    }
    EXPECT_EQ(sheetLines, 1);
    EXPECT_EQ(places, 1);
    int refs = 0, onLayer5 = 0;
    // Steps from record to record by cell count and stops at the used cells' end or at a record of
    // type 255.
    for (int i = 0; i < doc->m_nUsedCells && PrimType(doc->Records() + i) != 255; i += PrimCellCount(doc->Records() + i)) {
        const Cgyz* r = doc->Records() + i;
        refs += PrimType(r) == kPrimBlock;
        onLayer5 += PrimType(r) == kPrimLine && PrimGetLayer(r) == 5 && PrimGetGroup(r) == 77;
    }
    // Of the two references added, the unmirrored one remains in the drawing.
    EXPECT_EQ(refs, 1);
    // The line that took the mirrored one's place has the reference's layer and group.
    EXPECT_EQ(onLayer5, 1);
}

}  // namespace
}  // namespace sxf_export_test
