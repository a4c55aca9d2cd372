// Drawings made and written by the program's own primitive writers, read
// and written back by the engine, read again by the program: every
// primitive must agree in drawing units (each file's scale and origin
// applied) within one stored unit of either file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/text/text_hooks.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "platform/system/test_support.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/gyp_file.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// One primitive of a drawing in drawing units.
struct Prim {
    // Kinds with no case in Primitives leave this empty, so they are compared by kind and exact
    // words alone.
    int kind = 0;
    std::vector<double> geometry;  // points and lengths in drawing units
    // Words such as character codes, counts and the low halves of the head words. Angles are first
    // cut to hundredths of a degree, because the two files may differ in the digits below that.
    std::vector<int32_t> exact;    // words that must agree exactly
};

// Walks the slots from the start to last_end and turns each primitive into values that no longer
// depend on the file's own scale and origin. A primitive covers one or more slots, so each case
// sets how many to step over.
std::vector<Prim> Primitives(const ZumenRecord* z)
{
    const double S = z->header[1], Ox = z->header[2], Oy = z->header[3];
    auto x = [&](double u) { return (u - Ox) * S; };
    // Stored y runs opposite to drawing y, hence the minus sign. With Oy = -20 and S = 0.5, a
    // stored v of 80 gives -(80 + 20) * 0.5 = -50.
    auto y = [&](double v) { return -(v - Oy) * S; };
    std::vector<Prim> out;
    int32_t* const* w = z->slot_array;
    for (int i = 0; i < z->last_end;) {
        const int t = slot_words::type16(w[0][i]);
        // A type of zero or less starts no primitive, so such slots are passed one at a time.
        if (t <= 0) {
            ++i;
            continue;
        }
        Prim p;
        p.kind = slot_words::kind_of(w[0][i]);
        // Only the low halves count. The upper half of word 2 can hold a dimension link in a text,
        // which is not part of this comparison.
        p.exact = {w[0][i] & 0xFFFF, w[1][i] & 0xFFFF, w[2][i] & 0xFFFF};
        int used = 1;
        switch (p.kind) {
        case KIND_LINE:
            p.geometry = {x(w[3][i]), y(w[4][i]), x(w[5][i]), y(w[6][i])};
            break;
        case KIND_ARC: {
            // The centre is spread over two slots: words 3 and 4 of the first and of the second
            // are joined before the scale is applied.
            const double cx = slot_words::arc_centre(w[3][i], w[3][i + 1]);
            const double cy = slot_words::arc_centre(w[4][i], w[4][i + 1]);
            p.geometry = {x(cx), y(cy), slot_words::arc_radius(w[5][i]) * S};
            // Word 6 of the first slot is compared whole, so the mark that Populate sets on its
            // circle has to survive. The two angle words lose their last four digits.
            p.exact.insert(p.exact.end(), {w[6][i], w[5][i + 1] / 10000, w[6][i + 1] / 10000});
            used = 2;
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            const int n = w[5][i];
            // The base point is a position and takes scale and origin. Width, height and spacing
            // are lengths and take the scale only.
            p.geometry = {x(w[3][i]), y(w[4][i]), w[1][i + 1] * S, w[2][i + 1] * S, w[3][i + 1] * S};
            // The angle is held in millionths of a degree, so 45 degrees is 45000000 and compares
            // as 4500.
            p.exact.insert(p.exact.end(), {n, w[4][i + 1] / 10000, w[6][i + 1]});
            used = slot_words::text_slots(n);
            // Characters fill words 1 to 6 of the slots after the first two. Character 7, counted
            // from 0, is word 2 of slot i + 3.
            for (int k = 0; k < n; ++k) p.exact.push_back(w[1 + k % 6][i + 2 + k / 6]);
            break;
        }
        case KIND_MULTI: {
            // Word 1 of the second slot holds the number of slots of the whole primitive, and it
            // also decides where the next one starts.
            const int n = w[1][i + 1];
            p.geometry = {x(w[3][i]), y(w[4][i]), w[5][i] * S, w[6][i] * S, w[5][i + 1] * S, w[6][i + 1] * S};
            p.exact.insert(p.exact.end(), {n, w[3][i + 1] / 10000, w[4][i + 1]});
            // From the third slot on the words have no unit known here, so they must come back
            // unchanged.
            for (int s = 2; s < n; ++s)
                for (int k = 1; k < 7; ++k) p.exact.push_back(w[k][i + s]);
            used = n;
            break;
        }
        default:
            break;
        }
        out.push_back(p);
        i += used;
    }
    return out;
}

// Pairs the primitives by position, so a changed order fails as much as a changed value.
void ExpectSame(const ZumenRecord* a, const ZumenRecord* b, const char* what)
{
    const std::vector<Prim> pa = Primitives(a), pb = Primitives(b);
    // The size checks are ASSERTs because the loops below index both lists with one counter. A
    // failure leaves this function only, and the calling test goes on.
    ASSERT_EQ(pa.size(), pb.size()) << what;
    // One stored unit is worth header[1] drawing units. Each file may have rounded by up to one of
    // its own units, so the two are added.
    const double tolerance = std::fabs(a->header[1]) + std::fabs(b->header[1]);
    for (std::size_t k = 0; k < pa.size(); ++k) {
        EXPECT_EQ(pa[k].kind, pb[k].kind) << what << " primitive " << k;
        ASSERT_EQ(pa[k].geometry.size(), pb[k].geometry.size()) << what << " primitive " << k;
        for (std::size_t g = 0; g < pa[k].geometry.size(); ++g)
            EXPECT_NEAR(pa[k].geometry[g], pb[k].geometry[g], tolerance) << what << " primitive " << k << " value " << g;
        EXPECT_EQ(pa[k].exact, pb[k].exact) << what << " primitive " << k;
    }
}

// A kind-15 frame of three slots: reference point, box offsets and an angle.
void Frame(ZumenRecord* z, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t angle)
{
    // The slots are reserved before slot_array is read, so w belongs to the drawing as it is after
    // the reservation.
    const int i = xtov_yoyaku(z, 0, 3);
    int32_t* const* w = z->slot_array;
    // All 21 words are cleared first, since Primitives also compares words that are not set below,
    // such as words 2 to 6 of the third slot.
    for (int k = 0; k < 3; ++k)
        for (int word = 0; word < 7; ++word) w[word][i + k] = 0;
    w[0][i] = (KIND_MULTI << 8) | 4;
    w[1][i] = 2;
    w[2][i] = (3 << 8) | 1;
    w[3][i] = x;
    w[4][i] = y;
    w[5][i] = dx;
    w[6][i] = dy;
    w[0][i + 1] = SLOT_CONTINUATION;
    // Must equal the number of slots reserved above, because readers of the primitive step by it.
    w[1][i + 1] = 3;
    w[3][i + 1] = angle;
    w[4][i + 1] = 0xFFB0;
    w[5][i + 1] = dx / 2;
    w[6][i + 1] = dy / 2;
    w[0][i + 2] = SLOT_CONTINUATION;
    // An arbitrary pattern that fills all four bytes, so a word cut to 16 bits or reordered on the
    // way would show.
    w[1][i + 2] = 0x41424344;
}

// The program's drawing: lines, arcs across 0/360, circles with marks,
// texts of both kinds and vertical writing, kind-15 frames beyond 16 bits.
void Populate(ZumenRecord* z, bool wide)
{
    // The wide drawing puts the frame at 150000, -75000, past what a 16-bit word holds. The narrow
    // one puts it at 1500, -750.
    const double big = wide ? 300000 : 3000;
    z->active_layer = 3;
    z->active_color = 2;
    // Each writer gets the negated current end, read afresh for every call because the primitives
    // take different numbers of slots.
    xtov_line_set(z, -z->last_end, -big, -big / 2, big, big / 3);
    // From 350 to 10 degrees the end is smaller than the start. A conversion that sorted the two
    // angles would turn this short arc into its complement.
    xtov_en_set(z, -z->last_end, 100, 200, 50, 350, 10);
    xtov_en_set(z, -z->last_end, -400, 300, 80, 30, 200);
    const int c = xtov_en_set(z, -z->last_end, 500, -250, 40, 0, 360);
    // The mark is written straight into word 6 of the circle's first slot, whose index the writer
    // returned.
    z->slot_array[6][c] = (1 << 8) | 4;
    xtov_text_set_active(z, -z->last_end, "ABC 123", 10, 20, 30, 40, 2, 0, 0, 0, 0);
    xtov_text_set_active(z, -z->last_end, "\x93\xfa\x96\x7b\x8c\xea", -100, 50, 30, 40, 0, 45, 0, 0, 0);
    xtov_text_set_active(z, -z->last_end, "\x8f\x63\x8f\x91\x82\xab", 200, 50, 30, 40, 0, 0, 0, 0, 1);
    Frame(z, static_cast<int32_t>(big / 2), static_cast<int32_t>(-big / 4), 1200, 800, 30500000);
    // A scale other than 1 and different offsets in x and y make a mix-up of the axes or a lost
    // origin visible. The header is filled from these fields, so that call comes last.
    z->plot_scale = 0.5;
    z->gentenx = 10;
    z->genteny = -20;
    drawing_context_to_header(z);
}

// Takes the bytes through a format object, engine records and a second format object. The output
// object is new, so whatever it holds has come by way of the records.
std::string EngineRoundTrip(const std::string& bytes, bool gyp)
{
    auto doc = engine_test::NewDoc();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (gyp) {
        CGypDoc in;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failed
        // read the conversion still runs, and the caller's own checks see the result.
        EXPECT_EQ(in.ReadBytes(data, bytes.size()), 1) << in.lastError;
        GypToRecords(*doc, in, DefaultGypReadSettings());
        CGypDoc out;
        EXPECT_EQ(RecordsToGyp(*doc, out, 0, 0, 0, DefaultGypWriteSettings()), 1);
        return out.Bytes();
    }
    CGywDoc in;
    EXPECT_EQ(in.ReadBytes(data, bytes.size()), 1) << in.lastError;
    GywToRecords(*doc, in, DefaultGywReadSettings());
    CGywDoc out;
    EXPECT_EQ(RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings()), 1);
    return out.Bytes();
}

TEST(ProgramRoundTrip, GywWrittenByTheProgramComesBackThroughTheEngine)
{
    // The pass with false stays within a few thousand units, the pass with true needs coordinates
    // beyond 16 bits.
    for (bool wide : {false, true}) {
        ScopedDrawing made;
        Populate(made.get(), wide);
        std::string original;
        ASSERT_TRUE(gyw_write_bytes(made.get(), 0, false, original));
        const std::string back = EngineRoundTrip(original, false);

        ScopedDrawing a, b;
        std::string error;
        // The original is read back too, instead of comparing with the drawing in memory. Both
        // sides have then passed through the same reader, and a difference comes from the engine's
        // part.
        ASSERT_EQ(gyw_read_bytes(a.get(), reinterpret_cast<const uint8_t*>(original.data()), original.size(), 0,
                                 &error), 1);
        ASSERT_EQ(gyw_read_bytes(b.get(), reinterpret_cast<const uint8_t*>(back.data()), back.size(), 0, &error), 1)
            << error;
        ExpectSame(a.get(), b.get(), wide ? "gyw wide" : "gyw");
    }
}

TEST(ProgramRoundTrip, GypWrittenByTheProgramComesBackThroughTheEngine)
{
    ScopedDrawing made;
    // Only the narrow drawing is used, as the coordinates of the wide one do not fit the 16-bit
    // words of a Gyp.
    Populate(made.get(), false);
    std::string original, error;
    ASSERT_TRUE(gyp_write_bytes(made.get(), 0, false, original, &error)) << error;
    const std::string back = EngineRoundTrip(original, true);

    ScopedDrawing a, b;
    ASSERT_EQ(gyp_read_bytes(a.get(), reinterpret_cast<const uint8_t*>(original.data()), original.size(), 0, &error),
              1);
    ASSERT_EQ(gyp_read_bytes(b.get(), reinterpret_cast<const uint8_t*>(back.data()), back.size(), 0, &error), 1)
        << error;
    ExpectSame(a.get(), b.get(), "gyp");
}

// A Gyz drawing whose texts hold field codes, a numeric text and long-text
// markup, saved and opened again by the engine and handed to the program
// as a Gyw: the program's text primitives read what the texts show.
TEST(ProgramRoundTrip, TextsReachTheProgramWithTheirValuesShown)
{
    ScopedEngineNeighbours hooks;
    InstallEngineTexts();
    // Declared outside the block below, so the saved file is still there when the second document
    // opens it.
    platform::test::ScratchFolder folder;
    {
        auto doc = engine_test::NewDoc();
        ASSERT_TRUE(doc);
        // This is the scale that the paper scale field has to show as 1:100.
        doc->m_dScale = 0.01;
        ASSERT_GE(doc->AddText("{TCODE:FileName}", 0, 0, 0, 0, 0, 0, 0), 0);
        ASSERT_GE(doc->AddText("{TCODE:PaperScale}", 0, 1000, 0, 0, 0, 0, 0), 0);
        const int number = doc->AddText("{VALUE:LENGTH}", 0, 2000, 0, 0, 0, 0, 0);
        ASSERT_GE(number, 0);
        // The pointers rec and b lead into the document's record storage. They are used up before
        // the next AddText, which may move that storage.
        Cgyz* rec = doc->Records() + number;
        SetCellU8(rec, kCellType, kPrimNumText);
        // A numeric text belongs to a dimension (the repair makes one of no
        // dimension a plain text).
        SetCellU16(rec, kCellDimId, 1);
        uint8_t* b = CellBytes(rec);
        b[text_record::kUnit] = 17;
        b[text_record::kUnit + 1] = 1;
        b[text_record::kTextFlag] = 4 | 8;
        b[text_record::kDgSymbol] = ',';
        b[text_record::kDgSymbol + 1] = '.';
        b[text_record::kDgSymbol + 2] = 3;
        b[text_record::kNoDec] = 2;
        // Shown in metres with the two decimals set above: 1818.256 / 1000 = 1.818256, which gives
        // 1.82m.
        StoreF64LE(b + text_record::kNumber, 1818.256);
        // The two backslash codes are markup and must vanish, leaving ABC.
        ASSERT_GE(doc->AddText("A\\LB\\lC", 0, 3000, 0, 0, 0, 0, 1), 0);
        // Texts of a height (the repair pass of every load drops texts of none).
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
            SetCellF64(doc->Records() + i, 48, 250.0);
        ASSERT_EQ(doc->OnSaveDocument((folder / "plan.gyz").c_str()), 1);
    }
    auto opened = engine_test::NewDoc();
    ASSERT_TRUE(opened);
    // The file name field has to show the name of this file, which is why the drawing is saved and
    // opened before it is converted.
    ASSERT_EQ(opened->OnOpenDocument((folder / "plan.gyz").c_str()), 1);
    CGywDoc gyw;
    ASSERT_EQ(RecordsToGyw(*opened, gyw, 0, 0, DefaultGywWriteSettings()), 1);
    const std::string bytes = gyw.Bytes();
    ScopedDrawing program;
    std::string error;
    ASSERT_EQ(gyw_read_bytes(program.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, &error),
              1)
        << error;
    // The strings looked for include their quotes, so each must be a whole text and not a piece of
    // a longer one.
    const std::string dump = drawing_dump(program.get());
    for (const char* shown : {"\"plan.gyz\"", "\"1:100\"", "\"1.82m\"", "\"ABC\""})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
    // A brace left anywhere would mean that a field code got through unexpanded.
    EXPECT_EQ(dump.find("{"), std::string::npos) << dump;
}


// Saved through the dispatch as Gyw, a drawing's ellipses, dimensions,
// symbols and block references reach the program as the lines, arcs and
// texts they are drawn with.
TEST(ProgramRoundTrip, ComplexRecordsReachTheProgramExploded)
{
    platform::test::ScratchFolder folder;
    const std::string symbolFile = folder / "part.gyz";
    {
        // The symbol needs a file of its own on disk, because the drawing refers to it by path.
        auto part = engine_test::NewDoc();
        part->m_bEmbedFiles = 0;
        ASSERT_GE(part->AddLine(0, 0, 10, 0, 0, 0), 0);
        ASSERT_EQ(part->OnSaveDocument(symbolFile.c_str()), 1);
    }
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->AddEllipse(0, 0, 200, 100, 0, 0, 0), 0);
    // Only the fields that differ from the defaults are set. The dimension line checked below runs
    // from 0, -500 to 1000, -500.
    DimensionBuilderValues v;
    v.y1 = v.y2 = -500;
    v.x2 = 1000;
    v.value = 1000;
    ASSERT_GE(doc->AddDimension(v, 1), 0);
    ASSERT_GE(doc->AddSymbol(nullptr, platform::to_stored_path(symbolFile).c_str(), 0, 0, 0, 500, 300, 0, 1, 1, 1, 0,
                             0, 0),
              0);
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    doc->SetLongName(kLongNameBlock, block.header, "B");
    // Two cells, one for the line and one for the end mark. SetUsed(1) counts the line only.
    ASSERT_TRUE(block.cells.Allocate(2));
    doc->MakeLine(block.cells.data(), 0, 0, 0, 50, 0, 0);
    SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
    block.SetUsed(1);
    block.SyncCapacity();
    // Finds its definition by the name given above, so the block has to exist first.
    ASSERT_GE(doc->AddBlockReference("B", -300, 0, 0, 1, 1, 0), 0);
    doc->RelinkAllPackages();
    const std::string target = folder / "plan.gyw";
    ASSERT_EQ(doc->OnSaveDocument(target.c_str()), 1);
    // The cache hangs on the global application object and outlives this test's documents, so it
    // is emptied here.
    theApp.SymbolCache().Clear(1);

    std::string bytes;
    ASSERT_TRUE(platform::read_file(target, bytes));
    ScopedDrawing program;
    std::string error;
    ASSERT_EQ(gyw_read_bytes(program.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, &error),
              1)
        << error;
    const std::vector<Prim> prims = Primitives(program.get());
    // Compares start with start and end with end, each within one drawing unit, so a line drawn
    // the other way round does not match.
    auto hasLine = [&](double x1, double y1, double x2, double y2) {
        for (const Prim& p : prims)
            if (p.kind == KIND_LINE && std::hypot(p.geometry[0] - x1, p.geometry[1] - y1) < 1 &&
                std::hypot(p.geometry[2] - x2, p.geometry[3] - y2) < 1)
                return true;
        return false;
    };
    // The symbol's line where the symbol stood, the block's line where the
    // reference stands, the dimension's line.
    EXPECT_TRUE(hasLine(500, 300, 510, 300));
    EXPECT_TRUE(hasLine(-300, 0, -300, 50));
    EXPECT_TRUE(hasLine(0, -500, 1000, -500));
    // The ellipse as a run of lines from (200, 0) round its outline.
    int onEllipse = 0;
    for (const Prim& p : prims)
        if (p.kind == KIND_LINE) {
            const double ex = p.geometry[0] / 200, ey = p.geometry[1] / 100;
            // Tests the start point against (x/200)² + (y/100)² = 1. None of the other lines
            // expected here starts near that curve: the block's line at -300, 0 gives 2.25.
            if (std::fabs(ex * ex + ey * ey - 1) < 0.02) ++onEllipse;
        }
    // Fewer than 16 would be too coarse an outline, or an ellipse that did not arrive as lines.
    EXPECT_GE(onEllipse, 16);
}

}  // namespace
