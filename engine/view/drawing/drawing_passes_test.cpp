/*
 * Checks which records a drawing pass paints, in what order and in which colour, and what it
 * leaves behind on the device. A test builds a Fixture, adds hand-made records, runs a pass such
 * as DrawDocument, Paint or DrawSelected, then reads pixels back from the image device. Where
 * pixels cannot tell who drew, composite drawers are replaced by functions that append to the
 * shared g_PassLog, or a RecordingDC collects the primitives. The log outlives a single test, so
 * it has to be cleared before a pass whose entries are compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/view/drawing/drawing_test_support.h"
#include "platform/gfx/recording_dc.h"
#include "platform/system/key_state.h"

namespace {

using namespace draw_test;

std::vector<int> g_PassLog;

// Logs the number PassOverlay stored at byte 66, so the log shows which overlay was drawn and
// when.
int PassLogOverlay(CTovwinView&, platform::DeviceContext*, const Cgyz* rec, int, int, int, int, int, int)
{
    g_PassLog.push_back(CellU16(rec, 66));
    return 1;
}

// Logs 100 for the document's own record, a value that cannot be mistaken for the overlay numbers
// 1 and 3.
int PassLogDocument(CTovwinView&, platform::DeviceContext*, const Cgyz*, int, int, int, int, int, int)
{
    g_PassLog.push_back(100);
    return 1;
}

int PassLogType(CTovwinView&, platform::DeviceContext*, const Cgyz* rec, int, int, int, int, int, int)
{
    g_PassLog.push_back(PrimType(rec));
    return 1;
}

// The second cell is a continuation, matching the count of 2 in the head cell. Byte 66 takes the
// overlay's own number and byte 68 the host position that it is stacked against.
std::vector<Cgyz> PassOverlay(int order, int host)
{
    std::vector<Cgyz> r = {engine_test::Cell(kPrimOverlay, 2), engine_test::Cell(kKindContinue)};
    SetCellU16(r.data(), 66, static_cast<uint16_t>(order));
    SetCellU16(r.data(), 68, static_cast<uint16_t>(host));
    return r;
}

}  // namespace

// Each of the three ways to hide a record is tried unselected and selected, because the highlight
// must not bring a hidden record back.
TEST(DrawingPasses, InvisibleRecordsAreNeverDrawnSelectedOrNot)
{
    struct Case {
        const char* what;
        bool hiddenLayer;
        // The bytes are signed: -1 is stored as 0xFF and has to be read back as below 0, not as
        // 255.
        int8_t byte12, byte13;
    } cases[] = {{"hidden layer", true, 0, 0}, {"byte 12 above 0", false, 1, 0}, {"byte 13 below 0", false, 0, -1}};
    for (const Case& c : cases) {
        for (bool selected : {false, true}) {
            Fixture f;
            const int i = f.Add(Line(10, 100, 190, 100, 1, 4));
            SetCellU8(f.At(i), 12, static_cast<uint8_t>(c.byte12));
            SetCellU8(f.At(i), 13, static_cast<uint8_t>(c.byte13));
            if (c.hiddenLayer) f.SetLayerFlags(4, kLayerHidden);
            if (selected) f.Select(i);
            f.v->DrawDocument(&f.dc, 0);
            EXPECT_EQ(f.NotWhite(), 0) << c.what << " selected " << selected;
        }
    }
    // The same line with nothing hidden must appear, which shows that the blank images above come
    // from the hiding and not from a line that is never drawn.
    Fixture f;
    f.Add(Line(10, 100, 190, 100, 1, 4));
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.At(100, 100), kRed);
}

TEST(DrawingPasses, SelectedRecordsAreHighlightedOnScreenAndPrintedAsThemselves)
{
    Fixture f;
    f.Select(f.Add(Line(10, 100, 190, 100)));
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.At(100, 100), kSelect);
    EXPECT_EQ(f.Count(kRed), 0);
    // Wiped between the passes so that highlight pixels of the screen pass cannot be counted in
    // the printed one.
    f.dc.fill(kWhite);
    f.dc.set_printing(true);
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.At(100, 100), kRed);
    EXPECT_EQ(f.Count(kSelect), 0);
}

TEST(DrawingPasses, LayerBit3IsShownNotPrintedByTheDocumentPassButByTheAttributePass)
{
    Fixture f;
    f.Add(Line(10, 100, 190, 100, 1, 5));
    f.SetLayerFlags(5, 0x08);
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.At(100, 100), kRed);
    f.dc.fill(kWhite);
    f.dc.set_printing(true);
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.NotWhite(), 0);
    // No wipe is needed first, as the document pass has just been shown to leave the page white.
    // The red pixel can therefore only come from this call.
    f.v->RedrawWithAttributes(&f.dc, 0, 1, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), kRed);
    // Bit 1 with the document's value 88: printed by neither.
    f.dc.fill(kWhite);
    // SetLayerFlags only adds bits, so layer 5 now carries 0x08 and 0x02 together, 0x0A. Bit 1
    // with value 88 set has to win over the bit that let the line print above.
    f.SetLayerFlags(5, 0x02);
    f.doc->m_nDrawingValue88 = 1;
    f.v->RedrawWithAttributes(&f.dc, 0, 1, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(f.NotWhite(), 0);
}

// Both lines cover the same pixels, so the colour at (100, 100) is that of the last one painted.
// Order 0 puts layer 0 last and order 1 puts layer 256 last, whatever the record order. Order 2
// follows the records: with layer 0 added first, the blue line of layer 256 ends on top.
TEST(DrawingPasses, DrawOrderDecidesWhichLayerPaintsLast)
{
    struct Case {
        bool layer0First;
        int order;
        platform::ColorRef want;
    } cases[] = {
        {true, 0, kRed}, {false, 0, kRed}, {true, 1, kBlue}, {false, 1, kBlue}, {true, 2, kBlue}, {false, 2, kRed},
    };
    for (const Case& c : cases) {
        Fixture f;
        engineSettings.m_nDrawOrder = c.order;
        const auto onLayer0 = Line(10, 100, 190, 100, 1, 0), onLayer256 = Line(10, 100, 190, 100, 2, 256);
        f.Add(c.layer0First ? onLayer0 : onLayer256);
        f.Add(c.layer0First ? onLayer256 : onLayer0);
        f.v->DrawDocument(&f.dc, 0);
        EXPECT_EQ(f.At(100, 100), c.want) << "order " << c.order << " layer 0 first " << c.layer0First;
    }
}

// The flat view logs four types in record order. With view kind 1 the log must stay empty until
// m_bDrawImage3D is set, and then hold the image alone. Text has no logging drawer, so the empty
// primitive list of the RecordingDC is what shows that it was left out.
TEST(DrawingPasses, ThreeDimensionalViewsLeaveTextsDimensionsLeadersAndEmbeddedObjectsOut)
{
    Fixture f;
    composite_drawers().dimension = PassLogType;
    composite_drawers().leader = PassLogType;
    composite_drawers().oleObject = PassLogType;
    composite_drawers().image = PassLogType;
    // Both image drawers log the same type, so the last check holds whichever of them the view
    // calls, provided that only one does.
    composite_drawers().image3D = PassLogType;
    for (uint8_t type : {kPrimDimension, kPrimLeader, kPrimOleObject}) f.Add({engine_test::Cell(type, 1)});
    std::vector<Cgyz> image(3, engine_test::Cell(kKindContinue));
    image[0] = engine_test::Cell(kPrimImage, 3);
    f.Add(image);
    std::vector<Cgyz> text(4, engine_test::Cell(kKindContinue));
    text[0] = engine_test::Cell(kPrimText, 4);
    f.Add(text);
    g_PassLog.clear();
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(g_PassLog, (std::vector<int>{kPrimDimension, kPrimLeader, kPrimOleObject, kPrimImage}));
    f.v->m_nViewKind = 1;
    engineSettings.m_bDrawImage3D = 0;
    platform::RecordingDC rec(200, 200);
    g_PassLog.clear();
    f.v->DrawDocument(&rec, 0);
    EXPECT_TRUE(g_PassLog.empty());
    EXPECT_TRUE(rec.primitives().empty());
    engineSettings.m_bDrawImage3D = 1;
    f.v->DrawDocument(&rec, 0);
    EXPECT_EQ(g_PassLog, (std::vector<int>{kPrimImage}));
}

// With the host at 2, overlay 1 goes under the document and overlay 3 over it, giving 1, 100, 3.
// With the host at 0 both are drawn before the document, still in ascending order.
TEST(DrawingPasses, OverlaysStackRoundTheDocumentByTheirNumbers)
{
    for (int host : {2, 0}) {
        Fixture f;
        composite_drawers().overlay = PassLogOverlay;
        composite_drawers().package = PassLogDocument;
        f.Add(PassOverlay(1, host));
        f.Add({engine_test::Cell(kPrimPackage, 1)});
        f.Add(PassOverlay(3, host));
        g_PassLog.clear();
        f.v->Paint(&f.dc, 0);
        const std::vector<int> want = host == 2 ? std::vector<int>{1, 100, 3} : std::vector<int>{1, 3, 100};
        EXPECT_EQ(g_PassLog, want) << "host position " << host;
    }
}

TEST(DrawingPasses, AnEmptyDocumentLeavesTheDeviceAsItWas)
{
    Fixture f;
    platform::Pen* pen = platform::create_pen(platform::PEN_DASH, 3, kBlue);
    platform::Brush* brush = platform::create_solid_brush(kGreen);
    f.dc.select_pen(pen);
    f.dc.select_brush(brush);
    f.dc.set_rop2(platform::ROP2_XORPEN);
    f.dc.set_bk_mode(platform::BK_OPAQUE);
    f.dc.set_bk_color(kGreen);
    platform::Region* clip = platform::create_rect_region(10, 20, 150, 160);
    f.dc.select_clip_region(clip);
    // The region is deleted while its clip is in force. The clip box read at the end must still
    // give the edges 10 and 160.
    platform::delete_object(clip);
    engineSettings.m_bMergePen = 1;
    f.v->m_nViewKind = 1;
    const int fills = engineSettings.m_bFillScreen;
    // Paint runs with view kind 1 and DrawDocument with kind 0, so both entry points must restore
    // the state set up above.
    f.v->Paint(&f.dc, 0);
    f.v->m_nViewKind = 0;
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.dc.pen(), pen);
    EXPECT_EQ(f.dc.brush(), brush);
    EXPECT_EQ(f.dc.rop2(), platform::ROP2_XORPEN);
    EXPECT_EQ(f.dc.bk_mode(), platform::BK_OPAQUE);
    EXPECT_EQ(f.dc.bk_color(), kGreen);
    int l, t, r, b;
    f.dc.clip_box(l, t, r, b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(b, 160);
    EXPECT_EQ(engineSettings.m_bFillScreen, fills);
    EXPECT_EQ(f.v->m_bDrawing, 0);
    EXPECT_EQ(f.NotWhite(), 0);
    // Stock objects are selected first so that the device no longer refers to the pen and brush
    // when they are deleted.
    f.dc.select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::BlackPen)));
    f.dc.select_brush(static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::WhiteBrush)));
    platform::delete_object(pen);
    platform::delete_object(brush);
}

TEST(DrawingPasses, EscapeEndsALayerPassAtThePollAfterTheInterval)
{
    Fixture f;
    for (int i = 0; i < 3000; ++i) f.Add(Line(10, 100, 190, 100));
    engineSettings.m_nEscapeInterval = 1000;
    // Escape is down at the second poll only: the first, made as the pass
    // starts, is discarded.
    int polls = 0;
    platform::KeyStateSource keys;
    // The key is compared before the counter is raised, so questions about other keys do not count
    // as polls.
    keys.is_down = [&](int vkey) { return vkey == platform::VKEY_ESCAPE && ++polls == 2; };
    keys.was_pressed = [](int) { return false; };
    platform::set_key_state_source(keys);
    platform::RecordingDC rec(200, 200);
    f.v->DrawDocument(&rec, 0);
    // The key source refers to the local counter, so it must be removed before the test returns.
    platform::clear_key_state_source();
    int lines = 0;
    for (const auto& p : rec.primitives()) lines += p.kind == platform::RecordedPrimitive::Kind::Line ? 1 : 0;
    // With an interval of 1000 the pass stops after 1001 of the 3000 lines. Ignoring Escape would
    // give 3000, and obeying the first poll would give none.
    EXPECT_EQ(lines, 1001);
}

// The calls to DrawSelected show the record in its own colour, then highlighted, then erased. The
// probe at (50, 100) keeps clear of (100, 100), where the unselected blue line would cross.
TEST(DrawingPasses, SelectedRecordsAreDrawnAndErasedOnTheirOwn)
{
    Fixture f;
    const int i = f.Add(Line(10, 100, 190, 100));
    f.Add(Line(100, 10, 100, 190, 2));
    f.Select(i);
    f.v->DrawSelected(&f.dc, 0, 1, 0);
    EXPECT_EQ(f.At(50, 100), kRed);
    EXPECT_EQ(f.Count(kBlue), 0);
    f.v->DrawSelected(&f.dc, 1, 1, 0);
    EXPECT_EQ(f.At(50, 100), kSelect);
    f.v->DrawSelected(&f.dc, 0, 0, 0);
    EXPECT_EQ(f.NotWhite(), 0);
    // One record in its own colour and erased again.
    f.v->DrawRecordNormal(&f.dc, f.At(i + 1), 1);
    EXPECT_EQ(f.At(100, 50), kBlue);
    f.v->DrawRecordNormal(&f.dc, f.At(i + 1), 0);
    EXPECT_EQ(f.NotWhite(), 0);
}
