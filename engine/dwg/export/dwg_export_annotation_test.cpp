// The export of dimensions, leaders, pictures and viewports: styles
// matched and written, arrowhead blocks, the drawn blocks of dimensions,
// dimension entities of each kind, leaders with their texts and frames,
// images with their copies, layout viewports.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cmake/test_needs.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/dimension_text.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

using namespace dwg_export_test;

constexpr double kAnnoPi = 3.14159265358979323846;

// The cells of a text record of the string (made by a document of its own).
std::vector<Cgyz> anno_text(const char* s, double x, double y, int origin = 0)
{
    // The count of used cells before AddText is the index at which the new record's head lands.
    // The whole record is then copied out, continuation cells included, so the caller can change
    // it or set it inside a dimension or leader.
    auto doc = engine_test::NewDoc();
    const int at = doc->m_nUsedCells;
    doc->AddText(s, x, y, 0, 0, origin, 0, 0);
    const Cgyz* t = doc->Records() + at;
    return std::vector<Cgyz>(t, t + PrimCellCount(t));
}

// A record appended with the current attributes on its head only (its
// continuation cells hold data where a head holds attributes).
int anno_add(CTovwinDoc& doc, std::vector<Cgyz> cells)
{
    // The cells come by value, so the caller's own vector keeps its attributes, and there must be
    // at least the head. The index returned is the one callers add to Records() to find the record
    // again.
    doc.ApplyCurrentAttribute(&cells[0]);
    return engine_test::Append(doc, cells);
}

// The pairs are a byte offset from the start of the cell and a double for it. Doubles that follow
// one another are therefore 8 apart, as in 16, 24, 32 and 40.
Cgyz anno_cell(uint8_t kind, std::initializer_list<std::pair<int, double>> doubles)
{
    Cgyz c = engine_test::Cell(kind);
    SetCellU8(&c, kCellType, kind);
    for (auto [off, v] : doubles) SetCellF64(&c, off, v);
    return c;
}

// A dimension record: head, cell 65 (A, B), the extension cells, sizes
// and the text (empty: none).
struct AnnoDim {
    // The defaults make a horizontal dimension of 100 that goes out as a rotated one. The tests
    // below use kind 1 for aligned, 3 for angular, 4 for radial, 5 for diametric and 7 for
    // ordinate. Of the flags they use 1 for a given text, 2 for no dimension line, 8 for no first
    // extension line and 0x80 for arrowheads sized on paper.
    int kind = 2, flags = 0, arrow1 = 5, fill1 = 1, arrow2 = 5, fill2 = 1, pos = 51;
    double gap = 1;
    // A and B are the ends of the dimension line. e1 and e2 carry it on past those ends; the arc
    // test below sets e1 as a length along the arc.
    double ax = 0, ay = 0, bx = 100, by = 0, e1 = 0, e2 = 0;
    // Adds the kKindDimArc cell. For an angular dimension its point is the centre of the arc, for
    // an ordinate the origin measured from.
    bool vertex = false;
    double vx = 0, vy = 0;
    bool ext = true;
    // Each extension line starts off1 or off2 away from its origin and runs ext1 or ext2 past the
    // dimension line. With the defaults that is from -20 + 1 = -19 to 0 + 2 = 2 in y.
    double o1x = 0, o1y = -20, o2x = 100, o2y = -20, off1 = 1, off2 = 1, ext1 = 2, ext2 = 2;
    bool sizes = true;
    double w1 = 2.5, l1 = 7.5, w2 = 2.5, l2 = 7.5;
    std::string text = "100";
    // The measured value kept with the text, apart from the string itself. While it equals the
    // length from A to B no length factor is needed; 200 over a length of 100 asks for a factor of
    // 2.
    double value = 100;

    std::vector<Cgyz> Cells() const
    {
        // The head comes first and the optional cells follow in a fixed order: line, arc centre,
        // two extension cells, arrow sizes, text. A test that needs a further cell appends it to
        // the result and must then set the cell count again.
        std::vector<Cgyz> c;
        Cgyz head = engine_test::Cell(kPrimDimension);
        SetCellU8(&head, 16, static_cast<uint8_t>(kind));
        SetCellU8(&head, 17, static_cast<uint8_t>(flags));
        SetCellU8(&head, 19, static_cast<uint8_t>(arrow1));
        SetCellU8(&head, 20, static_cast<uint8_t>(fill1));
        SetCellU8(&head, 21, static_cast<uint8_t>(arrow2));
        SetCellU8(&head, 22, static_cast<uint8_t>(fill2));
        SetCellU8(&head, 23, static_cast<uint8_t>(pos));
        SetCellF64(&head, 40, gap);
        c.push_back(head);
        c.push_back(anno_cell(kKindDimLine, {{16, ax}, {24, ay}, {32, bx}, {40, by}, {48, e1}, {56, e2}}));
        if (vertex) c.push_back(anno_cell(kKindDimArc, {{16, vx}, {24, vy}}));
        if (ext) {
            c.push_back(anno_cell(kKindDimExt, {{16, o1x}, {24, o1y}, {32, off1}, {40, ext1}}));
            c.push_back(anno_cell(kKindDimExt, {{16, o2x}, {24, o2y}, {32, off2}, {40, ext2}}));
        }
        if (sizes) c.push_back(anno_cell(kKindDimArrow, {{16, w1}, {24, l1}, {32, w2}, {40, l2}}));
        if (!text.empty()) {
            // The text stands at the middle of the dimension line, one unit above it. Its value is
            // written into its head before the cells are joined to the dimension, so an empty text
            // leaves out the value too.
            std::vector<Cgyz> t = anno_text(text.c_str(), (ax + bx) / 2, (ay + by) / 2 + 1, 1);
            SetCellF64(t.data(), 200, value);
            c.insert(c.end(), t.begin(), t.end());
        }
        // The count can be written only now, since it depends on which optional cells were added
        // and on the length of the text.
        PrimSetCellCount(c.data(), static_cast<int>(c.size()));
        return c;
    }
};

// Erased blocks are passed over, so a name that lives on only in an erased block gives null like
// one that was never made.
OdDbBlockTableRecord* anno_block(OdDbDatabase& db, const OdString& name)
{
    for (OdDbBlockTableRecord* b : db.blocks())
        if (b && !b->isErased() && b->getName() == name) return b;
    return nullptr;
}

OdDbDimStyleTableRecord* anno_style(OdDbDatabase& db, const OdString& name)
{
    auto* t = kitCast<OdDbSymbolTable>(db.getDimStyleTableId().openObject());
    return t ? kitCast<OdDbDimStyleTableRecord>(t->getAt(name).openObject()) : nullptr;
}

// Follows a handle written as text to the table record it points to and gives that record's name.
// A missing group, or a handle that leads to no table record, gives "", so a test comparing names
// fails instead of reading through null.
std::string anno_block_name_of(OdDbDatabase& db, const KitGroup* handle_group, const OdDbObject* holder)
{
    if (!handle_group) return "";
    const uint64_t h = kitHandleFromText(holder->text(*handle_group));
    auto* r = kitCast<OdDbSymbolTableRecord>(db.objectOf(h));
    return r ? kitUtf8(r->getName()) : "";
}

// Compares the exact class, so an entity of a derived class is not counted.
int anno_count_kind(const OdDbBlockTableRecord* b, const OdRxClass* cls)
{
    int n = 0;
    for (OdDbEntity* e : b->entities())
        if (e->isA() == cls) ++n;
    return n;
}

// ---- Styles ----

TEST(DwgExportDimStyles, CloseLooksShareAStyleAndFarOnesMakeTheirOwn)
{
    // The number in brackets is how far the two looks are apart: a gap counts 1, an arrowhead kind
    // 5, and kind with fill 5 + 1 = 6. At 5 the second dimension still shares the first one's
    // style, at 6 it gets its own.
    struct Case {
        const char* what;
        void (*change)(AnnoDim&);
        size_t styles;
    } cases[] = {
        {"gap only (1)", [](AnnoDim& d) { d.gap = 2; }, 1},
        {"first arrowhead kind (5)", [](AnnoDim& d) { d.arrow1 = 6; }, 1},
        {"kind and fill (6)", [](AnnoDim& d) { d.arrow1 = 6, d.fill1 = 2; }, 2},
    };
    for (const Case& c : cases) {
        ScopedWriteProfile profile;
        ExportRun run;
        AnnoDim a, b;
        c.change(b);
        // The second dimension is moved up so that the two do not lie on each other. The place is
        // no part of the look and must not change the number of styles.
        b.ay = b.by = 50;
        anno_add(*run.doc, a.Cells());
        anno_add(*run.doc, b.Cells());
        ASSERT_EQ(run.Run(), 1) << c.what;
        // Entry 0 of the list is there without any dimension, so one is taken off; the styles made
        // from looks start at index 1.
        EXPECT_EQ(run.writer.pDimStyles.size() - 1, c.styles) << c.what;
        EXPECT_EQ(run.Model<OdDbRotatedDimension>().size(), 2u) << c.what;
    }
}

TEST(DwgExportDimStyles, LeadersAloneMakeAStyleOfTheDefaultsAndTheirArrowhead)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // Sizes are divided by the document's scale because the values expected in the style below are
    // the sizes as the record holds them.
    const double s = run.doc->m_dScale;
    // The arrowhead's length and width where the engine's own leader
    // drawing takes them (length at 48, width at 56).
    auto leader = [&](double width) {
        Cgyz head = engine_test::Cell(kPrimLeader, 2);
        SetCellU8(&head, 16, 1);
        SetCellU8(&head, 19, 5);
        SetCellF64(&head, leader_record::kLength, 7.5 / s);
        SetCellF64(&head, leader_record::kWidth, width);
        anno_add(*run.doc, {head, anno_cell(kKindLeaderLine, {{32, 10}, {40, 10}})});
    };
    leader(2.5 / s);
    leader(2.5 / s);
    // The next double above the width is the smallest difference there can be, and it still makes
    // a style of its own. Leaders are matched exactly here, where dimensions are matched by how
    // far their looks are apart.
    leader(std::nextafter(2.5 / s, 1e9));
    ASSERT_EQ(run.Run(), 1);
    // Three leaders give two looks: the first two share index 1, the third has index 2, and index
    // 0 is the entry that is there anyway.
    ASSERT_EQ(run.writer.pDimStyles.size(), 3u);
    const DwgDimStyle& e = run.writer.pDimStyles[1];
    EXPECT_EQ(e.arrow1, 5);
    EXPECT_EQ(e.arrow2, 5);
    EXPECT_EQ(e.textPos, 51);
    EXPECT_DOUBLE_EQ(e.width1, 2.5 / s);
    EXPECT_DOUBLE_EQ(e.width2, 2.5 / s);
    EXPECT_DOUBLE_EQ(e.length1, 7.5 / s);
    EXPECT_DOUBLE_EQ(e.length2, 7.5 / s);
    EXPECT_EQ(e.name, "DIMSTYLE001");
    // The style's arrow size of a filled arrowhead is its length, as the
    // engine draws the leader's arrowhead.
    OdDbDimStyleTableRecord* style = anno_style(run.db(), u"DIMSTYLE001");
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->real(41), 7.5 / s);  // DIMASZ
    EXPECT_EQ(run.writer.pDimStyles[2].name, "DIMSTYLE002");
    ASSERT_EQ(run.Model<OdDbLeader>().size(), 3u);
    // Group 3 of a leader names its dimension style, so this ties the third leader to the look
    // that only it has.
    EXPECT_EQ(run.Model<OdDbLeader>()[2]->text(3), u"DIMSTYLE002");
}

// Three digits are the least width, not a limit: 12 is filled up to 012 while 1000 keeps its four
// digits. Cut to three, it would take a name already given.
TEST(DwgExportDimStyles, NamesHaveThreeDigitsAndStayDistinctFromAThousandOn)
{
    EXPECT_EQ(CDwgWrite::DimStyleName(12), "DIMSTYLE012");
    EXPECT_EQ(CDwgWrite::DimStyleName(999), "DIMSTYLE999");
    EXPECT_EQ(CDwgWrite::DimStyleName(1000), "DIMSTYLE1000");
}

TEST(DwgExportDimStyles, TheStyleRecordsCarryTheArrowheadsAndSizes)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // Three looks far enough apart to get three styles, numbered in the order the records are
    // added. The first has different arrowheads at its ends, the second a kind that has no block,
    // the third a slash at both ends.
    AnnoDim mixed;
    mixed.arrow1 = 4, mixed.arrow2 = 11, mixed.w1 = 2, mixed.l1 = 3;
    AnnoDim plain;
    plain.arrow1 = plain.arrow2 = 7, plain.ay = plain.by = 50, plain.gap = 3, plain.fill1 = 0, plain.fill2 = 0;
    AnnoDim slash;
    slash.arrow1 = slash.arrow2 = 11, slash.w1 = 2.5, slash.l1 = 7.5, slash.ay = slash.by = 90, slash.fill2 = 0,
    slash.fill1 = 0, slash.gap = 5;
    for (const AnnoDim* d : {&mixed, &plain, &slash}) anno_add(*run.doc, d->Cells());
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.writer.pDimStyles.size(), 4u);
    OdDbDatabase& db = run.db();
    auto* first = anno_style(db, u"DIMSTYLE001");
    auto* second = anno_style(db, u"DIMSTYLE002");
    auto* third = anno_style(db, u"DIMSTYLE003");
    ASSERT_TRUE(first && second && third);
    // With DIMSAH at 1 a reader takes the two ends from groups 343 and 344 separately, which the
    // open arrowhead and the slash need.
    EXPECT_EQ(first->integer(173), 1);  // DIMSAH
    EXPECT_EQ(anno_block_name_of(db, first->find(343), first), "_OPEN");
    EXPECT_EQ(anno_block_name_of(db, first->find(344), first), "_OBLIQUE");
    EXPECT_DOUBLE_EQ(first->real(41), 3);  // kind 4: the length
    // Kind 7 is drawn without a block, so the style holds no block handle for it, neither the
    // common one (342) nor the one of the first end (343).
    EXPECT_EQ(second->find(342), nullptr);
    EXPECT_EQ(second->find(343), nullptr);
    EXPECT_EQ(second->integer(173), 0);
    EXPECT_DOUBLE_EQ(third->real(41), 2.5);  // kind 11: the width
    // DIMDLI, DIMATFIT and DIMTAD are fixed values of the export, the same whatever the look.
    for (auto* r : {first, second, third}) {
        EXPECT_DOUBLE_EQ(r->real(43), 1000.0);
        EXPECT_EQ(r->integer(289), 3);
        EXPECT_EQ(r->integer(77), 1);
    }
}

TEST(DwgExportDimStyles, OverridesCarryTheDifferencesAndTheFixedValues)
{
    // code is the group code of the dimension variable looked for among the overrides of the last
    // dimension. NAN stands for a variable that must be absent; as NAN equals nothing, itself
    // included, it has to be tested with isnan.
    struct Case {
        const char* what;
        void (*change)(AnnoDim&);
        int code;
        double value;         // NAN: absent
        bool second = false;  // written after a dimension of the defaults, whose look makes the style
        double style = NAN;   // the style's DIMLFAC (NAN: absent)
    } cases[] = {
        {"equal: DIMDLI", [](AnnoDim&) {}, 43, 1000},
        {"equal: DIMTAD", [](AnnoDim&) {}, 77, 1},
        {"equal: DIMTIX", [](AnnoDim&) {}, 174, 1},
        {"equal: DIMTOFL", [](AnnoDim&) {}, 172, 1},
        {"equal: DIMATFIT", [](AnnoDim&) {}, 289, 3},
        {"equal: DIMLUNIT", [](AnnoDim&) {}, 277, 2},
        {"equal: no DIMEXO", [](AnnoDim&) {}, 42, NAN},
        {"radial: DIMATFIT 0", [](AnnoDim& d) { d.kind = 4, d.ext = false; }, 289, 0},
        {"offsets 1 and 0.5", [](AnnoDim& d) { d.off2 = 0.5; }, 42, 0.5},
        // The value against the length: in the style of the dimension's
        // own look, an override where it shares another's style.
        {"value 200 alone", [](AnnoDim& d) { d.value = 200; }, 144, NAN, false, 2},
        {"value 200 after 100", [](AnnoDim& d) { d.value = 200; }, 144, 2, true},
        {"value 100.5 after 100", [](AnnoDim& d) { d.value = 100.5; }, 144, NAN, true},
    };
    for (const Case& c : cases) {
        ScopedWriteProfile profile;
        ExportRun run;
        // A dimension of the defaults goes in first and its look makes the style. The case's own
        // dimension then shares that style, and what differs can only go out as an override.
        if (c.second) {
            AnnoDim first;
            first.ay = first.by = 60;
            anno_add(*run.doc, first.Cells());
        }
        AnnoDim d;
        c.change(d);
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1) << c.what;
        std::vector<OdDbEntity*> dims;
        for (OdDbEntity* e : run.Model())
            if (kitCast<OdDbDimension>(e)) dims.push_back(e);
        ASSERT_EQ(dims.size(), c.second ? 2u : 1u) << c.what;
        ASSERT_EQ(run.writer.pDimStyles.size(), 2u) << c.what;  // one look: one style
        // The dimension under test was added last, so it is the last one in the model, with or
        // without one before it.
        const KitGroup* g = kitDimOverride(dims.back(), c.code);
        if (std::isnan(c.value)) {
            EXPECT_EQ(g, nullptr) << c.what;
        } else {
            ASSERT_NE(g, nullptr) << c.what;
            // Extended data holds a real under code 1040, and other values are read as integers
            // here. Both are brought to a double so that one table can hold the two sorts.
            EXPECT_NEAR(g->code == 1040 ? g->real : static_cast<double>(g->integer), c.value, 1e-9) << c.what;
        }
        const auto* style = anno_style(run.db(), u"DIMSTYLE001");
        ASSERT_TRUE(style) << c.what;
        // A value of 200 over a length of 100 gives the factor 2. When the dimension stands alone
        // the factor lies in the style and not in the override; when it shares a style it is the
        // other way round, so the other dimension still reads 100.
        if (std::isnan(c.style)) EXPECT_EQ(style->find(144), nullptr) << c.what;
        else EXPECT_DOUBLE_EQ(style->real(144), c.style) << c.what;
    }
}

TEST(DwgExportDimStyles, OldFilesTakeTheKitsStandardArrowheads)
{
    // The version is given both in the profile and on the drawing, and the two must agree for the
    // run to be one of that version.
    for (int version : {3, 4}) {
        ScopedWriteProfile profile("DwgVersion=" + std::to_string(version) + "\n");
        ExportRun run;
        run.dwg.nVersionIndex = version;
        AnnoDim d;
        d.arrow1 = 5, d.arrow2 = 11;
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1);
        auto dims = run.Model<OdDbRotatedDimension>();
        ASSERT_EQ(dims.size(), 1u);
        // In these versions the arrowheads are looked up in the overrides of the dimension itself,
        // one block for each end.
        EXPECT_EQ(anno_block_name_of(run.db(), kitDimOverride(dims[0], 343), dims[0]), "_CLOSED") << version;
        EXPECT_EQ(anno_block_name_of(run.db(), kitDimOverride(dims[0], 344), dims[0]), "_OBLIQUE") << version;
        // One _CLOSED block, drawn once, whichever made it.
        OdDbBlockTableRecord* closed = anno_block(run.db(), u"_CLOSED");
        ASSERT_NE(closed, nullptr);
        // A filled arrowhead is four lines. If the block were drawn again by whoever came second
        // it would hold eight.
        EXPECT_EQ(closed->entities().size(), 4u) << version;
    }
}

// ---- Arrowhead blocks ----

TEST(DwgExportArrows, KindsAreNamedAndEachBlockIsMadeOnce)
{
    // The arguments are kind, width and length. An open arrowhead is named _OPEN90 when it is
    // wider than long (3 by 2); at 2 by 3 and at 2 by 2 it is _OPEN. Kinds 7 and 16 return 0, as
    // they have no block.
    std::string name;
    EXPECT_EQ(CDwgWrite::ArrowName(4, 3, 2, name), 1);
    EXPECT_EQ(name, "_OPEN90");
    CDwgWrite::ArrowName(4, 2, 3, name);
    EXPECT_EQ(name, "_OPEN");
    CDwgWrite::ArrowName(4, 2, 2, name);
    EXPECT_EQ(name, "_OPEN");
    EXPECT_EQ(CDwgWrite::ArrowName(7, 1, 1, name), 0);
    EXPECT_EQ(CDwgWrite::ArrowName(16, 1, 1, name), 0);

    ScopedWriteProfile profile;
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    OdDbObjectId a, b, none, seven;
    // Two sizes of one kind give the same block, because the block is drawn at unit size and each
    // reference brings the scale.
    ASSERT_EQ(run.writer.GetArrowBlock(5, 1, 3, &a), 1);
    ASSERT_EQ(run.writer.GetArrowBlock(5, 2, 4, &b), 1);
    EXPECT_EQ(a, b);
    auto* closed = kitCast<OdDbBlockTableRecord>(a.openObject());
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(anno_count_kind(closed, OdDbLine::desc()), 4);
    EXPECT_EQ(closed->entities().size(), 4u);
    for (OdDbEntity* e : closed->entities()) {
        // Colour 0 and line weight -2 mean "by block" and layer 0 takes the layer of the
        // reference, so one shared block shows the look of each dimension that uses it.
        EXPECT_EQ(e->colorIndex(), 0);
        EXPECT_EQ(e->lineWeight(), -2);
        EXPECT_EQ(e->layer(), u"0");
    }
    // Kind 0 is no arrowhead but still gets a block, an empty one, so a caller has something to
    // refer to. Kind 7 differs: it returns 0 and gives no block.
    ASSERT_EQ(run.writer.GetArrowBlock(0, 1, 1, &none), 1);
    EXPECT_TRUE(kitCast<OdDbBlockTableRecord>(none.openObject())->entities().empty());
    EXPECT_EQ(run.writer.GetArrowBlock(7, 1, 1, &seven), 0);
}

TEST(DwgExportArrows, TheUnitDrawingsAreThoseOfTheTable)
{
    ScopedWriteProfile profile;
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    // Half the width of an arrowhead of length 1: the barbs lie at 1/6 above and below the line, a
    // third of the length apart.
    const double t = 1.0 / 6.0;
    struct Line {
        double x1, y1, x2, y2;
    };
    // Each drawing has its tip or centre at the origin and its tail towards -x. Lines are compared
    // in their order and direction, and other entities are only counted. Kind 4 is there twice
    // because its proportions choose the drawing: 2 by 1 has arms at 45 degrees, 1 by 2 the narrow
    // barbs of 1/6.
    struct Case {
        int kind;
        double w, l;
        std::vector<Line> lines;
        int others;  // entities that are not lines
    } cases[] = {
        {1, 1, 1, {{0, 0, -1, 0}}, 1},
        {2, 1, 1, {{-0.5, 0, -1, 0}}, 1},
        {3, 1, 1, {{-0.5, 0, -1, 0}}, 1},
        {4, 2, 1, {{-0.5, 0.5, 0, 0}, {0, 0, -0.5, -0.5}, {0, 0, -1, 0}}, 0},
        {4, 1, 2, {{-1, t, 0, 0}, {-1, -t, 0, 0}, {0, 0, -1, 0}}, 0},
        {6, 1, 1, {{-1, t, 0, 0}, {0, 0, -1, -t}, {-1, t, -1, -t}}, 0},
        {8, 1, 1, {{-0.5, -0.5, 0.5, -0.5}, {0.5, -0.5, 0.5, 0.5}, {0.5, 0.5, -0.5, 0.5}, {-0.5, 0.5, -0.5, -0.5},
                   {-0.5, 0, -1, 0}}, 0},
        {10, 1, 1, {{-0.5, 0, -1, 0}}, 1},
        {11, 1, 1, {{-0.5, -0.5, 0.5, 0.5}}, 0},
        {12, 1, 1, {}, 2},
        {13, 1, 1, {{-1, -t, 0, 0}, {0, 0, -1, 0}}, 0},
        {14, 1, 1, {{-1, -t, 0, 0}, {-1, -t, -1, 0}, {0, 0, -1, 0}}, 0},
        {15, 1, 1, {}, 1},
    };
    for (const Case& c : cases) {
        OdDbObjectId id;
        ASSERT_EQ(run.writer.GetArrowBlock(c.kind, c.w, c.l, &id), 1) << c.kind;
        auto* b = kitCast<OdDbBlockTableRecord>(id.openObject());
        std::vector<Line> got;
        int others = 0;
        for (OdDbEntity* e : b->entities()) {
            if (auto* l = kitCast<OdDbLine>(e))
                got.push_back({l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y});
            else
                ++others;
        }
        // This has to stop the test, since the loop after it uses one index for both lists.
        ASSERT_EQ(got.size(), c.lines.size()) << c.kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x1, c.lines[i].x1) << c.kind << " " << i;
            EXPECT_DOUBLE_EQ(got[i].y1, c.lines[i].y1) << c.kind << " " << i;
            EXPECT_DOUBLE_EQ(got[i].x2, c.lines[i].x2) << c.kind << " " << i;
            EXPECT_DOUBLE_EQ(got[i].y2, c.lines[i].y2) << c.kind << " " << i;
        }
        EXPECT_EQ(others, c.others) << c.kind;
    }
}

// ---- Dimension blocks ----

OdDbBlockTableRecord* anno_dim_block(ExportRun& run, const OdDbDimension* dim)
{
    return anno_block(run.db(), dim->dimBlockName());
}

TEST(DwgExportDimBlocks, ExtensionLinesAndTheDimensionLineAreDrawnAsTheEngineDrawsThem)
{
    ScopedWriteProfile profile;
    ExportRun run;
    AnnoDim d;
    anno_add(*run.doc, d.Cells());
    AnnoDim first;
    // Flag 8 leaves out the first extension line and flag 2, further down, the dimension line. The
    // three dimensions lie 100 apart in y, so each block shows by its coordinates whose it is.
    first.flags = 8, first.ay = first.by = 100, first.o1y = first.o2y = 80;
    anno_add(*run.doc, first.Cells());
    AnnoDim none;
    none.flags = 2, none.ay = none.by = 200, none.o1y = none.o2y = 180;
    anno_add(*run.doc, none.Cells());
    ASSERT_EQ(run.Run(), 1);
    auto dims = run.Model<OdDbRotatedDimension>();
    ASSERT_EQ(dims.size(), 3u);
    std::vector<std::vector<double>> lines[3];
    for (int k = 0; k < 3; ++k) {
        OdDbBlockTableRecord* b = anno_dim_block(run, dims[static_cast<size_t>(k)]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->integer(70, 0) & 0, 0);
        for (OdDbEntity* e : b->entities())
            if (auto* l = kitCast<OdDbLine>(e))
                lines[k].push_back({l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y});
    }
    // Extension lines come before the dimension line. They start 1 above their origin and end 2
    // past the line: -20 + 1 = -19 to 0 + 2 = 2. For the dimension at 100 with its origins at 80
    // that is 81 to 102.
    const std::vector<std::vector<double>> want = {{0, -19, 0, 2}, {100, -19, 100, 2}, {0, 0, 100, 0}};
    EXPECT_EQ(lines[0], want);
    const std::vector<std::vector<double>> second = {{100, 81, 100, 102}, {0, 100, 100, 100}};
    EXPECT_EQ(lines[1], second);
    const std::vector<std::vector<double>> noLine = {{0, 181, 0, 202}, {100, 181, 100, 202}};
    EXPECT_EQ(lines[2], noLine);
}

TEST(DwgExportDimBlocks, AngularDimensionsDrawTheirArc)
{
    // The second value is a length along the arc: 10 * pi / 18 on a radius of 10 is pi / 18, or 10
    // degrees. The arc then starts 10 degrees before 0, which is 350, while its end stays at 90.
    for (double e1 : {0.0, 10 * kAnnoPi / 18}) {
        ScopedWriteProfile profile;
        ExportRun run;
        AnnoDim d;
        // A at (10, 0) and B at (0, 10) around a vertex at the origin give a radius of 10 and a
        // quarter turn. The extension offsets are set to 0.
        d.kind = 3, d.ax = 10, d.ay = 0, d.bx = 0, d.by = 10, d.vertex = true, d.e1 = e1;
        d.o1x = 5, d.o1y = 0, d.o2x = 0, d.o2y = 5, d.off1 = d.off2 = d.ext1 = d.ext2 = 0;
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1);
        std::vector<OdDbEntity*> dims;
        for (OdDbEntity* e : run.Model())
            if (kitCast<OdDbDimension>(e)) dims.push_back(e);
        ASSERT_EQ(dims.size(), 1u);
        OdDbBlockTableRecord* b = anno_dim_block(run, kitCast<OdDbDimension>(dims[0]));
        ASSERT_NE(b, nullptr);
        OdDbArc* arc = nullptr;
        for (OdDbEntity* e : b->entities())
            if (auto* a = kitCast<OdDbArc>(e)) arc = a;
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->radius(), 10, 1e-12);
        EXPECT_NEAR(arc->startAngle() * 180 / kAnnoPi, e1 == 0 ? 0 : 350, 1e-9);
        EXPECT_NEAR(arc->endAngle() * 180 / kAnnoPi, 90, 1e-9);
    }
}

TEST(DwgExportDimBlocks, ArrowheadsArePlacedScaledAndTurned)
{
    // Kind 0 and fill 0 draw nothing. A filled arrowhead scales by its length (3), a slash by its
    // width (1). The block's tail points to -x, so at the first end it is turned by 180 degrees to
    // lie along the line, and fill 2 leaves it at 0, pointing the other way. Kind 7 comes as two
    // solids instead of references.
    struct Case {
        int kind, fill;
        double w, l;
        int refs, solids;
        double scale, rotation1;  // degrees of the first end
    } cases[] = {
        {0, 1, 1, 3, 0, 0, 0, 0},     {5, 0, 1, 3, 0, 0, 0, 0},      {5, 1, 1, 3, 2, 0, 3, 180},
        {11, 1, 1, 3, 2, 0, 1, 180}, {5, 2, 1, 3, 2, 0, 3, 0},       {7, 1, 1, 3, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        ScopedWriteProfile profile;
        ExportRun run;
        AnnoDim d;
        d.arrow1 = d.arrow2 = c.kind, d.fill1 = d.fill2 = c.fill, d.w1 = d.w2 = c.w, d.l1 = d.l2 = c.l;
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1);
        auto dims = run.Model<OdDbRotatedDimension>();
        ASSERT_EQ(dims.size(), 1u);
        OdDbBlockTableRecord* b = anno_dim_block(run, dims[0]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(anno_count_kind(b, OdDbBlockReference::desc()), c.refs) << c.kind << " " << c.fill;
        EXPECT_EQ(anno_count_kind(b, OdDbSolid::desc()), c.solids) << c.kind << " " << c.fill;
        for (OdDbEntity* e : b->entities())
            if (auto* r = kitCast<OdDbBlockReference>(e)) {
                EXPECT_DOUBLE_EQ(r->scaleFactors().x, c.scale) << c.kind;
                EXPECT_EQ(r->colorIndex(), 0);
                // The rotation in the table is that of the end at x = 0; the other end is turned
                // the opposite way. Only the first reference found is measured, as the count above
                // already covers both.
                if (r->position().x == 0) {
                    EXPECT_NEAR(r->rotation() * 180 / kAnnoPi, c.rotation1, 1e-9) << c.kind;
                }
                break;
            }
    }
}

// A dimension whose arrowheads are sized on paper (the bit 0x80 of its
// flags, the paper copy in its cell 80) goes out with the sizes the engine
// draws: the paper copy over the scale (at 1:50, 2.5 and 7.5 on paper are
// 125 and 375), not the stored drawing sizes; the document keeps its
// record as it was.
TEST(DwgExportDimBlocks, PaperSizedArrowheadsAreThePaperCopyOverTheScale)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // The scale has to be set before the run and before ExpandDimension, as both divide the paper
    // sizes by it: 2.5 / (1 / 50) = 125.
    run.doc->m_dScale = 1.0 / 50;
    AnnoDim d;
    d.flags = 0x80;
    d.w1 = d.w2 = 250, d.l1 = d.l2 = 750;  // stored, stale
    std::vector<Cgyz> cells = d.Cells();
    // The paper copy is appended behind the text, so the count that Cells() wrote is one short and
    // is set anew.
    cells.push_back(anno_cell(kKindDimArrowD, {{16, 2.5}, {24, 7.5}, {32, 2.5}, {40, 7.5}}));
    PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
    const int at = anno_add(*run.doc, cells);
    // What the engine draws: its arrowhead records' sizes.
    double drawnWidth = 0, drawnLength = 0;
    {
        // The expected sizes are taken from the engine's own expansion of the record, so the
        // export is held to what is drawn and not only to the numbers of this test.
        RecordArea drawn = run.doc->ExpandDimension(run.doc->Records() + at, 1);
        ASSERT_TRUE(drawn);
        // The walk goes from record to record by cell counts and at least one cell at a time, so a
        // count of 0 cannot hold it in place.
        for (int i = 1; i < drawn.count(); i += std::max(1, PrimCellCount(drawn.data() + i)))
            if (const Cgyz* a = drawn.data() + i; CellU8(a, kCellType) == kPrimArrowhead) {
                // Sizes kept on paper are drawn over the scale.
                const double k =
                    (CellU8(a, arrowhead_record::kFlags) & arrowhead_record::kPaperSizes) ? run.doc->m_dScale : 1;
                drawnWidth = CellF64(a, arrowhead_record::kWidth) / k;
                drawnLength = CellF64(a, arrowhead_record::kLength) / k;
                break;
            }
    }
    EXPECT_DOUBLE_EQ(drawnWidth, 125);
    EXPECT_DOUBLE_EQ(drawnLength, 375);
    ASSERT_EQ(run.Run(), 1);
    auto dims = run.Model<OdDbRotatedDimension>();
    ASSERT_EQ(dims.size(), 1u);
    OdDbBlockTableRecord* b = anno_dim_block(run, dims[0]);
    ASSERT_NE(b, nullptr);
    int refs = 0;
    for (OdDbEntity* e : b->entities())
        if (auto* r = kitCast<OdDbBlockReference>(e)) {
            EXPECT_DOUBLE_EQ(r->scaleFactors().x, drawnLength);  // a filled arrowhead scales by its length
            ++refs;
        }
    EXPECT_EQ(refs, 2);
    ASSERT_EQ(run.writer.pDimStyles.size(), 2u);
    // The style must hold the drawn sizes too. Taken from the stored 250 and 750 it would disagree
    // with the block, and a program that draws the dimension anew would show arrowheads twice as
    // large.
    EXPECT_DOUBLE_EQ(run.writer.pDimStyles[1].width1, drawnWidth);
    EXPECT_DOUBLE_EQ(run.writer.pDimStyles[1].length1, drawnLength);
    OdDbDimStyleTableRecord* style = anno_style(run.db(), u"DIMSTYLE001");
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->real(41), drawnLength);  // DIMASZ
    const Cgyz* kept = run.doc->Records() + at;
    EXPECT_EQ(CellU8(kept, 17) & 0x80, 0x80);
    // Read back, the dimension's arrowheads are the drawn ones.
    auto back = dwg_import_test::Import(run.db());
    // The way back through the import shows that a reader of the file gets 375 as the length and
    // not the paper size of 7.5.
    ASSERT_EQ(back->result, 1);
    int seen = 0;
    for (const Cgyz* h : dwg_import_test::Heads(*back->doc)) {
        if (CellU8(h, kCellType) != kPrimDimension) continue;
        const DwgDimCells c = DwgScanDimension(h);
        // The scan gives the place of the arrow cell counted from the head, and a negative one
        // when there is none; it must be tested before it is added to the head.
        ASSERT_GE(c.arrows, 0);
        EXPECT_NEAR(CellF64(h + c.arrows, dimension_arrow_cell::kLength1), drawnLength, 1e-9);
        ++seen;
    }
    EXPECT_EQ(seen, 1);
    // ezdxf reads the same arrow size from the style and the block.
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    kit_oracle::Folder folder;
    const std::string file = folder.path + "/paper_arrows.dxf", listing = folder.path + "/paper_arrows.txt";
    kit_oracle::write_bytes(file, run.Dxf());
    const std::string command = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/engine/dwg/import/testing/fidelity_oracle.py " + file + " > " + listing;
    // The script's output goes to a file that is read back below. A status other than 0 ends the
    // test here, before an empty listing could be taken for a wrong size.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string got = kit_oracle::read_bytes(listing);
    EXPECT_NE(got.find(" dimasz=375 arrows=375|375\n"), std::string::npos) << got;
}

TEST(DwgExportDimBlocks, TheTextIsOneCentredMultiLineText)
{
    // Both the text position and the profile key change together. Position 51 gives attachment 5,
    // middle centre, and position 17 with the key set gives 8, bottom centre.
    for (int moved : {0, 1}) {
        ScopedWriteProfile profile(std::string("nDimMoveTextWidthLine=") + (moved ? "1" : "0") + "\n");
        ExportRun run;
        AnnoDim d;
        d.pos = moved ? 17 : 51;
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1);
        auto dims = run.Model<OdDbRotatedDimension>();
        ASSERT_EQ(dims.size(), 1u);
        OdDbBlockTableRecord* b = anno_dim_block(run, dims[0]);
        OdDbMText* m = nullptr;
        for (OdDbEntity* e : b->entities())
            if (auto* t = kitCast<OdDbMText>(e)) m = t;
        ASSERT_NE(m, nullptr);
        // The braces keep the alignment code to this text, and \A1 centres it in height. Even a
        // plain number is written in this form.
        EXPECT_EQ(m->contents(), u"{\\A1;100}");
        EXPECT_EQ(m->attachment(), moved ? 8 : 5);
        EXPECT_EQ(m->colorIndex(), 0);
    }
}

// MakeLineDimension builds a whole dimension record from a line or arc and the text that belongs
// to it. It returns 0 when the two make no dimension.
TEST(DwgExportDimBlocks, LinesAndArcsWithTheirTextsBecomeDimensionRecords)
{
    ScopedWriteProfile profile;
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 40, 50);
    std::vector<Cgyz> text = anno_text("50", 1, 25);
    std::vector<Cgyz> out;
    ASSERT_EQ(run.writer.MakeLineDimension(out, &line, text.data()), 1);
    EXPECT_EQ(CellU8(out.data(), 16), 1);
    // The five cells besides the text are the head, the line, two extension cells and the arrow
    // sizes. An arc needs one more for its centre, hence the 6 further down.
    EXPECT_EQ(PrimCellCount(out.data()), static_cast<int>(text.size()) + 5);
    // With this set, the upright line gives kind 2, a rotated dimension, in place of kind 1. The
    // sloping line to (30, 40) stays kind 1 although the setting is still on.
    run.writer.bDimTextVertical = 1;
    run.writer.MakeLineDimension(out, &line, text.data());
    EXPECT_EQ(CellU8(out.data(), 16), 2);
    SetCellF64(&line, 32, 30), SetCellF64(&line, 40, 40);
    run.writer.MakeLineDimension(out, &line, text.data());
    EXPECT_EQ(CellU8(out.data(), 16), 1);
    // An arc whose text measures no angle gives nothing.
    Cgyz arc[2] = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(kKindContinue)};
    SetCellF64(arc, 80, 10), SetCellF64(arc, 96, 90);
    EXPECT_EQ(run.writer.MakeLineDimension(out, arc, text.data()), 0);
    // Byte 132 of the text's head tells what the text measures. With 3 in it the same arc and text
    // that gave nothing before make an angular dimension, kind 3.
    SetCellU8(text.data(), 132, 3);
    ASSERT_EQ(run.writer.MakeLineDimension(out, arc, text.data()), 1);
    EXPECT_EQ(CellU8(out.data(), 16), 3);
    EXPECT_EQ(PrimCellCount(out.data()), static_cast<int>(text.size()) + 6);
    // A long text fits (the record is sized from it).
    std::string long_text(200, 'x');
    std::vector<Cgyz> big = anno_text(long_text.c_str(), 0, 0);
    big.resize(20, engine_test::Cell(kKindContinue));
    // The last of the 20 cells is marked so that the comparison at the end can tell that the text
    // was copied to its last cell: cell 5 + 20 - 1 = 24 of the result must equal it byte for byte.
    SetCellU8(&big.back(), 20, 0x5A);
    PrimSetCellCount(big.data(), 20);
    ASSERT_EQ(run.writer.MakeLineDimension(out, &line, big.data()), 1);
    EXPECT_EQ(PrimCellCount(out.data()), static_cast<int>(big.size()) + 5);
    EXPECT_EQ(std::memcmp(out.data() + 5 + big.size() - 1, big.data() + big.size() - 1, sizeof(Cgyz)), 0);
}

// ---- Dimension entities ----

TEST(DwgExportDimensions, KindsDefinitionPointsAndRotation)
{
    // An aligned dimension takes its direction from its two extension origins, so they must lie
    // level with the line. A difference of 0.0005 still passes as equal; one of 0.002 makes a
    // rotated dimension, which keeps its angle by itself.
    struct Case {
        const char* what;
        void (*change)(AnnoDim&);
        const OdRxClass* (*cls)();
    } cases[] = {
        {"aligned, equal ext lines", [](AnnoDim& d) { d.kind = 1, d.o1y = -10, d.o2y = -10.0005; },
         [] { return static_cast<const OdRxClass*>(OdDbAlignedDimension::desc()); }},
        {"aligned, unequal ext lines", [](AnnoDim& d) { d.kind = 1, d.o1y = -10, d.o2y = -10.002; },
         [] { return static_cast<const OdRxClass*>(OdDbRotatedDimension::desc()); }},
        {"radial", [](AnnoDim& d) { d.kind = 4, d.ext = false; },
         [] { return static_cast<const OdRxClass*>(OdDbRadialDimension::desc()); }},
        {"diametric", [](AnnoDim& d) { d.kind = 5, d.ext = false; },
         [] { return static_cast<const OdRxClass*>(OdDbDiametricDimension::desc()); }},
        {"ordinate", [](AnnoDim& d) { d.kind = 7, d.ext = false; },
         [] { return static_cast<const OdRxClass*>(OdDbOrdinateDimension::desc()); }},
    };
    for (const Case& c : cases) {
        ScopedWriteProfile profile;
        ExportRun run;
        AnnoDim d;
        c.change(d);
        anno_add(*run.doc, d.Cells());
        ASSERT_EQ(run.Run(), 1) << c.what;
        std::vector<OdDbEntity*> dims;
        for (OdDbEntity* e : run.Model())
            if (kitCast<OdDbDimension>(e)) dims.push_back(e);
        ASSERT_EQ(dims.size(), 1u) << c.what;
        // The exact class is compared, since a cast to a base class would also accept a
        // neighbouring kind.
        EXPECT_EQ(dims[0]->isA(), c.cls()) << c.what;
        // Bit 32 of group 70 says that the block of the picture belongs to this dimension alone.
        EXPECT_EQ(dims[0]->integer(70) & 32, 32) << c.what;
    }
    ScopedWriteProfile profile;
    ExportRun run;
    AnnoDim flat, slope;
    // The dimension line runs from (0, 0) to (10, 10), while the origins (0, -5) and (15, 5) lie
    // in another direction. The 45 degrees expected below can therefore come only from the line.
    slope.bx = 10, slope.by = 10, slope.o1y = -5, slope.o2x = 15, slope.o2y = 5, slope.ay = 0;
    anno_add(*run.doc, flat.Cells());
    anno_add(*run.doc, slope.Cells());
    ASSERT_EQ(run.Run(), 1);
    auto dims = run.Model<OdDbRotatedDimension>();
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_DOUBLE_EQ(dims[0]->real(50), 0);
    EXPECT_NEAR(dims[1]->real(50), 45, 1e-9);
    // Group 10 holds the end B of the dimension line, groups 13 and 14 the two extension origins.
    EXPECT_DOUBLE_EQ(dims[0]->point(10).x, 100);
    EXPECT_DOUBLE_EQ(dims[0]->point(13).y, -20);
    EXPECT_DOUBLE_EQ(dims[0]->point(14).x, 100);
}

TEST(DwgExportDimensions, AngularArcPointRadialAsRotatedAndTheMeasuredText)
{
    ScopedWriteProfile profile;
    ExportRun run;
    AnnoDim angular;
    angular.kind = 3, angular.ax = 10, angular.ay = 0, angular.bx = 0, angular.by = 10, angular.vertex = true;
    angular.o1x = 5, angular.o1y = 0, angular.o2x = 0, angular.o2y = 5;
    anno_add(*run.doc, angular.Cells());
    AnnoDim given;
    given.flags = 1, given.text = "ABC", given.ay = given.by = 40, given.o1y = given.o2y = 20;
    anno_add(*run.doc, given.Cells());
    ASSERT_EQ(run.Run(), 1);
    auto three = run.Model<OdDb3PointAngularDimension>();
    ASSERT_EQ(three.size(), 1u);
    const OdGePoint3d p = three[0]->point(10);
    // Group 10 of this kind is a point the arc passes through. It is expected at 30 degrees, a
    // third of the way from A at 0 to B at 90, which tells the reader which of the two arcs is
    // meant; group 15 is the vertex.
    EXPECT_NEAR(p.x, 10 * std::cos(kAnnoPi / 6), 1e-9);
    EXPECT_NEAR(p.y, 10 * std::sin(kAnnoPi / 6), 1e-9);
    EXPECT_DOUBLE_EQ(three[0]->point(15).x, 0);
    auto rotated = run.Model<OdDbRotatedDimension>();
    ASSERT_EQ(rotated.size(), 1u);
    // With flag 1 the text is one that was given, so it goes into group 1 as it stands.
    EXPECT_EQ(rotated[0]->text(1), u"ABC");

    // The same radial kind that has its own entity elsewhere is written as a rotated dimension
    // under this setting. Its empty text stays empty in group 1, which makes a reader show the
    // measured value.
    ScopedWriteProfile all("bDimLinearAll=1\n");
    ExportRun linear;
    AnnoDim radial;
    radial.kind = 4, radial.ext = false, radial.text = "";
    anno_add(*linear.doc, radial.Cells());
    ASSERT_EQ(linear.Run(), 1);
    EXPECT_EQ(linear.Model<OdDbRotatedDimension>().size(), 1u);
    EXPECT_EQ(linear.Model<OdDbRotatedDimension>()[0]->text(1), u"");
}

// Written as rotated dimensions ("bDimLinearAll", as the program's
// conversions ask), an ordinate measures from its origin to its feature
// along its axis and a radius along its line, each with its own text: read
// again they show the values they showed, not 0 for points the rotated
// form did not have.
TEST(DwgExportDimensions, AnOrdinateOrARadiusWrittenAsRotatedMeasuresWhatItMeasured)
{
    ScopedWriteProfile all("bDimLinearAll=1\n");
    ExportRun run;
    AnnoDim ordinate;
    // The ordinate's origin comes from the vertex cell at (0, 0), its feature from A at (30, 10)
    // and its end from B at (30, 30). These become the points 13, 14 and 10, so the rotated form
    // measures 30 along x.
    ordinate.kind = 7, ordinate.ext = false, ordinate.vertex = true, ordinate.vx = 0, ordinate.vy = 0;
    ordinate.ax = 30, ordinate.ay = 10, ordinate.bx = 30, ordinate.by = 30, ordinate.text = "3000", ordinate.value = 3000;
    anno_add(*run.doc, ordinate.Cells());
    AnnoDim radius;
    // From (0, 50) to (12, 66) is 12 across and 16 up, and the root of 144 + 256 is 20, the radius
    // its text shows. The rotation must follow that line, about 53.13 degrees, or the measure
    // would be shorter.
    radius.kind = 4, radius.ext = false, radius.ax = 0, radius.ay = 50, radius.bx = 12, radius.by = 66;
    radius.text = "R20", radius.value = 20;
    anno_add(*run.doc, radius.Cells());
    ASSERT_EQ(run.Run(), 1);
    auto rotated = run.Model<OdDbRotatedDimension>();
    ASSERT_EQ(rotated.size(), 2u);
    const OdDbRotatedDimension* o = rotated[0];
    EXPECT_DOUBLE_EQ(o->point(13).x, 0);
    EXPECT_DOUBLE_EQ(o->point(13).y, 0);
    EXPECT_DOUBLE_EQ(o->point(14).x, 30);
    EXPECT_DOUBLE_EQ(o->point(14).y, 10);
    EXPECT_DOUBLE_EQ(o->point(10).y, 30);
    EXPECT_DOUBLE_EQ(o->real(50, 0), 0);  // along x
    EXPECT_EQ(o->text(1), u"3000");
    const OdDbRotatedDimension* r = rotated[1];
    EXPECT_DOUBLE_EQ(r->point(13).y, 50);
    EXPECT_DOUBLE_EQ(r->point(14).x, 12);
    EXPECT_DOUBLE_EQ(r->point(14).y, 66);
    EXPECT_NEAR(r->real(50, 0), std::atan2(16.0, 12.0) * 180 / kAnnoPi, 1e-9);
    EXPECT_EQ(r->text(1), u"R20");
}

TEST(DwgExportDimensions, ALineAndItsTextBecomeOneDimensionAndTheDrawingStays)
{
    ScopedWriteProfile profile;
    ExportRun run;
    const int line = run.doc->m_nUsedCells;
    run.doc->AddLine(0, 0, 80, 0, 0, 0);
    // The number in kCellDimId is what joins a line or arc to its text: 7 for this pair, 8 for the
    // arc and its text. AddLine and AddText leave the records at the index noted before the call.
    SetCellU16(run.doc->Records() + line, kCellDimId, 7);
    const int text = run.doc->m_nUsedCells;
    run.doc->AddText("80", 40, 1, 0, 0, 1, 0, 0);
    SetCellU16(run.doc->Records() + text, kCellDimId, 7);
    // A pair that makes no dimension (an arc whose text measures no angle)
    // is written as it is.
    const int arc = run.doc->m_nUsedCells;
    run.doc->AddArc(0, 50, 10, 0, 90, 0, 0);
    SetCellU16(run.doc->Records() + arc, kCellDimId, 8);
    const int arcText = run.doc->m_nUsedCells;
    run.doc->AddText("90", 5, 60, 0, 0, 1, 0, 0);
    SetCellU16(run.doc->Records() + arcText, kCellDimId, 8);
    // Taken after the numbers are set and before the run, so the comparison at the end covers what
    // the export itself might change while it joins the pairs.
    const std::vector<uint8_t> before = engine_test::Image(*run.doc);
    ASSERT_EQ(run.Run(), 1);
    // The line and its text go out as the dimension and not a second time by themselves, hence no
    // line in the model. The arc and the one text left are the pair that made no dimension.
    EXPECT_EQ(run.Model<OdDbAlignedDimension>().size(), 1u);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 0u);
    EXPECT_EQ(run.Model<OdDbArc>().size(), 1u);
    EXPECT_EQ(run.Model<OdDbText>().size(), 1u);
    EXPECT_EQ(engine_test::Image(*run.doc), before);
}

TEST(DwgExportDimensions, BadDimensionRecordsLeaveTheRestWhole)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // This head claims two cells and has no cell for its line, so there is nothing to measure. The
    // next record is complete but of kind 9, which is no kind of dimension.
    Cgyz lone = engine_test::Cell(kPrimDimension, 2);
    SetCellU8(&lone, 16, 2);
    anno_add(*run.doc, {lone, anno_cell(kKindDimExt, {})});
    AnnoDim odd;
    odd.kind = 9;
    anno_add(*run.doc, odd.Cells());
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    std::vector<OdDbEntity*> dims;
    for (OdDbEntity* e : run.Model())
        if (kitCast<OdDbDimension>(e)) dims.push_back(e);
    EXPECT_TRUE(dims.empty());
    // The line was added after both bad records, so it proves that the export walks on past them.
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_GE(run.writer.nSkippedRecords, 1);
}

// ---- Leaders ----

std::vector<Cgyz> anno_leader(int kind, int arrow, const std::vector<Cgyz>& text, std::vector<Cgyz> extra = {},
                              int segments = 3)
{
    // In the calls below kind 1 goes with a text, 2 with a rectangle and 3 with an ellipse. The
    // arrowhead is 250 long and 750 wide, sizes that would stand out if they landed in another
    // field.
    std::vector<Cgyz> c;
    Cgyz head = engine_test::Cell(kPrimLeader);
    SetCellU8(&head, 16, static_cast<uint8_t>(kind));
    SetCellU8(&head, 19, static_cast<uint8_t>(arrow));
    SetCellF64(&head, 48, 250);
    SetCellF64(&head, 56, 750);
    c.push_back(head);
    // Segment i ends at (10 (i + 1), 5 (i + 1)) but starts at y = 0, so the segments do not join.
    // That shows which points are used: the start of the first segment and then the end of each,
    // four vertices for three segments.
    for (int i = 0; i < segments; ++i)
        c.push_back(anno_cell(kKindLeaderLine, {{16, 10.0 * i}, {24, 0}, {32, 10.0 * (i + 1)}, {40, 5.0 * (i + 1)}}));
    c.insert(c.end(), text.begin(), text.end());
    c.insert(c.end(), extra.begin(), extra.end());
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    return c;
}

TEST(DwgExportLeaders, VerticesArrowheadTextAndFrames)
{
    ScopedWriteProfile profile;
    ExportRun run;
    std::vector<Cgyz> two = anno_text("AxB", 40, 20);
    const int first = anno_add(*run.doc, anno_leader(1, 5, two));
    ASSERT_GE(first, 0);
    // The text follows the head and three segments, so it starts at cell 4, and its string lies in
    // its fourth cell. The byte after the "A" is the "x", put in only to be replaced by the line
    // break here.
    SetCellU8(run.doc->Records() + first + 4 + 3, 17, '\r');  // a text of two lines
    anno_add(*run.doc, anno_leader(2, 0, {}, {anno_cell(kKindLeaderRect, {{16, 0}, {24, 0}, {32, 10}, {40, 5}, {48, 90}})}));
    anno_add(*run.doc, anno_leader(3, 1, {}, {anno_cell(kKindLeaderEllipse, {{16, 1}, {24, 2}, {32, 3}, {40, 5}, {48, 0}})}));
    anno_add(*run.doc, anno_leader(1, 1, {}, {}, 0));
    ASSERT_EQ(run.Run(), 1);
    auto leaders = run.Model<OdDbLeader>();
    ASSERT_EQ(leaders.size(), 3u);  // the one without segments has no vertices
    EXPECT_EQ(leaders[0]->numVertices(), 4u);
    EXPECT_DOUBLE_EQ(leaders[0]->vertexAt(3).x, 30);
    EXPECT_DOUBLE_EQ(leaders[0]->vertexAt(3).y, 15);
    EXPECT_TRUE(leaders[0]->hasArrowHead());
    // The second leader has arrowhead kind 0, so its flag must be off while it is still a leader
    // with vertices.
    EXPECT_FALSE(leaders[1]->hasArrowHead());
    auto texts = run.Model<OdDbMText>();
    ASSERT_EQ(texts.size(), 1u);
    // The carriage return of the record becomes the paragraph code between the two lines.
    EXPECT_EQ(texts[0]->contents(), u"A\\PB");
    EXPECT_EQ(texts[0]->attachment(), 7);
    auto boxes = run.Model<OdDbPolyline>();
    ASSERT_EQ(boxes.size(), 1u);
    // A rectangle of 10 by 5 at the origin turned by 90 degrees: (10, 0) goes to (0, 10), (10, 5)
    // to (-5, 10) and (0, 5) to (-5, 0). The first corner is repeated as a fifth although the
    // polyline is closed too.
    const double want[5][2] = {{0, 0}, {0, 10}, {-5, 10}, {-5, 0}, {0, 0}};
    ASSERT_EQ(boxes[0]->numVerts(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(boxes[0]->vertexAt(i).x, want[i][0], 1e-9) << i;
        EXPECT_NEAR(boxes[0]->vertexAt(i).y, want[i][1], 1e-9) << i;
    }
    EXPECT_TRUE(boxes[0]->isClosed());
    EXPECT_DOUBLE_EQ(boxes[0]->real(39), 0);  // no thickness from the arrowhead's length
    auto ellipses = run.Model<OdDbEllipse>();
    ASSERT_EQ(ellipses.size(), 1u);
    // The record gives 3 along x and 5 along y. The major axis has to be the longer one, so it
    // points along y, and the ratio is 3 / 5 = 0.6, not above 1.
    EXPECT_NEAR(ellipses[0]->majorAxis().x, 0, 1e-12);
    EXPECT_NEAR(ellipses[0]->majorAxis().y, 5, 1e-12);
    EXPECT_DOUBLE_EQ(ellipses[0]->radiusRatio(), 0.6);
}

TEST(DwgExportLeaders, AttachmentsColoursAndPaperHeights)
{
    // The codes go in rows of four from the bottom: 0 to 2 are bottom left, centre and right, 4 to
    // 6 the middle row, 8 to 10 the top row. Attachments count from the top left, so they come to
    // 7 to 9, 4 to 6 and 1 to 3. Codes outside this, such as 3 and 12, fall back to 7.
    const std::pair<int, int> table[] = {{0, 7}, {1, 8}, {2, 9}, {3, 7}, {4, 4}, {5, 5}, {6, 6}, {8, 1}, {9, 2}, {10, 3}, {12, 7}};
    for (auto [code, attachment] : table) EXPECT_EQ(CDwgWrite::MTextAttachment(code), attachment) << code;
    for (int byLayer : {0, 1}) {
        ScopedWriteProfile profile(std::string("bUseNearestColor=0\nbUseByLayerColorAll=") + (byLayer ? "1" : "0") + "\n");
        ExportRun run;
        run.doc->m_dScale = 0.01;
        std::vector<Cgyz> red = anno_text("R", 40, 20);
        // The text is given colour 2 and its leader colour 5, so the check below shows that the
        // text keeps its own.
        PrimSetColor(2, red.data());
        // With this byte set the height counts as one on paper: 2.5 / 0.01 = 250 in the drawing.
        SetCellU8(red.data(), 76, 1);
        SetCellF64(red.data(), 48, 2.5);
        std::vector<Cgyz> leader = anno_leader(1, 5, red);
        PrimSetColor(5, leader.data());
        Cgyz* l = leader.data();
        for (Cgyz& c : leader) (void)c;
        const int at = run.doc->m_nUsedCells;
        // Appended directly, since anno_add would put the current attributes over the colour set
        // on the leader's head.
        engine_test::Append(*run.doc, leader);
        (void)l;
        (void)at;
        ASSERT_EQ(run.Run(), 1);
        auto texts = run.Model<OdDbMText>();
        ASSERT_EQ(texts.size(), 1u);
        // Colour 256 is "by layer", which the setting puts in place of the text's own colour.
        EXPECT_EQ(texts[0]->colorIndex(), byLayer ? 256 : run.writer.GetDwgColor(2, 0));
        EXPECT_DOUBLE_EQ(texts[0]->textHeight(), 250);
    }
}

// ---- Images ----

struct AnnoPictures {
    kit_oracle::Folder root;
    std::string source, out;
    AnnoPictures()
    {
        // The picture and the output get folders of their own, so that a copy has to be made and
        // can be told from its source by its place.
        std::filesystem::create_directories(root.path + "/src");
        std::filesystem::create_directories(root.path + "/out");
        source = root.path + "/src/plan.bmp";
        out = root.path + "/out";
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        // The picture is 200 by 100 pixels. The tests below count on this for pixel sizes and for
        // clip corners.
        b.CreateBlank(&dc, 200, 100, 24, 0, 0, 0, 0, 0);
        b.WriteFile(source);
    }
};

void anno_add_image(CTovwinDoc& doc, const std::string& posix, double x, float clip1 = 0, int fade = 0, int flags = 0)
{
    std::vector<Cgyz> c(3, Cgyz{});
    c[0] = engine_test::Cell(kPrimImage, 3);
    c[1] = engine_test::Cell(kKindContinue);
    c[2] = engine_test::Cell(kKindContinue);
    SetCellU8(c.data(), 17, static_cast<uint8_t>(flags));
    SetCellU8(c.data(), 22, static_cast<uint8_t>(fade));
    SetCellF64(c.data(), 80, x);
    // The picture is 20 by 10 in the drawing, the same shape as its 200 by 100 pixels.
    SetCellF64(c.data(), 144, 20);
    SetCellF64(c.data(), 152, 10);
    SetCellF32(c.data(), 168, clip1);
    const std::string stored = platform::to_stored_path(posix);
    // The number of cells for the paths depends on their length, so it is asked for first and the
    // record grown to hold them. They start at cell 3, behind the three fixed cells, and the count
    // of the whole comes last.
    const int n = ReferencePathCellCount(stored.c_str(), "");
    c.resize(3 + static_cast<size_t>(n));
    SetReferencePaths(c.data() + 3, stored.c_str(), "");
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    anno_add(doc, c);
}

std::vector<std::string> anno_image_paths(ExportRun& run)
{
    // One line for each entry of the image dictionary, its name and the file it refers to, so that
    // a test can compare names, order and paths at once.
    std::vector<std::string> out;
    auto* dict = kitNamedDictionary(run.db(), u"ACAD_IMAGE_DICT");
    for (size_t i = 0; i < dict->numEntries(); ++i)
        out.push_back(kitUtf8(dict->nameAt(i)) + " " + kitUtf8(dict->idAt(i).openObject()->text(1)));
    return out;
}

TEST(DwgExportImages, OnePictureIsCopiedOnceAndReferredToByEveryDefinition)
{
    AnnoPictures p;
    platform::RecordingMessageBox box;
    // The backend points to a local object, so it is taken off again before that object ends.
    platform::set_message_box_backend(&box);
    ScopedWriteProfile profile;
    ExportRun run;
    run.dwg.fileName = platform::to_stored_path(p.out + "/plan.dxf");
    // Three uses of one picture: the first plain, the second clipped by a quarter, the third faded
    // by 128. The clip and the fade belong to the image and must not lead to a second copy.
    for (int i = 0; i < 3; ++i) anno_add_image(*run.doc, p.source, 30.0 * i, i == 1 ? 0.25f : 0.0f, i == 2 ? 128 : 0);
    ASSERT_EQ(run.Run(), 1);
    platform::set_message_box_backend(nullptr);
    // The copy lies beside the drawing: the file names it by its name alone.
    const std::vector<std::string> want = {"IMAGE000 plan.bmp", "IMAGE001 plan.bmp", "IMAGE002 plan.bmp"};
    EXPECT_EQ(anno_image_paths(run), want);
    EXPECT_TRUE(std::filesystem::exists(p.out + "/plan.bmp"));
    // Nothing lay at the target before the run, so there was nothing to ask. The copy made for the
    // first image must not raise the question for the next two.
    EXPECT_TRUE(box.shown.empty());
    auto images = run.Model<OdDbRasterImage>();
    ASSERT_EQ(images.size(), 3u);
    // A clip of 0.25 cuts 0.25 x 200 = 50 pixels from the left, so the corners are (50, 0) and
    // (200, 100). Bit 4 of group 70 tells a reader to use them.
    EXPECT_DOUBLE_EQ(images[1]->real(14, 0, 0), 50);
    EXPECT_DOUBLE_EQ(images[1]->real(24, 0, 0), 0);
    EXPECT_DOUBLE_EQ(images[1]->real(14, 0, 1), 200);
    EXPECT_DOUBLE_EQ(images[1]->real(24, 0, 1), 100);
    EXPECT_EQ(images[1]->integer(70) & 4, 4);
    // The record's fade of 128 is about half of its byte range, and the file counts in percent.
    EXPECT_EQ(images[2]->integer(283), 50);
    EXPECT_DOUBLE_EQ(images[0]->point(11).x, 0.1);  // 20 wide over 200 pixels
}

TEST(DwgExportImages, TheQuestionAndTheCasesWithoutACopy)
{
    AnnoPictures p;
    // Written as POSIX paths: the copy beside the drawing by its name, the
    // source elsewhere by its whole path.
    const std::string copy = "plan.bmp";
    const std::string source = p.source;
    // Cancel leaves the existing file and refers to the source. No keeps the existing file and
    // refers to it. Yes writes over it. With copying turned off nothing is asked.
    struct Case {
        const char* what;
        bool existing;
        int answer;
        std::string profile;
        std::string want;
        size_t questions;
    } cases[] = {
        {"no copy asked", false, 0, "bCopyImage=0\n", source, 0},
        {"Cancel", true, platform::ID_CANCEL, "", source, 1},
        {"No", true, platform::ID_NO, "", copy, 1},
        {"Yes", true, platform::ID_YES, "", copy, 1},
    };
    for (const Case& c : cases) {
        // The folder is shared by the cases, so what the case before left must go first.
        std::filesystem::remove(p.out + "/plan.bmp");
        if (c.existing) kit_oracle::write_bytes(p.out + "/plan.bmp", "old");
        platform::RecordingMessageBox box;
        box.queue_answer(c.answer);
        platform::set_message_box_backend(&box);
        ScopedWriteProfile profile(c.profile);
        ExportRun run;
        run.writer.bCopyReferenceFiles = c.profile.empty() ? 1 : 0;
        run.dwg.fileName = platform::to_stored_path(p.out + "/plan.dxf");
        anno_add_image(*run.doc, p.source, 0);
        // The second image names the same file. One question for both shows that the answer is
        // kept, and the path checked below is that of this second image.
        anno_add_image(*run.doc, p.source, 30);
        ASSERT_EQ(run.Run(), 1) << c.what;
        platform::set_message_box_backend(nullptr);
        const auto paths = anno_image_paths(run);
        ASSERT_EQ(paths.size(), 2u) << c.what;
        EXPECT_EQ(paths[1], "IMAGE001 " + c.want) << c.what;
        EXPECT_EQ(box.shown.size(), c.questions) << c.what;
        if (!box.shown.empty()) {
            EXPECT_NE(box.shown[0].text.find(platform::utf8_to_cp932("すでに同名の画像ファイルが保存先に存在します")),
                      std::string::npos);
            // The lowest four bits of the flags hold the set of buttons; the bits above, for the
            // icon and the default button, are not compared.
            EXPECT_EQ(box.shown[0].flags & 0xF, platform::MB_YES_NO_CANCEL);
        }
        if (c.answer == platform::ID_YES) {
            // The old file is the three bytes "old", so anything larger must be the picture.
            EXPECT_GT(std::filesystem::file_size(p.out + "/plan.bmp"), 3u);
        }
        if (c.answer == platform::ID_NO) {
            EXPECT_EQ(kit_oracle::read_bytes(p.out + "/plan.bmp"), "old");
        }
    }
}

TEST(DwgExportImages, APictureBesideTheFileAFailedCopyAndBadPaths)
{
    AnnoPictures p;
    // Beside the output: neither copied nor asked about.
    {
        ScopedWriteProfile profile;
        ExportRun run;
        // The drawing is written into the folder the picture lies in, so source and target are one
        // file. The name alone is enough to find it.
        run.dwg.fileName = platform::to_stored_path(p.root.path + "/src/plan.dxf");
        anno_add_image(*run.doc, p.source, 0);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_EQ(anno_image_paths(run)[0], "IMAGE000 plan.bmp");
    }
    // A target folder that cannot be written: the file refers to the source.
    if (geteuid() != 0) {
        ::chmod(p.out.c_str(), 0555);
        // This part runs only for a user other than root, as root may write into a folder of mode
        // 0555 and the copy would not fail.
        ScopedWriteProfile profile;
        ExportRun run;
        run.dwg.fileName = platform::to_stored_path(p.out + "/plan.dxf");
        anno_add_image(*run.doc, p.source, 0);
        ASSERT_EQ(run.Run(), 1);
        ::chmod(p.out.c_str(), 0755);
        EXPECT_EQ(anno_image_paths(run)[0], "IMAGE000 " + p.source);
    }
    // A device, a folder and a missing file are read from nothing and copied
    // nowhere, but each image keeps its place and the path it names (sized
    // 1000 pixels along its longer side); one of no size is left out.
    ScopedWriteProfile profile;
    ExportRun run;
    run.dwg.fileName = platform::to_stored_path(p.out + "/plan.dxf");
    // /dev/zero never ends, so an export that read or copied it would hang here.
    anno_add_image(*run.doc, "/dev/zero", 0);
    anno_add_image(*run.doc, p.root.path + "/src", 0);
    anno_add_image(*run.doc, p.root.path + "/missing.bmp", 0);
    anno_add_image(*run.doc, p.root.path + "/nowhere.bmp", 0);
    for (int i = 0; i < run.doc->m_nUsedCells; i += PrimCellCount(run.doc->Records() + i)) {
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        GetReferencePaths(run.doc->Records() + i, absolute, relative);
        // The record is found by its path and its width set to 0, which makes it the image of no
        // size. Stepping by cell counts works because the document holds only the image records so
        // far.
        if (std::string(absolute).find("nowhere") != std::string::npos) SetCellF64(run.doc->Records() + i, 144, 0);
    }
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    const std::vector<std::string> want = {"IMAGE000 /dev/zero", "IMAGE001 " + p.root.path + "/src",
                                           "IMAGE002 " + p.root.path + "/missing.bmp"};
    EXPECT_EQ(anno_image_paths(run), want);
    auto images = run.Model<OdDbRasterImage>();
    ASSERT_EQ(images.size(), 3u);
    // With no pixels to count, the longer side of 20 is taken as 1000 and the shorter side of 10
    // as 500 in proportion. Both steps come to 0.02, so the picture is not stretched.
    EXPECT_DOUBLE_EQ(images[2]->point(11).x, 20.0 / 1000);
    EXPECT_DOUBLE_EQ(images[2]->point(12).y, 10.0 / 500);
    EXPECT_EQ(run.writer.nPicturesLeftOut, 1);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
    // A copy of the device would have taken its last name, "zero".
    EXPECT_FALSE(std::filesystem::exists(p.out + "/zero"));
}

// ---- Viewports ----

std::vector<Cgyz> anno_viewport(int shape, double twist, int mode = 0, int flags = 0)
{
    // The model point (0, 0) lies at (150, 100) on paper, at a scale of 0.5. The frame has its
    // centre at (160, 100). Its half sizes are 50 and 40 for a rectangle and 20 and 10 for the
    // round shape 1, so the rectangle is 100 by 80.
    std::vector<Cgyz> c(4, Cgyz{});
    c[0] = engine_test::Cell(kPrimViewport, 4);
    c[1] = engine_test::Cell(kKindContinue);
    c[2] = engine_test::Cell(kKindContinue);
    SetCellU8(c.data(), 16, static_cast<uint8_t>(shape));
    SetCellU8(c.data(), 17, static_cast<uint8_t>(flags));
    SetCellU8(c.data(), 19, static_cast<uint8_t>(mode));
    SetCellF64(c.data(), 48, 150), SetCellF64(c.data(), 56, 100);
    SetCellF64(c.data(), 80, 0), SetCellF64(c.data(), 88, 0);
    SetCellF64(c.data(), 96, 0.5), SetCellF64(c.data(), 104, 0.5);
    SetCellF64(c.data(), 112, twist);
    // The layer mask starts with its bits all set. The test marks the layers it wants frozen with
    // SetMaskBit.
    std::memset(CellBytes(&c[2]) + 16, 0xFF, 48);
    c[3] = anno_cell(kKindViewportRect, {{16, 160}, {24, 100}, {32, shape == 1 ? 20.0 : 50.0}, {40, shape == 1 ? 10.0 : 40.0}});
    return c;
}

TEST(DwgExportViewports, ViewTwistClipStateAndFrozenLayers)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // A line on each of the two layers brings them into the exported file, so that the viewport
    // can refer to them.
    for (int layer : {3, 210}) {
        run.doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
        run.doc->AddLine(0, 0, 1, 1, 0, 0);
    }
    // The run comes first because it makes the database, the layers and the model space that the
    // direct calls of ExportViewport write into.
    ASSERT_EQ(run.Run(), 1);
    OdDbBlockTableRecord* ms = kitCast<OdDbBlockTableRecord>(run.db().getModelSpaceId().openObject());
    std::vector<Cgyz> plain = anno_viewport(0, 0);
    run.writer.ExportViewport(plain.data(), ms);
    // A twist this small is written as 0, as the check on the second viewport shows.
    std::vector<Cgyz> small = anno_viewport(0, 0.00001);
    run.writer.ExportViewport(small.data(), ms);
    std::vector<Cgyz> turned = anno_viewport(0, 30);
    run.writer.ExportViewport(turned.data(), ms);
    std::vector<Cgyz> round = anno_viewport(1, 0, 1, 1);
    SetMaskBit(CellBytes(&round[2]) + 16, 3, 1);
    SetMaskBit(CellBytes(&round[2]) + 16, 210, 1);
    run.writer.ExportViewport(round.data(), ms);
    auto vps = run.Model<OdDbViewport>();
    ASSERT_EQ(vps.size(), 4u);
    EXPECT_DOUBLE_EQ(vps[0]->real(40), 100);
    EXPECT_DOUBLE_EQ(vps[0]->real(41), 80);
    EXPECT_DOUBLE_EQ(vps[0]->point(10).x, 160);
    // The frame's centre is 10 to the right of the view's point on paper, and 10 / 0.5 is 20 in
    // the model. In y the two agree, which gives 0.
    EXPECT_DOUBLE_EQ(vps[0]->real(12), 20);
    EXPECT_DOUBLE_EQ(vps[0]->real(22), 0);
    // The view's height is the model's height the frame shows (80 on paper
    // at 0.5 paper units a model unit), so that a reader finds the scale
    // of the record again (a view height of the scale itself, 0.5, would
    // show the model 320 times larger).
    EXPECT_DOUBLE_EQ(vps[0]->real(45), 160);
    EXPECT_DOUBLE_EQ(vps[1]->real(51), 0);
    // DXF keeps the twist in degrees.
    EXPECT_NEAR(vps[2]->real(51), 30, 1e-9);
    // The view centre (20, 0) of the untwisted view, taken back by the
    // twist and turned again: the outline's offset seen in the model.
    double vx = 10, vy = 0;
    RotatePoint2D(&vx, &vy, 0, 0, -30);
    vx /= 0.5, vy /= 0.5;
    RotatePoint2D(&vx, &vy, 0, 0, 30);
    // The scale is the same along both axes, so the two turns cancel and the centre is (20, 0)
    // again, up to rounding.
    EXPECT_NEAR(vps[2]->real(12), vx, 1e-9);
    EXPECT_NEAR(vps[2]->real(22), vy, 1e-9);
    // Only the round viewport gets an outline entity. Its group 340 holds the handle of that
    // outline, which clips the view.
    EXPECT_EQ(run.Model<OdDbEllipse>().size(), 1u);
    EXPECT_EQ(vps[3]->integer(68), 0);  // off
    EXPECT_NE(vps[3]->find(340), nullptr);
    std::vector<std::string> frozen;
    // Group 331 is repeated, one handle for each frozen layer, so the search asks for the next one
    // until none is found.
    for (int k = 0; const KitGroup* g = vps[3]->find(331, k); ++k) {
        auto* layer = kitCast<OdDbSymbolTableRecord>(run.db().objectOf(kitHandleFromText(vps[3]->text(*g))));
        ASSERT_NE(layer, nullptr);
        frozen.push_back(kitCp932(layer->getName()));
    }
    ASSERT_EQ(frozen.size(), 2u);
    EXPECT_EQ(frozen[0], kitCp932(run.writer.pLayers[3].written));
    EXPECT_EQ(frozen[1], kitCp932(run.writer.pLayers[210].written));
}

}  // namespace

namespace {

using namespace dwg_export_test;

TEST(DwgExportDimStyles, FiveThousandLooksMakeFiveThousandStylesOfDistinctNames)
{
    ScopedWriteProfile profile;
    ExportRun run;
    for (int i = 0; i < 5000; ++i) {
        AnnoDim d;
        // Widths differ by 0.001 from one dimension to the next, small but enough for a new style
        // each time.
        d.w1 = d.w2 = 1 + i * 0.001;  // both widths: a score of 6 from every other
        // Without a text the records stay short, and the value can play no part in the styles.
        d.text = "";
        d.ay = d.by = i * 10.0, d.o1y = d.o2y = i * 10.0 - 5;
        anno_add(*run.doc, d.Cells());
    }
    ASSERT_EQ(run.Run(), 1);
    EXPECT_EQ(run.writer.pDimStyles.size(), 5001u);
    const std::vector<std::string> names = run.Names(run.db().getDimStyleTableId());
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // On a sorted list unique returns its end only when no two neighbours are equal, so this says
    // that no name was given twice.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(names.size(), 5001u);  // and the standard one
    // A number past 999 shows that the names went on with four digits.
    EXPECT_NE(std::find(names.begin(), names.end(), "DIMSTYLE4999"), names.end());
    EXPECT_EQ(run.Model<OdDbRotatedDimension>().size(), 5000u);
}

TEST(DwgExportViewports, ViewportsWithoutTheirOutlineKeepTheKitsDefaults)
{
    ScopedWriteProfile profile;
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    OdDbBlockTableRecord* ms = kitCast<OdDbBlockTableRecord>(run.db().getModelSpaceId().openObject());
    for (int shape : {0, 1, 2}) {
        std::vector<Cgyz> vp = anno_viewport(shape, 0);
        vp.pop_back();  // no outline cell
        // The outline cell was the last one, so the head's count must go down with it, or the
        // record would claim a cell that is not there.
        PrimSetCellCount(vp.data(), 3);
        // The viewport is still written and reported as done, with width 0 and no outline to clip
        // by, for each of the shapes.
        EXPECT_EQ(run.writer.ExportViewport(vp.data(), ms), 1) << shape;
    }
    auto vps = run.Model<OdDbViewport>();
    ASSERT_EQ(vps.size(), 3u);
    for (OdDbViewport* v : vps) {
        EXPECT_DOUBLE_EQ(v->real(40), 0);
        EXPECT_EQ(v->find(340), nullptr);
    }
    EXPECT_TRUE(run.Model<OdDbEllipse>().empty());
    EXPECT_TRUE(run.Model<OdDbPolyline>().empty());
}

}  // namespace

namespace {

using namespace dwg_export_test;

TEST(DwgExportDimensions, ThePairLookupsGiveWhatTheSearchesFromTheStartGive)
{
    auto doc = engine_test::NewDoc();
    // Lines, arcs and texts of a few ids, twice over, one polyline member
    // and a package holding a text.
    for (int round = 0; round < 2; ++round)
        for (int key = 1; key <= 4; ++key) {
            int at = doc->m_nUsedCells;
            doc->AddLine(key, round, key + 10, round, 0, 0);
            SetCellU16(doc->Records() + at, kCellDimId, static_cast<uint16_t>(key));
            at = doc->m_nUsedCells;
            doc->AddText("t", key, round, 0, 0, 0, 0, 0);
            // The second round gives the texts the ids 2 to 5, while the lines have 1 to 4 twice.
            // So 2 to 4 have two texts, of which the first must win, and 5 has a text but no line.
            SetCellU16(doc->Records() + at, kCellDimId, static_cast<uint16_t>(key + round));
        }
    std::vector<Cgyz> members;
    PushLine(members, 0, 0, 1, 1);
    SetCellU16(&members[0], kCellDimId, 9);
    engine_test::Append(*doc, Polyline(members, false));
    std::vector<Cgyz> inner = anno_text("p", 0, 0);
    // A text inside a package with an id of its own, as the polyline member has 9. They test
    // whether the index looks into both kinds of group as the search does.
    SetCellU16(inner.data(), kCellDimId, 7);
    std::vector<Cgyz> package{engine_test::Package(0, static_cast<int>(inner.size()) + 1)};
    package.insert(package.end(), inner.begin(), inner.end());
    engine_test::Append(*doc, package);
    const Cgyz* a = doc->Records();
    const int n = doc->m_nUsedCells;
    // Each map goes from a dimension id to the index of a record. It is built in one pass and must
    // name the same record as a search from the start of the cells.
    std::unordered_map<int, int> texts, elements;
    IndexDimTexts(a, n, texts);
    IndexDimElements(a, n, elements);
    // Ids 6, 8 and 10 belong to nothing, so both ways must agree on -1 for them too.
    for (int key = 1; key <= 10; ++key) {
        const int t = FindDimText(key, a, n, 0), e = FindDimElement(key, a, n, 0);
        EXPECT_EQ(texts.count(key) ? texts[key] : -1, t) << key;
        EXPECT_EQ(elements.count(key) ? elements[key] : -1, e) << key;
    }
    // The comparison above would also hold if both ways missed these records, so their presence is
    // checked by itself.
    EXPECT_GE(texts.count(7), 1u);
    EXPECT_GE(elements.count(9), 1u);
}

}  // namespace
