/*
 * Tests how a view draws text records in the vector font and in system fonts. DrawView supplies a
 * document, its view and a recording device, DrawText turns a DrawSpec into a record, and a draw
 * call leaves primitives in the recorder or pixels in an ImageDC for the checks to read. Expected
 * positions mostly go through DrawView::Dev and so share the view's mapping. Settings are global,
 * and tests change them only after making the DrawView that holds the scoped settings object. The
 * recorder accumulates, so a test that draws again clears it where earlier primitives would count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/text/text_fonts.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/support/vector_font.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "engine/view/text/text_transform.h"
#include "platform/gfx/font_measure.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"
#include "platform/text/cp932.h"

namespace {

using namespace text_record;
using DrawPrim = platform::RecordedPrimitive::Kind;

// A document with its view, one drawing unit a pixel on 400 x 400, and the
// vector font loaded.
struct DrawView {
    // Members are destroyed in reverse order, so the document goes before the settings and hooks
    // that were in place when it was made.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC rec {400, 400};
    // Tests that need real strokes skip when this is false; those that look at crosses do not ask.
    bool font = false;
    DrawView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        // View port and window get the same 400 x 400 extent, which makes the scale one: a height
        // of 10 in a DrawSpec is 10 pixels.
        v->SetViewPort(0, 0, 400, 400);
        v->ComputeWindow(0, 0, 400, 400, 0);
        font = LoadVectorFont() == 1;
        // Colour entry 1 black on screen and on paper.
        std::memset(doc->m_Colors[1] + 4, 0, 8);
    }
    ~DrawView() { UnloadVectorFont(); }
    // Uses the view's own DrawingToScreen, so checks need not know which way y runs or how a
    // fraction is rounded.
    platform::Point Dev(double x, double y) const
    {
        platform::Point p;
        v->DrawingToScreen(x, y, &p.x, &p.y, 0);
        return p;
    }
    // Returns copies in the order of recording. Tests rely on that order to match primitives with
    // characters, and the copies stay valid after rec.clear().
    std::vector<platform::RecordedPrimitive> Of(DrawPrim kind) const
    {
        std::vector<platform::RecordedPrimitive> out;
        for (const auto& p : rec.primitives())
            if (p.kind == kind) out.push_back(p);
        return out;
    }
};

// Sizes are in drawing units, the slant in degrees. A width of 0 means that none is set; the step
// then comes from the height. The face is a borrowed pointer and has to live until DrawText has
// copied it.
struct DrawSpec {
    double h = 10, w = 0, sp = 0, pitch = 0, frame = 0, angle = 0, slant = 0;
    int genten = 0, fontType = 0, flags = 0;
    bool rect = false, vertical = false, wide = false;
    const char* face = "";
};

// Builds the record in zeroed cells with its base point at (100, 200). Even an empty text gets
// four cells, so the fixed writes to the continuation cells stay in range. Tests of 16-bit texts
// overwrite the characters, the length and the wide flag afterwards.
std::vector<Cgyz> DrawText(const std::string& chars, const DrawSpec& s)
{
    std::vector<Cgyz> r(chars.size() / kTextCharsPerCell + 4, Cgyz {});
    SetCellU8(r.data(), kCellType, kPrimText);
    SetCellU8(r.data(), kCellColor, 1);
    CellBytes(r.data())[64] = CellBytes(r.data())[128] = CellBytes(r.data())[192] = kKindContinue;
    SetTextRecordChars(r.data(), chars.c_str());
    SetCellF64(r.data(), kBaseX, 100);
    SetCellF64(r.data(), kBaseY, 200);
    SetCellF64(r.data(), kHeight, s.h);
    SetCellF64(r.data(), kWidth, s.w);
    SetCellF64(r.data(), kSpacing, s.sp);
    SetCellF64(r.data(), kLineSpacing, s.pitch);
    SetCellF64(r.data(), kFrameWidth, s.frame);
    SetCellF64(r.data(), kAngle, s.angle);
    SetCellF64(r.data(), kSlant, s.slant);
    SetCellU16(r.data(), kGenten, static_cast<uint16_t>(s.genten));
    CellBytes(r.data())[kRectFlag] = s.rect ? 1 : 0;
    CellBytes(r.data())[kTateFlag] = s.vertical ? 1 : 0;
    CellBytes(r.data())[kFontType] = static_cast<uint8_t>(s.fontType);
    CellBytes(r.data())[kTextFlag] = static_cast<uint8_t>(s.flags);
    std::strncpy(reinterpret_cast<char*>(CellBytes(r.data()) + kFontName), s.face, 31);
    return r;
}

// The origins of placeholder crosses: the start of every other line.
std::vector<platform::Point> CrossOrigins(const DrawView& t)
{
    std::vector<platform::Point> out;
    const auto lines = t.Of(DrawPrim::Line);
    for (std::size_t i = 0; i < lines.size(); i += 2) out.push_back(lines[i].points[0]);
    return out;
}

bool SamePoint(platform::Point a, platform::Point b) { return a.x == b.x && a.y == b.y; }

// Makes one string, such as "100,200 106,200 ", so that a single comparison covers number, order
// and position, and a failure prints both lists.
std::string PointsText(const std::vector<platform::Point>& ps)
{
    std::string s;
    for (const auto& p : ps) s += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return s;
}

}  // namespace

// The base point lies on the bottom line. With height 10 and line spacing 2 the first line sits at
// 200 + 10 + 2 = 212, and with width 10 "B" starts at 110.
TEST(ViewVectorText, LinesStackFromTheBaseLineAndCentre)
{
    DrawView t;
    engineSettings.m_dTextBoxPixels = 1000;  // every character a cross: origins are visible
    DrawSpec s;
    s.w = 10, s.pitch = 2;
    // The second text ends in a carriage return, which must not open an empty last line: that
    // would lift the origins by another 12.
    for (const char* chars : {"AB\rC", "AB\rC\r"}) {
        auto r = DrawText(chars, s);
        t.rec.clear();
        t.v->DrawVectorText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
        const std::vector<platform::Point> want = {t.Dev(100, 212), t.Dev(110, 212), t.Dev(100, 200)};
        EXPECT_EQ(PointsText(CrossOrigins(t)), PointsText(want)) << std::strlen(chars);
    }
    s.genten = 1;  // centred: the block's left at x - Q / 2, "C" (Q - w) / 2 further
    auto r = DrawText("AB\rC", s);
    t.rec.clear();
    t.v->DrawVectorText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    // Q is 20, the width of "AB": the block starts at 100 - 20 / 2 = 90, and "C", 10 wide, at 90 +
    // (20 - 10) / 2 = 95.
    const std::vector<platform::Point> want = {t.Dev(90, 212), t.Dev(100, 212), t.Dev(95, 200)};
    EXPECT_EQ(PointsText(CrossOrigins(t)), PointsText(want));
}

TEST(ViewVectorText, TinyTextsDrawCrossesAndReadableOnesGlyphs)
{
    DrawView t;
    if (!t.font) GTEST_SKIP() << "the engine was built without the vector font";
    DrawSpec s;
    s.h = 4;
    auto tiny = DrawText("A B", s);
    t.v->DrawVectorText(&t.rec, tiny.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), 6u) << t.rec.dump();
    s.h = 5;
    auto readable = DrawText("A B", s);
    t.rec.clear();
    t.v->DrawVectorText(&t.rec, readable.data(), 0, 0, 1, 0, 0, 0);
    // The strokes of the full-width forms of "A", the blank and "B".
    VectorFontAcquire();
    std::size_t strokes = 0;
    uint8_t glyph[kVectorGlyphBytes];
    for (unsigned code : {0x8260u, 0x8140u, 0x8261u})
        if (VectorFontGetGlyph(code, glyph)) strokes += glyph[0];
    VectorFontRelease();
    // Three crosses would also give six lines, so the count below tells glyphs from crosses only
    // when there are more strokes than that.
    EXPECT_GT(strokes, 6u);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), strokes);
}

// With a width set, flag 0x10 halves the whole step: (10 + 2) / 2 = 6, so the second character
// starts at 106. With width 0 the flag has no effect, and the step is height plus spacing, 10 + 2
// = 12.
TEST(ViewVectorText, HalfWidthFlagNeedsACharacterWidth)
{
    DrawView t;
    engineSettings.m_dTextBoxPixels = 1000;
    DrawSpec s;
    s.w = 10, s.sp = 2, s.flags = 0x10;
    auto half = DrawText("AA", s);
    t.v->DrawVectorText(&t.rec, half.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(PointsText(CrossOrigins(t)), PointsText({t.Dev(100, 200), t.Dev(106, 200)}));
    s.w = 0;
    auto full = DrawText("AA", s);
    t.rec.clear();
    t.v->DrawVectorText(&t.rec, full.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(PointsText(CrossOrigins(t)), PointsText({t.Dev(100, 200), t.Dev(112, 200)}));
}

TEST(ViewVectorText, VerticalWritingTurnsAndShiftsGlyphs)
{
    DrawView t;
    // One stroke from (10, 20) to (30, 40): the count first, then x and y of both ends.
    const uint8_t glyph[5] = {1, 10, 20, 30, 40};
    // The ends expected in drawing units. A turn takes (x, y) to (194 - y, x), so (10, 20) goes to
    // (174, 10). For 0x8141 both coordinates first grow by 100, and (110, 120) goes to (74, 110).
    struct Case {
        unsigned code;
        double x1, y1, x2, y2;
    } cases[] = {
        {0x8141, 74, 110, 54, 130},  // "、": moved by 100, then turned
        {0x8175, 10, 20, 30, 40},    // "「": keeps the run's direction
        {0x82A0, 174, 10, 154, 30},  // "あ": turned
    };
    for (const Case& c : cases) {
        t.rec.clear();
        // DrawVectorGlyph is called without DrawVectorText here, so the test sets the transform
        // itself. The size of 194 passed below makes one glyph unit one drawing unit.
        TextTransformSetup(0, 0, 1);
        t.v->DrawVectorGlyph(&t.rec, c.code, glyph, 0, 0, 194, 194, 1);
        const auto lines = t.Of(DrawPrim::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(SamePoint(lines[0].points[0], t.Dev(c.x1, c.y1))) << std::hex << c.code;
        EXPECT_TRUE(SamePoint(lines[0].points[1], t.Dev(c.x2, c.y2))) << std::hex << c.code;
    }
}

TEST(ViewVectorText, SlantShearsStrokesButNotOrigins)
{
    DrawView t;
    engineSettings.m_dTextBoxPixels = 1000;
    DrawSpec s;
    s.h = 100, s.w = 100;
    auto upright = DrawText("AA", s);
    t.v->DrawVectorText(&t.rec, upright.data(), 0, 0, 1, 0, 0, 0);
    const auto plain = t.Of(DrawPrim::Line);
    s.slant = 15;
    auto slanted = DrawText("AA", s);
    t.rec.clear();
    t.v->DrawVectorText(&t.rec, slanted.data(), 0, 0, 1, 0, 0, 0);
    const auto sheared = t.Of(DrawPrim::Line);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(sheared.size(), 4u);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_TRUE(SamePoint(plain[i].points[0], sheared[i].points[0])) << i;
        // The cross's upper end leans by its height times tan 15.
        EXPECT_NEAR(sheared[i].points[1].x - plain[i].points[1].x, 95 * std::tan(15 * M_PI / 180), 1.0) << i;
        EXPECT_EQ(sheared[i].points[1].y, plain[i].points[1].y) << i;
    }
}

// "AB" takes 10 + 2 + 10 = 22 of the frame's 25 and a third character would need 34, so "C" starts
// a new line. The block hangs below the base point: the first base line is at 200 - 10 = 190, the
// next at 180.
TEST(ViewVectorText, RectangleTextFlowsIntoItsWidth)
{
    DrawView t;
    engineSettings.m_dTextBoxPixels = 1000;
    DrawSpec s;
    s.w = 10, s.sp = 2, s.frame = 25, s.rect = true;
    auto r = DrawText("ABCD", s);
    t.v->DrawVectorTextInRect(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(PointsText(CrossOrigins(t)),
              PointsText({t.Dev(100, 190), t.Dev(112, 190), t.Dev(100, 180), t.Dev(112, 180)}));
}

// Offset 8 of the colour entry holds the colour for paper. The text is left out when the setting
// is on and this colour is white; changing either one brings back the two lines of the cross.
TEST(ViewVectorText, PrintingLeavesWhiteTextsOut)
{
    DrawView t;
    engineSettings.m_dTextBoxPixels = 1000;
    t.doc->m_bWhiteNotPrinted = 1;
    t.rec.set_printing(true);
    DrawSpec s;
    auto r = DrawText("A", s);
    StoreI32LE(t.doc->m_Colors[1] + 8, 0xFFFFFF);
    t.v->DrawVectorText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.rec.primitives().size(), 0u);
    StoreI32LE(t.doc->m_Colors[1] + 8, 0x000000);
    t.v->DrawVectorText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), 2u);
    t.doc->m_bWhiteNotPrinted = 0;
    StoreI32LE(t.doc->m_Colors[1] + 8, 0xFFFFFF);
    t.rec.clear();
    t.v->DrawVectorText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), 2u);
}

TEST(ViewSystemText, TinyScreenTextsGoToTheVectorFont)
{
    DrawView t;
    // Every text below the minimum size on the screen: 100 pixels high here,
    // so that a slant would show.
    engineSettings.m_dTextBoxPixels = 1000;
    DrawSpec s;
    // A cross that kept the slant of 15 would lean by some 25 pixels at this height, and the
    // comparison of x below would fail.
    s.h = 100, s.fontType = 1, s.face = "Arial", s.slant = 15;
    auto r = DrawText("AB", s);
    t.v->DrawTrueTypeText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Text).size(), 0u);
    const auto crosses = t.Of(DrawPrim::Line);
    ASSERT_EQ(crosses.size(), 4u);
    // Without slant: the diagonal from the cell's top starts above the origin.
    EXPECT_EQ(crosses[1].points[0].x, crosses[0].points[0].x);
    t.rec.clear();
    // The minimum size does not hold in printing: the same record now gives one text for each
    // character instead of crosses.
    t.rec.set_printing(true);
    t.v->DrawTrueTypeText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Text).size(), 2u);
    t.rec.set_printing(false);
    // A 16-bit text of that size is drawn with its font.
    std::memset(CellBytes(r.data()) + kChars, 0, 48);
    CellBytes(r.data())[kChars] = 'A';
    // The length of a 16-bit text counts bytes, so one code is 2.
    SetCellU16(r.data(), kLength, 2);
    CellBytes(r.data())[kWideFlag] = 1;
    t.rec.clear();
    t.v->DrawTrueTypeTextW(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    ASSERT_EQ(t.Of(DrawPrim::Text).size(), 1u);
    EXPECT_EQ(t.Of(DrawPrim::Text)[0].text16, u"A");
}

TEST(ViewSystemText, SimpleFixedWidthTextsAreCentredInTheirCells)
{
    DrawView t;
    engineSettings.m_bSimpleFont = 1;
    DrawSpec s;
    // The step is (20 + 4) / 2 = 12, and a half-width cell is 10 wide with its centre 5 in. The
    // centres lie at 105, 117 and 129, so the recorded starts are 101, 113 and 125.
    s.h = 20, s.w = 20, s.sp = 4, s.flags = 0x10, s.fontType = 1, s.face = "Arial", s.genten = 8;
    auto r = DrawText("ABC", s);
    t.v->DrawTrueTypeText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The recording device's cells are 8 pixels wide: a centred character
    // starts 4 pixels left of its centre.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts[static_cast<std::size_t>(i)].points[0].x + 4, t.Dev(100 + 5 + 12 * i, 200).x) << i;
}

TEST(ViewSystemText, ProportionalTextsAreCorrectedToTheirNominalWidths)
{
    DrawView t;
    engineSettings.m_bSimpleFont = 0;
    const std::string ab = platform::utf8_to_cp932("ＡＢ");
    // The recording device measures a text 8 pixels a byte: 32 for "ＡＢ";
    // nominal widths 10 % wider than that.
    const double w = 32 / 1.8;
    // Two characters of width w should take 2w, about 35.6, against 32 measured. The missing 3.6
    // is 0.2w, and half of it falls to each character: this is the 0.1w added to the step at the
    // end.
    DrawSpec s;
    s.h = 20, s.w = w, s.flags = 0x20, s.fontType = 1, s.face = "Arial", s.genten = 8;
    auto r = DrawText(ab, s);
    t.v->DrawTrueTypeText(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The measured advance of "Ａ" in the font the draw made.
    platform::LogFont lf;
    double fh, fw, fs, fl;
    platform::Font* font = CreateTextStyleFont(&t.rec, r.data(), t.doc->m_dScale, &lf, &fh, &fw, &fs, &fl, 1.0, 3);
    ASSERT_NE(font, nullptr);
    platform::Font* previous = t.rec.select_font(font);
    double abc = 0, plain = 0;
    ASSERT_TRUE(platform::char_advance(t.rec, 0x8260, false, &abc, &plain));
    // The old font goes back into the device first, as a font should not be deleted while it is
    // selected.
    t.rec.select_font(previous);
    platform::delete_object(font);
    const double step = abc + 0.1 * w;
    EXPECT_NEAR(texts[1].points[0].x - texts[0].points[0].x, step, 1.0);
}

TEST(ViewSystemText, VerticalFacesWithoutAtMoveByTheLineHeight)
{
    DrawView t;
    engineSettings.m_bSimpleFont = 0;
    DrawSpec s;
    s.h = 20, s.w = 20, s.fontType = 1, s.vertical = true, s.genten = 8;
    s.face = "@Arial";
    auto at = DrawText("AB", s);
    t.v->DrawTrueTypeText(&t.rec, at.data(), 0, 0, 1, 0, 0, 0);
    auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Laid out like a horizontal text: along x from the base point.
    EXPECT_TRUE(SamePoint(texts[0].points[0], t.Dev(100, 200)));
    EXPECT_TRUE(SamePoint(texts[1].points[0], t.Dev(120, 200)));
    // The same record with only the "@" gone: the first point moves from y = 200 to 200 - 20 =
    // 180.
    s.face = "Arial";
    auto turned = DrawText("AB", s);
    t.rec.clear();
    t.v->DrawTrueTypeText(&t.rec, turned.data(), 0, 0, 1, 0, 0, 0);
    texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The origin moves by the line height across the run.
    EXPECT_TRUE(SamePoint(texts[0].points[0], t.Dev(100, 180))) << t.rec.dump();
}

TEST(ViewSystemText, ExclusiveOrTwiceRestoresThePicture)
{
    DrawView t;
    platform::ImageDC image(200, 200);
    image.fill(platform::rgb(200, 220, 240));
    // Fits the view to the smaller image, so one unit stays one pixel and the text, moved to (20,
    // 100) below, starts inside it.
    t.v->SetViewPort(0, 0, 200, 200);
    t.v->ComputeWindow(0, 0, 200, 200, 0);
    std::vector<uint32_t> before(image.surface().pixels(), image.surface().pixels() + 200 * 200);
    // Offset 4 is the colour for the screen. Black is 0 and changes no pixel in a plain exclusive
    // or, so the text gets another colour.
    StoreI32LE(t.doc->m_Colors[1] + 4, 0x0000FF);
    DrawSpec s;
    s.h = 24, s.fontType = 1, s.face = "Arial", s.genten = 8;
    auto r = DrawText("Rubber", s);
    SetCellF64(r.data(), kBaseX, 20);
    SetCellF64(r.data(), kBaseY, 100);
    image.set_rop2(platform::ROP2_XORPEN);
    t.v->DrawTrueTypeText(&image, r.data(), 0, 0, 1, 0, 0, 0);
    std::vector<uint32_t> once(image.surface().pixels(), image.surface().pixels() + 200 * 200);
    // Without this check the last one would also pass for a draw that did nothing.
    EXPECT_NE(once, before);
    t.v->DrawTrueTypeText(&image, r.data(), 0, 0, 1, 0, 0, 0);
    std::vector<uint32_t> twice(image.surface().pixels(), image.surface().pixels() + 200 * 200);
    EXPECT_EQ(twice, before);
}

// In exclusive-or mode a character 20 pixels high is copied as one blit, while one of 120 becomes
// the four sides of a frame.
TEST(ViewSystemText, LargeRubberBandCharactersAreFrames)
{
    DrawView t;
    t.rec.set_rop2(platform::ROP2_XORPEN);
    DrawSpec s;
    s.h = 120, s.fontType = 1, s.face = "Arial", s.genten = 8;
    auto big = DrawText("A", s);
    t.v->DrawTrueTypeText(&t.rec, big.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Blit).size(), 0u);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), 4u);
    s.h = 20;
    auto small = DrawText("A", s);
    t.rec.clear();
    t.v->DrawTrueTypeText(&t.rec, small.data(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(t.Of(DrawPrim::Blit).size(), 1u);
    EXPECT_EQ(t.Of(DrawPrim::Line).size(), 0u);
}

TEST(ViewSystemText, RectangleLineBreakAfterAWrapStartsAnotherLine)
{
    DrawView t;
    engineSettings.m_bSimpleFont = 0;
    DrawSpec s;
    // "AB" needs 10 + 2 + 10 = 22, exactly the frame, so a line that just fits is kept and "C"
    // wraps. The carriage return still counts after the wrap: "D" goes to a third line at 200 - 2
    // * 10 = 180.
    s.h = 10, s.w = 10, s.sp = 2, s.frame = 22, s.rect = true, s.fontType = 1, s.face = "Arial";
    auto r = DrawText("ABC\rD", s);
    t.v->DrawTrueTypeTextInRect(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(SamePoint(texts[0].points[0], t.Dev(100, 200)));
    EXPECT_TRUE(SamePoint(texts[1].points[0], t.Dev(112, 200)));
    EXPECT_TRUE(SamePoint(texts[2].points[0], t.Dev(100, 190)));  // wrapped
    EXPECT_TRUE(SamePoint(texts[3].points[0], t.Dev(100, 180)));  // after the CR
}

TEST(ViewSystemText, SixteenBitTextsContinueIntoTheNextCell)
{
    DrawView t;
    DrawSpec s;
    s.h = 20, s.w = 10, s.fontType = 1, s.face = "Arial", s.genten = 8;
    // The codes as the record keeps them: 24 in the fourth cell, 6 in the fifth.
    auto r = DrawText(std::string(60, 'x'), s);
    // Code k goes to cell 3 + k / 24 at byte 2 * (k % 24), low byte first: code 23 ends the fourth
    // cell at byte 46 and code 24 opens the fifth at byte 0. The 60 characters given to DrawText
    // only size the record.
    for (int k = 0; k < 30; ++k) {
        uint8_t* b = CellBytes(r.data()) + (3 + k / 24) * kCellBytes + kCellData + (k % 24) * 2;
        b[0] = static_cast<uint8_t>('A' + k);
        b[1] = 0;
    }
    SetCellU16(r.data(), kLength, 60);
    CellBytes(r.data())[kWideFlag] = 1;
    t.v->DrawTrueTypeTextW(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 30u);
    // The codes all differ, so one lost, doubled or misplaced at the cell boundary shows up.
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].text16, std::u16string(1, static_cast<char16_t>('A' + k))) << k;
}

namespace {

// The box of the pixels that are not white, and the mean x of those in a
// band of rows.
struct InkBox {
    // The start values let the first ink pixel replace all four sides. With no ink right stays -1,
    // which the checks of right > 0 catch. The sides are inclusive, hence the + 1 in width and
    // height.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Takes every pixel that is not pure white as ink, faint edges included, so it needs an image with
// a white ground.
InkBox InkOf(const platform::ImageDC& image)
{
    InkBox b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.get_pixel(x, y) != platform::rgb(255, 255, 255)) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Both rows are included and neither is checked against the image, so callers pass rows found by
// InkOf. A band without ink gives -1, which no real mean can be.
double InkMeanX(const platform::ImageDC& image, int top, int bottom)
{
    double sum = 0;
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.get_pixel(x, y) != platform::rgb(255, 255, 255)) sum += x, ++n;
    return n ? sum / n : -1;
}

}  // namespace

TEST(ViewVectorText, VerticalWritingTurnsBarsThatDoNotKeepTheRun)
{
    DrawView t;
    if (!t.font) GTEST_SKIP() << "the engine was built without the vector font";
    const std::string one = platform::utf8_to_cp932("一"), bar = platform::utf8_to_cp932("ー");
    VectorFontAcquire();
    uint8_t glyph[kVectorGlyphBytes];
    const bool glyphs = VectorFontGetGlyph(0x88EA, glyph) && VectorFontGetGlyph(0x815B, glyph);
    VectorFontRelease();
    if (!glyphs) GTEST_SKIP() << "no glyphs for the bars";
    struct Case {
        std::string text;
        // The angle stays 0, so the run lies along x even in vertical writing. A turned "一" is
        // then taller than wide, while "ー" is not turned and stays wide.
        bool vertical, tall;
    } cases[] = {{one, false, false}, {one, true, true}, {bar, true, false}};
    for (const Case& c : cases) {
        platform::ImageDC image(400, 400);
        DrawSpec s;
        s.h = 150, s.w = 150, s.vertical = c.vertical;
        auto r = DrawText(c.text, s);
        t.v->DrawVectorText(&image, r.data(), 0, 0, 1, 0, 0, 0);
        const InkBox ink = InkOf(image);
        ASSERT_GT(ink.right, 0) << c.vertical;
        EXPECT_EQ(ink.height() > ink.width(), c.tall)
            << platform::cp932_to_utf8(c.text) << " " << ink.width() << "x" << ink.height();
    }
}

TEST(ViewVectorText, SlantLeansTheGlyphsOnTheImage)
{
    DrawView t;
    if (!t.font) GTEST_SKIP() << "the engine was built without the vector font";
    const std::string bar = platform::utf8_to_cp932("｜");
    double lean[2] = {0, 0};
    int rows = 0;
    for (int slanted = 0; slanted < 2; ++slanted) {
        platform::ImageDC image(400, 400);
        DrawSpec s;
        s.h = 150, s.w = 150, s.slant = slanted ? 30 : 0;
        auto r = DrawText(bar, s);
        t.v->DrawVectorText(&image, r.data(), 0, 0, 1, 0, 0, 0);
        const InkBox ink = InkOf(image);
        ASSERT_GT(ink.height(), 40);
        // Each band is a fifth of the ink's height, and the centres of the two lie about the
        // height less one band apart. Ink 150 high would give a band of 30 and 120 rows, and a
        // slant of 30 degrees a lean of about 69 pixels.
        const int band = ink.height() / 5;
        lean[slanted] = InkMeanX(image, ink.top, ink.top + band) - InkMeanX(image, ink.bottom - band, ink.bottom);
        // The slanted pass runs last, so its value is the one left for the check after the loop.
        rows = ink.height() - band;
    }
    EXPECT_NEAR(lean[0], 0, 2);
    // The top leans right by the height between the bands times tan 30.
    EXPECT_NEAR(lean[1], rows * std::tan(30 * M_PI / 180), 4);
}

TEST(ViewSystemText, VerticalWritingTurnsTheGlyphsOnTheImage)
{
    DrawView t;
    engineSettings.m_bSimpleFont = 0;
    const std::string one = platform::utf8_to_cp932("一");
    struct Case {
        const char* face;
        bool vertical, tall;
    } cases[] = {{"ＭＳ ゴシック", false, false}, {"ＭＳ ゴシック", true, true}, {"@ＭＳ ゴシック", true, true}};
    for (const Case& c : cases) {
        platform::ImageDC image(400, 400);
        // Has to be a named string: DrawSpec keeps only the pointer, which DrawText reads further
        // down.
        const std::string face = platform::utf8_to_cp932(c.face);
        DrawSpec s;
        s.h = 120, s.w = 120, s.fontType = 1, s.vertical = c.vertical, s.face = face.c_str(), s.genten = 8;
        auto r = DrawText(one, s);
        CellBytes(r.data())[kCharSet] = 128;
        t.v->DrawTrueTypeText(&image, r.data(), 0, 0, 1, 0, 0, 0);
        const InkBox ink = InkOf(image);
        ASSERT_GT(ink.right, 0) << c.face << " " << c.vertical;
        EXPECT_EQ(ink.height() > ink.width(), c.tall) << c.face << " " << c.vertical << " " << ink.width() << "x"
                                                      << ink.height();
    }
}

TEST(ViewSystemText, SixteenBitTextsDrawCharactersWithoutACp932Form)
{
    // "é", "€" and "한" have no CP932 form; "A" has one.  Each is drawn by
    // its code and leaves ink on the image.
    const char16_t codes[] = {u'A', 0x00E9, 0x20AC, 0xD55C};
    for (const char16_t code : codes) {
        DrawView t;
        DrawSpec s;
        s.h = 60, s.fontType = 1, s.face = "Arial", s.genten = 8;
        auto r = DrawText("xx", s);
        // Clears all 24 codes of the fourth cell, so nothing of the "xx" remains behind the one
        // code written below.
        std::memset(CellBytes(r.data()) + 3 * kCellBytes + kCellData, 0, 48);
        uint8_t* b = CellBytes(r.data()) + 3 * kCellBytes + kCellData;
        b[0] = static_cast<uint8_t>(code & 0xFF);
        b[1] = static_cast<uint8_t>(code >> 8);
        SetCellU16(r.data(), kLength, 2);
        CellBytes(r.data())[kWideFlag] = 1;
        t.v->DrawTrueTypeTextW(&t.rec, r.data(), 0, 0, 1, 0, 0, 0);
        ASSERT_EQ(t.Of(DrawPrim::Text).size(), 1u) << int(code);
        EXPECT_EQ(t.Of(DrawPrim::Text)[0].text16, std::u16string(1, code));
        // The recorder shows only which code was sent; a second draw on an image shows whether the
        // font left anything for it.
        platform::ImageDC image(400, 400);
        t.v->DrawTrueTypeTextW(&image, r.data(), 0, 0, 1, 0, 0, 0);
        const InkBox ink = InkOf(image);
        ASSERT_GT(ink.right, 0) << "code " << int(code) << " left no ink";
        EXPECT_GT(ink.height(), 10) << int(code);
    }
}

namespace {

// A 16-bit text of the codes in a system font of the height, its base
// point at (100, 200) at the left of its bottom line.
std::vector<Cgyz> WideText(const std::u16string& codes, double height, const std::string& face)
{
    DrawSpec s;
    s.h = height, s.fontType = 1, s.face = face.c_str();
    auto r = DrawText(std::string(2 * codes.size(), 'x'), s);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        uint8_t* b = CellBytes(r.data()) + (3 + k / 24) * kCellBytes + kCellData + (k % 24) * 2;
        b[0] = static_cast<uint8_t>(codes[k] & 0xFF);
        b[1] = static_cast<uint8_t>(codes[k] >> 8);
    }
    // Counts 16-bit units, not characters: one outside the basic plane takes two, so a pair
    // followed by two plain characters has four codes and a length of 8.
    SetCellU16(r.data(), kLength, static_cast<uint16_t>(2 * codes.size()));
    CellBytes(r.data())[kWideFlag] = 1;
    CellBytes(r.data())[kCharSet] = 128;
    return r;
}

// Whether a column band of the image holds ink.
bool InkInColumns(const platform::ImageDC& image, int left, int right)
{
    // Both ends are included and clamped to the image, so a range wholly outside it gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            if (image.get_pixel(x, y) != platform::rgb(255, 255, 255)) return true;
    return false;
}

}  // namespace

TEST(ViewSystemText, CharactersBeyondTheBasicPlaneDrawAndMeasureInSixteenBitTexts)
{
    // "𠮷野家": the first character is the pair D842 DFB7, which no CP932
    // form has; "吉野家" is the same text with the character of the plane.
    DrawView t;
    const std::string face = platform::utf8_to_cp932("ＭＳ ゴシック");
    const auto yoshinoya = WideText(u"\U00020BB7\u91CE\u5BB6", 60, face);
    const auto plain = WideText(u"\u5409\u91CE\u5BB6", 60, face);
    // Measured as three full-width characters, as the plain text is.
    double w = 0, trailing = 0, plainW = 0;
    ASSERT_EQ(MeasureTextRecord(&t.rec, yoshinoya.data(), 1.0, &w, &trailing), 0);
    ASSERT_EQ(MeasureTextRecord(&t.rec, plain.data(), 1.0, &plainW, &trailing), 0);
    // The pair has to count as one full-width character; measured as two, it would make this text
    // wider than the plain one.
    EXPECT_NEAR(w, plainW, 1e-9);
    EXPECT_GT(w, 120);
    // Drawn as three characters, the first by its pair.
    t.v->DrawTrueTypeTextW(&t.rec, yoshinoya.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_EQ(texts.size(), 3u);
    // Both halves have to arrive in one text: sent apart, each would be a lone surrogate that
    // stands for no character.
    EXPECT_EQ(texts[0].text16, u"\U00020BB7");
    EXPECT_EQ(texts[1].text16, u"\u91CE");
    // On the image every character's cell holds ink, the first as well,
    // and the text takes the room the plain one takes.
    platform::ImageDC image(400, 400), plainImage(400, 400);
    t.v->DrawTrueTypeTextW(&image, yoshinoya.data(), 0, 0, 1, 0, 0, 0);
    t.v->DrawTrueTypeTextW(&plainImage, plain.data(), 0, 0, 1, 0, 0, 0);
    const int x0 = t.Dev(100, 200).x;
    // The width is split into three equal cells. The checks leave out 4 pixels at either side, so
    // that ink reaching slightly over from a neighbour does not make an empty cell pass.
    const int advance = static_cast<int>(w / 3);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_TRUE(InkInColumns(image, x0 + advance * cell + 4, x0 + advance * (cell + 1) - 4)) << "cell " << cell;
    const InkBox ink = InkOf(image), plainInk = InkOf(plainImage);
    EXPECT_NEAR(ink.left, plainInk.left, 6);
    EXPECT_NEAR(ink.right, plainInk.right, 6);
    EXPECT_GT(ink.height(), 40);
}

TEST(ViewSystemText, ACharacterWithoutACp932FormKeptAsTheCodesOfItsHalvesDrawsAsItself)
{
    // How the imports keep "𠮷野家" in a CP932 text: the codes of the pair's
    // halves, then the CP932 characters.  Drawn, the pair is one 16-bit
    // character, as in a 16-bit text of the same characters.
    DrawView t;
    const std::string face = platform::utf8_to_cp932("ＭＳ ゴシック");
    DrawSpec s;
    s.h = 60, s.fontType = 1, s.face = face.c_str();
    auto coded = DrawText("{\\uni\"D842\"}{\\uni\"DFB7\"}" + platform::utf8_to_cp932("野家"), s);
    CellBytes(coded.data())[kCharSet] = 128;
    // This is the view's own DrawText, which takes a finished record, not the helper above that
    // builds one. The wide flag is not set, so the pair has to be put together from the two codes
    // in the 8-bit text.
    t.v->DrawText(&t.rec, coded.data(), 0, 0, 1, 0, 0, 0);
    const auto texts = t.Of(DrawPrim::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text16, u"\U00020BB7");
    platform::ImageDC image(400, 400), wide(400, 400);
    t.v->DrawText(&image, coded.data(), 0, 0, 1, 0, 0, 0);
    // The reference for the outer edges: the same characters, height and face, but kept as 16-bit
    // codes and drawn by the 16-bit routine.
    const auto same = WideText(u"\U00020BB7\u91CE\u5BB6", 60, face);
    t.v->DrawTrueTypeTextW(&wide, same.data(), 0, 0, 1, 0, 0, 0);
    const int x0 = t.Dev(100, 200).x;
    EXPECT_TRUE(InkInColumns(image, x0 + 4, x0 + 56));
    const InkBox ink = InkOf(image), wideInk = InkOf(wide);
    EXPECT_NEAR(ink.left, wideInk.left, 6);
    EXPECT_NEAR(ink.right, wideInk.right, 6);
}
